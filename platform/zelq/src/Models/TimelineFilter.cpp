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
    m_PartyMatches.assign(1024, {nullptr, false});
    m_PartiesKnown = 0;
    m_MatchPartiesOnce = true;
    setFilterFixedString(text);
    m_MatchPartiesOnce = false;
    std::vector<std::pair<const QObject*, bool>>().swap(m_PartyMatches);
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
    // An entry with a party shows the party's name, so one answer serves all its entries.
    const QObject* party = m_MatchPartiesOnce ? entry->getContact() : nullptr;
    if (!party)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    std::pair<const QObject*, bool>& known = partySlot(party);
    if (!known.first) {
        const bool match = QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
        // The look-up above may have grown the table: find the slot again.
        std::pair<const QObject*, bool>& slot = partySlot(party);
        slot = {party, match};
        ++m_PartiesKnown;
        return match;
    }
    return known.second;
}

} // namespace Models
} // namespace Zelq
