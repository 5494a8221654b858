/*
 * Lists session objects for a view through a single role that hands out the object itself. Rows
 * keep the order of addition. Removal takes the entry out of the list without deleting the object.
 */
#include "Models/communications_model.h"

#include "Utils/communication_session_ui_data.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Models {

CommunicationsModel::CommunicationsModel(QObject* parent) : QAbstractListModel(parent) {}

int CommunicationsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_UiDatas.size();
}

QVariant CommunicationsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_UiDatas.size()
        || role != CommsSessionUiDataRole)
        return QVariant();
    // Wrapped as a QObject pointer, which QML can use directly to reach the object's properties.
    return QVariant::fromValue<QObject*>(m_UiDatas.at(index.row()));
}

QHash<int, QByteArray> CommunicationsModel::roleNames() const
{
    return {{CommsSessionUiDataRole, "commsSessionUiData"}};
}

void CommunicationsModel::addCommunication(Utils::CommunicationSessionUiData* uiData)
{
    // Refusing duplicates keeps one row per object, so removing the first match removes it
    // entirely.
    if (!uiData || m_UiDatas.contains(uiData))
        return;
    beginInsertRows(QModelIndex(), m_UiDatas.size(), m_UiDatas.size());
    m_UiDatas.append(uiData);
    endInsertRows();
}

void CommunicationsModel::removeCommunication(Utils::CommunicationSessionUiData* uiData)
{
    // Null is never added, so it gives -1 here like any unknown object.
    const int row = m_UiDatas.indexOf(uiData);
    if (row < 0) {
        KWO_LOG(4) << "row >= 0" << " " << "failed. Returning from failed assertion";
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_UiDatas.removeAt(row);
    endRemoveRows();
}

} // namespace Models
