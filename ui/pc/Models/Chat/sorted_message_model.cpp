#include "Models/Chat/sorted_message_model.h"

#include "Models/Chat/message_model.h"

#include <QDateTime>

namespace Models {
namespace Chat {

SortedMessageModel::SortedMessageModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(MessageModel::TimeRole);
    setDynamicSortFilter(true);
}

bool SortedMessageModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QDateTime leftTime = left.data(sortRole()).toDateTime();
    const QDateTime rightTime = right.data(sortRole()).toDateTime();
    if (leftTime != rightTime)
        return leftTime < rightTime;
    return left.row() < right.row();
}

} // namespace Chat
} // namespace Models
