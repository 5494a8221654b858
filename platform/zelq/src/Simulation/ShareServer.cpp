/*
 * Keeps the state of screen shares in one Data block and announces changes to it by signal. Most
 * operations go through note(), which files the call under the conversation's lower-case JID, and
 * then emit a signal carrying the JID as the caller wrote it. State is stored before the signal
 * goes out, so a slot that reads data() or snapshot() finds the new value. The screen, the ongoing
 * flag and the roles are kept as current values instead of events.
 */
#include "Simulation/ShareServer.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

ShareServer::ShareServer(QObject* parent) : Part(parent) {}

// Only the screen and the ongoing flag are announced again; counter, events and roles go back to
// empty without a signal.
void ShareServer::reset(const AccountModel&)
{
    d = Data();
    emit sharedScreenChanged(d.sharedScreen);
    emit ownShareOngoingChanged(d.ownShareOngoing);
}

void ShareServer::setSharedScreen(const QRect& screen)
{
    // Repeating the current rectangle emits nothing, so listeners hear real changes only.
    if (screen == d.sharedScreen)
        return;
    d.sharedScreen = screen;
    emit sharedScreenChanged(screen);
}

void ShareServer::setOwnShareOngoing(bool ongoing)
{
    if (ongoing == d.ownShareOngoing)
        return;
    d.ownShareOngoing = ongoing;
    emit ownShareOngoingChanged(ongoing);
}

void ShareServer::incomingShare(const QString& from)
{
    if (from.isEmpty()) {
        KWO_LOG(4) << "Zelq: incomingShare: no sharer";
        return;
    }
    // Counted at the request, before the delay, so a snapshot can show the new share before
    // shareArrived is emitted.
    ++d.sharesStarted;
    later(timing().shareStart, this, [this, from] {
        emit shareArrived(from);
        // The peer holds the share's floor from its start.
        changeSharer(from, QString(), from);
    });
}

void ShareServer::note(const QString& conversation, const QString& op, const QVariantList& args)
{
    // toMap() returns a copy, so the changed map has to be inserted again below. A conversation
    // without events starts from an empty map.
    QVariantMap events = d.events.value(conversation.toLower()).toMap();
    noteEvent(events, op, args);
    d.events.insert(conversation.toLower(), events);
}

void ShareServer::destroyContent(const QString& conversation)
{
    note(conversation, QStringLiteral("destroyContent"), {});
    emit contentDestroyed(conversation);
}

void ShareServer::closeRoom(const QString& conversation)
{
    note(conversation, QStringLiteral("closeRoom"), {});
    emit roomClosed(conversation);
}

void ShareServer::warnRoomClosing(const QString& conversation, uint seconds)
{
    note(conversation, QStringLiteral("warnRoomClosing"), {seconds});
    emit roomClosing(conversation, seconds);
}

void ShareServer::joinWhilePreparing(const QString& conversation)
{
    note(conversation, QStringLiteral("joinWhilePreparing"), {});
    emit joinedWhilePreparing(conversation);
}

void ShareServer::changeSharer(const QString& conversation, const QString& oldSharer, const QString& newSharer)
{
    note(conversation, QStringLiteral("changeSharer"), {oldSharer, newSharer});
    emit sharerChanged(conversation, oldSharer, newSharer);
}

QVariantMap ShareServer::snapshot() const
{
    return {{QStringLiteral("sharesStarted"), d.sharesStarted},
            {QStringLiteral("sharedScreen"), d.sharedScreen},
            {QStringLiteral("ownShareOngoing"), d.ownShareOngoing},
            {QStringLiteral("events"), d.events},
            {QStringLiteral("roles"), d.roles}};
}

void ShareServer::pauseOwnShare(const QString& conversation)
{
    note(conversation, QStringLiteral("pauseOwnShare"), {});
    emit ownSharePaused(conversation);
}

void ShareServer::setShareRoles(const QString& conversation, const QVariantMap& roles)
{
    // The map is built afresh and replaces the stored one, so a key left out falls back to its
    // default even if an earlier call set it. Passing only useMss = true gives canStart and useMss
    // true, the other flags false and an empty floorHolderJid.
    QVariantMap full;
    const auto flag = [&roles, &full](const char* key, bool fallback = false) {
        full.insert(QLatin1String(key), roles.value(QLatin1String(key), fallback).toBool());
    };
    flag("canStart", true);
    flag("otherShareOngoing");
    flag("useMss");
    flag("canShareMss");
    full.insert(QStringLiteral("floorHolderJid"), roles.value(QStringLiteral("floorHolderJid")).toString());
    flag("sessionOwner");
    flag("roomOwner");
    flag("participantShareEnabled");
    flag("participantShareAvailable");
    d.roles.insert(conversation.toLower(), full);
    emit shareRolesChanged(conversation, full);
}

void ShareServer::setShareConnectionState(const QString& conversation, int state)
{
    note(conversation, QStringLiteral("setShareConnectionState"), {state});
    emit shareConnectionStateChanged(conversation, state);
}

} // namespace Simulation
} // namespace Zelq
