#pragma once

#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <vector>

namespace Zelq {
namespace Contacts {
class IContact;
}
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
    // it has; over a timeline, the kind and party of each row are kept as the rows change,
    // so that no entry is read.
    void setSearchText(const QString& text);
    QString searchText() const { return m_SearchText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // What the filter reads of a history row: its kind and its party (-1: none).
    struct RowKey
    {
        int type;
        int party;
    };

    // The row shows the search text.
    bool showsSearchText(int sourceRow, const QModelIndex& sourceParent) const;
    // The same for a row of the timeline, asked once per party while a new text filters the
    // whole history.
    bool partyShowsSearchText(const RowKey& key, int sourceRow, const QModelIndex& sourceParent) const;
    // The key of a timeline row; the keys are made again when they do not reach it.
    const RowKey& rowKey(int sourceRow) const;
    RowKey makeKey(int sourceRow) const;
    int partyIndex(Contacts::IContact* party) const;
    // The keys follow the timeline's rows, so a new text reads no entry.
    void followRows(QAbstractItemModel* source);
    void insertKeys(int first, int last);
    void removeKeys(int first, int last);
    void moveKeys(int first, int last, int destination);
    void updateKeys(int first, int last);
    void forgetKeys() const;

    int m_EntryType = 0;
    QString m_SearchText;
    const Timeline* m_Timeline = nullptr;
    // Only for one run over the whole history: a party renamed later is matched again.
    bool m_MatchPartiesOnce = false;

    // One key per timeline row, in the timeline's order; valid only while m_KeysKnown.
    mutable std::vector<RowKey> m_Keys;
    mutable bool m_KeysKnown = false;
    // The parties of the keys; a party that went is null here and its rows are read again.
    mutable std::vector<QPointer<Contacts::IContact>> m_Parties;
    mutable QHash<const Contacts::IContact*, int> m_PartyIndex;
    // For one run: per party, -1 not matched yet, 0 no, 1 yes.
    mutable std::vector<signed char> m_PartyMatches;
};

} // namespace Models
} // namespace Zelq
