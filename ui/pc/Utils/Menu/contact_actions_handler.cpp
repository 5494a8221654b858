#include "Utils/Menu/contact_actions_handler.h"

#include "Providers/factory.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/Contacts.h>

namespace Utils {

using Zelq::Actions::Action;

ContactActionsHandler::ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                             Providers::Factory* factory, QObject* parent)
    : QObject(parent), m_Store(store), m_Layout(layout), m_ContactsManager(contactsManager),
      m_ProvidersFactory(factory)
{
}

ContactActionsHandler* ContactActionsHandler::create(MenuActionStore* store, const MenuBarLayout& layout,
                                                     QObject* parent)
{
    auto* handler = new ContactActionsHandler(store, layout, store ? store->getContactsManager() : nullptr,
                                              store ? store->getProvidersFactory() : nullptr, parent);
    if (store && store->getActionsProvider()) {
        handler->m_ActionsProvider = store->getActionsProvider();
        handler->m_Source = handler->m_ActionsProvider->getActionSource();
        if (handler->m_Source)
            CHECKED_CONNECT(handler->m_Source.data(), &Zelq::Actions::Source::actionsChanged, handler,
                            &ContactActionsHandler::onActionsChanged);
    } else {
        KWO_LOG(4) << "actionStore.getActionsProvider()" << " failed";
        handler->createOwnActionsProvider();
    }
    handler->setUpMenuItems();
    return handler;
}

ContactActionsHandler* ContactActionsHandler::create(MenuActionStore* store, const MenuBarLayout& layout,
                                                     Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                                     Providers::Factory* factory, QObject* source, QObject* parent)
{
    auto* handler = new ContactActionsHandler(store, layout, contactsManager, factory, parent);
    handler->createOwnActionsProvider();
    handler->onSourceChanged(source);
    return handler;
}

Zelq::Actions::Provider* ContactActionsHandler::getActionsProvider() const { return m_ActionsProvider; }

Zelq::Actions::Source* ContactActionsHandler::getSource() const { return m_Source; }

void ContactActionsHandler::createOwnActionsProvider()
{
    GUARD_RETURN(m_ProvidersFactory);
    m_ActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    GUARD_RETURN(m_ActionsProvider);
    m_ActionsProvider->setAcceptedActions(coreActionIds(), true);
}

QList<Action::Id> ContactActionsHandler::coreActionIds() const
{
    QList<Action::Id> ids;
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(false))
        if (item.getType() == MenuBar::ItemType::EZelqAction && !ids.contains(Action::Id(item.getId())))
            ids << Action::Id(item.getId());
    return ids;
}

void ContactActionsHandler::onSourceChanged(QObject* source)
{
    if (m_Source)
        QObject::disconnect(m_Source.data(), nullptr, this, nullptr);
    m_Source = qobject_cast<Zelq::Actions::Source*>(source);
    if (source && !m_Source)
        KWO_LOG(4) << "source is no action source: " << source;
    if (m_ActionsProvider && m_ActionsProvider->parent() == this)
        m_ActionsProvider->setActionSource(m_Source);
    if (m_Source)
        CHECKED_CONNECT(m_Source.data(), &Zelq::Actions::Source::actionsChanged, this,
                        &ContactActionsHandler::onActionsChanged);
    setUpMenuItems();
}

void ContactActionsHandler::onActionsChanged() { setUpMenuItems(); }

void ContactActionsHandler::setUpMenuItems()
{
    GUARD_RETURN(m_Store);
    // Nothing to act on without a source, or with an empty selection.
    const auto* composite = qobject_cast<const Zelq::Actions::SourceComposite*>(m_Source.data());
    const bool hasSubject = m_Source && (!composite || !composite->getSources().isEmpty());
    for (const Action::Id id : coreActionIds()) {
        Action* action = m_ActionsProvider ? m_ActionsProvider->getActionById(id) : nullptr;
        const bool available = action && hasSubject;
        for (Menu::MenuItem* menuItem : m_Store->getMenuItems(id)) {
            AggregationEnabler* aggregator = menuItem->getAggregator();
            if (action) {
                // Passes repeat: never stack a second trigger or enabled feed.
                QObject::disconnect(menuItem, nullptr, action, nullptr);
                QObject::disconnect(action, nullptr, aggregator, nullptr);
                // Queued: the core action runs after the menu has closed.
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, action, [action]() { action->trigger(); },
                                Qt::QueuedConnection);
                CHECKED_CONNECT(action, &Action::enabled, aggregator, &AggregationEnabler::setEnabled);
                aggregator->setEnabledBySender(action->isEnabled(), action);
            }
            aggregator->setVisibleBySender(available, this);
            aggregator->setEnabledBySender(available, this);
        }
    }
}

} // namespace Utils
