/*
 * Keeps an ordered list of open tabs for QML and marks one of them as current. A tab can enter or
 * leave through onUiShowModeChanged, which turns its show mode into addTab or removeTab; these
 * keep the row signals, the counters and m_ActiveTab in step. A drag is a sequence: the setters
 * record the dragged tab and its target, then finalizeDrag moves the row at once or, for a tab
 * shown in its own window, waits until that window is destroyed. Because the list does not own its
 * tabs, a tab's destroyed signal also takes its row out.
 */
#include "Models/tabbed_communications_model.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/settings_tab_data.h"
#include "Utils/web_tab_data.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QVariant>

namespace Models {

namespace {
// Wraps the pointer as a plain QObject*, so a failed cast becomes a variant that holds null and
// not an invalid variant.
QVariant objectValue(QObject* object) { return QVariant::fromValue<QObject*>(object); }
} // namespace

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
        return objectValue(tab);
    // The typed roles that do not fit the tab's class give null, so a delegate can ask for them on
    // any row.
    case CommsSessionUiDataRole:
        return objectValue(qobject_cast<Utils::CommunicationSessionUiData*>(tab));
    case CreationUiDataRole:
        return objectValue(qobject_cast<Utils::CreationUiData*>(tab));
    case WebTabDataRole:
        return objectValue(qobject_cast<Utils::WebTabData*>(tab));
    case SettingsTabDataRole:
        return objectValue(qobject_cast<Utils::SettingsTabData*>(tab));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TabbedCommunicationsModel::roleNames() const
{
    return {{ItemTypeRole, "itemType"},
            {TabDataRole, "tabData"},
            {CommsSessionUiDataRole, "commsSessionUiData"},
            {CreationUiDataRole, "creationUiData"},
            {WebTabDataRole, "webTabData"},
            {SettingsTabDataRole, "settingsTabData"}};
}

void TabbedCommunicationsModel::addTab(Utils::TabData* tabData, int index)
{
    // A null tab or one already listed changes nothing, not even which tab is current.
    GUARD_RETURN(tabData);
    GUARD_RETURN(!m_TabDatas.contains(tabData));
    // Sent before the insertion, so a listener that reads the count at this moment still gets 0.
    if (m_TabDatas.isEmpty())
        emit hasSessionsChanged(true);
    // An index beyond either end is clamped: with 3 tabs, 10 becomes 3 (append) and -1 becomes 0.
    const int row = qBound(0, index, m_TabDatas.size());
    beginInsertRows(QModelIndex(), row, row);
    m_TabDatas.insert(row, tabData);
    endInsertRows();
    // The list holds plain pointers: a tab deleted without being removed must not stay.
    connect(tabData, &QObject::destroyed, this, [this, tabData]() { onTabDestroyed(tabData); });
    // Has to follow the insertion, because setCurrentIndex rejects rows that are not in the list
    // yet.
    setCurrentIndex(row);
    emit countChanged(rowCount());
    // Sent only when the count arrives at 2; a third tab does not repeat it. removeRow sends the
    // opposite on the way down to 1.
    if (rowCount() == 2)
        emit hasTwoOrMoreTabs(true);
}

void TabbedCommunicationsModel::removeTab(Utils::TabData* tabData)
{
    if (!tabData)
        return;
    const int row = m_TabDatas.indexOf(tabData);
    if (row >= 0) {
        // No video item may stay bound to a view that goes away.
        if (auto* uiData = qobject_cast<Utils::CommunicationSessionUiData*>(tabData))
            uiData->resetVideoRenderers();
        // Without this, a tab that is removed and added again would have two connections to
        // onTabDestroyed.
        disconnect(tabData, &QObject::destroyed, this, nullptr);
        removeRow(row);
    }
    // The active flag lives on the tab and outlasts the removal, so it still tells whether the
    // current tab was the one that left. Row 0 then takes over.
    if (tabData->isActiveTab() && !m_TabDatas.isEmpty())
        setCurrentIndex(0);
}

// Shared by removeTab and onTabDestroyed. It works by row and never dereferences the tab, which
// may already be destroyed. Choosing the next current tab is left to the callers.
void TabbedCommunicationsModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_TabDatas.removeAt(row);
    endRemoveRows();
    emit countChanged(rowCount());
    if (rowCount() == 1) {
        emit hasTwoOrMoreTabs(false);
    } else if (m_TabDatas.isEmpty()) {
        // The last tab is gone: the last selected screen is reported as viewed again, and no tab
        // is current.
        emit hasSessionsChanged(false);
        Zelq::Utils::GoogleAnalyticsHelper& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();
        analytics.screenviewHit(analytics.getLastSelectedScreen());
        m_ActiveTab = nullptr;
    }
}

