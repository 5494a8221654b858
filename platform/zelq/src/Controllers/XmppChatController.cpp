#include <Zelq/Controllers/XmppChatController.h>

#include <Zelq/Controllers/XmppChat.h>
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

XmppChatController::XmppChatController(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QXmppDataForm>();
    qRegisterMetaType<ChatError::ChatRoomJoinError>();
}

QXmppDataForm XmppChatController::roomForm(const QString& roomJid)
{
    Simulation::AccountModel* account = Simulation::account();
    const Simulation::RoomRecord* room = account ? account->room(roomJid) : nullptr;
    QXmppDataForm form(QXmppDataForm::Form);
    form.setTitle(QStringLiteral("Room configuration"));
    QList<QXmppDataForm::Field> fields;
    // The service's rooms are unlisted, lasting and for members only.
    fields << textField(QStringLiteral("muc#roomconfig_roomname"), room ? room->name : QString())
           << textField(QStringLiteral("muc#roomconfig_roomdesc"), room ? room->subject : QString())
           << boolField(QStringLiteral("muc#roomconfig_publicroom"), false)
           << boolField(QStringLiteral("muc#roomconfig_persistentroom"), true)
           << boolField(QStringLiteral("muc#roomconfig_passwordprotectedroom"), room && !room->password.isEmpty())
           << boolField(QStringLiteral("muc#roomconfig_membersonly"), true)
           << textField(QStringLiteral("muc#maxhistoryfetch"), QStringLiteral("0"));
    form.setFields(fields);
    return form;
}

void XmppChatController::receiveRoomConfiguration(const QString& roomJid, XmppChat* chat)
{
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
    Simulation::recordRequest(QStringLiteral("chat.passwordEntered"),
                              {{QStringLiteral("room"), roomJid}, {QStringLiteral("given"), !password.isEmpty()}});
    if (Simulation::ChatServer* server = Simulation::chatServer())
        server->enterRoom(roomJid, password);
}

void XmppChatController::passwordEnterCanceled(const QString& roomJid)
{
    Simulation::recordRequest(QStringLiteral("chat.passwordEnterCanceled"), {{QStringLiteral("room"), roomJid}});
}

void XmppChatController::roomConfigured(const QString& roomJid, const QXmppDataForm& configuration)
{
    QVariantMap args{{QStringLiteral("room"), roomJid}};
    for (const QXmppDataForm::Field& field : configuration.fields())
        args.insert(field.key(), field.value());
    Simulation::recordRequest(QStringLiteral("chat.roomConfigured"), args);
}

void XmppChatController::destroyRoom(const QString& roomJid)
{
    Simulation::recordRequest(QStringLiteral("chat.destroyRoom"), {{QStringLiteral("room"), roomJid}});
    if (!m_DestructionFails) {
        if (Simulation::AccountModel* account = Simulation::account())
            account->removeRoom(roomJid);
        return;
    }
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] { emit roomDestructionFailed(); });
}

void XmppChatController::removeParticipantsFromChat(const QString& roomJid, const QStringList& jids)
{
    Simulation::recordRequest(QStringLiteral("chat.removeParticipants"),
                              {{QStringLiteral("room"), roomJid}, {QStringLiteral("jids"), jids}});
}

void XmppChatController::requestRoomMembers(const QString& roomJid)
{
    Simulation::recordRequest(QStringLiteral("chat.requestRoomMembers"), {{QStringLiteral("room"), roomJid}});
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, roomJid] {
        Simulation::AccountModel* account = Simulation::account();
        const Simulation::RoomRecord* room = account ? account->room(roomJid) : nullptr;
        emit memberListReceived(roomJid, room ? room->members : QStringList());
    });
}

} // namespace Controllers
} // namespace Zelq
