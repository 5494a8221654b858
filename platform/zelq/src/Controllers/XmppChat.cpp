#include <Zelq/Controllers/XmppChat.h>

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
    server->joinRoom(conversation);
}

void XmppChat::reportAuthorizationFailed(ChatError::ChatRoomJoinError error)
{
    emit authorizationFailed(getJid(), error);
}

} // namespace Controllers
} // namespace Zelq
