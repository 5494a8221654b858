// The room side of a chat: personal rooms, their owner and the moderator's approval.
#include <Zelq/Controllers/ChatInterface.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void ChatInterface::setSubject(const QString& subject)
{
    // Leaving early on an unchanged value keeps a listener that writes the subject back from
    // starting a loop.
    if (subject == m_Subject)
        return;
    m_Subject = subject;
    emit subjectChanged();
}

// The subject follows the room's name only while it is empty or still equals the old name.
// Renaming "Team" to "Ops" turns the subject "Team" into "Ops", but a subject "Budget" stays.
void ChatInterface::renameRoom(const QString& name)
{
    // Saved before the overwrite, as the comparison below needs the previous name.
    const QString old = m_RoomName;
    m_RoomName = name;
    if (m_Subject.isEmpty() || m_Subject == old)
        setSubject(name);
}

void ChatInterface::setRoomExists(bool exists)
{
    if (exists == m_RoomExists)
        return;
    m_RoomExists = exists;
    emit roomExistsChanged();
}

void ChatInterface::setBroadcastReplyAllowed(bool allowed)
{
    if (allowed == m_BroadcastReplyAllowed)
        return;
    m_BroadcastReplyAllowed = allowed;
    emit broadcastReplyAllowedChanged();
}

void ChatInterface::reportRoomApprovalState(RoomApprovalState::State state)
{
    // Outside a room getRoomJid is empty, and the signal then carries an empty address.
    emit roomApprovalStateChange(getRoomJid(), state);
}

// The state only goes into the record; the server is told just the room and whether admission was
// approved.
void ChatInterface::changeRoomApprovalState(RoomApprovalState::State state, bool approved)
{
    Simulation::recordRequest(QStringLiteral("chat.changeRoomApprovalState"),
                              {{QStringLiteral("room"), getRoomJid()},
                               {QStringLiteral("state"), int(state)},
                               {QStringLiteral("approved"), approved}});
    if (Simulation::ChatServer* server = Simulation::chatServer())
        server->answerAdmission(getRoomJid(), approved);
}

void ChatInterface::requestRoomConfiguration()
{
    Simulation::recordRequest(QStringLiteral("chat.requestRoomConfiguration"),
                              {{QStringLiteral("room"), getRoomJid()}});
    Simulation::ChatServer* server = Simulation::chatServer();
    // A one-to-one chat has no room address to ask about, so there the request is recorded but not
    // sent.
    if (server && isMultiUserRoom())
        server->requestRoomConfiguration(getRoomJid());
}

void ChatInterface::setOwner(bool owner)
{
    if (owner == m_Owner)
        return;
    m_Owner = owner;
    emit roomOwnerChanged();
}

void ChatInterface::setOwnAffiliation(int affiliation)
{
    if (affiliation == m_OwnAffiliation)
        return;
    m_OwnAffiliation = affiliation;
    emit ownAffiliationChanged();
}

} // namespace Controllers
} // namespace Zelq
