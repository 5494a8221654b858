#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/presence_helper.h"
#include "Utils/presence_state_watcher_enabler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

MenuActionStore::MenuActionStore(QObject* parent) : QObject(parent) {}

MenuActionStore::MenuActionStore(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_SessionMgr(session)
{
}

MenuActionStore::~MenuActionStore() = default;

void MenuActionStore::addAvailabilityMenu(PresenceHelper* helper, Menu::MenuModel* menuBar)
{
    if (!helper)
        return;
    if (menuBar && helper->getMenuRootItem())
        menuBar->addMenuItem(helper->getMenuRootItem());
    CHECKED_CONNECT(helper, &PresenceHelper::connectSessionStateWatcher, this,
                    &MenuActionStore::connectSessionStateWatcher);
    CHECKED_CONNECT(helper, &PresenceHelper::connectPresenceStateWatcher, this,
                    &MenuActionStore::connectSuperPresenceStateWatcher);
    helper->connectEnablersForAvailabilityMenu();
}

void MenuActionStore::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                                 Menu::MenuItem* menuItem)
{
    if (!m_SessionMgr) {
        KWO_LOG(4) << "m_SessionMgr failed. Returning from failed assertion";
        return;
    }
    if (!menuItem)
        return;
    SessionStateWatcherEnabler*& watcher = m_SessionStateWatchers[int(type)];
    if (!watcher)
        watcher = new SessionStateWatcherEnabler(m_SessionMgr, type, this);
    watcher->connect(menuItem->getAggregator());
}

void MenuActionStore::connectSuperPresenceStateWatcher(Menu::MenuItem* menuItem)
{
    if (!menuItem)
        return;
    if (!m_PresenceStateWatcherEnabler)
        m_PresenceStateWatcherEnabler = new SuperPresenceStateWatcherEnabler(m_SessionMgr, this);
    AggregationEnabler* enabler = menuItem->getAggregator();
    enabler->setEnabledBySender(m_PresenceStateWatcherEnabler->isSuperPresenceSetEnabled(),
                                m_PresenceStateWatcherEnabler);
    CHECKED_CONNECT(m_PresenceStateWatcherEnabler,
                    &SuperPresenceStateWatcherEnabler::superPresenceSetEnabled, enabler,
                    &AggregationEnabler::setEnabled);
}

} // namespace Utils
