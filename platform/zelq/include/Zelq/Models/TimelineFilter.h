#pragma once

#include <QSortFilterProxyModel>

#include <utility>
#include <vector>

namespace Zelq {
namespace Models {

class Timeline;
class TimelineEntry;

// One kind of history entries (TimelineEntry::Type: 0 calls, 1 chats, 2 voicemail); the
// text filter matches the entry's party.
class TimelineFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TimelineFilter(QObject* parent = nullptr);

    int entryType() const { return m_EntryType; }
    void resetFilter(int entryType);
    void setSourceModel(QAbstractItemModel* source) override;
    // Keeps the entries whose party shows the typed text (letter case ignored). A new text
    // filters the whole history again, matching each party's name once however many entries
    // it has.
    void setSearchText(const QString& text);
    QString searchText() const { return m_SearchText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The slot of the party in the table, empty when its name is not matched yet.
    std::pair<const QObject*, bool>& partySlot(const QObject* party) const;

    // The row shows the search text.
    bool showsSearchText(int sourceRow, const QModelIndex& sourceParent) const;
    // The same, asked once per party while a new text filters the whole history.
    bool partyShowsSearchText(const TimelineEntry* entry, int sourceRow, const QModelIndex& sourceParent) const;

    int m_EntryType = 0;
    QString m_SearchText;
    const Timeline* m_Timeline = nullptr;
    // Only for one run over the whole history: a party renamed later is matched again.
    bool m_MatchPartiesOnce = false;
    // Open addressing by the party's address: a history of 100,000 entries asks it for every
    // row, and a node per party costs more than matching the name.
    mutable std::vector<std::pair<const QObject*, bool>> m_PartyMatches;
    mutable int m_PartiesKnown = 0;
};

} // namespace Models
} // namespace Zelq
