/*
 * Wires Check for Updates items to the session manager and casts the votes that show or enable
 * them. Wiring an item votes on its visibility at once, with the store as sender, and subscribes
 * the store to config, call and share changes. Enabled votes go through voteCheckForUpdates, which
 * applies one reporter's vote to the store's live items.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

void MenuActionStore::connectCheckForUpdatesItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_SessionMgr);
        GUARD_BREAK(m_SessionMgr->getVersionUpdateHandler());
        AggregationEnabler* aggregator = menuItem->getAggregator();
        const Zelq::Configuration::Config* config = m_SessionMgr->config();
        // A missing config counts as not offered, and isUpgradeEnabledForNonAdmin is asked only
        // once both config values are true.
        const bool offered = config && config->value(Zelq::Configuration::KSoftwareUpdateMenu).toBool()
                             && config->value(Zelq::Configuration::KUpdatesAllowed).toBool()
                             && m_SessionMgr->isUpgradeEnabledForNonAdmin();
        aggregator->setVisibleBySender(offered || Zelq::Setting::Settings::isOndrelVariant(), this);

        Zelq::Sessions::SessionManagerBase* session = m_SessionMgr.data();
        // This method runs once per item, but the receiver here is the store, so a second item
        // must not add a second connection.
        if (session->getConfigManager())
            UNIQUE_CONNECT(session, &Zelq::Sessions::SessionManagerBase::configUpdated, this,
                           &MenuActionStore::onConfigUpdated);
        UNIQUE_CONNECT(session, &Zelq::Sessions::SessionManagerBase::activeCallsChanged, this,
                       &MenuActionStore::onActiveCallsChanged);
        UNIQUE_CONNECT(session, &Zelq::Sessions::SessionManagerBase::shareStateChanged, this,
                       &MenuActionStore::onShareStateChanged);
        // Created with the first item and then shared, so that later items are voted on by the
        // same senders.
        if (!m_CallsUpdateReporter)
            m_CallsUpdateReporter = new QObject(this);
        if (!m_ShareUpdateReporter)
            m_ShareUpdateReporter = new QObject(this);
        CHECKED_CONNECT(this, &MenuActionStore::changeVisibilityOfCheckForUpdatesMenu, aggregator,
                        &AggregationEnabler::setVisible);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, session,
                        &Zelq::Sessions::SessionManagerBase::fetchConfigTriggeredByMenu);
    } while (false);
}

void MenuActionStore::voteCheckForUpdates(QObject* reporter, bool enabled)
{
    // The reporters are null until an item has got past the guards above; a vote before that has
    // no item to reach and is dropped.
    if (!reporter)
        return;
    for (Menu::MenuItem* item : getMenuItems(MenuBar::ActionId::ECheckForUpdates))
        item->getAggregator()->setEnabledBySender(enabled, reporter);
}

} // namespace Utils
