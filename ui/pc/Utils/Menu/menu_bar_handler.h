#pragma once

#include "Utils/Menu/menu_model.h"

#include <QObject>

#include <memory>

namespace Providers {
class MenuActionProvider;
}
namespace QML {
class Window;
}
namespace Utils {
class MenuBarLayout;
class MenuHandler;
class TextFieldActionsHandler;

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
    ~MenuBarHandler() override;

    Menu::MenuModel* getMenuModel() const;
    int getWindowContext() const;

    // Builds the bar from the layout; a second call rebuilds it.
    void createActions();

    // An object whose "visible" and "enabled" properties vote on the entry of actionId; one
    // per owner, null for an unknown id.
    Q_INVOKABLE QObject* getVoterObject(int actionId, QObject* owner);
    Q_INVOKABLE Utils::Menu::MenuItem* getMenuItem(int actionId) const;

signals:
    void menuModelChanged();

private:
    void setUpAction(Menu::MenuItem* item);

    std::unique_ptr<MenuBarLayout> m_Layout;
    Providers::MenuActionProvider* m_ActionProvider;
    TextFieldActionsHandler* m_TextFieldActionsHandler;
    QML::Window* m_Window;
    Menu::MenuModel* m_MenuModel = nullptr;
};

} // namespace Utils
