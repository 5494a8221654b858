#include <Zelq/Models/TimelineFilter.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>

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
    m_Timeline = qobject_cast<const Timeline*>(source);
    QSortFilterProxyModel::setSourceModel(source);
}

void TimelineFilter::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    m_PartyMatches.assign(1024, {nullptr, false});
    m_PartiesKnown = 0;
    m_MatchPartiesOnce = true;
    // One reset: the proxy's own update would note each of a hundred thousand rows that go
    // or come, one by one. The proxy drops its row map on the reset and makes it again on
    // the next read, which is asked for at once, while the parties' answers are kept.
    beginResetModel();
    m_SearchText = text;
    endResetModel();
    rowCount();
    m_MatchPartiesOnce = false;
    std::vector<std::pair<const QObject*, bool>>().swap(m_PartyMatches);
}

bool TimelineFilter::showsSearchText(int sourceRow, const QModelIndex& sourceParent) const
{
    return sourceModel()
        ->index(sourceRow, 0, sourceParent)
        .data(Qt::DisplayRole)
        .toString()
        .contains(m_SearchText, Qt::CaseInsensitive);
}

std::pair<const QObject*, bool>& TimelineFilter::partySlot(const QObject* party) const
{
    // Kept at most half full, so a probe ends at an empty slot soon.
    if (2 * (m_PartiesKnown + 1) > int(m_PartyMatches.size())) {
        std::vector<std::pair<const QObject*, bool>> known(2 * m_PartyMatches.size(), {nullptr, false});
        known.swap(m_PartyMatches);
        for (const auto& slot : known)
            if (slot.first)
                partySlot(slot.first) = slot;
    }
    const size_t mask = m_PartyMatches.size() - 1;
    size_t at = (quintptr(party) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (m_PartyMatches[at].first && m_PartyMatches[at].first != party)
        at = (at + 1) & mask;
    return m_PartyMatches[at];
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    TimelineEntry* entry = m_Timeline ? m_Timeline->entryAt(sourceRow)
                                      : qobject_cast<TimelineEntry*>(sourceModel()
                                                                         ->index(sourceRow, 0, sourceParent)
                                                                         .data(Timeline::EntryRole)
                                                                         .value<QObject*>());
    if (!entry)
        return false;
    int type = entry->getType();
    if (type == TimelineEntry::MultiContactChat)
        type = TimelineEntry::Chat;
    if (type != m_EntryType)
        return false;
    if (!m_SearchText.isEmpty() && !partyShowsSearchText(entry, sourceRow, sourceParent))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool TimelineFilter::partyShowsSearchText(const TimelineEntry* entry, int sourceRow,
                                          const QModelIndex& sourceParent) const
{
    // An entry with a party shows the party's name, so one answer serves all its entries.
    const QObject* party = m_MatchPartiesOnce ? entry->getContact() : nullptr;
    if (!party)
        return showsSearchText(sourceRow, sourceParent);
    std::pair<const QObject*, bool>& known = partySlot(party);
    if (known.first)
        return known.second;
    const bool match = showsSearchText(sourceRow, sourceParent);
    // The look-up above may have grown the table: find the slot again.
    partySlot(party) = {party, match};
    ++m_PartiesKnown;
    return match;
}

} // namespace Models
} // namespace Zelq
