#include <Zelq/Models/ChatRoomsModel.h>

namespace Zelq {
namespace Models {

ChatRoomsModel::ChatRoomsModel(QObject* parent) : QAbstractListModel(parent) {}

// No rows are simulated yet.
int ChatRoomsModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant ChatRoomsModel::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
} // namespace Zelq
