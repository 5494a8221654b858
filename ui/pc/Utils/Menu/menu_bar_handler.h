#pragma once

#include "Utils/Menu/menu_model.h"

#include <QObject>

namespace Providers {
class MenuActionProvider;
}
namespace QML {
class Window;
}
namespace Utils {
class MenuBarLayout;
class TextFieldActionsHandler;

// The menu bar of one window, owned by that window.
class MenuBarHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int windowContext READ getWindowContext CONSTANT)
public:
    MenuBarHandler(MenuBarLayout* layout, Providers::MenuActionProvider* actionProvider,
                   TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window);

    Menu::MenuModel* getMenuModel() const;
    int getWindowContext() const;

signals:
    void menuModelChanged();

private:
    MenuBarLayout* m_Layout;
    Providers::MenuActionProvider* m_ActionProvider;
    TextFieldActionsHandler* m_TextFieldActionsHandler;
    QML::Window* m_Window;
    Menu::MenuModel* m_MenuModel = nullptr;
};

} // namespace Utils
