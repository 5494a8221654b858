/*
 * Keeps the entries of a menu section in step with what an action provider offers for its current
 * source. Signals from the source, the provider and the contact list lead to setUpMenuItems, which
 * collects the source's contacts in m_Contacts, connects core entries to their actions and shows
 * or hides them. The group menus are filled last, from those same contacts. A provider has to be
 * in place before the entries are set up, so both create functions see to it first. It is either
 * the store's or one made here, and onSourceChanged works only on one made here.
 */
#include "Utils/Menu/contact_actions_handler.h"

#include "Providers/factory.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/actions_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/menu_handler.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryChat.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>

#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace Utils {

using Zelq::Actions::Action;
using Zelq::Contacts::IContact;

namespace {

// Holds the position of a sub-menu row among the action's sub-actions. A plain entry does not
// carry it, and that is how connectTrigger tells the two apart.
const char kSubMenuActionProperty[] = "SUBMENU_ACTION";
// This and the next property sit on a group menu's model, so that a later fill finds the QMenu and
// the adapter made by an earlier one.
const char kQMenuProperty[] = "QMenu";
const char kMenuAdapterProperty[] = "MenuAdapter";

// Queued: the core action runs after the menu has closed. A sub-menu row names the number.
void connectTrigger(Menu::MenuItem* menuItem, Action* action)
{
    // The call is queued, so the entry may be gone when it runs. The index is then invalid and the
    // action is triggered without a sub-action.
    QPointer<Menu::MenuItem> item = menuItem;
    CHECKED_CONNECT(
        menuItem, &Menu::MenuItem::triggered, action,
        [action, item]() {
            const QVariant index = item ? item->property(kSubMenuActionProperty) : QVariant();
            // The sub-actions are read again at trigger time, as the list may have changed since
            // the row was made. With two left, a row numbered 2 fails the range check and the
            // plain action runs instead.
            const QList<Zelq::Actions::ActionData> subActions = action->getData().getSubActions();
            if (index.isValid() && index.toInt() >= 0 && index.toInt() < subActions.size())
                action->trigger(subActions.at(index.toInt()));
            else
                action->trigger();
        },
        Qt::QueuedConnection);
}

} // namespace

ContactActionsHandler::ContactActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                             Providers::Factory* factory, QObject* parent)
    : QObject(parent), m_Store(store), m_Layout(layout), m_ContactsManager(contactsManager),
      m_ProvidersFactory(factory)
{
}

// With a null store the result is still a handler, not null, but it has no provider and
// setUpMenuItems returns at once. The provider must be chosen before the entries are set up,
// because they are looked up through it.
ContactActionsHandler* ContactActionsHandler::create(MenuActionStore* store, const MenuBarLayout& layout,
                                                     QObject* parent)
{
    auto* handler = new ContactActionsHandler(store, layout, store ? store->getContactsManager() : nullptr,
                                              store ? store->getProvidersFactory() : nullptr, parent);
    if (!store || !store->getActionsProvider())
        KWO_LOG(4) << "actionStore.getActionsProvider()" << " failed";
    handler->initWithStoreServices();
    handler->setUpMenuItems(false);
    return handler;
}

void ContactActionsHandler::initWithStoreServices()
{
    if (m_ContactsManager.isNull())
        KWO_LOG(4) << "!m_ContactsManager.isNull()" << " failed";
    if (!m_ProvidersFactory)
        KWO_LOG(4) << "m_ProvidersFactory" << " failed";
    // The store's provider is preferred, and its source is followed directly. Only without one
    // does the handler make its own, which then follows added contacts rather than groups.
    if (m_Store && m_Store->getActionsProvider()) {
        m_ActionsProvider = m_Store->getActionsProvider();
        if (Zelq::Actions::Source* source = m_ActionsProvider->getActionSource())
            CHECKED_CONNECT(source, &Zelq::Actions::Source::actionsChanged, this,
                            &ContactActionsHandler::onActionsChanged);
    } else {
        GUARD_RETURN(m_ProvidersFactory);
        createOwnActionsProvider(false);
    }
    // Without a widget as parent the handler subscribes for itself; the LanguageChange event then
    // reaches event(), which sets the entries up again.
    if (!qobject_cast<QWidget*>(parent()))
        LanguageChangeHelper::Subscribe(this);
}

