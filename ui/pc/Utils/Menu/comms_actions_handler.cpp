/*
 * Ties the menu items that a MenuActionStore holds for a layout to the core actions of a provider.
 * The connected session signals all lead to onCheckActions, which walks the layout, refreshes the
 * texts, renews the connections and reports visibility and enabled state to each item's
 * aggregator. The constructor runs the first pass itself, so the store should hold its items by
 * then; later ones wait for the next signal.
 */
#include "Utils/Menu/comms_actions_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Utils {

CommsActionsHandler::CommsActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                         Zelq::Controllers::CommunicationSession* session,
                                         Zelq::Actions::Provider* actionsProvider, QObject* parent)
    : QObject(parent), m_Store(store), m_Layout(layout), m_ActionsProvider(actionsProvider)
{
    KWO_LOG(2) << "Utils::CommsActionsHandler::CommsActionsHandler " << this;
    using Session = Zelq::Controllers::CommunicationSession;
    if (session) {
        // Every change of the conversation may change the texts and the offered actions.
        CHECKED_CONNECT(session, &Session::sessionStateChanged, this, &CommsActionsHandler::onCheckActions);
        CHECKED_CONNECT(session, &Session::videoStateChanged, this, &CommsActionsHandler::onCheckActions);
        CHECKED_CONNECT(session, &Session::callTypeChanged, this, &CommsActionsHandler::onCheckActions);
        CHECKED_CONNECT(session, &Session::chatActiveChanged, this, &CommsActionsHandler::onCheckActions);
        CHECKED_CONNECT(session, &Session::outgoingVideoBlockedChanged, this,
                        &CommsActionsHandler::onCheckActions);
        // A call that connects, goes on hold or ends changes no state bit of the conversation,
        // yet turns "Audio Call" into "End Call" and back.
        CHECKED_CONNECT(session, &Session::callStateChanged, this, &CommsActionsHandler::onCheckActions);
    }
    onCheckActions();
}

CommsActionsHandler::~CommsActionsHandler()
{
    KWO_LOG(2) << "Utils::CommsActionsHandler::~CommsActionsHandler " << this;
}

void CommsActionsHandler::onCheckActions()
{
    GUARD_RETURN(m_Store);
    using Zelq::Actions::Action;
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true)) {
        // The id is cast to Action::Id below, which only makes sense for entries of this type.
        if (item.getType() != MenuBar::ItemType::EZelqAction) {
            KWO_LOG(4) << "invalid type: " << int(item.getType());
            KWO_LOG(4) << "false failed";
            continue;
        }
        const auto id = Action::Id(item.getId());
        const QList<Menu::MenuItem*> menuItems = m_Store->getMenuItems(item.getId());
        // With no items the guard is skipped, so the log line at the end is written even when
        // there is no provider.
        if (!menuItems.isEmpty()) {
            // Without a provider the entries keep what they had.
            GUARD_CONTINUE(m_ActionsProvider);
        }
        Action* action = m_ActionsProvider ? m_ActionsProvider->getActionById(id) : nullptr;
        for (Menu::MenuItem* menuItem : menuItems) {
            menuItem->setText(m_Store->getText(id, MenuBar::Context::EInvalid));
            AggregationEnabler* aggregator = menuItem->getAggregator();
            // The trigger lambda has action as its context object. That lets the first disconnect
            // find it, and it drops a queued call if the action is deleted before the call runs.
            if (action) {
                // Passes repeat: never stack a second trigger or enabled feed.
                QObject::disconnect(menuItem, nullptr, action, nullptr);
                QObject::disconnect(action, nullptr, aggregator, nullptr);
                // Queued: the core action runs after the menu has closed.
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, action, [action]() { action->trigger(); },
                                Qt::QueuedConnection);
                CHECKED_CONNECT(action, &Action::enabled, aggregator, &AggregationEnabler::setEnabled);
                // The signal reports only later changes, so the present state is handed over once,
                // with the same action as sender.
                aggregator->setEnabledBySender(action->isEnabled(), action);
            }
            // Reported with this handler as sender, this says only whether the provider has the
            // action. For a known but disabled action the handler reports visible and enabled,
            // while the action's own report above says disabled.
            aggregator->setVisibleBySender(action != nullptr, this);
            aggregator->setEnabledBySender(action != nullptr, this);
        }
        KWO_LOG(0) << "Zelq action: " << Action::enumToString(id)
                   << " has action in store: " << !menuItems.isEmpty() << " is connected: " << (action != nullptr);
    }
}

} // namespace Utils
