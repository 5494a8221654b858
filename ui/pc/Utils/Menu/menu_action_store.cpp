/*
 * Builds menus from layout descriptions and keeps the created items findable by id, so that their
 * text, visibility and enabled state can be changed later. populateMenu() walks a layout
 * recursively: createMenuItem() makes an item, sets its text and registers it, then the item is
 * connected where it is an action and added to its menu model. The latest item per id is held in
 * one map and the full list per id in another. A language change runs through that full list to
 * renew the texts. The getters hand out the collaborators, several of them found by casting the
 * store's parent.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "Utils/language_change_helper.h"
#include "Utils/menu_handler.h"
#include "app_context.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Backtrace.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>

namespace Utils {

namespace {

// Only these types have an identifier worth looking up; comms-window actions and
// separators are never registered.
bool isRegisteredType(MenuBar::ItemType::Value type)
{
    switch (type) {
    case MenuBar::ItemType::EZelqAction:
    case MenuBar::ItemType::EProviderAction:
    case MenuBar::ItemType::EMenuBarAction:
    case MenuBar::ItemType::EMenu:
    case MenuBar::ItemType::EText:
        return true;
    default:
        return false;
    }
}

// Used for log lines. The same number means something different in each id enum, so the item type
// decides which enum names it.
QString layoutIdText(const MenuBarLayoutItem& item)
{
    const int id = item.getId();
    switch (item.getType()) {
    case MenuBar::ItemType::EProviderAction:
        return QStringLiteral("Providers::MenuActionId (%1)").arg(id);
    case MenuBar::ItemType::ECommsWindowAction:
        return QString::fromLatin1(
            QMetaEnum::fromType<Actions::CommunicationsWindowMenuActions::ActionType>().valueToKey(id));
    case MenuBar::ItemType::EZelqAction:
        return Zelq::Actions::Action::enumToString(Zelq::Actions::Action::Id(id));
    case MenuBar::ItemType::EMenuBarAction:
        return MenuBar::toString(MenuBar::ActionId::Value(id));
    case MenuBar::ItemType::EMenu:
        return MenuBar::toString(MenuBar::MenuId::Value(id));
    case MenuBar::ItemType::EActionGroup:
        return MenuBar::toString(MenuBar::ActionGroupId::Value(id));
    case MenuBar::ItemType::ELayout:
        return MenuBar::toString(MenuBar::Context::Value(id));
    case MenuBar::ItemType::EText:
        return MenuBar::toString(MenuBar::TextId::Value(id));
    default:
        return QStringLiteral("no id");
    }
}

} // namespace

MenuActionStore::MenuActionStore(Zelq::Actions::Provider* actionsProvider,
                                 Actions::ParticipantMenuActions* participantMenuActions,
                                 Zelq::Controllers::CommunicationSession* session, QObject* window,
                                 QObject* parent)
    : QObject(parent)
    , m_ParticipantMenuActions(participantMenuActions)
    , m_ActionsProvider(actionsProvider)
    , m_Session(session)
    , m_Window(window)
{
    KWO_LOG(2) << "store: " << this;
    // A store under a QWidget parent does not subscribe here. The texts are renewed in event()
    // when a LanguageChange event arrives.
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
}

MenuActionStore::~MenuActionStore()
{
    KWO_LOG(2) << "store: " << this;
    // The items go with the menu model after this; their last words are no news to us.
    for (const QList<QPointer<Menu::MenuItem>>& items : qAsConst(m_AllMenuItems)) {
        // An item deleted earlier has left a null QPointer in its list.
        for (const QPointer<Menu::MenuItem>& item : items) {
            if (item)
                disconnect(item, &Menu::MenuItem::aboutToBeDestroyed, this,
                           &MenuActionStore::menuItemAboutToBeDestroyed);
        }
    }
}

// Tests just the given object and does not climb to its ancestors. Anything that is neither a
// widget nor a QML window gives null, as does a null argument.
QObject* MenuActionStore::getWindow(QObject* parent)
{
    if (qobject_cast<QWidget*>(parent) || qobject_cast<QML::Window*>(parent))
        return parent;
    return nullptr;
}

// With disconnectOld set, every connection from the old handler to this store is dropped before
// the member is overwritten; afterwards the old pointer would be lost. A null handler simply
// clears the member.
void MenuActionStore::setTextFieldActionsHandler(QObject* handler, bool disconnectOld)
{
    if (disconnectOld && m_TextFieldActionsHandler)
        disconnect(m_TextFieldActionsHandler, nullptr, this, nullptr);
    m_TextFieldActionsHandler = handler;
    if (m_TextFieldActionsHandler)
        CHECKED_CONNECT(m_TextFieldActionsHandler, &QObject::destroyed, this,
                        &MenuActionStore::onTextFieldActionsHandlerDestroyed);
}

// Returns null when no item could be made, so callers must check. The cast gives a null model if
// the parent is not a MenuModel. Connecting the item and adding it to the menu is left to the
// caller.
Menu::MenuItem* MenuActionStore::createMenuItem(const MenuBarLayoutItem& item, QObject* parent)
{
    Menu::MenuItem* menuItem =
        Menu::MenuItem::fromLayoutItem(item, qobject_cast<Menu::MenuModel*>(parent));
    if (!menuItem)
        return nullptr;
    setText(menuItem);
    if (isRegisteredType(item.getType())) {
        // The key is the bare number, so ids of different item types share one key space. When an
        // id is created twice, lookups give the later item, while the list below keeps both.
        m_MenuItems.insert(item.getId(), menuItem);
        m_AllMenuItems[item.getId()].append(menuItem);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::aboutToBeDestroyed, this,
                        &MenuActionStore::menuItemAboutToBeDestroyed);
    }
    return menuItem;
}

// The item's layout type tells which id enum its number belongs to, and so which getText()
// overload applies.
void MenuActionStore::setText(Menu::MenuItem* menuItem)
{
    GUARD_RETURN(menuItem);
    QString text;
    switch (menuItem->getLayoutItemType()) {
    case MenuBar::ItemType::EZelqAction:
        text = getText(Zelq::Actions::Action::Id(menuItem->getItemId()),
                       MenuBar::Context::Value(menuItem->getLayoutContext()));
        break;
    case MenuBar::ItemType::EMenuBarAction:
        text = getText(MenuBar::ActionId::Value(menuItem->getItemId()));
        break;
    case MenuBar::ItemType::EMenu:
        text = getText(MenuBar::MenuId::Value(menuItem->getItemId()));
        break;
    case MenuBar::ItemType::EProviderAction:
    case MenuBar::ItemType::ECommsWindowAction:
    case MenuBar::ItemType::EText:
        // Their action or section handler gives the text.
        break;
    default:
        KWO_LOG(4) << "false" << " failed";
        break;
    }
    // An empty result leaves the current text in place, which keeps texts supplied by the handlers
    // from being wiped on a language change.
    if (!text.isEmpty())
        menuItem->setText(text);
}

// One flag drives both visibility and the enabled state. The text is taken from the id passed in,
// not from the item's own id, so an item can be given the wording of another action.
void MenuActionStore::setMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id,
                                  bool enabled)
{
    GUARD_RETURN(menuItem);
    // Recorded as the store's own vote, so a later vote from elsewhere cannot bring back
    // an item the call state has hidden.
    AggregationEnabler* aggregator = menuItem->getAggregator();
    aggregator->setVisibleBySender(enabled, this);
    aggregator->setEnabledBySender(enabled, this);
    const QString text = getText(id);
    if (!text.isEmpty())
        menuItem->setText(text);
}

// Adds one layout entry to the menu. Groups, layouts and sub-menus lead on to further entries, so
// a single call can add many items or none.
void MenuActionStore::populateMenu(Menu::MenuModel* menu, const MenuBarLayoutItem& item)
{
    KWO_LOG(1) << "Item: " << MenuBar::toString(item.getType()) << " id: " << layoutIdText(item);
    GUARD_RETURN(menu);
    switch (item.getType()) {
    case MenuBar::ItemType::EZelqAction:
    case MenuBar::ItemType::EProviderAction:
    case MenuBar::ItemType::EMenuBarAction:
    case MenuBar::ItemType::ECommsWindowAction: {
        Menu::MenuItem* menuItem = createMenuItem(item, menu);
        if (!menuItem)
            return;
        // Connected before it is added, so the item is wired up by the time the menu receives it.
        connectMenuItem(menuItem);
        menu->addMenuItem(menuItem);
        break;
    }
    case MenuBar::ItemType::EActionGroup:
        populateActionGroup(menu, item);
        break;
    case MenuBar::ItemType::EMenu:
        // These two menus have populate methods of their own and skip the generic item creation
        // below.
        if (item.getId() == MenuBar::MenuId::EDefaultCallType) {
            populateDefaultCallTypeMenu(menu, item);
        } else if (item.getId() == MenuBar::MenuId::EAvailability) {
            populateAvailabilityMenu(menu);
        } else {
            Menu::MenuItem* menuItem = createMenuItem(item, menu);
            if (!menuItem)
                return;
            // The sub-menu is filled first, so the parent menu receives an item whose entries are
            // already in place.
            populateMenu(menuItem, item);
            menu->addMenuItem(menuItem);
        }
        break;
    case MenuBar::ItemType::ELayout:
        populateLayoutSection(menu, item);
        break;
    case MenuBar::ItemType::EText: {
        Menu::MenuItem* menuItem = createMenuItem(item, menu);
        if (menuItem)
            menu->addMenuItem(menuItem);
        break;
    }
    case MenuBar::ItemType::ESeparator: {
        // Made directly, since createMenuItem() would call setText(), which has no case for
        // separators and would log a failure.
        Menu::MenuItem* separator = Menu::MenuItem::fromLayoutItem(item, menu);
        if (separator)
            menu->addMenuItem(separator);
        break;
    }
    default:
        KWO_LOG(4) << "invalid type: " << MenuBar::toString(item.getType());
        KWO_LOG(4) << "false" << " failed";
        break;
    }
}

// Fills the item's sub-menu by calling the other overload once per sub-item; that one returns here
// for nested menus, so the depth follows the layout. A menu without sub-items ends up with an
// empty model.
void MenuActionStore::populateMenu(Menu::MenuItem* menuItem, const MenuBarLayoutItem& item)
{
    GUARD_RETURN(menuItem);
    GUARD_RETURN(item.getType() == MenuBar::ItemType::EMenu);
    KWO_LOG(1) << "Menu: " << MenuBar::toString(item.getType()) << " id: " << layoutIdText(item);
    Menu::MenuModel* subModel = menuItem->getCreateMenuModel(false);
    for (const MenuBarLayoutItem& subItem : item.getSubItems())
        populateMenu(subModel, subItem);
}

// The typed overloads differ just in the enum they accept; all of them search the same map by
// number. An id that was never registered gives null.
Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::ActionGroupId::Value id) const
{
    return m_MenuItems.value(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::ActionId::Value id) const
{
    return m_MenuItems.value(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::MenuId::Value id) const
{
    return m_MenuItems.value(int(id));
}

Menu::MenuItem* MenuActionStore::getMenuItem(MenuBar::TextId::Value id) const
{
    return m_MenuItems.value(int(id));
}

QObject* MenuActionStore::getMenuItem(int id) const { return m_MenuItems.value(id); }

// Covers an action that stands in several places, where getMenuItem() would give the latest item
// alone. Deleted items are left out: of three created with one since destroyed, two are returned.
QList<Menu::MenuItem*> MenuActionStore::getMenuItems(int id) const
{
    QList<Menu::MenuItem*> items;
    for (const QPointer<Menu::MenuItem>& item : m_AllMenuItems.value(id)) {
        if (item)
            items.append(item);
    }
    return items;
}

// The voter belongs to the latest item with this id; other items sharing the id are not affected
// through it. Null if the id is unknown.
QObject* MenuActionStore::getVoterObject(int id, QObject* context)
{
    Menu::MenuItem* item = m_MenuItems.value(id);
    if (!item)
        return nullptr;
    return item->getCreateVoter(context);
}

Zelq::Actions::Provider* MenuActionStore::getActionsProvider() const { return m_ActionsProvider; }

MenuHandler* MenuActionStore::getMenuHandler() const { return m_MenuHandler; }

// The store's own factory wins over the one from the menu handler; with neither set the result is
// null.
Providers::Factory* MenuActionStore::getProvidersFactory() const
{
    if (m_ProvidersFactory)
        return m_ProvidersFactory;
    if (m_MenuHandler)
        return m_MenuHandler->getProvidersFactory();
    return nullptr;
}

Providers::MenuActionProvider* MenuActionStore::getMenuActionProvider() const
{
    return m_MenuActionProvider;
}

Zelq::Sessions::SessionManagerBase* MenuActionStore::getSessionManager() const
{
    return m_SessionMgr;
}

Zelq::Controllers::CommunicationSession* MenuActionStore::getCommunicationSession() const
{
    return m_Session;
}

Actions::ParticipantMenuActions* MenuActionStore::getParticipantMenuActions() const
{
    return m_ParticipantMenuActions;
}

Actions::CommunicationsWindowMenuActions* MenuActionStore::getCommsWindowMenuActions() const
{
    return m_CommsWindowMenuActions;
}

// Asks the menu handler first and the session manager just when there is no handler. The pointer
// is empty if both are missing, so check it before use.
Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> MenuActionStore::getContactsManager() const
{
    if (m_MenuHandler)
        return m_MenuHandler->getContactsManager();
    if (m_SessionMgr)
        return m_SessionMgr->contactsManager();
    return Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
}

// The store's parent decides what this and the similar casts below return: a store created under
// another kind of object gives null.
CommunicationSessionUiData* MenuActionStore::getCommsUiData() const
{
    return qobject_cast<CommunicationSessionUiData*>(parent());
}

QML::LoginWindow* MenuActionStore::getLoginWindow() const
{
    return qobject_cast<QML::LoginWindow*>(parent());
}

// Prefers the store's own parent and falls back to the application's main window. The result can
// still be null, which is logged.
QML::MainWindow* MenuActionStore::getMainWindow() const
{
    if (auto* mainWindow = qobject_cast<QML::MainWindow*>(parent()))
        return mainWindow;
    AppContext* app = AppContext::instance();
    GUARD_RETURN_VALUE(app, nullptr);
    QML::MainWindow* mainWindow = app->getMainWindow();
    if (!mainWindow)
        KWO_LOG(4) << "mainWindow" << " failed";
    return mainWindow;
}

Zelq::Share::ShareBase* MenuActionStore::getShare() const
{
    GUARD_RETURN_VALUE(m_Session, nullptr);
    return m_Session->getShare();
}

Zelq::Data::CommsSessionParticipant* MenuActionStore::getParticipant() const
{
    return qobject_cast<Zelq::Data::CommsSessionParticipant*>(parent());
}

// Null at either step, when the parent is not the session UI data or its card data has another
// type.
ContactCardData* MenuActionStore::getContactCardData() const
{
    CommunicationSessionUiData* uiData = getCommsUiData();
    return uiData ? qobject_cast<ContactCardData*>(uiData->getContactCardData()) : nullptr;
}

QObject* MenuActionStore::getWindow() const { return m_Window; }

QObject* MenuActionStore::getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }

// The entry is shown if the config exists, both settings are true and the session manager allows
// upgrades for non-admins; one false is enough to hide it. Without a session manager no signal
// goes out and the entry stays as it was.
void MenuActionStore::onConfigUpdated()
{
    GUARD_RETURN(m_SessionMgr);
    const Zelq::Configuration::Config* config = m_SessionMgr->config();
    const bool visible = config && config->value(Zelq::Configuration::KSoftwareUpdateMenu).toBool()
                         && config->value(Zelq::Configuration::KUpdatesAllowed).toBool()
                         && m_SessionMgr->isUpgradeEnabledForNonAdmin();
    emit changeVisibilityOfCheckForUpdatesMenu(visible);
}

// The flag is inverted: an active call sends false to disable the entry, and the end of calls
// sends true.
void MenuActionStore::onActiveCallsChanged(bool hasActiveCall)
{
    GUARD_RETURN(m_SessionMgr);
    emit enableCheckForUpdatesMenu(!hasActiveCall);
}

void MenuActionStore::onShareStateChanged(bool isActive)
{
    GUARD_RETURN(m_SessionMgr);
    emit enableCheckForUpdatesMenu(!isActive);
}

// The new state is not read from the argument; setText() asks getText() again for both entries.
// Either may be absent from this store, in which case setText() returns on the null item.
void MenuActionStore::crossLaunchActivationChanged(bool /*isActive*/)
{
    setText(getMenuItem(MenuBar::MenuId::EMyRoomInvitations));
    setText(getMenuItem(MenuBar::ActionId::EOpenMyRoom));
}

