// The chat server's rooms: their forms, their destruction and the admission to moderated rooms.
#include "Simulation/ChatServer.h"

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Simulation {

namespace {
// configureRoom looks fields up by these exact, case-sensitive keys; a field under another name is
// ignored.
const QString kName = QStringLiteral("muc#roomconfig_roomname");
const QString kMembersOnly = QStringLiteral("muc#roomconfig_membersonly");
const QString kMaxHistory = QStringLiteral("muc#maxhistoryfetch");
const QString kPasswordProtected = QStringLiteral("muc#roomconfig_passwordprotectedroom");

// For text, toBool() is already true unless the string is empty, "0" or "false" in either case, so
// "yes" counts as true too. An invalid variant is false.
bool isTrue(const QVariant& value)
{
    const QString text = value.toString();
    return value.toBool() || text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Ownership is settled when the call is made, but create mode is read when the answer goes out: a
// configureRoom() during the round trip turns it to false.
void ChatServer::requestRoomConfiguration(const QString& roomJid)
{
    const QString key = roomJid.toLower();
    const AccountModel* model = account();
    const bool owner = model && (isOwnRoom(*model, roomJid) || d.groupChats.contains(key));
    later(timing().serverRoundTrip, this, [this, roomJid, key, owner] {
        if (!owner) {
            KWO_LOG(4) << "Zelq: requestRoomConfiguration: the user does not own " << roomJid;
            emit roomConfigurationRefused(roomJid);
            return;
        }
        // A room without an entry starts from 0; refused requests are not counted.
        ++d.configurationsSent[key];
        emit roomConfigurationSent(roomJid, d.roomsBeingCreated.contains(key));
    });
}

// A saved form wins over the account's room. With neither, the defaults apply: empty name, members
// only, no history, no password.
ChatServer::RoomConfiguration ChatServer::roomConfiguration(const QString& roomJid) const
{
    const auto saved = d.roomConfigurations.constFind(roomJid.toLower());
    if (saved != d.roomConfigurations.constEnd())
        return *saved;
    RoomConfiguration configuration;
    const AccountModel* model = account();
    if (const RoomRecord* room = model ? model->room(roomJid) : nullptr) {
        configuration.name = room->name;
        configuration.passwordProtected = !room->password.isEmpty();
    }
    return configuration;
}

// Starts from the form now in force and overwrites just the fields present. The state changes at
// once and only the announcement waits, so roomConfiguration() gives the new values straight after
// this call.
void ChatServer::configureRoom(const QString& roomJid, const QVariantMap& fields)
{
    const QString key = roomJid.toLower();
    RoomConfiguration configuration = roomConfiguration(roomJid);
    // Fields the form leaves out keep their values.
    if (fields.contains(kName))
        configuration.name = fields.value(kName).toString().trimmed();
    if (fields.contains(kMembersOnly))
        configuration.membersOnly = isTrue(fields.value(kMembersOnly));
    // Text that is no number converts to 0 and negatives are raised to 0: "abc" and -5 both give
    // 0, 20 stays 20.
    if (fields.contains(kMaxHistory))
        configuration.maxHistory = qMax(0, fields.value(kMaxHistory).toInt());
    if (fields.contains(kPasswordProtected))
        configuration.passwordProtected = isTrue(fields.value(kPasswordProtected));
    d.roomConfigurations.insert(key, configuration);
    // The first form ends create mode for the room.
    d.roomsBeingCreated.remove(key);
    if (AccountModel* model = account())
        model->updateRoom(roomJid, configuration.name, configuration.passwordProtected);
    // Copied, so the signal carries this form's name even if another form is saved before the
    // round trip ends.
    const QString name = configuration.name;
    later(timing().serverRoundTrip, this, [this, roomJid, name] { emit roomConfigured(roomJid, name); });
}

void ChatServer::destroyRoom(const QString& roomJid)
{
    // Recorded before the failure check, so the list also holds destructions that failed.
    d.destroyedRooms << roomJid;
    // The flag is used up now, not after the round trip, so a second destruction asked for
    // meanwhile goes through. The failed room keeps its form and its place in the account.
    if (d.failNextDestruction) {
        d.failNextDestruction = false;
        later(timing().serverRoundTrip, this, [this, roomJid] { emit roomDestructionFailed(roomJid); });
        return;
    }
    const QString key = roomJid.toLower();
    d.roomConfigurations.remove(key);
    d.roomsBeingCreated.remove(key);
    d.groupChats.remove(key);
    if (AccountModel* model = account())
        model->removeRoom(roomJid);
    later(timing().serverRoundTrip, this, [this, roomJid] { emit roomDestroyed(roomJid); });
}

void ChatServer::failNextRoomDestruction() { d.failNextDestruction = true; }

void ChatServer::answerAdmission(const QString& roomJid, bool ask)
{
    d.admissions.insert(roomJid.toLower(), ask ? QStringLiteral("waiting") : QStringLiteral("left"));
}

void ChatServer::decideAdmission(const QString& roomJid, bool admit)
{
    const QString key = roomJid.toLower();
    // Only a waiting request can be decided. Deciding ends the wait, so a second decision, or one
    // after the user left, is logged and changes nothing.
    if (d.admissions.value(key).toString() != QLatin1String("waiting")) {
        KWO_LOG(4) << "Zelq: decideAdmission: nobody waits to join " << roomJid;
        return;
    }
    d.admissions.insert(key, admit ? QStringLiteral("admitted") : QStringLiteral("declined"));
    emit roomAdmissionChanged(roomJid, admit ? Controllers::RoomApprovalState::Approved
                                             : Controllers::RoomApprovalState::Rejected);
}

} // namespace Simulation
} // namespace Zelq
