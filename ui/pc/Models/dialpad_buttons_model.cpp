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

int DialpadButtonsModel::actionIdOf(const QModelIndex& sourceIndex) const
{
    auto* action =
        qobject_cast<Zelq::Actions::Action*>(sourceIndex.data(ActionRole).value<QObject*>());
    return action ? static_cast<int>(action->getId()) : -1;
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
    switch (rowCount()) {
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
