/*
 * Presents a flat source model in time order, optionally cut down to one message thread, and adds
 * roles telling a view where groups of messages begin and end. Two row maps are built on the first
 * read and then patched as source signals arrive; when maps and source disagree, the model resets
 * and builds them again. Comparisons use a cache of sort keys and lookups an index by id, both
 * held by source row. Source changes must arrive in their usual about-to and done pairs, since the
 * first half records or does what the second relies on.
 */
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
    // toBool would give false for an object pointer, so pointers to QObject types are told apart
    // by their meta-type flag and tested for null instead.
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

SortedMessageModel::SortedMessageModel(QObject* parent) : QAbstractProxyModel(parent)
{
    // The model listens to its own insertions: a new row can change whether the rows next to it
    // start or end a group, and the insertion signal does not cover those rows.
    CHECKED_CONNECT(this, &QAbstractItemModel::rowsInserted, this, &SortedMessageModel::onRowsInserted);
}

void SortedMessageModel::setSourceModel(QAbstractItemModel* source)
{
    // Everything that depends on the old source is dropped inside one reset, connections first, so
    // that the old source can no longer patch maps meant for the new one. The maps stay unbuilt
    // until something reads a row.
    beginResetModel();
    for (const QMetaObject::Connection& connection : qAsConst(m_SourceConnections))
        disconnect(connection);
    m_SourceConnections.clear();
    QAbstractProxyModel::setSourceModel(source);
    m_Source = source;
    m_Mapped = false;
    m_ProxyToSource.clear();
    m_SourceToProxy.clear();
    m_RowsBeforeInsert = -1;
    markIdIndexStale();
    markSortKeysStale();
    if (source) {
        // The handles are kept so that the next call can disconnect exactly these. Row and column
        // moves are treated as layout changes, because the rows themselves survive while their
        // order has to be worked out again.
        m_SourceConnections
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                               &SortedMessageModel::onSourceRowsAboutToBeInserted)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsInserted, this,
                               &SortedMessageModel::onSourceRowsInserted)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                               &SortedMessageModel::onSourceRowsAboutToBeRemoved)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsRemoved, this,
                               &SortedMessageModel::onSourceRowsRemoved)
            << CHECKED_CONNECT(source, &QAbstractItemModel::dataChanged, this,
                               &SortedMessageModel::onSourceDataChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
                               &SortedMessageModel::onSourceLayoutAboutToBeChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::rowsMoved, this,
                               &SortedMessageModel::onSourceLayoutChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                               &SortedMessageModel::onSourceLayoutAboutToBeChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::layoutChanged, this,
                               &SortedMessageModel::onSourceLayoutChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsAboutToBeMoved, this,
                               &SortedMessageModel::onSourceLayoutAboutToBeChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsMoved, this,
                               &SortedMessageModel::onSourceLayoutChanged)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelAboutToBeReset, this,
                               &SortedMessageModel::onSourceAboutToBeReset)
            << CHECKED_CONNECT(source, &QAbstractItemModel::modelReset, this, &SortedMessageModel::onSourceReset)
            // Columns map one to one.
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
                               [this](const QModelIndex& parent, int first, int last) {
                                   if (!parent.isValid())
                                       beginInsertColumns(QModelIndex(), first, last);
                               })
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsInserted, this,
                               [this](const QModelIndex& parent) {
                                   if (!parent.isValid())
                                       endInsertColumns();
                               })
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                               [this](const QModelIndex& parent, int first, int last) {
                                   if (!parent.isValid())
                                       beginRemoveColumns(QModelIndex(), first, last);
                               })
            << CHECKED_CONNECT(source, &QAbstractItemModel::columnsRemoved, this,
                               [this](const QModelIndex& parent) {
                                   if (!parent.isValid())
                                       endRemoveColumns();
                               })
            << CHECKED_CONNECT(source, &QObject::destroyed, this, [this] {
                   beginResetModel();
                   m_Source = nullptr;
                   m_SourceConnections.clear();
                   m_Mapped = false;
                   m_ProxyToSource.clear();
                   m_SourceToProxy.clear();
                   markIdIndexStale();
                   markSortKeysStale();
                   endResetModel();
               });
    }
    endResetModel();
}

