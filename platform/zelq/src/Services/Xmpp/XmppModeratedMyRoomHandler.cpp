/*
 * Keeps the join lock of a moderated room as two flags, one for everyone and one for guests, and
 * passes changes to the simulated conversation server. The three setters change the flags at once,
 * without waiting for an answer, and leave at most one of them set. Settings that arrive through
 * receiveServerSettings() replace both flags and are announced with a signal, which the setters do
 * not emit.
 */
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppModeratedMyRoomHandler::XmppModeratedMyRoomHandler(QObject* parent) : QObject(parent) {}

void XmppModeratedMyRoomHandler::readModeratedMyRoomServerSettings()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.readServerSettings"));
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->readModeratedRoomSettings();
}

// Both flags are stored before the signal, so a slot reading them sees the new pair.
void XmppModeratedMyRoomHandler::receiveServerSettings(bool allLocked, bool guestLocked)
{
    m_AllLocked = allLocked;
    m_GuestLocked = guestLocked;
    emit serverSettingsReady();
}

void XmppModeratedMyRoomHandler::setGuestJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setGuestJoinLocked"));
    m_GuestLocked = true;
    m_AllLocked = false;
    // With no server running, the flags above still change; only the server call is skipped.
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->setModeratedRoomLock(false, true);
}

void XmppModeratedMyRoomHandler::setAllJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setAllJoinLocked"));
    m_GuestLocked = false;
    m_AllLocked = true;
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->setModeratedRoomLock(true, false);
}

void XmppModeratedMyRoomHandler::setNoOneJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setNoOneJoinLocked"));
    m_GuestLocked = false;
    m_AllLocked = false;
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->setModeratedRoomLock(false, false);
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
