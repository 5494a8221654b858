#include "Models/left_pane_buttons_model.h"

namespace Models {

LeftPaneButtonsModel::LeftPaneButtonsModel(QObject* parent) : QAbstractListModel(parent) {}

int LeftPaneButtonsModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant LeftPaneButtonsModel::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