// Before the first read the order is merely remembered, and buildMaps applies it. Once mapped, the
// rows are rearranged inside a layout change rather than a reset, so that persistent indexes
// follow their rows. A negative column leaves the rows in source order.
void SortedMessageModel::sort(int column, Qt::SortOrder order)
{
    if (column == m_SortColumn && order == m_SortOrder)
        return;
    if (!m_Mapped) {
        m_SortColumn = column;
        m_SortOrder = order;
        return;
    }
    takeLayout();
    m_SortColumn = column;
    m_SortOrder = order;
    // From source order, so that rows comparing equal keep it.
    std::sort(m_ProxyToSource.begin(), m_ProxyToSource.end());
    sortSourceRows(m_ProxyToSource);
    remapFrom(0);
    restoreLayout();
}

QModelIndex SortedMessageModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex SortedMessageModel::parent(const QModelIndex&) const { return QModelIndex(); }

QModelIndex SortedMessageModel::sibling(int row, int column, const QModelIndex& index) const
{
    return index.isValid() ? this->index(row, column) : QModelIndex();
}

int SortedMessageModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    ensureMapped();
    return int(m_ProxyToSource.size());
}

int SortedMessageModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

bool SortedMessageModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QModelIndex SortedMessageModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel())
        return QModelIndex();
    ensureMapped();
    const int row = proxyIndex.row();
    if (row < 0 || row >= int(m_ProxyToSource.size()))
        return QModelIndex();
    return sourceModel()->index(m_ProxyToSource[row], proxyIndex.column());
}

QModelIndex SortedMessageModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel() || sourceIndex.model() != sourceModel()
        || sourceIndex.parent().isValid())
        return QModelIndex();
    ensureMapped();
    const int row = sourceIndex.row();
    // A source row outside the active thread has -1 in the map and yields an invalid index, which
    // getIndexOfMessage sees as row -1.
    if (row < 0 || row >= int(m_SourceToProxy.size()) || m_SourceToProxy[row] < 0)
        return QModelIndex();
    return createIndex(m_SourceToProxy[row], sourceIndex.column());
}

// Reading is what builds the maps, so a model that is sorted and filtered before a view asks for
// rows pays for one build.
void SortedMessageModel::ensureMapped() const
{
    if (!m_Mapped)
        buildMaps();
}

// The two maps mirror each other: m_ProxyToSource lists the shown source rows in display order,
// and m_SourceToProxy has an entry per source row, -1 where the filter hides it. With source rows
// 0, 2 and 3 of four accepted and sorted as 2, 0, 3, they hold {2, 0, 3} and {1, -1, 0, 2}.
void SortedMessageModel::buildMaps() const
{
    // Set before the source is read, so that a read coming back into this model does not start a
    // second build.
    m_Mapped = true;
    m_ProxyToSource.clear();
    m_SourceToProxy.clear();
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    const int rows = source->rowCount();
    m_SourceToProxy.assign(rows, -1);
    m_ProxyToSource.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            m_ProxyToSource.push_back(row);
    }
    sortSourceRows(m_ProxyToSource);
    remapFrom(0);
}

// Descending order swaps the arguments instead of negating the result, so that equal rows still
// compare as equal and keep source order in both directions.
bool SortedMessageModel::sourceRowLess(int left, int right) const
{
    if (m_SortColumn < 0)
        return left < right;
    const QModelIndex leftIndex = m_Source->index(left, m_SortColumn);
    const QModelIndex rightIndex = m_Source->index(right, m_SortColumn);
    return m_SortOrder == Qt::AscendingOrder ? lessThan(leftIndex, rightIndex) : lessThan(rightIndex, leftIndex);
}

// Finds the place behind the rows that are not greater, so a row goes after its equals. The search
// needs m_ProxyToSource to be in order already and to hold current source row numbers.
int SortedMessageModel::insertPosition(int sourceRow) const
{
    const auto less = [this](int row, int proxied) { return sourceRowLess(row, proxied); };
    return int(std::upper_bound(m_ProxyToSource.cbegin(), m_ProxyToSource.cend(), sourceRow, less)
               - m_ProxyToSource.cbegin());
}

