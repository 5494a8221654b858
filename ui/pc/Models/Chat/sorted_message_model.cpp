#include "Models/Chat/sorted_message_model.h"

#include "Utils/connect_check.h"
#include "Utils/text_selection.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace Models {
namespace Chat {

namespace {

// The core hands some group-breaking flags as the object they stand for (a message's
// transfer); a non-null object counts as set.
bool isGroupFlagSet(const QVariant& value)
{
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return value.value<QObject*>() != nullptr;
    return value.toBool();
}

bool transferOrderLess(const QVariant& left, const QVariant& right)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return left < right;
    QT_WARNING_POP
}

} // namespace

SortedMessageModel::SortedMessageModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // The time is the sort key that changes; a change of it re-sorts the row.
    setSortRole(UtcTimeRole);
    CHECKED_CONNECT(this, &QAbstractItemModel::rowsInserted, this, &SortedMessageModel::onRowsInserted);
}

void SortedMessageModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_SourceConnections))
        disconnect(connection);
    m_SourceConnections.clear();
    markIdIndexStale();
    markSortKeysStale();
    // Connected before the proxy's own handling, so that a view reacting to the proxy's
    // signals already finds the id index marked stale, and the proxy's own placing of a new or
    // changed row already compares by its current sort key.
    if (source) {
        const auto stale = [this] { markIdIndexStale(); };
        const auto keysStale = [this] {
            markIdIndexStale();
            markSortKeysStale();
        };
        m_SourceConnections
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeInserted, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsInserted, this,
                               &SortedMessageModel::onSourceRowsInserted)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsRemoved, this,
                               &SortedMessageModel::onSourceRowsRemoved)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeMoved, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsMoved, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelAboutToBeReset, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelReset, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutAboutToBeChanged, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutChanged, this, keysStale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::dataChanged, this,
                               &SortedMessageModel::onSourceDataChanged);
    }
    QSortFilterProxyModel::setSourceModel(source);
    markIdIndexStale();
    markSortKeysStale();
}

void SortedMessageModel::onSourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    markIdIndexStale();
    if (parent.isValid())
        m_NestedSource = true;
    if (m_SortKeysStale || m_NestedSource || first < 0 || first > m_SortKeys.size() || last < first) {
        markSortKeysStale();
        return;
    }
    QVector<SortKey> keys;
    keys.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        keys << readSortKey(row);
    m_SortKeys.insert(first, keys.size(), SortKey());
    std::copy(keys.cbegin(), keys.cend(), m_SortKeys.begin() + first);
}

void SortedMessageModel::onSourceRowsRemoved(const QModelIndex& parent, int first, int last)
{
    markIdIndexStale();
    if (m_SortKeysStale || m_NestedSource || parent.isValid() || first < 0 || last < first
        || last >= m_SortKeys.size()) {
        markSortKeysStale();
        return;
    }
    m_SortKeys.remove(first, last - first + 1);
}

void SortedMessageModel::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QVector<int>& roles)
{
    if (roles.isEmpty() || roles.contains(MessageIdRole))
        markIdIndexStale();
    if (!roles.isEmpty() && !roles.contains(UtcTimeRole) && !roles.contains(ItemTypeRole))
        return;
    if (m_SortKeysStale || m_NestedSource || topLeft.parent().isValid() || bottomRight.row() >= m_SortKeys.size()) {
        markSortKeysStale();
        return;
    }
    for (int row = qMax(topLeft.row(), 0); row <= bottomRight.row(); ++row)
        m_SortKeys[row] = readSortKey(row);
}

SortedMessageModel::SortKey SortedMessageModel::readSortKey(int sourceRow) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0);
    SortKey key;
    const QDateTime time = source.data(UtcTimeRole).toDateTime();
    key.timed = time.isValid();
    if (key.timed)
        key.ms = time.toMSecsSinceEpoch();
    key.type = source.data(ItemTypeRole).toInt();
    return key;
}

