// The control object's chat operations: each a delegation to the chat part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ChatServer.h"

namespace Zelq {
namespace Simulation {

void Service::incomingChat(const QString& from, const QString& text) { m_ChatServer->incomingChat(from, text); }
void Service::incomingMessage(const QString& conversation, const QString& from, const QString& text,
                              const QVariantMap& opts)
{
    m_ChatServer->incomingMessage(conversation, from, text, opts);
}
void Service::typing(const QString& conversation, const QString& who, bool typing)
{
    m_ChatServer->typing(conversation, who, typing);
}
void Service::failNextSend(const QString& conversation) { m_ChatServer->failNextSend(conversation); }

} // namespace Simulation
} // namespace Zelq