// The rows must come in ascending source order, as ties are settled by the order they have on
// entry.
void SortedMessageModel::sortSourceRows(std::vector<int>& rows) const
{
    if (m_SortColumn < 0 || rows.size() < 2)
        return;
    // Keys read in source order before the comparisons jump about.
    QAbstractItemModel* source = sourceModel();
    for (int row : rows)
        sortKey(source->index(row, m_SortColumn));
    const auto less = [this](int left, int right) { return sourceRowLess(left, right); };
    // The history comes in order: find how far it is, then place the rest.
    std::size_t ordered = 1;
    while (ordered < rows.size() && !less(rows[ordered], rows[ordered - 1]))
        ++ordered;
    const std::size_t rest = rows.size() - ordered;
    if (rest == 0)
        return;
    // A few rows out of order (information lines and transfers after the messages) are each
    // placed by a binary search; otherwise the whole list is sorted.
    std::size_t logRows = 1;
    while ((std::size_t(1) << logRows) < rows.size())
        ++logRows;
    // logRows is roughly the number of steps in one binary search. Of 1000 rows with the last 10
    // left over, 10 * 10 stays below the 990 in order and the merge is used; with 100 left over,
    // 100 * 10 exceeds 900 and the whole list is sorted.
    if (rest * logRows >= ordered) {
        std::stable_sort(rows.begin(), rows.end(), less);
        return;
    }
    std::stable_sort(rows.begin() + ordered, rows.end(), less);
    std::vector<int> merged;
    merged.reserve(rows.size());
    const auto orderedEnd = rows.cbegin() + ordered;
    auto from = rows.cbegin();
    // The late rows are sorted, so no place lies before the previous one and from never steps
    // back. With ordered times 10, 20, 30 and a late 25, rows 10 and 20 are copied, then 25, and
    // 30 follows after the loop.
    for (auto late = orderedEnd; late != rows.cend(); ++late) {
        // Later source rows go after the rows they equal, as a stable sort puts them.
        const auto place = std::upper_bound(from, orderedEnd, *late, less);
        merged.insert(merged.end(), from, place);
        merged.push_back(*late);
        from = place;
    }
    merged.insert(merged.end(), from, orderedEnd);
    rows.swap(merged);
}

void SortedMessageModel::remapFrom(int proxyRow) const
{
    const int rows = int(m_ProxyToSource.size());
    for (int row = proxyRow; row < rows; ++row)
        m_SourceToProxy[m_ProxyToSource[row]] = row;
}

// Adds delta to the entries at or past from. Hidden rows hold -1 and stay untouched as long as
// from is not negative. For entries {0, -1, 1, 2}, from 1 and delta 2 give {0, -1, 3, 4}.
void SortedMessageModel::shiftProxyRows(int from, int delta) const
{
    // One pass in source order, cheaper than following the proxy rows about the memory; in
    // blocks of eight that the compiler turns into vector operations.
    int* row = m_SourceToProxy.data();
    int* const end = row + m_SourceToProxy.size();
    for (; end - row >= 8; row += 8) {
        for (int i = 0; i < 8; ++i)
            row[i] += row[i] >= from ? delta : 0;
    }
    for (; row != end; ++row)
        *row += *row >= from ? delta : 0;
}

