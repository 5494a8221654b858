#include "Models/dialpad_buttons_model.h"

#include <Zelq/Actions/Action.h>

namespace Models {

namespace {
constexpr int kAudioCall = 4;
constexpr int kVideoCall = 5;
constexpr int kOtherDeviceCall = 6;
} // namespace

DialpadButtonsModel::DialpadButtonsModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void DialpadButtonsModel::setSourceModel(QAbstractItemModel* model)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(model);
    if (!model)
        return;
    // Connected after the proxy's own handlers, so they see the rows already placed.
    connect(model, &QAbstractItemModel::rowsInserted, this, &DialpadButtonsModel::onSourceRowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DialpadButtonsModel::onSourceRowsChanged);
}

// The order and the large button depend on how many buttons there are, so a new or
// removed action re-sorts every row and refreshes the mark.
void DialpadButtonsModel::onSourceRowsChanged()
{
    invalidate();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {IsDefaultActionRole});
}

int DialpadButtonsModel::actionIdOf(const QModelIndex& sourceIndex) const
{
    auto* action =
        qobject_cast<Zelq::Actions::Action*>(sourceIndex.data(ActionRole).value<QObject*>());
    return action ? static_cast<int>(action->getId()) : -1;
}

// Counted on the source: the proxy's own count is not there yet while it sorts new rows.
int DialpadButtonsModel::acceptedRowCount() const
{
    int count = 0;
    const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            ++count;
    }
    return count;
}

bool DialpadButtonsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const int id = actionIdOf(sourceModel()->index(sourceRow, 0, sourceParent));
    return id == kAudioCall || id == kVideoCall || id == kOtherDeviceCall;
}

bool DialpadButtonsModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftId = actionIdOf(left);
    const int rightId = actionIdOf(right);
    switch (acceptedRowCount()) {
    case 3:
        // Video, audio (in the middle, large), other device.
        return leftId == kVideoCall || (leftId == kAudioCall && rightId == kOtherDeviceCall);
    case 2:
        return leftId == kAudioCall;
    default:
        return false;
    }
}

QVariant DialpadButtonsModel::data(const QModelIndex& index, int role) const
{
    if (role != IsDefaultActionRole)
        return QSortFilterProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    return rowCount() == 1 || actionIdOf(mapToSource(index)) == kAudioCall;
}

QHash<int, QByteArray> DialpadButtonsModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(IsDefaultActionRole, "isDefaultAction");
    return names;
}

} // namespace Models