ContactActionsHandler* ContactActionsHandler::create(MenuActionStore* store, const MenuBarLayout& layout,
                                                     Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                                     Providers::Factory* factory, QObject* source, QObject* parent)
{
    auto* handler = new ContactActionsHandler(store, layout, contactsManager, factory, parent);
    handler->createOwnActionsProvider(true);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(handler);
    handler->onSourceChanged(source);
    return handler;
}

// The provider is made even without a contact list, but then none of the signals below are
// connected. With followGroups, changes to groups refresh only the group menus, while rows coming
// or going in the provider refresh everything; otherwise an added contact is the one trigger.
void ContactActionsHandler::createOwnActionsProvider(bool followGroups)
{
    GUARD_RETURN(m_ProvidersFactory);
    m_OwnActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    m_ActionsProvider = m_OwnActionsProvider;
    GUARD_RETURN(m_ActionsProvider);
    if (m_ContactsManager.isNull()) {
        KWO_LOG(4) << "contactsMgr" << " failed";
        return;
    }
    Zelq::Contacts::Contacts* contacts = m_ContactsManager.Ptr();
    if (!followGroups) {
        CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::contactAdded, this,
                        &ContactActionsHandler::onActionsChanged);
        return;
    }
    CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::groupAdded, this, &ContactActionsHandler::onGroupsModified);
    CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::groupRemoved, this,
                    &ContactActionsHandler::onGroupsModified);
    CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::groupModified, this,
                    &ContactActionsHandler::onGroupsModified);
    CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::readOnlyChanged, this,
                    &ContactActionsHandler::onGroupsModified);
    CHECKED_CONNECT(m_ActionsProvider.data(), &QAbstractItemModel::rowsInserted, this,
                    &ContactActionsHandler::onActionsChanged);
    CHECKED_CONNECT(m_ActionsProvider.data(), &QAbstractItemModel::rowsRemoved, this,
                    &ContactActionsHandler::onActionsChanged);
}

Zelq::Actions::Provider* ContactActionsHandler::getActionsProvider() const { return m_ActionsProvider; }

Zelq::Actions::Source* ContactActionsHandler::getSource() const
{
    return m_ActionsProvider ? m_ActionsProvider->getActionSource() : nullptr;
}

QList<QObject*> ContactActionsHandler::getSources() const
{
    GUARD_RETURN_VALUE(m_ActionsProvider, QList<QObject*>());
    Zelq::Actions::Source* source = m_ActionsProvider->getActionSource();
    // A composite is a Source too, so it has to be unpacked before the single-source case. Taken
    // as one source, a selection would wrongly pass the size check in setUpSubMenu.
    if (auto* composite = qobject_cast<Zelq::Actions::ContactSourceComposite*>(source))
        return composite->getSources();
    if (source)
        return {source};
    return {};
}