// Expects accepted rows that are not shown yet, in ascending source order so that ties keep it,
// and maps already renumbered for them. Each run is one insertion signal, and its rows are in both
// maps before endInsertRows lets views read them.
void SortedMessageModel::insertSourceRows(std::vector<int> rows)
{
    if (rows.empty())
        return;
    // The new rows among themselves, then each run that goes before one proxy row, from the
    // last run up, so that the places found stay valid.
    if (rows.size() > 1 && m_SortColumn >= 0) {
        const auto less = [this](int left, int right) { return sourceRowLess(left, right); };
        std::stable_sort(rows.begin(), rows.end(), less);
    }
    std::vector<std::pair<int, int>> runs; // proxy row, first index into rows
    // Sorted rows have places that never decrease, so equal places are adjacent. Three rows that
    // belong before proxy rows 1, 1 and 3 form the runs (1, 0) and (3, 2): the last row goes in at
    // 3 first, then the other two at 1 and 2.
    for (int i = 0; i < int(rows.size()); ++i) {
        const int place = insertPosition(rows[i]);
        if (runs.empty() || runs.back().first != place)
            runs.emplace_back(place, i);
    }
    int runEnd = int(rows.size());
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        const int place = run->first;
        const int count = runEnd - run->second;
        beginInsertRows(QModelIndex(), place, place + count - 1);
        m_ProxyToSource.insert(m_ProxyToSource.begin() + place, rows.begin() + run->second, rows.begin() + runEnd);
        shiftProxyRows(place, count);
        for (int row = place; row < place + count; ++row)
            m_SourceToProxy[m_ProxyToSource[row]] = row;
        endInsertRows();
        runEnd = run->second;
    }
}

// Proxy rows 2, 3 and 6 go as 6 first and then 2 to 3, so the numbers still to be handled stay
// right. Within a run the entries are set to -1 before the shift, which then lowers the later rows
// by the run's length: from 2 and to 3 give a delta of -2.
void SortedMessageModel::removeProxyRows(std::vector<int> proxyRows)
{
    std::sort(proxyRows.begin(), proxyRows.end());
    // Contiguous runs from the last one up.
    int last = int(proxyRows.size()) - 1;
    while (last >= 0) {
        int first = last;
        while (first > 0 && proxyRows[first - 1] == proxyRows[first] - 1)
            --first;
        const int from = proxyRows[first];
        const int to = proxyRows[last];
        beginRemoveRows(QModelIndex(), from, to);
        for (int row = from; row <= to; ++row)
            m_SourceToProxy[m_ProxyToSource[row]] = -1;
        m_ProxyToSource.erase(m_ProxyToSource.begin() + from, m_ProxyToSource.begin() + to + 1);
        shiftProxyRows(to + 1, from - to - 1);
        endRemoveRows();
        last = first - 1;
    }
}

// The signal goes out before the persistent indexes are listed, since a view may create some in
// answer to it. Their source rows are held as persistent indexes of the source, which follow the
// rows when it is the source that rearranges them.
void SortedMessageModel::takeLayout()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_LayoutTaken = true;
    m_LayoutProxy = persistentIndexList();
    m_LayoutSource.clear();
    for (const QModelIndex& index : qAsConst(m_LayoutProxy))
        m_LayoutSource << QPersistentModelIndex(mapToSource(index));
}

// Closes what takeLayout opened and needs the new maps in place. A source row that is no longer
// shown maps to an invalid index, which invalidates the proxy's persistent index too.
void SortedMessageModel::restoreLayout()
{
    QModelIndexList moved;
    for (const QPersistentModelIndex& source : qAsConst(m_LayoutSource))
        moved << mapFromSource(source);
    changePersistentIndexList(m_LayoutProxy, moved);
    m_LayoutProxy.clear();
    m_LayoutSource.clear();
    m_LayoutTaken = false;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SortedMessageModel::onSourceRowsAboutToBeInserted(const QModelIndex& parent, int, int)
{
    markIdIndexStale();
    // The row count is noted to tell maps built before the insertion from maps that a read built
    // in the middle of it; -1 never equals a real count.
    if (!parent.isValid())
        m_RowsBeforeInsert = m_Mapped ? int(m_SourceToProxy.size()) : -1;
}

void SortedMessageModel::onSourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    markIdIndexStale();
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    const int rowsBefore = std::exchange(m_RowsBeforeInsert, -1);
    // Cached keys move with their rows, and the new rows get blank keys that are read on first
    // use. This happens even while the maps are unbuilt, since the cache has its own stale flag.
    if (!m_SortKeysStale) {
        if (first >= 0 && first <= m_SortKeys.size() && count > 0)
            m_SortKeys.insert(first, count, SortKey());
        else
            markSortKeysStale();
    }
    if (!m_Mapped)
        return;
    const int sourceRows = int(m_SourceToProxy.size());
    // With 5 mapped rows and 2 inserted, the maps are patched only if 5 was noted beforehand and
    // the source now reports 7.
    if (first < 0 || first > sourceRows || count <= 0 || rowsBefore != sourceRows
        || sourceRows + count != sourceModel()->rowCount()) {
        // Out of step with the source: start over.
        beginResetModel();
        m_Mapped = false;
        markSortKeysStale();
        endResetModel();
        return;
    }
    // The source rows after the new ones move down.
    for (int row = first; row < sourceRows; ++row) {
        const int proxyRow = m_SourceToProxy[row];
        if (proxyRow >= 0)
            m_ProxyToSource[proxyRow] += count;
    }
    // The new rows start as hidden. The shown rows had to be renumbered first, because
    // insertSourceRows compares new rows with them by source row number.
    m_SourceToProxy.insert(m_SourceToProxy.begin() + first, count, -1);
    std::vector<int> accepted;
    for (int row = first; row <= last; ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            accepted.push_back(row);
    }
    insertSourceRows(std::move(accepted));
}

