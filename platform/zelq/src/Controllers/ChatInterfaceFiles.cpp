/*
 * Lists a room's members, ends the chat, and runs the query whether the other side takes files.
 * requestFileTransfer marks the query as running and asks the server; a confirmation or a report
 * of no resources ends it, clearing the mark before its own signal.
 */
#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

QStringList ChatInterface::getMembers() const
{
    const Simulation::AccountModel* account = Simulation::account();
    // One-to-one chats, unknown rooms and a missing account all give an empty list.
    const Simulation::RoomRecord* room = account && isMultiUserRoom() ? account->room(m_Conversation) : nullptr;
    return room ? room->members : QStringList();
}

void ChatInterface::requestFileTransfer(const QUrl& url)
{
    Simulation::recordRequest(QStringLiteral("chat.requestFileTransfer"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("file"), url.fileName()}});
    // Set before the server is asked, so that an answer arriving during the call is not
    // overwritten by a late true.
    setFileTransferSupportQuery(true);
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->queryFileTransferSupport(m_Conversation);
}

void ChatInterface::confirmFileTransferSupport()
{
    setFileTransferSupportQuery(false);
    emit fileTransferSupportConfirmed();
}

void ChatInterface::reportNoFileTransferResources()
{
    setFileTransferSupportQuery(false);
    emit noResourcesSupportingFileTransferFound();
}

void ChatInterface::setFileTransferSupportQuery(bool inProgress)
{
    if (inProgress == m_FileTransferQuery)
        return;
    m_FileTransferQuery = inProgress;
    emit fileTransferSupportQueryInProgressChanged();
}

void ChatInterface::endChat()
{
    Simulation::recordRequest(QStringLiteral("chat.endChat"), {{QStringLiteral("conversation"), m_Conversation}});
    emit closed();
}

} // namespace Controllers
} // namespace Zelq
