#pragma once

#include "Utils/tab_data.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QUuid>

namespace Utils {
class CommunicationSessionUiData;
}

namespace Zelq {
namespace Contacts {
class IContact;
}
} // namespace Zelq

namespace Models {

// The tabs of the main window's conversation area, the current one among them, and the
// drag protocol that reorders them or brings a conversation window back as a tab.
class TabbedCommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(Utils::TabData* activeTab READ getActiveTab NOTIFY activeTabChanged)
public:
    enum ItemType { ErrorTab = -1, CommsSessionTab = 0, CreationUiTab = 1, WebTab = 2, SettingsTab = 3 };
    Q_ENUM(ItemType)
    enum Roles {
        ItemTypeRole = 323,
        TabDataRole = 371,
        CommsSessionUiDataRole = 372,
        CreationUiDataRole = 373,
        WebTabDataRole = 374,
        SettingsTabDataRole = 375
    };

    explicit TabbedCommunicationsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A tab is listed once and becomes the current one; the tabs are not owned.
    void addTab(Utils::TabData* tabData, int index);
    void removeTab(Utils::TabData* tabData);
    Utils::TabData* getTab(const QUuid& id) const;
    Utils::TabData* getDraggedTabData() const { return m_DraggedTabData; }
    Utils::TabData* getActiveTab() const { return m_ActiveTab; }
    void moveAfter(Utils::TabData* tabData, Utils::TabData* target);
    void moveBefore(Utils::TabData* tabData, Utils::TabData* target);

public slots:
    // The sender is the tab whose show mode changed.
    void onUiShowModeChanged();
    void onWindowClosedAfterAttach();
    void closeActiveTab();
    // The sender is the preferences tab; it is removed and deleted.
    void closeSettingsTab();

public:
    Q_INVOKABLE void setDraggedTabData(QObject* tabData);
    Q_INVOKABLE void setDragTargetTabData(QObject* tabData, bool moveBefore);
    Q_INVOKABLE void finalizeDrag();
    // Runs finalizeDrag after the QML event that asked for it.
    Q_INVOKABLE void finalizeDragAsync();
    Q_INVOKABLE void setCurrentIndex(int index);
    Q_INVOKABLE void setCurrentTab(Utils::TabData* tabData, bool moveFirst);
    Q_INVOKABLE void setCurrentTab(Utils::TabData* tabData);
    // targetIndex is the row the moved row goes before.
    Q_INVOKABLE void moveTab(int sourceIndex, int targetIndex);
    // The open one-to-one conversation with the contact, or null.
    Q_INVOKABLE QObject* getTabForContact(Zelq::Contacts::IContact* contactPtr) const;

signals:
    void countChanged(int count);
    void hasSessionsChanged(bool hasSessions);
    void hasTwoOrMoreTabs(bool isTwoOrMoreTabsOpen);
    void selectNextTab();
    void selectPreviousTab();
    void commsTabDetached(Utils::CommunicationSessionUiData* uiData);
    void commsTabAttached(Utils::CommunicationSessionUiData* uiData);
    void activeTabChanged(Utils::TabData* activeTabUiData);
    void settingsTabClosing();

private:
    static ItemType itemTypeOf(const Utils::TabData* tabData);
    void removeRow(int row);
    void onTabDestroyed(Utils::TabData* tabData);
    void placeDraggedTab();

    QList<Utils::TabData*> m_TabDatas;
    QPointer<Utils::TabData> m_DraggedTabData;
    QPointer<Utils::TabData> m_DragTargetTabData;
    bool m_MoveBefore = false;
    QPointer<Utils::TabData> m_ActiveTab;
};

} // namespace Models