void SortedMessageModel::onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    markIdIndexStale();
    m_MappedBeforeRemoval = m_Mapped;
    if (parent.isValid() || !m_Mapped)
        return;
    // The proxy rows go while their source rows can still be read.
    std::vector<int> proxyRows;
    for (int row = qMax(first, 0); row <= last && row < int(m_SourceToProxy.size()); ++row) {
        if (m_SourceToProxy[row] >= 0)
            proxyRows.push_back(m_SourceToProxy[row]);
    }
    removeProxyRows(std::move(proxyRows));
}

void SortedMessageModel::onSourceRowsRemoved(const QModelIndex& parent, int first, int last)
{
    markIdIndexStale();
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    if (!m_SortKeysStale) {
        if (first >= 0 && count > 0 && last < m_SortKeys.size())
            m_SortKeys.remove(first, count);
        else
            markSortKeysStale();
    }
    if (!m_Mapped)
        return;
    const int sourceRows = int(m_SourceToProxy.size());
    // m_SourceToProxy still has its entries for the removed rows here, so its size less those rows
    // must be the source's count. The flag is false when the maps were built between the two
    // removal signals.
    if (!std::exchange(m_MappedBeforeRemoval, false) || first < 0 || count <= 0 || last >= sourceRows
        || sourceRows - count != sourceModel()->rowCount()) {
        beginResetModel();
        m_Mapped = false;
        markSortKeysStale();
        endResetModel();
        return;
    }
    m_SourceToProxy.erase(m_SourceToProxy.begin() + first, m_SourceToProxy.begin() + last + 1);
    for (int row = first; row < sourceRows - count; ++row) {
        const int proxyRow = m_SourceToProxy[row];
        if (proxyRow >= 0)
            m_ProxyToSource[proxyRow] -= count;
    }
}

