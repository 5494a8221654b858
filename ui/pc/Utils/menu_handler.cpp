/*
 * Builds the popup menus for contacts, history entries, groups and the search field, and hands
 * each one over through openMenu. Menus made of core actions follow one order: announce the menu,
 * set the accepted actions, give the provider its source, register the session watcher, then let
 * an ActionsHelper create the entries. These menus share one provider, so accepted actions and
 * source have to be set again before each build, or the setup of the previous menu would still
 * apply. Session, factory and sources are held by guarded pointers, since they may be gone when a
 * menu is requested.
 */
#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/actions_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/text_field_actions_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/MixedSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
using Id = Zelq::Actions::Action::Id;

// What every menu of the handler may offer, in the order the provider is given them.
const QList<Id> kAlwaysAccepted = {Id(4),  Id(3),  Id(5),  Id(18), Id(19), Id(20), Id(31),
                                   Id(32), Id(8),  Id(33), Id(34), Id(13), Id(14), Id(23)};
const Id kInviteToRoom = Id(9);
// setAcceptedActions adds exactly one of these two lists, so action 7 is not accepted together
// with the selection actions.
const QList<Id> kActiveCommsAccepted = {Id(7)};
const QList<Id> kSelectionAccepted = {Id(6),  Id(10), Id(15), Id(12), Id(16), Id(17),
                                      Id(21), Id(22), Id(24), Id(1),  Id(2)};
} // namespace

MenuHandler::MenuHandler(Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                         Providers::MenuActionProvider* menuActionProvider,
                         const Zelq::Configuration::Config* config,
                         Zelq::Actions::ActiveCommsSourceComposite* activeCommsComposite,
                         Zelq::Actions::ContactSourceComposite* contactComposite,
                         Utils::CommunicationsWindowManager* commsWindowManager, QObject* parent)
    : QObject(parent)
    , m_SessionManager(session)
    , m_ProvidersFactory(factory)
    , m_Config(config)
    , m_ContactsSource(contactComposite)
    , m_ActiveCommsSource(activeCommsComposite)
    , m_MenuActionProvider(menuActionProvider)
    , m_CommsWindowManager(commsWindowManager)
{
    // Without a session both stay null and are passed on to the helpers that way.
    if (session) {
        m_ContactsManager = session->contactsManager();
        m_CommsController = session->commsSessionController();
    }
    // Without a factory there is no provider, which is why the setup steps test it before each
    // use.
    if (factory)
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    m_TextFieldActionsHandler = new TextFieldActionsHandler(this);
}

MenuHandler::~MenuHandler() = default;

void MenuHandler::setActionChecked(Providers::MenuActionId::Value id, bool checked)
{
    QAction* action = m_MenuActionProvider ? m_MenuActionProvider->getAction(id) : nullptr;
    GUARD_RETURN(action);
    // setChecked() has no effect on an action that is not checkable, so this comes first.
    action->setCheckable(true);
    action->setChecked(checked);
}

TextFieldActionsHandler* MenuHandler::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

Zelq::Sessions::SessionManagerBase* MenuHandler::getSessionManager() const
{
    return m_SessionManager;
}

Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> MenuHandler::getContactsManager() const
{
    return m_ContactsManager;
}

Providers::Factory* MenuHandler::getProvidersFactory() const
{
    return m_ProvidersFactory;
}

Providers::MenuActionProvider* MenuHandler::getMenuActionProvider() const
{
    return m_MenuActionProvider;
}

Zelq::Actions::ContactSourceComposite* MenuHandler::getContactsSource() const
{
    return m_ContactsSource;
}

Zelq::Actions::ActiveCommsSourceComposite* MenuHandler::getActiveCommsSource() const
{
    return m_ActiveCommsSource;
}

void MenuHandler::setAcceptedActions(bool activeComms)
{
    // Works on a copy, so the shared list stays unchanged. For a selection outside a
    // cross-launched meeting this adds up to 14 + 1 + 11 = 26 ids; inside one it is 25.
    QList<Id> accepted = kAlwaysAccepted;
    // A meeting launched from elsewhere has no room of ours to invite to.
    if (!Zelq::MyRoom::CrossLaunchRoomHandler::isCrossLaunchMeeting(m_SessionManager))
        accepted << kInviteToRoom;
    accepted << (activeComms ? kActiveCommsAccepted : kSelectionAccepted);
    if (!m_ActionsProvider) {
        KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";
        return;
    }
    m_ActionsProvider->setAcceptedActions(accepted, false);
    // This runs for every menu while the provider stays the same. A plain connection would pile up
    // and forward a single trigger several times.
    UNIQUE_CONNECT(m_ActionsProvider, qOverload<Zelq::Actions::ActionData&>(&Zelq::Actions::Provider::actionTriggered),
                   this, &MenuHandler::commActionTriggered);
}

void MenuHandler::registerSessionWatcherEnabler()
{
    // Both the factory and its watcher may be missing; the menu is then built without this
    // enabler.
    Zelq::Actions::CommsSessionWatcherEnabler* watcher =
        m_ProvidersFactory ? m_ProvidersFactory->getCommsSessionWatcherEnabler() : nullptr;
    if (m_ActionsProvider && watcher)
        m_ActionsProvider->registerActionEnabler(watcher);
}

// The shorter overloads fill the missing arguments with false and null, so all of them end in the
// four-argument version.
void MenuHandler::showPopupMenu()
{
    showPopupMenu(false, false, false, nullptr);
}

void MenuHandler::showPopupMenu(bool forHistoryEntry)
{
    showPopupMenu(forHistoryEntry, false, false, nullptr);
}

