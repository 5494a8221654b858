/*
 * Presents one conversation as a list whose rows are a window on the stored messages: row r is
 * store index m_First + r, and there are m_Rows of them. New messages extend the window at its
 * end, older ones come in at its front through loadFrom. The messages stay in the account's record
 * and are looked up when needed, so both numbers must follow the store's signals exactly. The
 * unread count and the last received time are cached and cover the whole conversation, not just
 * the window.
 */
#include <Zelq/Models/ChatModel.h>

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

#include <QRegularExpression>

namespace Zelq {
namespace Models {

namespace {
// Gives null without an account or for an empty conversation, which storedCount turns into 0.
const Simulation::ChatRecord* chatOf(const QString& conversation)
{
    const Simulation::AccountModel* account = Simulation::account();
    return account && !conversation.isEmpty() ? account->chat(conversation) : nullptr;
}

int storedCount(const QString& conversation)
{
    const Simulation::ChatRecord* chat = chatOf(conversation);
    return chat ? chat->messages.size() : 0;
}

int directionOf(const Simulation::ChatMessageRecord& message)
{
    const Simulation::AccountModel* account = Simulation::account();
    // The sender is compared without regard to case. Without an account every message counts as
    // incoming.
    const bool fromSelf = account && message.from.compare(account->account().jid, Qt::CaseInsensitive) == 0;
    return fromSelf ? ChatModel::Own : ChatModel::Incoming;
}

// A peer's text is shown as rich text: it is escaped, and only web and mail addresses
// become links, so that no mark-up or other scheme reaches the view.
QString chatDisplayText(const QString& text)
{
    static const QRegularExpression link(QStringLiteral("(?:https?://|mailto:)[^\\s<>\"]+"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareScheme(QStringLiteral("^(?:https?://|mailto:)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailing(QStringLiteral("[.,;:!?)\\]']+$"));
    QString out;
    int from = 0;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString target = match.captured();
        // Closing punctuation is cut from the address, so that a full stop ending the sentence
        // does not become part of the link.
        target.remove(trailing);
        // A bare scheme makes no link. As from does not move, its text comes out with the next
        // plain piece.
        if (bareScheme.match(target).hasMatch())
            continue;
        out += text.mid(from, match.capturedStart() - from).toHtmlEscaped();
        const QString escaped = target.toHtmlEscaped();
        // Both places are filled in one pass, so a percent sequence inside the address is not
        // replaced in turn.
        out += QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped);
        // Counts from the shortened address, so the punctuation cut off above is still written as
        // plain text.
        from = match.capturedStart() + target.size();
    }
    out += text.mid(from).toHtmlEscaped();
    return out;
}
} // namespace

ChatModel::ChatModel(QObject* parent) : QAbstractListModel(parent) {}

ChatModel::ChatModel(const QString& conversation, QObject* parent)
    : QAbstractListModel(parent), m_Conversation(conversation)
{
    const int count = storedCount(conversation);
    // Starts with the newest page: if KHistoryPage were 50, 120 stored messages would give m_First
    // 70 and 50 rows. A shorter conversation is loaded whole.
    m_First = qMax(0, count - KHistoryPage);
    m_Rows = count - m_First;
    // Written straight to the members, without signals, as nobody can be connected yet.
    tally(&m_Unread, &m_LastReceived);
    if (Simulation::AccountModel* account = Simulation::account()) {
        connect(account, &Simulation::AccountModel::messageAppended, this,
                [this](const QString& chatId, const QString&) { appended(chatId); });
        connect(account, &Simulation::AccountModel::messagesCleared, this, &ChatModel::cleared);
        connect(account, &Simulation::AccountModel::messageChanged, this, &ChatModel::changed);
        connect(account, &Simulation::AccountModel::messageRemoving, this, &ChatModel::removing);
        connect(account, &Simulation::AccountModel::messageRemoved, this, &ChatModel::removed);
        // After a reload the stored messages may be quite different, so the window starts over at
        // the newest page.
        connect(account, &Simulation::AccountModel::reloaded, this, [this] {
            beginResetModel();
            const int stored = storedCount(m_Conversation);
            m_First = qMax(0, stored - KHistoryPage);
            m_Rows = stored - m_First;
            endResetModel();
            recount();
        });
    }
    if (Simulation::ChatServer* server = Simulation::chatServer()) {
        connect(server, &Simulation::ChatServer::messageFailed, this, &ChatModel::failed);
        connect(server, &Simulation::ChatServer::readMarkerChanged, this, [this](const QString& chatId) {
            if (isMine(chatId))
                recount();
        });
        // Read once here, because the signal tells of later changes only.
        m_ProcessingMessages = server->isProcessing(m_Conversation);
        connect(server, &Simulation::ChatServer::processingChanged, this,
                [this](const QString& chatId, bool processing) {
                    if (isMine(chatId))
                        setProcessingMessages(processing);
                });
    }
}

bool ChatModel::isMine(const QString& conversation) const
{
    // An empty conversation matches nothing, not even an empty id.
    return !m_Conversation.isEmpty() && conversation.compare(m_Conversation, Qt::CaseInsensitive) == 0;
}

// The store signals once per message, so the new rows are those past the known count. The
// newest messages are always loaded, so they join the rows.
void ChatModel::appended(const QString& conversation)
{
    if (!isMine(conversation))
        return;
    const int count = storedCount(m_Conversation);
    const int first = m_First + m_Rows;
    // An earlier signal may have taken in several messages at once, which leaves nothing for this
    // one. Past this point the count is above 0, so the chat record exists.
    if (count <= first)
        return;
    // With m_First 70, 50 rows and now 121 messages, the new row is 50 and m_Rows becomes 51.
    beginInsertRows(QModelIndex(), m_Rows, count - m_First - 1);
    m_Rows = count - m_First;
    endInsertRows();
    // Counted as they come: a long conversation is not scanned per message.
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    const QDateTime marker = getReadMarkerTime();
    int unread = m_Unread;
    QDateTime lastReceived = m_LastReceived;
    for (int i = first; i < count; ++i) {
        const Simulation::ChatMessageRecord& message = chat->messages.at(i);
        if (directionOf(message) != Incoming)
            continue;
        // The last incoming message in store order sets the time; the times themselves are not
        // compared.
        lastReceived = message.time.toUTC();
        if (!marker.isValid() || message.time > marker)
            ++unread;
    }
    for (int i = first; i < count; ++i)
        emit messageAdded(messageAt(i));
    setCounts(unread, lastReceived);
}

void ChatModel::cleared(const QString& conversation)
{
    if (!isMine(conversation))
        return;
    beginResetModel();
    m_First = 0;
    m_Rows = 0;
    endResetModel();
    recount();
}

void ChatModel::changed(const QString& conversation, const QString& messageId)
{
    if (!isMine(conversation))
        return;
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    // Only loaded rows are searched. An older message has no row to refresh and is read from the
    // store when it is loaded.
    for (int row = 0; chat && row < m_Rows; ++row) {
        if (chat->messages.at(m_First + row).id == messageId) {
            // A stored message changes by its flag or by an edit of its text.
            emit dataChanged(index(row), index(row), {IsFlaggedRole, Qt::DisplayRole, TextRole, IsEditedRole});
            return;
        }
    }
}

void ChatModel::removing(const QString& conversation, int storeIndex)
{
    if (!isMine(conversation))
        return;
    // Runs before the store drops the message, as beginRemoveRows must come before the change. The
    // flag tells removed() that a removal was begun and has to be ended. With m_First 70, store
    // index 75 is row 5.
    m_Removing = storeIndex >= m_First && storeIndex < m_First + m_Rows;
    if (m_Removing)
        beginRemoveRows(QModelIndex(), storeIndex - m_First, storeIndex - m_First);
}

void ChatModel::removed(const QString& conversation, int storeIndex)
{
    if (!isMine(conversation))
        return;
    if (m_Removing) {
        // Lowered before endRemoveRows, so that views asking for the row count get the new one.
        --m_Rows;
        endRemoveRows();
        m_Removing = false;
        // Whether the message above was a thread root may have changed with it.
        if (m_Rows > 0)
            emit dataChanged(index(0), index(m_Rows - 1), {IsRootRole});
    } else if (storeIndex < m_First) {
        // A message before the window is gone, so the later ones moved down by one. Taking m_First
        // from 70 to 69 keeps the same messages in the rows.
        --m_First;
    }
    // The removed message may have been unread or the last one received, even outside the window.
    recount();
}

void ChatModel::tally(int* unread, QDateTime* lastReceived) const
{
    *unread = 0;
    *lastReceived = QDateTime();
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    if (!chat)
        return;
    const QDateTime marker = getReadMarkerTime();
    for (const Simulation::ChatMessageRecord& message : chat->messages) {
        if (directionOf(message) != Incoming)
            continue;
        *lastReceived = message.time.toUTC();
        // Without a valid read marker nothing has been read yet, so each incoming message counts.
        if (!marker.isValid() || message.time > marker)
            ++*unread;
    }
}

void ChatModel::recount()
{
    int unread = 0;
    QDateTime lastReceived;
    tally(&unread, &lastReceived);
    setCounts(unread, lastReceived);
}

void ChatModel::setCounts(int unread, const QDateTime& lastReceived)
{
    const bool unreadChanged = unread != m_Unread;
    const bool receivedChanged = lastReceived != m_LastReceived;
    // Both values are stored before either signal, so a listener that reads the two gets a
    // matching pair.
    m_Unread = unread;
    m_LastReceived = lastReceived;
    if (receivedChanged)
        emit lastMessageReceivedChanged();
    if (unreadChanged)
        emit unreadMessageCountChanged();
}

void ChatModel::failed(const QString& conversation, const QString& messageId)
{
    if (!isMine(conversation))
        return;
    const Simulation::ChatRecord* chat = chatOf(m_Conversation);
    if (!chat)
        return;
    // A failure is about a recent message: search from the end.
    for (int row = qMin(m_Rows, chat->messages.size() - m_First) - 1; row >= 0; --row) {
        if (chat->messages.at(m_First + row).id == messageId) {
            const QModelIndex at = index(row);
            // The store does not hold this state: data() asks the chat server for it.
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
    const int at = m_First + index.row();
    // The store may already be shorter than the window while its signal is still on the way; such
    // rows read as empty.
    if (!chat || at >= chat->messages.size())
        return {};
    const Simulation::ChatMessageRecord& message = chat->messages.at(at);
    const Simulation::ChatServer* server = Simulation::chatServer();
    switch (role) {
    case SenderRole:
        return message.from;
    case LocalTimeRole:
        return message.time.toLocalTime();
    case UtcTimeRole:
        return message.time.toUTC();
    case DirectionRole:
        return directionOf(message);
    case IdRole:
        return message.id;
    case UnsupportedFeatureRole:
        return false;
    case EncryptedRole:
        return message.encrypted;
    case ParentIdRole:
        return message.parentId;
    case IsReplyRole:
        return !message.parentId.isEmpty();
    case IsRootRole:
        // Replies come after their parent.
        for (int i = at + 1; i < chat->messages.size(); ++i)
            if (chat->messages.at(i).parentId == message.id)
                return true;
        return false;
    case HasSharedContentRole:
        return message.sharedContent;
    case IsFlaggedRole:
        return message.flagged;
    case TransferRole:
        return QVariant::fromValue<QObject*>(nullptr);
    case IsEditedRole:
        return message.edited;
    case Qt::DisplayRole:
        return chatDisplayText(message.text);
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
    return {{Qt::DisplayRole, "display"},
            {SenderRole, "sender"},
            {LocalTimeRole, "timestamp"},
            {UtcTimeRole, "utcTimestamp"},
            {DirectionRole, "direction"},
            {IdRole, "messageId"},
            {UnsupportedFeatureRole, "unsupportedFeatureMessage"},
            {EncryptedRole, "encrypted"},
            {ParentIdRole, "parentId"},
            {IsReplyRole, "isReply"},
            {HasSharedContentRole, "hasSharedContent"},
            {IsRootRole, "isRoot"},
            {IsFlaggedRole, "isFlagged"},
            {TransferRole, "transfer"},
            {IsEditedRole, "isEdited"},
            {TextRole, "messageText"},
            {SendFailedRole, "sendFailed"}};
}

// Needs an existing chat and a storeIndex within it; neither is checked here.
Data::Message::Data ChatModel::messageAt(int storeIndex) const
{
    const Simulation::ChatMessageRecord& message = chatOf(m_Conversation)->messages.at(storeIndex);
    return Data::Message::Data(message.id, message.from, message.text, message.time.toUTC(), directionOf(message));
}

QList<Data::Message::Data> ChatModel::getMessages() const
{
    QList<Data::Message::Data> messages;
    for (int row = 0; row < m_Rows; ++row)
        messages << messageAt(m_First + row);
    return messages;
}

bool ChatModel::isLastMessageLoaded() const { return m_First + m_Rows >= storedCount(m_Conversation); }

// Extends the window back to store index first and tells whether rows were added. With m_First 70
// and 50 rows, loadFrom(20) inserts rows 0 to 49 and leaves 100 rows from 20 on, so the end of the
// window stays at 120.
bool ChatModel::loadFrom(int first)
{
    first = qMax(0, first);
    if (first >= m_First)
        return false;
    beginInsertRows(QModelIndex(), 0, m_First - first - 1);
    m_Rows += m_First - first;
    m_First = first;
    endInsertRows();
    return true;
}

void ChatModel::requestHistory(const QString& messageId, int pages)
{
    // One request runs at a time; another made before it ends is dropped.
    if (m_LoadingMoreHistory || m_Conversation.isEmpty())
        return;
    Simulation::recordRequest(QStringLiteral("chat.requestHistory"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("messageId"), messageId},
                               {QStringLiteral("pages"), pages}});
    m_LoadingMoreHistory = true;
    emit loadingMoreHistoryChanged(true);
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, messageId, pages] {
        // Pages are counted back from the window's start or, if messageId is older than that, from
        // that message. With pages of 50, a message at 30 gives -20, which loadFrom raises to 0.
        int before = m_First;
        if (const Simulation::ChatRecord* chat = chatOf(m_Conversation)) {
            for (int i = 0; i < qMin(m_First, chat->messages.size()); ++i)
                if (!messageId.isEmpty() && chat->messages.at(i).id == messageId)
                    before = i;
        }
        // A page count of 0 or less loads one page.
        loadFrom(before - qMax(1, pages) * KHistoryPage);
        m_LoadingMoreHistory = false;
        emit loadingMoreHistoryChanged(false);
    });
}

bool ChatModel::reportVisibleRange(const QString& first, const QString&, bool loadBackward)
{
    // Loads when the view has reached row 0, older messages are stored and no other load is
    // running.
    if (!loadBackward || m_Rows == 0 || m_First == 0 || index(0).data(IdRole).toString() != first
        || m_LoadingMoreHistory)
        return false;
    // Flagged like a server load, so views can keep their place while the page comes in.
    m_LoadingMoreHistory = true;
    emit loadingMoreHistoryChanged(true);
    const bool loaded = loadFrom(m_First - KHistoryPage);
    m_LoadingMoreHistory = false;
    emit loadingMoreHistoryChanged(false);
    return loaded;
}

void ChatModel::setProcessingMessages(bool processing)
{
    if (processing == m_ProcessingMessages)
        return;
    m_ProcessingMessages = processing;
    emit processingMessagesChanged();
}

void ChatModel::setMessageIdToShow(const QString& messageId)
{
    if (messageId == m_MessageIdToShow)
        return;
    m_MessageIdToShow = messageId;
    // A message older than the window is loaded before the signal, so that views can find its row.
    // It then becomes row 0. One already in the window needs no load.
    if (const Simulation::ChatRecord* chat = chatOf(m_Conversation)) {
        for (int i = 0; i < qMin(m_First, chat->messages.size()); ++i) {
            if (!messageId.isEmpty() && chat->messages.at(i).id == messageId) {
                loadFrom(i);
                break;
            }
        }
    }
    emit messageIdToShowChanged();
}

QDateTime ChatModel::getReadMarkerTime() const
{
    const Simulation::ChatServer* server = Simulation::chatServer();
    return server ? server->readMarker(m_Conversation) : QDateTime();
}

// Does not touch the unread count itself; that follows when the server reports the moved marker.
void ChatModel::markRead(const QDateTime& time)
{
    if (Simulation::ChatServer* server = Simulation::chatServer())
        server->markRead(m_Conversation, time);
}

int ChatModel::getUnreadMessageCount() const { return m_Unread; }

QDateTime ChatModel::getLastMessageReceived() const { return m_LastReceived; }

void ChatModel::deleteHistory()
{
    Simulation::AccountModel* account = Simulation::account();
    if (!account || !chatOf(m_Conversation))
        return;
    Simulation::recordRequest(QStringLiteral("chat.deleteHistory"), {{QStringLiteral("conversation"), m_Conversation}});
    // Uses the id as the store has it, since m_Conversation may differ in case. The rows go when
    // the account answers with messagesCleared.
    account->clearMessages(chatOf(m_Conversation)->id);
}

} // namespace Models
} // namespace Zelq