// Rows that left the thread are hidden, rows with a new key are moved, rows that joined are shown,
// and only then is the change reported, at the rows' final places. An empty role list means that
// anything may have changed.
void SortedMessageModel::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QVector<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    if (roles.isEmpty() || roles.contains(MessageIdRole))
        markIdIndexStale();
    const bool keyChanged = roles.isEmpty() || roles.contains(UtcTimeRole) || roles.contains(ItemTypeRole)
        || roles.contains(FtOrderRole);
    const int firstRow = qMax(topLeft.row(), 0);
    const int lastRow = bottomRight.row();
    // The keys must be forgotten before the comparisons below, or the rows would be judged by
    // their old times.
    if (keyChanged && !m_SortKeysStale) {
        for (int row = firstRow; row <= lastRow && row < m_SortKeys.size(); ++row)
            m_SortKeys[row].known = false;
    }
    if (!m_Mapped)
        return;
    const int sourceRows = int(m_SourceToProxy.size());
    const bool filterChanged = !m_ActiveFilter.isEmpty()
        && (roles.isEmpty() || roles.contains(MessageIdRole) || roles.contains(ParentIdRole));
    // Rows that leave or join the thread, and rows whose new key puts them elsewhere.
    std::vector<int> leaving;
    std::vector<int> joining;
    std::vector<int> moving;
    bool outOfOrder = false;
    for (int row = firstRow; row <= lastRow && row < sourceRows; ++row) {
        const int proxyRow = m_SourceToProxy[row];
        const bool accepted = filterChanged ? filterAcceptsRow(row, QModelIndex()) : proxyRow >= 0;
        if (proxyRow >= 0 && !accepted) {
            leaving.push_back(proxyRow);
        } else if (proxyRow < 0 && accepted) {
            joining.push_back(row);
        } else if (proxyRow >= 0 && keyChanged && m_SortColumn >= 0) {
            // All changed rows are placed again once one of them is out of order with a
            // neighbour; rows still in order stay where they are.
            const int last = int(m_ProxyToSource.size()) - 1;
            moving.push_back(row);
            outOfOrder = outOfOrder || (proxyRow > 0 && sourceRowLess(row, m_ProxyToSource[proxyRow - 1]))
                || (proxyRow < last && sourceRowLess(m_ProxyToSource[proxyRow + 1], row));
        }
    }
    // Rows that leave may have been the neighbours compared with.
    outOfOrder = outOfOrder || (!leaving.empty() && !moving.empty());
    removeProxyRows(std::move(leaving));
    if (outOfOrder) {
        takeLayout();
        std::vector<int> proxyRows;
        for (int row : moving)
            proxyRows.push_back(m_SourceToProxy[row]);
        // Rows are taken out from the bottom up, so the remaining positions hold. What is left is
        // in order, as the unchanged rows kept their keys, and a binary search can place each
        // moved row.
        std::sort(proxyRows.begin(), proxyRows.end());
        for (auto it = proxyRows.crbegin(); it != proxyRows.crend(); ++it)
            m_ProxyToSource.erase(m_ProxyToSource.begin() + *it);
        for (int row : moving)
            m_SourceToProxy[row] = -1;
        const auto less = [this](int left, int right) { return sourceRowLess(left, right); };
        std::stable_sort(moving.begin(), moving.end(), less);
        for (int row : moving)
            m_ProxyToSource.insert(m_ProxyToSource.begin() + insertPosition(row), row);
        remapFrom(0);
        restoreLayout();
    }
    insertSourceRows(std::move(joining));
    // One signal covers the span from the lowest to the highest proxy row, including unchanged
    // rows between them: source rows 3 and 4 shown at 10 and 2 give 2 to 10.
    int top = -1;
    int bottom = -1;
    for (int row = firstRow; row <= lastRow && row < sourceRows; ++row) {
        const int proxyRow = m_SourceToProxy[row];
        if (proxyRow < 0)
            continue;
        top = top < 0 ? proxyRow : qMin(top, proxyRow);
        bottom = qMax(bottom, proxyRow);
    }
    if (top >= 0)
        emit dataChanged(index(top, qMax(topLeft.column(), 0)), index(bottom, bottomRight.column()), roles);
}

void SortedMessageModel::onSourceLayoutAboutToBeChanged()
{
    markIdIndexStale();
    if (m_Mapped)
        takeLayout();
}

void SortedMessageModel::onSourceLayoutChanged()
{
    markIdIndexStale();
    markSortKeysStale();
    if (!m_LayoutTaken) {
        // Mapped while the source moved its rows: start over.
        if (m_Mapped) {
            beginResetModel();
            m_Mapped = false;
            endResetModel();
        }
        return;
    }
    buildMaps();
    restoreLayout();
}

void SortedMessageModel::onSourceAboutToBeReset()
{
    beginResetModel();
}

void SortedMessageModel::onSourceReset()
{
    m_Mapped = false;
    m_ProxyToSource.clear();
    m_SourceToProxy.clear();
    markIdIndexStale();
    markSortKeysStale();
    endResetModel();
}

// The key comes from column 0 whichever column is sorted by, so changing the column or direction
// leaves the cache valid. A row without a valid time has timed false, and its ms is not compared.
SortedMessageModel::SortKey SortedMessageModel::readSortKey(int sourceRow) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0);
    SortKey key;
    const QDateTime time = source.data(UtcTimeRole).toDateTime();
    key.timed = time.isValid();
    if (key.timed)
        key.ms = time.toMSecsSinceEpoch();
    key.type = source.data(ItemTypeRole).toInt();
    key.known = true;
    return key;
}

