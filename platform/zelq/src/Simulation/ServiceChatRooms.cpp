// The control object's operations for chat alerting and group-chat rooms.
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>

#include "Simulation/ChatServer.h"
#include "Simulation/ConversationServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

namespace {
// Plays the remote side of chats: files offered, transfers failing, invitations, room settings and
// guests coming or going. The operations look up the transfer, conversation or controller in the
// open session first. Some then act on that object directly, while others use it only as a guard
// and leave the work to the chat or conversation server. A room invitation is built on the chat
// invitation, which may in turn offer a file. Only the three operations on an existing transfer
// call applied.
Controllers::CommunicationSession* conversationOf(Sessions::SessionManagerBase* session, const QString& jid)
{
    Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    if (!comms)
        return nullptr;
    // The first conversation whose JID matches without regard to case wins.
    for (Controllers::CommunicationSession* conversation : comms->getSessions())
        if (conversation->jid().compare(jid, Qt::CaseInsensitive) == 0)
            return conversation;
    return nullptr;
}

// Null covers three cases: no such conversation, a conversation without a chat, and a chat that is
// not an XmppChat. The cast returns null for the last two.
Controllers::XmppChat* roomChatOf(Sessions::SessionManagerBase* session, const QString& roomJid)
{
    Controllers::CommunicationSession* conversation = conversationOf(session, roomJid);
    return conversation ? qobject_cast<Controllers::XmppChat*>(conversation->getChat()) : nullptr;
}
} // namespace

// Returns what the transfer controller gives for the offer, or an empty string when there is none.
QString Service::incomingFile(const QString& from, const QString& name, qint64 size)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Controllers::FtController* ft = session ? session->ftController() : nullptr;
    if (!ft) {
        KWO_LOG(4) << "Zelq: incomingFile: no session";
        return QString();
    }
    return ft->offerFile(from, name, size);
}

void Service::failFileTransfer(const QString& id, int state, int reason)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    // The id must belong to a transfer that the controller already knows; this operation does not
    // create one.
    Data::FTAdapter* ft = session ? session->ftController()->findTransfer(id) : nullptr;
    if (!ft)
        KWO_LOG(4) << "Zelq: failFileTransfer: unknown transfer " << id;
    else
        ft->fail(state, reason);
    applied("failFileTransfer");
}

// The transfer is looked up only to refuse unknown ids. The chat server gets the id, not the
// object.
void Service::setAttachmentPreview(const QString& id, const QString& picture, const QString& animation)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Data::FTAdapter* ft = session ? session->ftController()->findTransfer(id) : nullptr;
    if (!ft)
        KWO_LOG(4) << "Zelq: setAttachmentPreview: unknown transfer " << id;
    else
        m_ChatServer->setAttachmentPreview(id, picture, animation);
    applied("setAttachmentPreview");
}

// The percentage is passed on as given, without a range check here.
void Service::attachmentUpload(const QString& id, int percent)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Data::FTAdapter* ft = session ? session->ftController()->findTransfer(id) : nullptr;
    if (!ft)
        KWO_LOG(4) << "Zelq: attachmentUpload: unknown transfer " << id;
    else
        m_ChatServer->attachmentUpload(id, percent);
    applied("attachmentUpload");
}

// Offers the file, if one is named, before the conversation is created. For example, options with
// file "a.txt" and chat false offer "a.txt" with a size of 1024, then create a conversation with
// chat true, incoming true and no file entry.
QString Service::incomingChatInvitation(const QString& from, const QVariantMap& opts)
{
    // The key alone decides, so an entry with an empty name still makes an offer. The offer's
    // result is not used, and a failed offer does not stop the invitation.
    if (opts.contains(QStringLiteral("file")))
        incomingFile(from, opts.value(QStringLiteral("file")).toString(), 1024);
    QVariantMap made = opts;
    // Inserting replaces a value the caller gave under the same key, so the conversation is always
    // an incoming chat. The work is done on a copy, which leaves the caller's map as it was.
    made.insert(QStringLiteral("chat"), true);
    made.insert(QStringLiteral("incoming"), true);
    // The file has been dealt with above, so the conversation server does not see it.
    made.remove(QStringLiteral("file"));
    return m_ConversationServer->createConversation(from, made);
}

// The room takes the place of the sender in the chat invitation, so the conversation is created
// for the room's JID. The person inviting travels in the options, as both contact and reason.
QString Service::roomInvitation(const QString& roomJid, const QString& from)
{
    QVariantMap opts{{QStringLiteral("kind"), QStringLiteral("group")},
                     {QStringLiteral("contact"), from},
                     {QStringLiteral("reason"), from}};
    // A room of the account comes with its name, which titles it.
    if (const RoomRecord* room = m_Account->room(roomJid)) {
        opts.insert(QStringLiteral("roomName"), room->name);
        opts.insert(QStringLiteral("subject"), room->name);
        // Ownership is worked out only for rooms the account knows. For others the options carry
        // no owner, name or subject.
        opts.insert(QStringLiteral("owner"), ChatServer::isOwnRoom(*m_Account, roomJid));
    }
    return incomingChatInvitation(roomJid, opts);
}

// Needs the chat controller of an open session. Without it the request is dropped with no log
// line.
void Service::roomConfiguration(const QString& roomJid, bool createMode)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->xmppChatController())
        m_ChatServer->sendRoomConfiguration(roomJid, createMode);
}

void Service::forbidRoomConfiguration()
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->xmppChatController())
        m_ChatServer->forbidRoomConfiguration();
}

// Goes directly to the room's chat, so the conversation must already exist and hold an XmppChat.
// The error number is cast without a range check.
void Service::failRoomJoin(const QString& roomJid, int error)
{
    Controllers::XmppChat* chat = roomChatOf(m_Client ? m_Client->currentSession() : nullptr, roomJid);
    if (!chat) {
        KWO_LOG(4) << "Zelq: failRoomJoin: unknown room " << roomJid;
        return;
    }
    chat->reportAuthorizationFailed(Controllers::ChatError::ChatRoomJoinError(error));
}

// Requires an open session with a session controller but no particular conversation, since only
// names are passed on.
void Service::failAddingContacts(const QStringList& names)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->commsSessionController())
        m_ConversationServer->failAddingContacts(names);
}

void Service::guestArrives(const QString& conversation, const QString& name, bool isGuest)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Controllers::CommunicationSession* made = conversationOf(session, conversation);
    Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
    // Missing contacts are treated like a missing conversation and share its log text, so that
    // message can also mean there is no contacts manager.
    if (!made || !contacts) {
        KWO_LOG(4) << "Zelq: guestArrives: unknown conversation " << conversation;
        return;
    }
    m_ChatServer->guestArrives(conversation, name, isGuest);
}

// The conversation handles this itself, unlike an arrival, which goes through the chat server. An
// unknown conversation is ignored without a log line.
void Service::guestLeaves(const QString& conversation, const QString& name)
{
    if (Controllers::CommunicationSession* made =
            conversationOf(m_Client ? m_Client->currentSession() : nullptr, conversation))
        made->reportGuestGone(name);
}

void Service::ucaasMyRoomInvitation(const QString& from)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Controllers::XmppChatController* rooms = session ? session->xmppChatController() : nullptr;
    Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
    // The chat controller and the contacts must both exist before the chat server is asked;
    // otherwise nothing happens.
    if (rooms && contacts)
        m_ChatServer->ucaasMyRoomInvitation(from);
}

} // namespace Simulation
} // namespace Zelq
