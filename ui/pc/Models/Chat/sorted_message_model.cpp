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
    // Connected before the proxy's own handling, so that a view reacting to the proxy's
    // signals already finds the id index marked stale.
    if (source) {
        const auto stale = [this] { markIdIndexStale(); };
        m_SourceConnections
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeInserted, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsInserted, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsRemoved, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeMoved, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsMoved, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelAboutToBeReset, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelReset, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutAboutToBeChanged, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutChanged, this, stale)
            << CHECKED_CONNECT(source, &QAbstractItemModel::dataChanged, this,
                               [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                                   if (roles.isEmpty() || roles.contains(MessageIdRole))
                                       markIdIndexStale();
                               });
    }
    QSortFilterProxyModel::setSourceModel(source);
    markIdIndexStale();
}

void SortedMessageModel::setActiveFilter(const QString& filter)
{
    if (filter == m_ActiveFilter)
        return;
    m_ActiveFilter = filter;
    emit activeFilterChanged(filter);
    markIdIndexStale();
    invalidateFilter();
}

bool SortedMessageModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Milliseconds since the epoch order the core's UTC times as their full text would,
    // without formatting two dates per comparison; a row without a time comes first.
    const QDateTime leftTime = left.data(UtcTimeRole).toDateTime();
    const QDateTime rightTime = right.data(UtcTimeRole).toDateTime();
    if (leftTime.isValid() != rightTime.isValid())
        return !leftTime.isValid();
    if (leftTime.isValid()) {
        const qint64 leftMs = leftTime.toMSecsSinceEpoch();
        const qint64 rightMs = rightTime.toMSecsSinceEpoch();
        if (leftMs != rightMs)
            return leftMs < rightMs;
    }

    // Same millisecond: transfers first, the new-messages banner last, the rest as merged.
    const int leftType = left.data(ItemTypeRole).toInt();
    const int rightType = right.data(ItemTypeRole).toInt();
    if (leftType == TypeNewMessagesBanner)
        return false;
    if (rightType == TypeNewMessagesBanner)
        return true;
    if (leftType == TypeFileTransfer) {
        if (rightType == TypeFileTransfer)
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
