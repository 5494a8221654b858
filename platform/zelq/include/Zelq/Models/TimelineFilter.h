#pragma once

#include <QSortFilterProxyModel>

namespace Zelq {
namespace Models {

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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_EntryType = 0;
};

} // namespace Models
} // namespace Zelq
