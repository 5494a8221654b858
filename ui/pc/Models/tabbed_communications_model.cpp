#include "Models/tabbed_communications_model.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"
#include "Utils/settings_tab_data.h"
#include "Utils/tab_data.h"
#include "Utils/web_tab_data.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Models {

TabbedCommunicationsModel::TabbedCommunicationsModel(QObject* parent) : QAbstractListModel(parent) {}

int TabbedCommunicationsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_TabDatas.size();
}

QVariant TabbedCommunicationsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_TabDatas.size())
        return QVariant();
    Utils::TabData* tab = m_TabDatas.at(index.row());
    switch (role) {
    case ItemTypeRole:
        return itemTypeOf(tab);
    case TabDataRole:
        return QVariant::fromValue<QObject*>(tab);
    case WebTabDataRole:
        return QVariant::fromValue<QObject*>(qobject_cast<Utils::WebTabData*>(tab));
    case SettingsTabDataRole:
        return QVariant::fromValue<QObject*>(qobject_cast<Utils::SettingsTabData*>(tab));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TabbedCommunicationsModel::roleNames() const
{
    return {{ItemTypeRole, "itemType"},
            {TabDataRole, "tabData"},
            {WebTabDataRole, "webTabData"},
            {SettingsTabDataRole, "settingsTabData"}};
}

void TabbedCommunicationsModel::addTab(Utils::TabData* tabData, int index)
{
    if (!tabData || m_TabDatas.contains(tabData))
        return;
    const int row = qBound(0, index, m_TabDatas.size());
    beginInsertRows(QModelIndex(), row, row);
    m_TabDatas.insert(row, tabData);
    endInsertRows();
    // A tab deleted elsewhere must not stay listed.
    connect(tabData, &QObject::destroyed, this, [this, tabData]() {
        const int at = m_TabDatas.indexOf(tabData);
        if (at < 0)
            return;
        beginRemoveRows(QModelIndex(), at, at);
        m_TabDatas.removeAt(at);
        endRemoveRows();
    });
}

void TabbedCommunicationsModel::removeTab(Utils::TabData* tabData)
{
    const int row = m_TabDatas.indexOf(tabData);
    if (row < 0)
        return;
    disconnect(tabData, &QObject::destroyed, this, nullptr);
    beginRemoveRows(QModelIndex(), row, row);
    m_TabDatas.removeAt(row);
    endRemoveRows();
}

void TabbedCommunicationsModel::closeSettingsTab()
{
    auto* tab = qobject_cast<Utils::SettingsTabData*>(sender());
    if (!tab)
        return;
    removeTab(tab);
    tab->deleteLater();
}

TabbedCommunicationsModel::ItemType
TabbedCommunicationsModel::itemTypeOf(const Utils::TabData* tabData)
{
    if (qobject_cast<const Utils::WebTabData*>(tabData))
        return WebTab;
    if (qobject_cast<const Utils::SettingsTabData*>(tabData))
        return SettingsTab;
    if (qobject_cast<const Utils::CreationUiData*>(tabData))
        return CreationUiTab;
    KWO_LOG(3) << "Tab item type is not specified";
    return ErrorTab;
}

} // namespace Models
