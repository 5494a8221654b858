#include <Zelq/Models/ChatModel.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Models {

namespace {
const Simulation::ChatRecord* chatOf(const QString& conversation)
{
    const Simulation::AccountModel* account = Simulation::account();
    return account && !conversation.isEmpty() ? account->chat(conversation) : nullptr;
}
} // namespace

ChatModel::ChatModel(QObject* parent) : QAbstractListModel(parent) {}

ChatModel::ChatModel(const QString& conversation, QObject* parent)
    : QAbstractListModel(parent), m_Conversation(conversation)
{
    if (const Simulation::ChatRecord* chat = chatOf(conversation))
        m_Rows = chat->messages.size();
    if (Simulation::AccountModel* account = Simulation::account()) {
        connect(account, &Simulation::AccountModel::messageAppended, this,
                [this](const QString& chatId, const QString&) { appended(chatId); });
        connect(account, &Simulation::AccountModel::reloaded, this, [this] {
            beginResetModel();
            const Simulation::ChatRecord* chat = chatOf(m_Conversation);
            m_Rows = chat ? chat->messages.size() : 0;
            endResetModel();
        });
    }
    if (Simulation::ChatServer* server = Simulation::chatServer())
        connect(server, &Simulation::ChatServer::messageFailed, this, &ChatModel::failed);
}

// The store signals once per message, so the new rows are those past the known count.
void ChatModel::appended(const QString& conversation)
{
    if (conversation.compare(m_Conversation, Qt::CaseInsensitive) != 0)
        return;
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    const int count = chat ? chat->messages.size() : 0;
    if (count <= m_Rows)
        return;
    beginInsertRows(QModelIndex(), m_Rows, count - 1);
    m_Rows = count;
    endInsertRows();
}

void ChatModel::failed(const QString& conversation, const QString& messageId)
{
    if (conversation.compare(m_Conversation, Qt::CaseInsensitive) != 0)
        return;
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    if (!chat)
        return;
    // A failure is about a recent message: search from the end.
    for (int row = qMin(m_Rows, chat->messages.size()) - 1; row >= 0; --row) {
        if (chat->messages.at(row).id == messageId) {
            const QModelIndex at = index(row);
            emit dataChanged(at, at, {SendFailedRole});
            return;
        }
    }
}

int ChatModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows; }

QVariant ChatModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    if (!chat || index.row() >= chat->messages.size())
        return {};
    const Simulation::ChatMessageRecord& message = chat->messages.at(index.row());
    const Simulation::ChatServer* server = Simulation::chatServer();
    switch (role) {
    case SenderRole:
        return message.from;
    case LocalTimeRole:
        return message.time.toLocalTime();
    case UtcTimeRole:
        return message.time.toUTC();
    case DirectionRole: {
        const QString own = Simulation::account()->account().jid;
        const bool fromSelf = message.from.compare(own, Qt::CaseInsensitive) == 0;
        // An echo from the user's own room comes back as an incoming message.
        return fromSelf && !(server && server->isEcho(message.id)) ? 1 : 0;
    }
    case IdRole:
        return message.id;
    case ParentIdRole:
        return message.parentId;
    case IsReplyRole:
        return !message.parentId.isEmpty();
    case Qt::DisplayRole:
    case TextRole:
        return message.text;
    case SendFailedRole:
        return server && server->isFailed(message.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"},   {SenderRole, "sender"},
            {LocalTimeRole, "timestamp"},   {UtcTimeRole, "utcTimestamp"},
            {DirectionRole, "direction"},   {IdRole, "messageId"},
            {ParentIdRole, "parentId"},     {IsReplyRole, "isReply"},
            {TextRole, "messageText"},      {SendFailedRole, "sendFailed"}};
}

} // namespace Models
} // namespace Zelq