// The types are tried in turn: contact, participant, timeline entry. Anything else, null included,
// gives an empty context of kind EContact, so callers must look at the contacts as well as the
// kind.
ContactActionsHandler::SourceContext ContactActionsHandler::getContext(QObject* source)
{
    SourceContext context;
    if (auto* contact = qobject_cast<IContact*>(source)) {
        context.contacts << contact;
        return context;
    }
    if (auto* participant = qobject_cast<Zelq::Data::CommsSessionParticipant*>(source)) {
        // A participant whose contact left the list has none.
        if (IContact* contact = participant->getContact())
            context.contacts << contact;
        return context;
    }
    auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(source);
    if (!entry)
        return context;
    if (entry->getType() == Zelq::Models::TimelineEntry::MultiContactChat) {
        // The kind is set before the contacts are read, so it holds even if none of them is
        // usable. Null and invalid contacts are left out, and the context can have fewer contacts
        // than the chat.
        context.kind = SourceContext::EMultiContactChat;
        if (auto* chat = qobject_cast<Zelq::Models::TimelineEntryChat*>(entry)) {
            for (const Zelq::Utils::SharedPointer<IContact>& contact : chat->getContacts()) {
                GUARD_CONTINUE(!contact.isNull());
                if (contact->isValid())
                    context.contacts << contact.Ptr();
            }
        }
        return context;
    }
    if (IContact* contact = entry->getContact())
        context.contacts << contact;
    using Zelq::Services::Xmpp::XmppJidValidator;
    // The first match wins: an address with a non-empty part 2 is a personal room whatever its
    // part 1 holds. With neither part the entry stays EContact.
    if (!XmppJidValidator::getRoomJidPart(entry->getAddress(), 2).isEmpty())
        context.kind = SourceContext::EPersonalRoom;
    else if (!XmppJidValidator::getRoomJidPart(entry->getAddress(), 1).isEmpty())
        context.kind = SourceContext::EAdHocRoom;
    return context;
}

// Adds the context's contacts to m_Contacts without duplicates and watches them. The list holds
// plain pointers, so the destroyed signal is what keeps it free of dangling ones.
bool ContactActionsHandler::handleContext(const SourceContext& context)
{
    if (context.contacts.isEmpty())
        return false;
    if (context.contacts.size() == 1 && m_Contacts.contains(context.contacts.first()))
        return false;
    for (IContact* contact : context.contacts) {
        GUARD_CONTINUE(contact);
        if (!contact->isValid() || m_Contacts.contains(contact))
            continue;
        m_Contacts << contact;
        // setUpMenuItems clears m_Contacts on a full pass but leaves the connections of contacts
        // that remain, so the same contact arrives here again. Unique connections keep its signals
        // from being handled twice.
        UNIQUE_CONNECT(contact, &QObject::destroyed, this, &ContactActionsHandler::onContactDestroyed);
        UNIQUE_CONNECT(contact, &IContact::groupIdsChanged, this, &ContactActionsHandler::onGroupsModified);
    }
    return true;
}

bool ContactActionsHandler::isStoredContact(IContact* contact) const
{
    return contact && !contact->isOutsideList() && !contact->isNotStored() && contact->isValid();
}

// True for no sources at all, so callers combine it with a check that contacts exist. It matters
// for rooms: a personal room may bring a stored contact, yet it must not get the group menus.
bool ContactActionsHandler::allSourcesAreContacts() const
{
    for (QObject* source : getSources())
        if (getContext(source).kind != SourceContext::EContact)
            return false;
    return true;
}

// Safe to call repeatedly for the same entry, as every pass of setUpMenuItems does: the old
// connections between entry and action are dropped first. Otherwise one click would run the action
// once per pass.
bool ContactActionsHandler::connectMenuItem(Menu::MenuItem* menuItem, int coreActionId)
{
    GUARD_RETURN_VALUE(menuItem, false);
    GUARD_RETURN_VALUE(m_ActionsProvider, false);
    Action* action = m_ActionsProvider->getActionById(Action::Id(coreActionId));
    if (!action)
        return false;
    QObject::disconnect(menuItem, nullptr, action, nullptr);
    QObject::disconnect(action, nullptr, menuItem, nullptr);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    QObject::disconnect(action, nullptr, aggregator, nullptr);
    // Checked after the disconnects, so that while actions are disabled an entry connected earlier
    // no longer triggers anything.
    if (!m_ActionsEnabled)
        return false;

    connectTrigger(menuItem, action);
    // The present state is set by hand, since the signal only reports later changes. It is filed
    // under the action, apart from the state setUpMenuItems files under the handler.
    aggregator->setEnabledBySender(action->isEnabled(), action);
    CHECKED_CONNECT(action, &Action::enabled, aggregator, &AggregationEnabler::setEnabled);
    setUpSubMenu(menuItem, action);
    return true;
}

