#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

QStringList ChatInterface::getMembers() const
{
    const Simulation::AccountModel* account = Simulation::account();
    const Simulation::RoomRecord* room = account && isMultiUserRoom() ? account->room(m_Conversation) : nullptr;
    return room ? room->members : QStringList();
}

void ChatInterface::requestFileTransfer(const QUrl& url)
{
    Simulation::recordRequest(QStringLiteral("chat.requestFileTransfer"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("file"), url.fileName()}});
}

void ChatInterface::endChat()
{
    Simulation::recordRequest(QStringLiteral("chat.endChat"), {{QStringLiteral("conversation"), m_Conversation}});
    emit closed();
}

} // namespace Controllers
} // namespace Zelq
