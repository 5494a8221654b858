#pragma once

// The group chats the simulated chat server made and what its rooms reflected, as its snapshot
// shows them.

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace TestSupport {

// Each with its "id", "members", "subject" and "messages".
inline QVariantList simGroupChats()
{
    const QVariantMap parts = simService()->snapshot().value(QStringLiteral("parts")).toMap();
    return parts.value(QStringLiteral("chat")).toMap().value(QStringLiteral("groupChats")).toList();
}

// The members of the server's only group chat; none while it has none or several.
inline QStringList simOnlyGroupChatMembers()
{
    const QVariantList chats = simGroupChats();
    return chats.size() == 1 ? chats.first().toMap().value(QStringLiteral("members")).toStringList() : QStringList();
}

// The ids of the user's messages the room reflected to its occupants, in order.
inline QStringList simReflectedMessages(const QString& room)
{
    const QVariantMap parts = simService()->snapshot().value(QStringLiteral("parts")).toMap();
    return parts.value(QStringLiteral("chat")).toMap().value(QStringLiteral("reflected")).toMap()
        .value(room.toLower()).toStringList();
}

} // namespace TestSupport
