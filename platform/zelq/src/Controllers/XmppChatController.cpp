/*
 * Stands between the simulated chat server and the code that shows rooms. Server signals become
 * the controller's own signals, with the open chat or the inviting contact looked up through the
 * parent session on the way. User actions are recorded first and, where the server has a part in
 * them, passed on to it. Without a server the constructor makes no connections and the forwarding
 * calls leave only their record. Chats and contacts are found only if the parent is a
 * SessionManagerBase.
 */
#include <Zelq/Controllers/XmppChatController.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

namespace {
QXmppDataForm::Field textField(const QString& key, const QString& value)
{
    QXmppDataForm::Field field(QXmppDataForm::Field::TextSingleField);
    field.setKey(key);
    field.setValue(value);
    return field;
}

QXmppDataForm::Field boolField(const QString& key, bool value)
{
    QXmppDataForm::Field field(QXmppDataForm::Field::BooleanField);
    field.setKey(key);
    field.setValue(value);
    return field;
}
} // namespace

XmppChatController::XmppChatController(QObject* parent)
    : QObject(parent), m_SmileyModel(new Models::Smileys(this))
{
    // Both types travel as signal arguments, and queued connections need them registered.
    qRegisterMetaType<QXmppDataForm>();
    qRegisterMetaType<ChatError::ChatRoomJoinError>();
    Simulation::ChatServer* server = Simulation::chatServer();
    if (!server)
        return;
    connect(server, &Simulation::ChatServer::roomConfigurationSent, this,
            [this](const QString& roomJid, bool createMode) {
                XmppChat* chat = roomChat(roomJid);
                // Set before the form is announced, so a receiver of xmppRoomConfigReceived
                // already finds the chat in create mode. XmppChat clears the state when the room
                // is configured.
                if (chat && createMode)
                    chat->setState(XmppChat::KCreateMode);
                receiveRoomConfiguration(roomJid, chat);
            });
    connect(server, &Simulation::ChatServer::roomConfigurationRefused, this,
            &XmppChatController::roomConfigurationForbidden);
    connect(server, &Simulation::ChatServer::roomDestructionFailed, this,
            &XmppChatController::roomDestructionFailed);
    connect(server, &Simulation::ChatServer::roomConfigurationForbiddenChanged, this,
            &XmppChatController::setConfigurationForbidden);
    // An inviter outside the contact list gets an ad-hoc contact named by its address.
    connect(server, &Simulation::ChatServer::myRoomInvitationArrived, this, [this](const QString& from) {
        auto* session = qobject_cast<Sessions::SessionManagerBase*>(this->parent());
        Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
        // Without a contact manager no contact can be found or made for the inviter, and the
        // invitation is dropped.
        if (!contacts)
            return;
        Contacts::ContactPtr contact = contacts->getContactByJid(from);
        if (!contact) {
            contact = contacts->createContact(-1);
            contact->setAdHoc(true);
            contact->setProperty(Contacts::Properties::Jid, from);
        }
        receiveUCaaSMyRoomInvitation(contact);
    });
}

// The chat of the session's open conversation with the room, if any.
XmppChat* XmppChatController::roomChat(const QString& roomJid) const
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    if (!comms)
        return nullptr;
    QList<CommunicationSession*> conversations = comms->getSessions();
    // The session that getChatSession returns is tried first. It may occur again in the list,
    // which only costs a second comparison, and it has to pass the same tests as the others.
    if (CommunicationSession* chatSession = comms->getChatSession(roomJid))
        conversations.prepend(chatSession);
    // The cast also turns down a conversation whose chat is absent or of another type, and the
    // search goes on.
    for (CommunicationSession* conversation : conversations)
        if (conversation->jid().compare(roomJid, Qt::CaseInsensitive) == 0)
            if (auto* chat = qobject_cast<XmppChat*>(conversation->getChat()))
                return chat;
    return nullptr;
}

