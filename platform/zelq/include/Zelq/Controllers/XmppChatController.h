#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Controllers/ChatError.h>

#include <QObject>
#include <QStringList>
#include <QXmppDataForm.h>

namespace Zelq {
namespace Models {
class Smileys;
}
namespace Controllers {

class XmppChat;

// Group-chat rooms of the session: their configuration, members, passwords and removal.
class XmppChatController : public QObject
{
    Q_OBJECT
public:
    explicit XmppChatController(QObject* parent = nullptr);

    // The session's smiley table, shared by the chat inputs and histories; owned here.
    Models::Smileys* smileyModel() const { return m_SmileyModel; }

    // Simulation: the chat server's signals drive these.
    // The server sends the room's configuration form (to a user who asked to create or edit
    // it); chat is the room's chat when one is open. Forbidden: roomConfigurationForbidden.
    void receiveRoomConfiguration(const QString& roomJid, XmppChat* chat);
    void setConfigurationForbidden(bool forbidden) { m_ConfigurationForbidden = forbidden; }
    void receiveUCaaSMyRoomInvitation(const Contacts::ContactPtr& contact);
    // The form the simulation sends for a room: its name and description, and the
    // visibility, persistence, password, membership and history fields.
    static QXmppDataForm roomForm(const QString& roomJid);

public slots:
    // The password never leaves this call: only the room is recorded; the server checks it
    // and lets the user in, or refuses it (the room's chat reports authorizationFailed).
    void passwordEntered(const QString& roomJid, const QString& password);
    void passwordEnterCanceled(const QString& roomJid);
    void roomConfigured(const QString& roomJid, const QXmppDataForm& configuration);
    // The chat server destroys the room (its conversation ends), or answers roomDestructionFailed.
    void destroyRoom(const QString& roomJid);
    void removeParticipantsFromChat(const QString& roomJid, const QStringList& jids);
    // memberListReceived answers after a server round trip.
    void requestRoomMembers(const QString& roomJid);
    // Moderation of an open room's participant (by contact JID or name), recorded as
    // "chat.kickParticipant", "chat.promoteParticipant" and "chat.demoteParticipant". The
    // service refuses what the user's own affiliation does not allow: kicking needs more than
    // 5 and above the participant's; promoting (to 6, a participant below 6 that is not
    // pending) and demoting (from 6) need 7.
    void kickParticipant(const QString& roomJid, const QString& id);
    void promoteParticipant(const QString& roomJid, const QString& address);
    void demoteParticipant(const QString& roomJid, const QString& address);

signals:
    void xmppRoomConfigReceived(const QString& roomJid, const QXmppDataForm& configuration,
                                Zelq::Controllers::XmppChat* chat);
    void roomDestructionFailed();
    void roomConfigurationForbidden();
    void memberListReceived(const QString& roomJid, const QStringList& members);
    void incomingUCaaSMyRoomInvitation(Zelq::Contacts::ContactPtr contact);

private:
    XmppChat* roomChat(const QString& roomJid) const;

    Models::Smileys* m_SmileyModel;
    bool m_ConfigurationForbidden = false;
};

} // namespace Controllers
} // namespace Zelq

Q_DECLARE_METATYPE(QXmppDataForm)