// Returns a pointer into the cache, good until the cache is refilled or its rows shift, or null
// for an index that is not the source's, in which case lessThan reads the roles directly.
const SortedMessageModel::SortKey* SortedMessageModel::sortKey(const QModelIndex& sourceIndex) const
{
    // The source is a flat list: a row number names its row (asking for the parent would
    // cost more than the comparison).
    if (!m_Source || sourceIndex.model() != m_Source)
        return nullptr;
    // Stale means that the row numbers may no longer fit, so the whole cache is blanked at the
    // source's present size. A single changed row just loses its known flag and is read again
    // alone.
    if (m_SortKeysStale) {
        m_SortKeys.fill(SortKey(), m_Source->rowCount());
        m_SortKeysStale = false;
    }
    const int row = sourceIndex.row();
    if (row < 0 || row >= m_SortKeys.size())
        return nullptr;
    const SortKey& known = m_SortKeys.at(row);
    if (known.known)
        return &known;
    SortKey& key = m_SortKeys[row];
    key = readSortKey(row);
    return &key;
}

void SortedMessageModel::setActiveFilter(const QString& filter)
{
    if (filter == m_ActiveFilter)
        return;
    m_ActiveFilter = filter;
    emit activeFilterChanged(filter);
    markIdIndexStale();
    // Built again, when next read, for the rows the new filter keeps rather than row by row:
    // a thread's few rows out of a long history, or the history back at once.
    if (!m_Mapped)
        return;
    // The sort keys are kept, since they go by source row and do not depend on the filter.
    beginResetModel();
    m_Mapped = false;
    m_ProxyToSource.clear();
    m_SourceToProxy.clear();
    endResetModel();
}

// The sorts and binary searches need a strict ordering, so two rows that tie must give false both
// ways round. Two rows without a time are not equal to timed ones but fall through to the type
// rules between themselves.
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
    // A transfer on the right also ends here, since it belongs before the other kinds; otherwise
    // the rows tie and keep source order.
    return false;
}

// A thread is its root message, matched by its own id, and the rows naming that id as their
// parent. With the filter m7, m7 and its direct replies stay, while a row naming another parent
// goes.
bool SortedMessageModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_ActiveFilter.isEmpty())
        return true;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    return source.data(ParentIdRole).toString() == m_ActiveFilter
        || source.data(MessageIdRole).toString() == m_ActiveFilter;
}

// Group edges and neighbour ids are computed from the shown order at each read, so sorting or
// filtering leaves no stored copy to update. Past either end the neighbour's id is an empty
// string.
QVariant SortedMessageModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || index.model() != this || row < 0 || row >= rowCount())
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
        return QAbstractProxyModel::data(index, role);
    }
}

QHash<int, QByteArray> SortedMessageModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractProxyModel::roleNames();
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
    // The method is found by name through the meta-object system, so renaming it breaks the call
    // at run time, not at compile time. Queuing lets the insertion reach its listeners before the
    // neighbours are reported.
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

// Selects the full text of each shown row, keyed by proxy row. The objects are created here and no
// pointer to them is kept, so releasing them falls to the caller.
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

// The index holds source rows, so sorting leaves it usable, and ids are matched without regard to
// case. When several rows share an id the topmost shown one wins; -1 comes back both for an
// unknown id and for one the filter hides.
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
    return QAbstractProxyModel::data(index(row, 0), role);
}

int SortedMessageModel::itemType(int row) const { return rowData(row, ItemTypeRole).toInt(); }

QString SortedMessageModel::getMessageId(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return rowData(row, MessageIdRole).toString();
}

// Expects adjacent rows, above directly over below. A different sender, or an information line or
// banner on either side, splits them outright. Rows sharing an id skip the reply and transfer
// tests, but a root flag or the time gap can still part them.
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

// With ids A, B, B, row 2 walks up to row 1 and is answered by comparing that row with row 0. A
// run that begins at row 0 has nothing above it and gives false.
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
