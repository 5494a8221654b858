#pragma once

#include <QSortFilterProxyModel>

namespace Zelq {
namespace Models {

// The toasts in placement order, from the bottom of the screen up: calls, newest first; then
// file-transfer, guest, personal-room and share toasts, newest first; then chats, newest
// chat first.
class SortedNotificationsModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortedNotificationsModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Models
} // namespace Zelq
