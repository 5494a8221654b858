#include "Utils/Menu/menu_bar_handler.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Providers/factory.h"
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Utils/aggregation_voter.h"
#include "Utils/connect_check.h"
#include "Utils/menu_handler.h"
#include "libqml/components/login_window.h"

#include <QAction>

namespace Utils {

namespace {

// One numbering for every family: the range of the id picks its table.
QString textFor(unsigned id)
{
    if (id >= MenuBar::MenuId::EFileOrAppName && id < MenuBar::MenuId::EInvalid)
        return MenuActionStore::getText(MenuBar::MenuId::Value(id));
    if (id >= MenuBar::ActionId::EQuit && id < MenuBar::ActionId::EInvalid)
        return MenuActionStore().getText(MenuBar::ActionId::Value(id));
    return QString();
}

Menu::MenuItem* findItem(const Menu::MenuModel* model, unsigned id)
{
    if (!model)
        return nullptr;
    for (Menu::MenuItem* item : model->getItems()) {
        if (item->getItemId() == id && !item->isSeparator())
            return item;
        if (Menu::MenuItem* found = findItem(item->getMenuModel(), id))
            return found;
    }
    return nullptr;
}

} // namespace

MenuBarHandler::MenuBarHandler(MenuBarLayout* layout, MenuHandler* menuHandler, QML::Window* window)
    : MenuBarHandler(layout, menuHandler ? menuHandler->getMenuActionProvider() : nullptr,
                     menuHandler ? menuHandler->getTextFieldActionsHandler() : nullptr, window)
{
}

MenuBarHandler::MenuBarHandler(MenuBarLayout* layout, Providers::MenuActionProvider* actionProvider,
                               TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window)
    : QObject(window)
    , m_Layout(layout)
    , m_ActionProvider(actionProvider)
    , m_TextFieldActionsHandler(textFieldActionsHandler)
    , m_Window(window)
{
}

MenuBarHandler::MenuBarHandler(MenuBarLayout* layout,
                               Zelq::Sessions::SessionManagerBase* sessionManager,
                               Providers::MenuActionProvider* actionProvider,
                               Providers::Factory* factory,
                               Actions::CommunicationsWindowMenuActions* windowMenuActions,
                               Actions::ParticipantMenuActions* participantMenuActions,
                               TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window,
                               CommunicationSessionUiData* uiData)
    : QObject(uiData)
    , m_Layout(layout)
    , m_ActionProvider(actionProvider)
    , m_TextFieldActionsHandler(textFieldActionsHandler)
    , m_Window(window)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
    , m_WindowMenuActions(windowMenuActions)
    , m_ParticipantMenuActions(participantMenuActions)
    , m_UiData(uiData)
{
}

MenuBarHandler::~MenuBarHandler() = default;

QString MenuBarHandler::elideText(const QString& text, int maxLength, int reserve)
{
    int length = maxLength;
    if (reserve > 0)
        length = qMax(maxLength - reserve, maxLength / 2);
    if (text.length() <= length)
        return text;
    // left() of a negative count would keep the whole text.
    return text.left(qMax(0, length - 1)) + tr("...");
}

void MenuBarHandler::setWindow(QML::Window* window) { m_Window = window; }

QML::Window* MenuBarHandler::getWindow() const { return m_Window; }

CommunicationSessionUiData* MenuBarHandler::getUiData() const { return m_UiData; }

Actions::CommunicationsWindowMenuActions* MenuBarHandler::getWindowMenuActions() const
{
    return m_WindowMenuActions;
}

Actions::ParticipantMenuActions* MenuBarHandler::getParticipantMenuActions() const
{
    return m_ParticipantMenuActions;
}

Menu::MenuModel* MenuBarHandler::getMenuModel() const { return m_MenuModel; }

int MenuBarHandler::getWindowContext() const
{
    return m_Layout ? int(m_Layout->getWindowContext()) : int(MenuBar::WindowContext::ENoContext);
}

void MenuBarHandler::createActions()
{
    GUARD_RETURN(m_Layout);
    Menu::MenuModel* old = m_MenuModel;
    m_MenuModel = new Menu::MenuModel(this, m_Layout->getWindowContext());
    fillModel(m_MenuModel);
    emit menuModelChanged();
    delete old;
}

void MenuBarHandler::createActions(Menu::MenuModel* targetModel)
{
    if (!targetModel) {
        createActions();
        return;
    }
    GUARD_RETURN(m_Layout);
    fillModel(targetModel);
}

void MenuBarHandler::fillModel(Menu::MenuModel* model)
{
    fillMenu(m_Layout->getSubItems(), model);
}

void MenuBarHandler::fillMenu(const QVector<MenuBarLayoutItem>& entries, Menu::MenuModel* model)
{
    for (const MenuBarLayoutItem& entry : entries) {
        // Sections and included layouts are expanded at run time, not here.
        if (entry.getType() == MenuBar::ItemType::EActionGroup
            || entry.getType() == MenuBar::ItemType::ELayout)
            continue;
        Menu::MenuItem* item = Menu::MenuItem::fromLayoutItem(entry, model);
        GUARD_CONTINUE(item);
        if (entry.getType() == MenuBar::ItemType::EMenu) {
            item->setText(textFor(unsigned(entry.getId())));
            fillMenu(entry.getSubItems(), item->getCreateMenuModel(false));
        } else {
            setUpAction(item);
        }
        model->addMenuItem(item);
    }
}

void MenuBarHandler::setUpAction(Menu::MenuItem* item)
{
    if (item->isSeparator())
        return;
    item->setText(textFor(item->getItemId()));
    auto* loginWindow = qobject_cast<QML::LoginWindow*>(m_Window);
    Zelq::LoginHandler* loginHandler = loginWindow ? loginWindow->getLoginHandler() : nullptr;
    switch (item->getItemId()) {
    case MenuBar::ActionId::ESignIn:
        GUARD_RETURN(loginHandler);
        CHECKED_CONNECT(item, &Menu::MenuItem::triggered, loginHandler,
                        [loginHandler]() { loginHandler->beginSignin(); });
        break;
    case MenuBar::ActionId::ECancelSignIn:
        GUARD_RETURN(loginHandler);
        CHECKED_CONNECT(item, &Menu::MenuItem::triggered, loginHandler,
                        [loginHandler]() { loginHandler->signout(); });
        break;
    case MenuBar::ActionId::EEditAccessCode:
        GUARD_RETURN(loginWindow);
        CHECKED_CONNECT(item, &Menu::MenuItem::triggered, loginWindow,
                        &QML::LoginWindow::onEditAccessCodeTriggered);
        break;
    case MenuBar::ActionId::EQuit: {
        QAction* quit = m_ActionProvider
                            ? m_ActionProvider->getAction(Providers::MenuActionId::ActionQuit)
                            : nullptr;
        GUARD_RETURN(quit);
        CHECKED_CONNECT(item, &Menu::MenuItem::triggered, quit, [quit]() { quit->trigger(); });
        break;
    }
    default:
        // EEditServerAddress: the view listens to the entry itself.
        break;
    }
}

QObject* MenuBarHandler::getVoterObject(int actionId, QObject* owner)
{
    Menu::MenuItem* item = getMenuItem(actionId);
    GUARD_RETURN_VALUE(item, nullptr);
    GUARD_RETURN_VALUE(owner, nullptr);
    return item->getCreateVoter(owner);
}

Menu::MenuItem* MenuBarHandler::getMenuItem(int actionId) const
{
    return findItem(m_MenuModel, unsigned(actionId));
}

} // namespace Utils
