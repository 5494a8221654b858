#pragma once

#include <Zelq/Models/Helper.h>

#include <QSortFilterProxyModel>

namespace Zelq {
namespace Models {

// The monitored lines in the order of the busy-lamp field: by name in the user's order when
// the configuration asks for sorting (key 193), else as the server lists them.
class BlfContactsSort : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    BlfContactsSort(Helper::PrimarySortField field, bool sortByName, QObject* parent = nullptr);

    Helper::PrimarySortField getPrimarySortField() const { return m_Field; }
    void changePrimarySortField(Helper::PrimarySortField field);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString sortText(const QModelIndex& index) const;

    Helper::PrimarySortField m_Field;
    bool m_SortByName;
};

} // namespace Models
} // namespace Zelq