void TabbedCommunicationsModel::onTabDestroyed(Utils::TabData* tabData)
{
    // Only the pointer's value is used: the object is gone.
    const int row = m_TabDatas.indexOf(tabData);
    if (row < 0)
        return;
    removeRow(row);
    // A QPointer is cleared before destroyed is emitted, so a null m_ActiveTab means the current
    // tab is the one that died. If another tab died, the current one stays.
    if (!m_ActiveTab && !m_TabDatas.isEmpty())
        setCurrentIndex(0);
}

Utils::TabData* TabbedCommunicationsModel::getTab(const QUuid& id) const
{
    for (Utils::TabData* tab : m_TabDatas) {
        if (tab->getId() == id)
            return tab;
    }
    return nullptr;
}

// The destination is counted in rows before the move. Moving row 0 after row 1 gives destination
// 2; moving row 1 after row 0 gives destination 1, equal to the source, so nothing happens.
void TabbedCommunicationsModel::moveAfter(Utils::TabData* tabData, Utils::TabData* target)
{
    GUARD_RETURN(target);
    const int source = m_TabDatas.indexOf(tabData);
    // A target not in the list gives 0: the tab goes to the front.
    const int destination = m_TabDatas.indexOf(target) + 1;
    if (target != tabData && source != destination && source >= 0)
        moveTab(source, destination);
}

void TabbedCommunicationsModel::moveBefore(Utils::TabData* tabData, Utils::TabData* target)
{
    const int source = m_TabDatas.indexOf(tabData);
    // A null target means the front. The tab is already in place if the destination is its own row
    // or the next one: row 1 before row 2 has source 1 and destination 2.
    const int destination = target ? m_TabDatas.indexOf(target) : 0;
    // A target gone from the list leaves nowhere to go.
    if (source < 0 || destination < 0 || source == destination || destination == source + 1)
        return;
    moveTab(source, destination);
}

void TabbedCommunicationsModel::onUiShowModeChanged()
{
    // Works only when reached through a signal: on a direct call sender() is null and nothing
    // happens.
    auto* tab = qobject_cast<Utils::TabData*>(sender());
    if (!tab)
        return;
    auto* uiData = qobject_cast<Utils::CommunicationSessionUiData*>(tab);
    switch (tab->getUiShowMode()) {
    case Utils::CommsUIDefs::NoUiShown:
        removeTab(tab);
        break;
    case Utils::CommsUIDefs::ShownInWindow:
        // The row goes first, so listeners of commsTabDetached find the tab no longer listed.
        removeTab(tab);
        if (uiData)
            emit commsTabDetached(uiData);
        break;
    case Utils::CommsUIDefs::ShownInTab:
        // The tab starts at the front and becomes current; after a drag, onWindowClosedAfterAttach
        // then moves it to where it was dropped.
        addTab(tab, 0);
        if (uiData)
            emit commsTabAttached(uiData);
        break;
    }
}

void TabbedCommunicationsModel::onWindowClosedAfterAttach()
{
    if (m_DraggedTabData) {
        // The mode is set before the move, since placeDraggedTab can shift only a tab that is
        // already in the list.
        m_DraggedTabData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        placeDraggedTab();
    }
    m_DraggedTabData = nullptr;
    m_DragTargetTabData = nullptr;
}

void TabbedCommunicationsModel::closeActiveTab()
{
    for (Utils::TabData* tab : m_TabDatas) {
        if (tab->isActiveTab()) {
            // Closing may change the list, so the loop must not go on afterwards.
            tab->closeUi();
            return;
        }
    }
}

void TabbedCommunicationsModel::closeSettingsTab()
{
    auto* tab = qobject_cast<Utils::SettingsTabData*>(sender());
    if (!tab)
        return;
    // Listeners are told while the tab is still listed. The tab is the sender of the signal being
    // handled, so it is deleted later from the event loop and not in the middle of its own
    // emission.
    emit settingsTabClosing();
    removeTab(tab);
    tab->deleteLater();
}

void TabbedCommunicationsModel::setDraggedTabData(QObject* tabData)
{
    if (tabData != m_DraggedTabData.data())
        m_DraggedTabData = qobject_cast<Utils::TabData*>(tabData);
}

void TabbedCommunicationsModel::setDragTargetTabData(QObject* tabData, bool moveBefore)
{
    if (tabData == m_DragTargetTabData.data())
        return;
    m_DragTargetTabData = qobject_cast<Utils::TabData*>(tabData);
    m_MoveBefore = moveBefore;
}

void TabbedCommunicationsModel::finalizeDrag()
{
    if (!m_DraggedTabData) {
        KWO_LOG(3) << "Dragged TabData is null";
        return;
    }
    if (m_DraggedTabData->getUiShowMode() == Utils::CommsUIDefs::ShownInWindow) {
        // The tab moves once its window is gone; the window lets it go without ending it.
        if (!connect(m_DraggedTabData->getWindow(), &QObject::destroyed, this,
                     &TabbedCommunicationsModel::onWindowClosedAfterAttach))
            KWO_LOG(4) << "QObject::connect( (m_DraggedTabData->getWindow()), (&QObject::destroyed), "
                          "(this), (&TabbedCommunicationsModel::onWindowClosedAfterAttach) )"
                       << " failed";
        // Comes after the connect, so a window destroyed during this very call is still noticed.
        // The drag pointers stay set because onWindowClosedAfterAttach needs them.
        emit m_DraggedTabData->closeWindow();
        return;
    }
    placeDraggedTab();
    m_DraggedTabData = nullptr;
    m_DragTargetTabData = nullptr;
}

