#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Utils {
class TabData;
}

namespace Models {

// The conversations shown as tabs.
class TabbedCommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum ItemType { ErrorTab = -1, CommsSessionTab = 0, CreationUiTab = 1, WebTab = 2, SettingsTab = 3 };
    Q_ENUM(ItemType)
    enum Roles {
        ItemTypeRole = 323,
        TabDataRole = 371,
        WebTabDataRole = 374,
        SettingsTabDataRole = 375
    };

    explicit TabbedCommunicationsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A tab is listed once; the tabs are not owned.
    void addTab(Utils::TabData* tabData, int index);
    void removeTab(Utils::TabData* tabData);

public slots:
    // Removes and deletes the settings tab that asked.
    void closeSettingsTab();

private:
    static ItemType itemTypeOf(const Utils::TabData* tabData);

    QList<Utils::TabData*> m_TabDatas;
};

} // namespace Models