// Gives the entry one row per sub-action, reusing the rows it has. If there are no sub-actions, or
// not exactly one source, the entry loses its sub-menu and triggers the action itself.
void ContactActionsHandler::setUpSubMenu(Menu::MenuItem* menuItem, Action* action)
{
    const QList<Zelq::Actions::ActionData> subActions = action->getData().getSubActions();
    const QList<QObject*> sources = getSources();
    if (sources.size() != 1 || subActions.isEmpty()) {
        menuItem->setMenuModel(nullptr);
        return;
    }
    const SourceContext context = getContext(sources.first());
    // Null when the source has no contact; value() gives that for an empty list where first()
    // would not be allowed.
    IContact* contact = context.contacts.value(0);
    Menu::MenuModel* model = menuItem->getCreateMenuModel(false);
    // Going from five sub-actions to three, rows 0 to 2 are reused and given new texts, and the
    // loop at the end removes rows 4 and 3. A reused row is disconnected first so that it triggers
    // once.
    for (int i = 0; i < subActions.size(); ++i) {
        Menu::MenuItem* row = model->getItemAt(i);
        const bool isNew = !row;
        if (isNew)
            row = new Menu::MenuItem(model, model->getWindowContext());
        QObject::disconnect(row, nullptr, action, nullptr);
        connectTrigger(row, action);
        // Only the first row takes the entry's shortcut. The others are reset, as the same key on
        // several rows would be ambiguous.
        row->setShortcut(i == 0 ? menuItem->getShortcut(true) : QKeySequence());
        row->setText(ActionsHelper::getSubActionText(subActions.at(i), contact, true));
        row->setProperty(kSubMenuActionProperty, i);
        if (isNew)
            model->addMenuItem(row);
    }
    while (model->getCount() > subActions.size())
        model->removeMenuItem(model->getCount() - 1);
}

