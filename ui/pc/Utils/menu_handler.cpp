#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/actions_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/text_field_actions_handler.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
using Id = Zelq::Actions::Action::Id;

// The actions a contact menu offers, in the order the provider lists them.
const QList<Id> kContactActions = {
    Id(4),  Id(3),  Id(5),  Id(18), Id(19), Id(20), Id(31), Id(32), Id(8),  Id(33), Id(34),
    Id(13), Id(14), Id(23), Id(9),  Id(6),  Id(10), Id(15), Id(12), Id(16), Id(17), Id(21),
    Id(22), Id(24), Id(1),  Id(2)};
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
    if (session)
        m_ContactsManager = session->contactsManager();
    if (factory)
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    m_TextFieldActionsHandler = new TextFieldActionsHandler(this);
    connectMenuActionTriggered();
}

MenuHandler::~MenuHandler() = default;

void MenuHandler::setActionChecked(Providers::MenuActionId::Value id, bool checked)
{
    QAction* action = m_MenuActionProvider ? m_MenuActionProvider->getAction(id) : nullptr;
    GUARD_RETURN(action);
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

void MenuHandler::setAcceptedActions()
{
    GUARD_RETURN(m_ActionsProvider);
    m_ActionsProvider->setAcceptedActions(kContactActions, false);
    UNIQUE_CONNECT(m_ActionsProvider, qOverload<Zelq::Actions::ActionData&>(&Zelq::Actions::Provider::actionTriggered), this,
                   &MenuHandler::commActionTriggered);
}

void MenuHandler::showPopupMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions();
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(m_ContactsSource.data());

    Zelq::Controllers::CommsSessionController* controller =
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    ActionsHelper helper(m_ContactsManager, controller, m_ProvidersFactory);
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, nullptr, ActionsHelper::KContact, false,
                                         nullptr);
    if (m_TextFieldActionsHandler) {
        menu->addSeparator();
        menu->addActions(m_TextFieldActionsHandler->getActions(menu, false));
    }
    emit openMenu(menu, QPoint(), true, nullptr);
}

void MenuHandler::openSearchFieldMenu()
{
    emit aboutToOpenMenu();
    auto* menu = new QMenu;
    menu->addActions(m_TextFieldActionsHandler->getActions(menu, false));
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
