#pragma once

#include <QString>

namespace Zelq {
namespace Services {
namespace Xmpp {

// Room JIDs: "adhoc-<user>@conference.<host>" and "myroom-<user>@conference.<host>".
class XmppJidValidator
{
public:
    enum RoomType { AdHocRoom = 1, MyRoom = 2 };

    // The owner's JID ("<user>@<host>") of a room of that type; empty when the JID is not
    // such a room.
    static QString getRoomJidPart(const QString& jid, int roomType);
    // The room JID of that type owned by a user's JID; empty for an invalid JID.
    static QString roomJid(const QString& ownerJid, int roomType);
    // A bare or full JID: one "@" with a non-empty user and host, no spaces.
    static bool validateJid(const QString& jid);
    // The RoomType of a room JID; 0 for any other room or JID.
    static int getRoomType(const QString& roomJid, void* reserved = nullptr);
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