// With groupsOnly the collected contacts and the action entries stay as they are and only the
// group menus are worked out again. A full pass collects the contacts first, because the
// conditions below depend on them.
void ContactActionsHandler::setUpMenuItems(bool groupsOnly)
{
    GUARD_RETURN(m_Store);
    if (!groupsOnly) {
        // What is left in previous are contacts the sources no longer have. If they had A and B
        // and now have B and C, both B and C are taken out, A remains and its signals are
        // disconnected. m_Contacts is cleared before the loop because handleContext skips contacts
        // it already holds.
        QList<IContact*> previous = m_Contacts;
        m_Contacts.clear();
        for (QObject* source : getSources()) {
            const SourceContext context = getContext(source);
            for (IContact* contact : context.contacts)
                previous.removeAll(contact);
            handleContext(context);
        }
        for (IContact* contact : previous)
            QObject::disconnect(contact, nullptr, this, nullptr);
    }

    // Starts as false for an empty list; with no contacts the loop would otherwise leave it true
    // and the group menus would show for nobody.
    bool allStored = !m_Contacts.isEmpty();
    for (IContact* contact : qAsConst(m_Contacts))
        allStored = allStored && isStoredContact(contact);
    const bool contactsOnly = allSourcesAreContacts();

    Menu::MenuItem* addMenu = nullptr;
    Menu::MenuItem* removeMenu = nullptr;
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true)) {
        const int id = item.getId();
        switch (item.getType()) {
        case MenuBar::ItemType::EZelqAction:
        case MenuBar::ItemType::EMenuBarAction: {
            if (groupsOnly)
                break;
            const bool core = item.getType() == MenuBar::ItemType::EZelqAction;
            Menu::MenuItem* menuItem = qobject_cast<Menu::MenuItem*>(m_Store->getMenuItem(id));
            bool connected = false;
            if (core) {
                if (menuItem)
                    connected = connectMenuItem(menuItem, id);
            } else if (id == MenuBar::ActionId::EDeleteContacts) {
                // No core action is connected here; the result only decides whether the entry
                // shows. Three stored contacts show it, while a single one or a room does not.
                connected = m_Contacts.size() > 1 && allStored && contactsOnly;
            } else if (id == MenuBar::ActionId::EAddContact) {
                if (m_ContactsManager.isNull()) {
                    KWO_LOG(4) << "m_ContactsManager.Ptr()" << " failed";
                    break;
                }
                // Holds for exactly one contact that is not in the stored list. With none or
                // several the entry is hidden, and below it is also cut off from the core action
                // that an earlier pass may have connected.
                const bool unknown = m_Contacts.size() == 1
                    && m_ContactsManager->findStoredContact(m_Contacts.first(), false).isNull();
                connected = unknown && menuItem && connectMenuItem(menuItem, Action::AddContact);
                if (!unknown && menuItem && m_ActionsProvider)
                    if (Action* add = m_ActionsProvider->getActionById(Action::AddContact))
                        QObject::disconnect(menuItem, nullptr, add, nullptr);
            } else if (id == MenuBar::ActionId::EPrivateChat) {
                connected = menuItem && connectMenuItem(menuItem, Action::Chat);
            } else {
                KWO_LOG(0) << "Unhandled id: " << id;
                // Leaves the switch before the state is set, so an entry with an unknown id keeps
                // the state it had.
                break;
            }
            if (menuItem) {
                // Here connected means only that the entry applies to the source. Whether the
                // action can run at the moment is reported by the action itself in
                // connectMenuItem.
                menuItem->getAggregator()->setEnabledBySender(connected, this);
                menuItem->getAggregator()->setVisibleBySender(connected, this);
            }
            KWO_LOG(0) << "item " << id << " in store: " << bool(menuItem) << " connected: " << connected
                       << " visible: " << (menuItem && menuItem->isVisible())
                       << " enabled: " << (menuItem && menuItem->isEnabled());
            break;
        }
        case MenuBar::ItemType::EMenu: {
            const bool shown = allStored && contactsOnly;
            Menu::MenuItem* menuItem = qobject_cast<Menu::MenuItem*>(m_Store->getMenuItem(id));
            if (menuItem) {
                menuItem->getAggregator()->setEnabledBySender(m_ActionsEnabled, this);
                // While actions are disabled the menu keeps its last visibility and is only
                // disabled.
                if (m_ActionsEnabled)
                    menuItem->getAggregator()->setVisibleBySender(shown, this);
                if (shown) {
                    if (id == MenuBar::MenuId::EAddToGroup)
                        addMenu = menuItem;
                    else if (id == MenuBar::MenuId::ERemoveFromGroup)
                        removeMenu = menuItem;
                    else
                        KWO_LOG(4) << "invalid id: " << id;
                }
            }
            KWO_LOG(0) << "menu " << id << " in store: " << bool(menuItem) << " shown: " << shown;
            break;
        }
        default:
            KWO_LOG(4) << "invalid type: " << int(item.getType());
            KWO_LOG(4) << "false" << " failed";
            break;
        }
    }

    if (m_ContactsManager.isNull()) {
        KWO_LOG(4) << "!m_ContactsManager.isNull()" << " failed. Returning from failed assertion";
        return;
    }
    GUARD_RETURN(m_ProvidersFactory);
    // Both menus are needed, because one call populates them together. They are left null when not
    // shown, so hidden menus are not filled.
    if (addMenu && removeMenu)
        fillGroupMenus(addMenu, removeMenu);
}