// The object is already being destroyed, so its pointer is compared but not used.
void MenuActionStore::onTextFieldActionsHandlerDestroyed(QObject* handler)
{
    if (!handler)
        handler = sender();
    // Keeps a late signal from clearing a newer handler: if A was replaced by B without
    // disconnecting, A's destruction matches neither condition and B stays. No disconnect is
    // requested, as Qt drops a destroyed object's connections itself.
    if (handler == m_TextFieldActionsHandler || !m_TextFieldActionsHandler)
        setTextFieldActionsHandler(nullptr, false);
}

// Reports an item that goes before its store, with a backtrace to show who deleted it. The lists
// are not changed here, because their QPointers turn null by themselves. The destructor
// disconnects this slot so that normal teardown stays quiet.
void MenuActionStore::menuItemAboutToBeDestroyed()
{
    // The cast can fail if the item is already partly destroyed, so the log line allows for null.
    auto* item = qobject_cast<Menu::MenuItem*>(sender());
    KWO_LOG(3) << "MenuItem (" << sender() << ", " << (item ? item->getText() : QStringLiteral("NULL"))
               << ") about to be destroyed even though it's still in " << this;
    do_backtrace();
    KWO_LOG(4) << Q_FUNC_INFO << "MenuItem destroyed before MenuActionStore containing it was destroyed";
}

bool MenuActionStore::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Runs over all registered items rather than the latest per id, so that repeated entries
        // change language too.
        for (const QList<QPointer<Menu::MenuItem>>& items : qAsConst(m_AllMenuItems)) {
            for (const QPointer<Menu::MenuItem>& item : items) {
                if (item)
                    setText(item);
            }
        }
    }
    // Passed on in every case, since QObject handles timers, queued calls and deferred deletion
    // here.
    return QObject::event(event);
}

} // namespace Utils
