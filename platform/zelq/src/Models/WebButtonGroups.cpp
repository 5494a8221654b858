#include <Zelq/Models/WebButtonGroups.h>

namespace Zelq {
namespace Models {

WebButtonGroups::WebButtonGroups(QObject* parent) : QAbstractListModel(parent) {}

// No rows are simulated yet.
int WebButtonGroups::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant WebButtonGroups::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
} // namespace Zelq