void MenuHandler::showPopupMenu(bool forHistoryEntry, bool newComms)
{
    showPopupMenu(forHistoryEntry, newComms, false, nullptr);
}

void MenuHandler::showPopupMenu(bool forHistoryEntry, bool newComms, bool xmppGroupChat)
{
    showPopupMenu(forHistoryEntry, newComms, xmppGroupChat, nullptr);
}

void MenuHandler::showPopupMenu(bool forHistoryEntry, bool newComms, bool xmppGroupChat, QObject* conversationObj)
{
    KWO_TRACE_SCOPE();
    // The mixed menu needs at least one source on each side. A history entry skips it even when
    // contacts and conversations are both selected.
    if (!forHistoryEntry && m_ContactsSource && !m_ContactsSource->getSources().isEmpty() && m_ActiveCommsSource
        && !m_ActiveCommsSource->getSources().isEmpty()) {
        showMixedPopupMenu();
        return;
    }
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(m_ContactsSource.data());
    registerSessionWatcherEnabler();

    // A temporary marker for the insertion point: the custom entries go in front of it. It needs
    // no parent because it is deleted below.
    auto* placeholder = new QAction(nullptr);
    // History wins over a conversation object, so a call with both gives KHistory. The object only
    // selects the type and is not used further.
    const int menuType = forHistoryEntry    ? ActionsHelper::KHistory
                         : conversationObj ? ActionsHelper::KConversationObject
                                           : ActionsHelper::KContact;
    // A history entry still offers the calls of a contact who is in a call now.
    ActionsHelper helper(m_ContactsManager, forHistoryEntry ? nullptr : m_CommsController.data(), m_ProvidersFactory);
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, placeholder, menuType, xmppGroupChat, nullptr);
    if (!forHistoryEntry)
        addCustomContactActionsToMenu(m_ActionsProvider, menu, placeholder, menuType);
    // Runs after the contact entries are in, so the history entries land above them at the top of
    // the menu. An empty menu has no first action, and the marker takes its place.
    if (menu)
        addCustomTimeLineActionsToMenu(m_ActionsProvider, menu, newComms,
                                       menu->actions().isEmpty() ? placeholder : menu->actions().first());
    // Both insertions above may use the marker, so it can go only now. The destructor of QAction
    // also takes it out of any menu that shows it.
    delete placeholder;
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::showMixedPopupMenu()
{
    KWO_TRACE_SCOPE();
    auto* contacts = qobject_cast<Zelq::Actions::ContactSourceComposite*>(m_ContactsSource.data());
    auto* activeComms = qobject_cast<Zelq::Actions::ActiveCommsSourceComposite*>(m_ActiveCommsSource.data());
    // Checked before aboutToOpenMenu, so that a source that has vanished does not announce a menu
    // that never comes.
    if (!contacts || !activeComms)
        return;
    // The handler is only the fallback owner. Without the deleteLater connection below, each mixed
    // menu would leave its composite behind until the handler is destroyed.
    auto* mixed = new Zelq::Actions::MixedSourceComposite(m_Config, contacts, activeComms, this);
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(mixed);
    registerSessionWatcherEnabler();

    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    // The menu types are flags and can be combined, here to get contact and conversation entries
    // in one menu.
    QMenu* menu = helper.createMenu(m_ActionsProvider, ActionsHelper::KContact | ActionsHelper::KConversation);
    // The menu goes with the selection, and the mixed selection with the menu.
    CHECKED_CONNECT(contacts, &Zelq::Actions::SourceComposite::sourceDestroyed, menu, &QMenu::close);
    CHECKED_CONNECT(activeComms, &Zelq::Actions::SourceComposite::sourceDestroyed, menu, &QMenu::close);
    CHECKED_CONNECT(menu, &QObject::destroyed, mixed, &QObject::deleteLater);
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::popupGroupMenu(QVariant v)
{
    QObject* object = nullptr;
    // A variant without an object leaves the pointer null, and qobject_cast passes null through.
    // That case and an object of another class therefore both end at the check below.
    if (v.canConvert<QObject*>())
        object = v.value<QObject*>();
    auto* group = qobject_cast<Zelq::Contacts::IGroup*>(object);
    // A group made by the user passes, and so does the built-in one with KFavoritesId; other
    // built-in groups return before anything is announced or changed in the provider.
    if (!group || (group->isBuiltIn() && group->getId() != Zelq::Contacts::IGroup::KFavoritesId))
        return;
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(group);
    registerSessionWatcherEnabler();
    ActionsHelper helper(m_ContactsManager, m_ProvidersFactory);
    QMenu* menu = helper.createMenuWithGroupActions(m_ActionsProvider);
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::openSearchFieldMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(m_ContactsSource.data());
    registerSessionWatcherEnabler();
    ActionsHelper helper(m_ContactsManager, m_ProvidersFactory);
    // No marker is needed here, because the field's own entries are appended at the end rather
    // than inserted between the others.
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, nullptr, ActionsHelper::KCommunicationOnly, false, nullptr);
    if (m_TextFieldActionsHandler) {
        menu->addSeparator();
        menu->addActions(m_TextFieldActionsHandler->getActions(menu, false));
    }
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::showContactsMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    // The entries come from the menu action provider and not from the shared one, so no action
    // source is set. Without that provider openMenu is still emitted, with a null menu, which its
    // receivers have to accept.
    QMenu* menu = m_MenuActionProvider ? m_MenuActionProvider->getSortContactsMenuItems(nullptr, nullptr) : nullptr;
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