const SortedMessageModel::SortKey* SortedMessageModel::sortKey(const QModelIndex& sourceIndex) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source || sourceIndex.model() != source)
        return nullptr;
    if (m_SortKeysStale) {
        const int rows = source->rowCount();
        m_SortKeys.resize(rows);
        m_NestedSource = false;
        for (int row = 0; row < rows; ++row) {
            m_SortKeys[row] = readSortKey(row);
            if (source->hasChildren(source->index(row, 0)))
                m_NestedSource = true;
        }
        m_SortKeysStale = false;
    }
    // Keys are kept for the top-level rows; a source without nested rows gives no other.
    if (m_NestedSource)
        return nullptr;
    const int row = sourceIndex.row();
    return row >= 0 && row < m_SortKeys.size() ? &m_SortKeys.at(row) : nullptr;
}

void SortedMessageModel::setActiveFilter(const QString& filter)
{
    if (filter == m_ActiveFilter)
        return;
    m_ActiveFilter = filter;
    emit activeFilterChanged(filter);
    markIdIndexStale();
    // Built again for the rows the new filter keeps rather than row by row: a thread's few
    // rows out of a long history, or the history back at once.
    invalidate();
}

bool SortedMessageModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    SortKey leftKey;
    SortKey rightKey;
    const SortKey* leftCached = sortKey(left);
    const SortKey* rightCached = leftCached ? sortKey(right) : nullptr;
    if (leftCached && rightCached) {
        leftKey = *leftCached;
        rightKey = *rightCached;
    } else {
        const QDateTime leftTime = left.data(UtcTimeRole).toDateTime();
        const QDateTime rightTime = right.data(UtcTimeRole).toDateTime();
        leftKey = {leftTime.isValid() ? leftTime.toMSecsSinceEpoch() : 0, left.data(ItemTypeRole).toInt(),
                   leftTime.isValid()};
        rightKey = {rightTime.isValid() ? rightTime.toMSecsSinceEpoch() : 0, right.data(ItemTypeRole).toInt(),
                    rightTime.isValid()};
    }

    // Milliseconds since the epoch order the core's UTC times as their full text would,
    // without formatting two dates per comparison; a row without a time comes first.
    if (leftKey.timed != rightKey.timed)
        return !leftKey.timed;
    if (leftKey.timed && leftKey.ms != rightKey.ms)
        return leftKey.ms < rightKey.ms;

    // Same millisecond: transfers first, the new-messages banner last, the rest as merged.
    if (leftKey.type == TypeNewMessagesBanner)
        return false;
    if (rightKey.type == TypeNewMessagesBanner)
        return true;
    if (leftKey.type == TypeFileTransfer) {
        if (rightKey.type == TypeFileTransfer)
            return transferOrderLess(left.data(FtOrderRole), right.data(FtOrderRole));
        return true;
    }
    return false;
}

bool SortedMessageModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_ActiveFilter.isEmpty())
        return true;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    return source.data(ParentIdRole).toString() == m_ActiveFilter
        || source.data(MessageIdRole).toString() == m_ActiveFilter;
}

QVariant SortedMessageModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return QVariant();
    switch (role) {
    case IsFirstMessageRole:
        return row == 0 || isNewGroup(row - 1, row);
    case IsLastMessageRole:
        return row == rowCount() - 1 || isNewGroup(row, row + 1);
    case NextMessageIdRole:
        return getMessageId(row + 1);
    case PrevMessageIdRole:
        return getMessageId(row - 1);
    case ReplyToPrevMsgRole:
        return isReplyToPrevMsg(row);
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

QHash<int, QByteArray> SortedMessageModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names[IsFirstMessageRole] = "isFirstMessage";
    names[IsLastMessageRole] = "isLastMessage";
    names[MessageIdRole] = "messageId";
    names[NextMessageIdRole] = "nextMessageId";
    names[PrevMessageIdRole] = "prevMessageId";
    names[ReplyToPrevMsgRole] = "replyToPrevMsg";
    return names;
}

