#include <Zelq/Controllers/XmppChat.h>

namespace Zelq {
namespace Controllers {

XmppChat::XmppChat(const QString& conversation, int type, QObject* parent)
    : ChatInterface(conversation, type, parent)
{
}

void XmppChat::reportAuthorizationFailed(ChatError::ChatRoomJoinError error)
{
    emit authorizationFailed(getJid(), error);
}

} // namespace Controllers
} // namespace Zelq
