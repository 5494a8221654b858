#include <Zelq/Models/TimelineFilter.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>

#include <algorithm>

namespace Zelq {
namespace Models {

TimelineFilter::TimelineFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
}

void TimelineFilter::resetFilter(int entryType)
{
    m_EntryType = entryType;
    invalidateFilter();
}

void TimelineFilter::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    forgetKeys();
    m_Timeline = qobject_cast<const Timeline*>(source);
    // Before the base class connects, so that the keys have followed a change when the proxy
    // filters the rows it touched.
    if (m_Timeline)
        followRows(source);
    QSortFilterProxyModel::setSourceModel(source);
}

void TimelineFilter::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    m_PartyMatches.assign(m_Parties.size(), -1);
    m_MatchPartiesOnce = true;
    // One reset: the proxy's own update would note each of a hundred thousand rows that go
    // or come, one by one. The proxy drops its row map on the reset and makes it again on
    // the next read, which is asked for at once, while the parties' answers are kept.
    beginResetModel();
    m_SearchText = text;
    endResetModel();
    rowCount();
    m_MatchPartiesOnce = false;
    std::vector<signed char>().swap(m_PartyMatches);
}

bool TimelineFilter::showsSearchText(int sourceRow, const QModelIndex& sourceParent) const
{
    return sourceModel()
        ->index(sourceRow, 0, sourceParent)
        .data(Qt::DisplayRole)
        .toString()
        .contains(m_SearchText, Qt::CaseInsensitive);
}

void TimelineFilter::followRows(QAbstractItemModel* source)
{
    connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            insertKeys(first, last);
    });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            removeKeys(first, last);
    });
    connect(source, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int destination) {
                if (!from.isValid() && !to.isValid())
                    moveKeys(first, last, destination);
                else
                    forgetKeys();
            });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!topLeft.parent().isValid())
                    updateKeys(topLeft.row(), bottomRight.row());
            });
    connect(source, &QAbstractItemModel::modelReset, this, &TimelineFilter::forgetKeys);
    connect(source, &QAbstractItemModel::layoutChanged, this, &TimelineFilter::forgetKeys);
}

void TimelineFilter::forgetKeys() const
{
    m_KeysKnown = false;
    std::vector<RowKey>().swap(m_Keys);
    std::vector<QPointer<Contacts::IContact>>().swap(m_Parties);
    m_PartyIndex.clear();
    // The parties are counted anew.
    m_PartyMatches.clear();
}

int TimelineFilter::partyIndex(Contacts::IContact* party) const
{
    if (!party)
        return -1;
    const auto known = m_PartyIndex.constFind(party);
    // A party that went and another at its address are not the same.
    if (known != m_PartyIndex.constEnd() && m_Parties[*known] == party)
        return *known;
    const int at = int(m_Parties.size());
    m_Parties.emplace_back(party);
    m_PartyIndex.insert(party, at);
    if (m_MatchPartiesOnce)
        m_PartyMatches.resize(m_Parties.size(), -1);
    return at;
}

TimelineFilter::RowKey TimelineFilter::makeKey(int sourceRow) const
{
    const TimelineEntry* entry = m_Timeline->entryAt(sourceRow);
    if (!entry)
        return {-1, -1};
    int type = entry->getType();
    if (type == TimelineEntry::MultiContactChat)
        type = TimelineEntry::Chat;
    return {type, partyIndex(entry->getContact())};
}

const TimelineFilter::RowKey& TimelineFilter::rowKey(int sourceRow) const
{
    if (m_KeysKnown && sourceRow >= 0 && size_t(sourceRow) < m_Keys.size())
        return m_Keys[size_t(sourceRow)];
    forgetKeys();
    const int rows = m_Timeline->rowCount();
    m_Keys.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row)
        m_Keys.push_back(makeKey(row));
    m_KeysKnown = true;
    static const RowKey none{-1, -1};
    return sourceRow >= 0 && sourceRow < rows ? m_Keys[size_t(sourceRow)] : none;
}

void TimelineFilter::insertKeys(int first, int last)
{
    if (!m_KeysKnown)
        return;
    // Keys made again meanwhile already have the rows.
    if (first < 0 || first > int(m_Keys.size()) || last < first
        || int(m_Keys.size()) + last - first + 1 != m_Timeline->rowCount()) {
        forgetKeys();
        return;
    }
    std::vector<RowKey> keys;
    keys.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        keys.push_back(makeKey(row));
    m_Keys.insert(m_Keys.begin() + first, keys.begin(), keys.end());
}

void TimelineFilter::removeKeys(int first, int last)
{
    if (!m_KeysKnown)
        return;
    if (first < 0 || last >= int(m_Keys.size()) || last < first
        || int(m_Keys.size()) - (last - first + 1) != m_Timeline->rowCount()) {
        forgetKeys();
        return;
    }
    m_Keys.erase(m_Keys.begin() + first, m_Keys.begin() + last + 1);
}

void TimelineFilter::moveKeys(int first, int last, int destination)
{
    if (!m_KeysKnown)
        return;
    const int size = int(m_Keys.size());
    if (first < 0 || last < first || last >= size || destination < 0 || destination > size
        || size != m_Timeline->rowCount()) {
        forgetKeys();
        return;
    }
    // The rows go before the destination row, counted before the move.
    const auto begin = m_Keys.begin();
    if (destination > last + 1)
        std::rotate(begin + first, begin + last + 1, begin + destination);
    else if (destination < first)
        std::rotate(begin + destination, begin + first, begin + last + 1);
}

void TimelineFilter::updateKeys(int first, int last)
{
    if (!m_KeysKnown)
        return;
    for (int row = qMax(0, first); row <= last && row < int(m_Keys.size()); ++row)
        m_Keys[row] = makeKey(row);
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_Timeline && !sourceParent.isValid()) {
        const RowKey key = rowKey(sourceRow);
        if (key.type < 0 || key.type != m_EntryType)
            return false;
        if (!m_SearchText.isEmpty() && !partyShowsSearchText(key, sourceRow, sourceParent))
            return false;
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
    auto* entry = qobject_cast<TimelineEntry*>(
        sourceModel()->index(sourceRow, 0, sourceParent).data(Timeline::EntryRole).value<QObject*>());
    if (!entry)
        return false;
    int type = entry->getType();
    if (type == TimelineEntry::MultiContactChat)
        type = TimelineEntry::Chat;
    if (type != m_EntryType)
        return false;
    if (!m_SearchText.isEmpty() && !showsSearchText(sourceRow, sourceParent))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool TimelineFilter::partyShowsSearchText(const RowKey& key, int sourceRow, const QModelIndex& sourceParent) const
{
    // Outside a run, or without a party, the row is asked itself.
    if (key.party < 0 || size_t(key.party) >= m_PartyMatches.size())
        return showsSearchText(sourceRow, sourceParent);
    signed char& known = m_PartyMatches[size_t(key.party)];
    if (known < 0) {
        const Contacts::IContact* party = m_Parties[size_t(key.party)];
        // A party that went leaves its rows showing their address.
        if (!party)
            return showsSearchText(sourceRow, sourceParent);
        // An entry with a party shows the party's name, so one answer serves all its entries.
        known = party->getDisplayName().contains(m_SearchText, Qt::CaseInsensitive) ? 1 : 0;
    }
    return known == 1;
}

} // namespace Models
} // namespace Zelq