void SortedMessageModel::onRowsInserted(const QModelIndex&, int start, int end)
{
    if (start > 0)
        m_PendingRows << start - 1;
    if (end < rowCount() - 1)
        m_PendingRows << end + 1;
    if (m_PendingRows.isEmpty())
        return;
    if (!QMetaObject::invokeMethod(this, "notifyDataChanges", Qt::QueuedConnection))
        KWO_LOG(4) << "QMetaObject::invokeMethod(this, \"notifyDataChanges\", Qt::QueuedConnection)"
                   << " failed";
}

void SortedMessageModel::notifyDataChanges()
{
    // Taken first: a view answering dataChanged may insert rows and queue more.
    const QList<int> rows = std::exchange(m_PendingRows, QList<int>());
    const QVector<int> roles{IsFirstMessageRole, IsLastMessageRole};
    for (int row : rows) {
        if (row < rowCount())
            emit dataChanged(index(row, 0), index(row, 0), roles);
    }
}

QMap<int, Utils::TextSelection*> SortedMessageModel::getWholeSelection() const
{
    QMap<int, Utils::TextSelection*> selections;
    for (int row = 0; row < rowCount(); ++row) {
        const QString text = rowData(row, TextRole).toString();
        auto* selection = new Utils::TextSelection();
        selection->set(text, 0, text.length(), rowData(row, SenderRole).toString(),
                       rowData(row, LocalTimeRole).toDateTime());
        selections.insert(row, selection);
    }
    return selections;
}

int SortedMessageModel::getIndexOfMessage(const QString& messageId) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source || rowCount() == 0)
        return -1;
    if (m_IdIndexStale) {
        m_IdIndex.clear();
        const int sourceRows = source->rowCount();
        for (int sourceRow = 0; sourceRow < sourceRows; ++sourceRow) {
            const QString id = source->index(sourceRow, 0).data(MessageIdRole).toString();
            m_IdIndex[id.toCaseFolded()].append(sourceRow);
        }
        m_IdIndexStale = false;
    }
    const auto found = m_IdIndex.constFind(messageId.toCaseFolded());
    if (found == m_IdIndex.constEnd())
        return -1;
    int first = -1;
    for (int sourceRow : found.value()) {
        const int row = mapFromSource(source->index(sourceRow, 0)).row();
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

QVariant SortedMessageModel::rowData(int row, int role) const
{
    return QSortFilterProxyModel::data(index(row, 0), role);
}

int SortedMessageModel::itemType(int row) const { return rowData(row, ItemTypeRole).toInt(); }

QString SortedMessageModel::getMessageId(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return rowData(row, MessageIdRole).toString();
}

bool SortedMessageModel::isNewGroup(int above, int below) const
{
    const bool sameId = getMessageId(above) == getMessageId(below);
    if (rowData(above, SenderRole).toString() != rowData(below, SenderRole).toString())
        return true;
    for (int type : {itemType(above), itemType(below)}) {
        if (type == TypeInfoMessage || type == TypeNewMessagesBanner)
            return true;
    }
    if (isGroupFlagSet(rowData(below, IsRootRole)))
        return true;
    if (!sameId && isReplyToPrevMsg(below))
        return true;
    if (!sameId && isGroupFlagSet(rowData(below, TransferRole)))
        return true;
    // Exactly 60 seconds apart still continues the group.
    return rowData(above, LocalTimeRole).toDateTime().addSecs(60) < rowData(below, LocalTimeRole).toDateTime();
}

bool SortedMessageModel::isReplyToPrevMsg(int row) const
{
    if (row <= 0 || row >= rowCount())
        return false;
    // A run of rows sharing one id answers as its first row does; walked, not recursed, so a
    // long run cannot exhaust the stack.
    const QString id = getMessageId(row);
    while (row > 0) {
        const QString aboveId = getMessageId(row - 1);
        if (aboveId != id)
            break;
        --row;
    }
    if (row <= 0)
        return false;
    if (!isGroupFlagSet(rowData(row, IsReplyRole)))
        return false;
    const QString parentId = rowData(row, ParentIdRole).toString();
    return parentId == rowData(row - 1, ParentIdRole).toString() || parentId == getMessageId(row - 1);
}

} // namespace Chat
} // namespace Models
