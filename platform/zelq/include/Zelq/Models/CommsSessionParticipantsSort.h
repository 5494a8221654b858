#pragma once

#include <Zelq/Models/Helper.h>

#include <QSortFilterProxyModel>
#include <QString>

namespace Zelq {
namespace Models {

// Participants in name order (by the primary sort field), optionally filtered by a text and
// to readers. A source that groups its rows (GroupedParticipants) keeps its groups.
class CommsSessionParticipantsSort : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // ownFirst: the own participant heads the list.
    CommsSessionParticipantsSort(Helper::PrimarySortField field, bool ownFirst,
                                 const QString& filterText, bool readersOnly,
                                 QObject* parent = nullptr);

    Helper::PrimarySortField primarySortField() const { return m_Field; }
    void changePrimarySortField(Helper::PrimarySortField field);
    // The names of the rows from row on, in list order, joined by ", "; empty past the end.
    Q_INVOKABLE QString getNames(int row) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Helper::PrimarySortField m_Field;
    bool m_OwnFirst;
    QString m_FilterText;
    bool m_ReadersOnly;
};

} // namespace Models
} // namespace Zelq
