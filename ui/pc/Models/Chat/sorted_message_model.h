#pragma once

#include <QSortFilterProxyModel>

namespace Models {
namespace Chat {

// A conversation's chat items in time order; items of the same time keep their order in
// the source. The owner sets the source and sorts column 0 ascending.
class SortedMessageModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortedMessageModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Chat
} // namespace Models