// MenuHandler fills QMenus, while the section shows menu models, so each model gets a QMenu behind
// it and an adapter between the two. The QMenu is kept for later fills.
void ContactActionsHandler::fillGroupMenus(Menu::MenuItem* addMenu, Menu::MenuItem* removeMenu)
{
    QMenu* menus[2] = {};
    Menu::MenuModel* models[2] = {};
    Menu::MenuItem* items[2] = {addMenu, removeMenu};
    for (int i = 0; i < 2; ++i) {
        models[i] = items[i]->getCreateMenuModel(false);
        models[i]->clear();
        menus[i] = models[i]->property(kQMenuProperty).value<QMenu*>();
        if (!menus[i]) {
            menus[i] = new QMenu();
            // The QMenu has no parent, so its lifetime is tied to the model's by this connection.
            CHECKED_CONNECT(models[i], &QObject::destroyed, menus[i], &QObject::deleteLater);
            models[i]->setProperty(kQMenuProperty, QVariant::fromValue(menus[i]));
        }
    }
    for (QMenu* menu : menus) {
        // This has to come before clear(), which empties the list of actions. clear() itself
        // deletes only actions the menu owns, and this covers the others.
        for (QAction* action : menu->actions())
            action->deleteLater();
        menu->clear();
    }
    MenuHandler::populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory, m_Contacts, menus[0], menus[1]);
    for (int i = 0; i < 2; ++i) {
        // The old adapter goes before a new one is attached to the same model. On the first fill
        // the property is unset and gives null, which delete accepts.
        delete models[i]->property(kMenuAdapterProperty).value<QObject*>();
        auto* adapter = new Menu::MenuItemAdapter(models[i], menus[i]);
        models[i]->setProperty(kMenuAdapterProperty, QVariant::fromValue<QObject*>(adapter));
    }
}

// Does nothing on a handler that uses the store's provider, since that source is not its own to
// change. An object that is not a Source is logged and then treated like null.
void ContactActionsHandler::onSourceChanged(QObject* sourceObject)
{
    GUARD_RETURN(m_OwnActionsProvider);
    Zelq::Actions::Source* old = m_OwnActionsProvider->getActionSource();
    if (old == sourceObject)
        return;
    if (old)
        QObject::disconnect(old, &Zelq::Actions::Source::actionsChanged, this,
                            &ContactActionsHandler::onActionsChanged);
    auto* source = qobject_cast<Zelq::Actions::Source*>(sourceObject);
    if (source != sourceObject)
        KWO_LOG(4) << "source == sourceObject" << " failed";
    if (m_ContactsManager.isNull()) {
        KWO_LOG(4) << "!m_ContactsManager.isNull()" << " failed. Returning from failed assertion";
        return;
    }
    // The user's own contact offers nothing to do here: the section stays as it was.
    if (auto* contact = qobject_cast<IContact*>(source); contact && m_ContactsManager->isOwnContact(contact))
        return;
    m_OwnActionsProvider->setActionSource(source);
    if (source)
        CHECKED_CONNECT(source, &Zelq::Actions::Source::actionsChanged, this,
                        &ContactActionsHandler::onActionsChanged);
    // Comes after the provider has its new source, because getSources() reads it from there.
    setUpMenuItems(false);
}

void ContactActionsHandler::onActionsChanged() { setUpMenuItems(false); }

void ContactActionsHandler::onGroupsModified() { setUpMenuItems(true); }

// Only forgets the contact, so that later passes do not touch it; the entries are not set up again
// here.
void ContactActionsHandler::onContactDestroyed(QObject* contact)
{
    // Compared as QObject: the contact part is already gone.
    m_Contacts.erase(std::remove_if(m_Contacts.begin(), m_Contacts.end(),
                                    [contact](const IContact* c) { return c == contact; }),
                     m_Contacts.end());
}

bool ContactActionsHandler::event(QEvent* event)
{
    // A full pass is needed because the sub-menu texts are set in setUpSubMenu, which only a full
    // pass reaches.
    if (event->type() == QEvent::LanguageChange)
        setUpMenuItems(false);
    return QObject::event(event);
}

} // namespace Utils