// Builds the form from saved values, preferring the server's configuration to the account's
// record; with neither, the defaults of RoomConfiguration remain. The description comes from the
// record's subject in either case. The form tells whether a password protects the room but doesn't
// carry the password.
QXmppDataForm XmppChatController::roomForm(const QString& roomJid)
{
    Simulation::AccountModel* account = Simulation::account();
    const Simulation::RoomRecord* room = account ? account->room(roomJid) : nullptr;
    Simulation::ChatServer* server = Simulation::chatServer();
    Simulation::ChatServer::RoomConfiguration saved;
    if (server)
        saved = server->roomConfiguration(roomJid);
    else if (room)
        saved.name = room->name, saved.passwordProtected = !room->password.isEmpty();
    QXmppDataForm form(QXmppDataForm::Form);
    form.setTitle(QStringLiteral("Room configuration"));
    QList<QXmppDataForm::Field> fields;
    // The service's rooms are unlisted and lasting.
    fields << textField(QStringLiteral("muc#roomconfig_roomname"), saved.name)
           << textField(QStringLiteral("muc#roomconfig_roomdesc"), room ? room->subject : QString())
           << boolField(QStringLiteral("muc#roomconfig_publicroom"), false)
           << boolField(QStringLiteral("muc#roomconfig_persistentroom"), true)
           << boolField(QStringLiteral("muc#roomconfig_passwordprotectedroom"), saved.passwordProtected)
           << boolField(QStringLiteral("muc#roomconfig_membersonly"), saved.membersOnly)
           << textField(QStringLiteral("muc#maxhistoryfetch"), QString::number(saved.maxHistory));
    form.setFields(fields);
    return form;
}

void XmppChatController::receiveRoomConfiguration(const QString& roomJid, XmppChat* chat)
{
    // While configuring is forbidden, the refusal signal is the whole answer and no form is built.
    // Otherwise chat is passed on even when null, so receivers have to expect a room without an
    // open chat.
    if (m_ConfigurationForbidden) {
        emit roomConfigurationForbidden();
        return;
    }
    emit xmppRoomConfigReceived(roomJid, roomForm(roomJid), chat);
}

void XmppChatController::receiveUCaaSMyRoomInvitation(const Contacts::ContactPtr& contact)
{
    emit incomingUCaaSMyRoomInvitation(contact);
}

void XmppChatController::passwordEntered(const QString& roomJid, const QString& password)
{
    // Records only whether a password was given, not the password itself.
    Simulation::recordRequest(QStringLiteral("chat.passwordEntered"),
                              {{QStringLiteral("room"), roomJid}, {QStringLiteral("given"), !password.isEmpty()}});
    if (Simulation::ChatServer* server = Simulation::chatServer())
        server->enterRoom(roomJid, password);
}

void XmppChatController::passwordEnterCanceled(const QString& roomJid)
{
    // The server isn't told; the record is the whole effect.
    Simulation::recordRequest(QStringLiteral("chat.passwordEnterCanceled"), {{QStringLiteral("room"), roomJid}});
}

void XmppChatController::roomConfigured(const QString& roomJid, const QXmppDataForm& configuration)
{
    // One map serves both the record and the server. Each field goes in under its form key, so a
    // repeated key keeps the last value, and the room address is taken out again before
    // configureRoom, which gets it as its own argument.
    QVariantMap args{{QStringLiteral("room"), roomJid}};
    for (const QXmppDataForm::Field& field : configuration.fields())
        args.insert(field.key(), field.value());
    Simulation::recordRequest(QStringLiteral("chat.roomConfigured"), args);
    if (Simulation::ChatServer* server = Simulation::chatServer()) {
        args.remove(QStringLiteral("room"));
        server->configureRoom(roomJid, args);
    }
}

void XmppChatController::destroyRoom(const QString& roomJid)
{
    Simulation::recordRequest(QStringLiteral("chat.destroyRoom"), {{QStringLiteral("room"), roomJid}});
    if (Simulation::ChatServer* server = Simulation::chatServer())
        server->destroyRoom(roomJid);
}

void XmppChatController::removeParticipantsFromChat(const QString& roomJid, const QStringList& jids)
{
    Simulation::recordRequest(QStringLiteral("chat.removeParticipants"),
                              {{QStringLiteral("room"), roomJid}, {QStringLiteral("jids"), jids}});
}

void XmppChatController::requestRoomMembers(const QString& roomJid)
{
    Simulation::recordRequest(QStringLiteral("chat.requestRoomMembers"), {{QStringLiteral("room"), roomJid}});
    // The room is looked up when the delay ends, so the reply shows the members of that moment. An
    // unknown room or a missing account still gets a reply, with an empty list.
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, roomJid] {
        Simulation::AccountModel* account = Simulation::account();
        const Simulation::RoomRecord* room = account ? account->room(roomJid) : nullptr;
        emit memberListReceived(roomJid, room ? room->members : QStringList());
    });
}

} // namespace Controllers
} // namespace Zelq
