#pragma once

#include "Utils/Menu/menu_model.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <memory>

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers
namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq
namespace QML {
class Window;
}
namespace Utils {
class MenuBarLayout;
class MenuBarLayoutItem;
class MenuHandler;
class TextFieldActionsHandler;
class CommunicationSessionUiData;

namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
} // namespace Actions

namespace Menu {
class MenuItem;
}

// The menu bar of one window, owned by that window (its QObject parent). It takes over the
// layout it is given.
class MenuBarHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int windowContext READ getWindowContext CONSTANT)
public:
    MenuBarHandler(MenuBarLayout* layout, Providers::MenuActionProvider* actionProvider,
                   TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window);
    // A signed-in window's bar: the menu handler gives the menu actions and the edit actions.
    MenuBarHandler(MenuBarLayout* layout, MenuHandler* menuHandler, QML::Window* window);
    // A conversation's bar, owned by its conversation state object; the window that shows
    // the conversation may change (setWindow) and is null at first.
    MenuBarHandler(MenuBarLayout* layout, Zelq::Sessions::SessionManagerBase* sessionManager,
                   Providers::MenuActionProvider* actionProvider, Providers::Factory* factory,
                   Actions::CommunicationsWindowMenuActions* windowMenuActions,
                   Actions::ParticipantMenuActions* participantMenuActions,
                   TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window,
                   CommunicationSessionUiData* uiData);
    ~MenuBarHandler() override;

    void setWindow(QML::Window* window);
    QML::Window* getWindow() const;
    CommunicationSessionUiData* getUiData() const;
    Actions::CommunicationsWindowMenuActions* getWindowMenuActions() const;
    Actions::ParticipantMenuActions* getParticipantMenuActions() const;

    Menu::MenuModel* getMenuModel() const;
    int getWindowContext() const;

    // At most maxLength characters (less the reserve, but never below half of maxLength);
    // a longer text is cut and ends in an ellipsis.
    static QString elideText(const QString& text, int maxLength, int reserve);

    // Builds the bar from the layout; a second call rebuilds it.
    void createActions();
    // Builds the bar's entries into targetModel; without one, as createActions().
    void createActions(Menu::MenuModel* targetModel);

    // An object whose "visible" and "enabled" properties vote on the entry of actionId; one
    // per owner, null for an unknown id.
    Q_INVOKABLE QObject* getVoterObject(int actionId, QObject* owner);
    Q_INVOKABLE Utils::Menu::MenuItem* getMenuItem(int actionId) const;

signals:
    void menuModelChanged();

private:
    void fillModel(Menu::MenuModel* model);
    void fillMenu(const QVector<MenuBarLayoutItem>& entries, Menu::MenuModel* model);
    void setUpAction(Menu::MenuItem* item);

    std::unique_ptr<MenuBarLayout> m_Layout;
    Providers::MenuActionProvider* m_ActionProvider;
    TextFieldActionsHandler* m_TextFieldActionsHandler;
    QPointer<QML::Window> m_Window;
    Menu::MenuModel* m_MenuModel = nullptr;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Actions::CommunicationsWindowMenuActions> m_WindowMenuActions;
    QPointer<Actions::ParticipantMenuActions> m_ParticipantMenuActions;
    QPointer<CommunicationSessionUiData> m_UiData;
};

} // namespace Utils
