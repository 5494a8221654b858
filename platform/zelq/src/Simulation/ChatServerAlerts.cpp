// What the chat server tells the open session about files, rooms and guests.
#include "Simulation/ChatServer.h"

namespace Zelq {
namespace Simulation {

// Events are filed under the lower-case id, so differently cased spellings of one conversation
// share an entry. value() hands back a copy, so the changed map has to be inserted again or the
// new event would be lost.
void ChatServer::note(const QString& conversation, const QString& op, const QVariantList& args)
{
    QVariantMap events = d.events.value(conversation.toLower()).toMap();
    noteEvent(events, op, args);
    d.events.insert(conversation.toLower(), events);
}

void ChatServer::setAttachmentPreview(const QString& id, const QString& picture, const QString& animation)
{
    // Stored before the signal, so a directly connected slot already finds the new pair; a second
    // call for the same id replaces both URLs.
    d.attachmentPreviews.insert(id, QVariantMap{{QStringLiteral("picture"), picture},
                                                {QStringLiteral("animation"), animation}});
    emit attachmentPreviewChanged(id, QUrl(picture), QUrl(animation));
}

void ChatServer::attachmentUpload(const QString& id, int percent)
{
    d.attachmentUploads.insert(id, percent);
    emit attachmentUploadProgressed(id, percent);
}

// Announces at once and takes createMode as given, while requestRoomConfiguration waits a round
// trip, checks the owner and counts the form in configurationsSent.
void ChatServer::sendRoomConfiguration(const QString& roomJid, bool createMode)
{
    note(roomJid, QStringLiteral("sendRoomConfiguration"), {createMode});
    emit roomConfigurationSent(roomJid, createMode);
}

void ChatServer::forbidRoomConfiguration()
{
    d.roomConfigurationForbidden = true;
    emit roomConfigurationForbiddenChanged(true);
}

void ChatServer::guestArrives(const QString& conversation, const QString& name, bool isGuest)
{
    note(conversation, QStringLiteral("guestArrives"), {name, isGuest});
    emit guestArrived(conversation, name, isGuest);
}

void ChatServer::ucaasMyRoomInvitation(const QString& from)
{
    // The event is filed under the inviter's JID, as no conversation is given.
    note(from, QStringLiteral("ucaasMyRoomInvitation"), {});
    emit myRoomInvitationArrived(from);
}

} // namespace Simulation
} // namespace Zelq