void TabbedCommunicationsModel::placeDraggedTab()
{
    // Without a target moveBefore gets null and the tab goes to the front, whatever m_MoveBefore
    // says. A target deleted during the drag counts as none, because the QPointer is then null.
    if (!m_MoveBefore && m_DragTargetTabData)
        moveAfter(m_DraggedTabData, m_DragTargetTabData);
    else
        moveBefore(m_DraggedTabData, m_DragTargetTabData);
}

void TabbedCommunicationsModel::finalizeDragAsync()
{
    // The method is looked up by name at run time, so finalizeDrag must stay invokable and a
    // rename has to be repeated in this string.
    if (!QMetaObject::invokeMethod(this, "finalizeDrag", Qt::QueuedConnection))
        KWO_LOG(4) << "QMetaObject::invokeMethod( this, \"finalizeDrag\", Qt::QueuedConnection )"
                   << " failed";
}

void TabbedCommunicationsModel::setCurrentIndex(int index)
{
    GUARD_RETURN(index >= 0 && index < rowCount());
    // Relies on at most one other tab being active, hence the break. The old tab is cleared before
    // the new one is set, so the two are not flagged together.
    for (int i = 0; i < m_TabDatas.size(); ++i) {
        if (i != index && m_TabDatas.at(i)->isActiveTab()) {
            m_TabDatas.at(i)->setIsActiveTab(false);
            break;
        }
    }
    m_ActiveTab = m_TabDatas.at(index);
    m_ActiveTab->setIsActiveTab(true);
    // Looking at the tab acknowledges a share that came in.
    auto* uiData = qobject_cast<Utils::CommunicationSessionUiData*>(m_ActiveTab.data());
    if (uiData && uiData->getUncheckedIncomingShare())
        uiData->setUncheckedIncomingShare(false);
    emit activeTabChanged(m_ActiveTab);
}

void TabbedCommunicationsModel::setCurrentTab(Utils::TabData* tabData, bool moveFirst)
{
    if (moveFirst) {
        // A listed tab is at row 0 after this, which is why the next call uses 0.
        moveBefore(tabData, m_TabDatas.isEmpty() ? nullptr : m_TabDatas.first());
        setCurrentIndex(0);
        return;
    }
    const int index = m_TabDatas.indexOf(tabData);
    if (index >= 0)
        setCurrentIndex(index);
}

void TabbedCommunicationsModel::setCurrentTab(Utils::TabData* tabData) { setCurrentTab(tabData, false); }

void TabbedCommunicationsModel::moveTab(int sourceIndex, int targetIndex)
{
    // beginMoveRows refuses a move that would leave the row where it is, and then the list must
    // not be touched either.
    if (!beginMoveRows(QModelIndex(), sourceIndex, sourceIndex, QModelIndex(), targetIndex))
        return;
    // QList::move wants the final index, while targetIndex still counts the row being moved.
    // Moving row 0 before row 3 is therefore move(0, 2); an upward move needs no correction.
    m_TabDatas.move(sourceIndex, sourceIndex < targetIndex ? targetIndex - 1 : targetIndex);
    endMoveRows();
}

QObject* TabbedCommunicationsModel::getTabForContact(Zelq::Contacts::IContact* contactPtr) const
{
    for (Utils::TabData* tab : m_TabDatas) {
        auto* uiData = qobject_cast<Utils::CommunicationSessionUiData*>(tab);
        if (!uiData || !uiData->getSession() || uiData->getSession()->isGroup())
            continue;
        QObject* card = uiData->getContactCardData();
        if (!card)
            continue;
        // The card is read through its property until its type is shared here.
        if (qobject_cast<Zelq::Contacts::IContact*>(card->property("contact").value<QObject*>()) == contactPtr)
            return uiData;
    }
    return nullptr;
}

TabbedCommunicationsModel::ItemType
TabbedCommunicationsModel::itemTypeOf(const Utils::TabData* tabData)
{
    if (qobject_cast<const Utils::CommunicationSessionUiData*>(tabData))
        return CommsSessionTab;
    if (qobject_cast<const Utils::CreationUiData*>(tabData))
        return CreationUiTab;
    if (qobject_cast<const Utils::WebTabData*>(tabData))
        return WebTab;
    if (qobject_cast<const Utils::SettingsTabData*>(tabData))
        return SettingsTab;
    KWO_LOG(3) << "Tab item type is not specified";
    return ErrorTab;
}

} // namespace Models
