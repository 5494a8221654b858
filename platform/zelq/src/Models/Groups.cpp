#include <Zelq/Models/Groups.h>

namespace Zelq {
namespace Models {

Groups::Groups(QObject* parent) : QAbstractListModel(parent) {}

// No rows are simulated yet.
int Groups::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant Groups::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
} // namespace Zelq
