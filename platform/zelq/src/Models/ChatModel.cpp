#include <Zelq/Models/ChatModel.h>

namespace Zelq {
namespace Models {

ChatModel::ChatModel(QObject* parent) : QAbstractItemModel(parent) {}

// No messages are simulated yet: a flat model without rows.
QModelIndex ChatModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ChatModel::parent(const QModelIndex&) const { return QModelIndex(); }

int ChatModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

int ChatModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant ChatModel::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
} // namespace Zelq
