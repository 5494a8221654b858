#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QSharedPointer>

namespace Zelq {
namespace Controllers {

QObject* CommsSessionController::guestHelper() const
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    return session ? session->guestHandler() : nullptr;
}

void CommsSessionController::watchChat(CommunicationSession* session)
{
    if (!session)
        return;
    // The chat is gone when its removal is reported, so its address is kept from its arrival.
    auto address = QSharedPointer<QString>::create();
    // A conversation announced with its chat: the chat came with it.
    if (const ChatInterface* chat = session->getChat()) {
        *address = chat->getChatId();
        emit chatChanged(*address);
    }
    connect(session, &CommunicationSession::sessionStateChanged, this,
            [this, address](CommunicationSession* changed, uint oldState, uint newState) {
                const bool had = oldState & CommunicationSession::Chat;
                const bool has = newState & CommunicationSession::Chat;
                if (had == has)
                    return;
                if (has) {
                    const ChatInterface* chat = changed->getChat();
                    *address = chat ? chat->getChatId() : changed->jid();
                }
                emit chatChanged(*address);
            });
}

} // namespace Controllers
} // namespace Zelq
