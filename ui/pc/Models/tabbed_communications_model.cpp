#include "Models/tabbed_communications_model.h"

namespace Models {

TabbedCommunicationsModel::TabbedCommunicationsModel(QObject* parent) : QAbstractListModel(parent) {}

int TabbedCommunicationsModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TabbedCommunicationsModel::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Models
