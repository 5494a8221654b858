/*
 * Ties a multi-user room to the simulated chat server; for other conversations, or without a
 * server, the constructor connects nothing. The server's signals carry a room address, which each
 * handler compares with its own, ignoring case, before it acts. Refusal, entry, configuration and
 * admission then become the chat's own signals and state.
 */
#include <Zelq/Controllers/XmppChat.h>

#include <Zelq/Controllers/RoomApprovalState.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

XmppChat::XmppChat(const QString& conversation, int type, QObject* parent)
    : ChatInterface(conversation, type, parent)
{
    Simulation::ChatServer* server = Simulation::chatServer();
    if (!server || !isMultiUserRoom())
        return;
    connect(server, &Simulation::ChatServer::joinRefused, this, [this](const QString& roomJid, int error) {
        if (roomJid.compare(getJid(), Qt::CaseInsensitive) == 0)
            reportAuthorizationFailed(ChatError::ChatRoomJoinError(error));
    });
    connect(server, &Simulation::ChatServer::roomEntered, this, [this](const QString& roomJid) {
        if (roomJid.compare(getJid(), Qt::CaseInsensitive) == 0)
            emit roomEntered();
    });
    connect(server, &Simulation::ChatServer::roomConfigured, this, [this](const QString& roomJid, const QString& name) {
        if (roomJid.compare(getJid(), Qt::CaseInsensitive) != 0)
            return;
        // A new room is set up once its first form is saved.
        if (m_State == KCreateMode)
            m_State = 0;
        // An empty name leaves the chat's current one in place.
        if (!name.isEmpty())
            renameRoom(name);
    });
    connect(server, &Simulation::ChatServer::roomAdmissionChanged, this, [this](const QString& roomJid, int state) {
        if (roomJid.compare(getJid(), Qt::CaseInsensitive) == 0)
            reportRoomApprovalState(RoomApprovalState::State(state));
    });
    // Joining comes last so that an answer given during the call already finds the handlers
    // connected.
    server->joinRoom(conversation);
}

void XmppChat::reportAuthorizationFailed(ChatError::ChatRoomJoinError error)
{
    emit authorizationFailed(getJid(), error);
}

} // namespace Controllers
} // namespace Zelq
