#include "Utils/Menu/menu_bar_handler.h"

namespace Utils {

MenuBarHandler::MenuBarHandler(MenuBarLayout* layout, Providers::MenuActionProvider* actionProvider,
                               TextFieldActionsHandler* textFieldActionsHandler, QML::Window* window)
    : m_Layout(layout)
    , m_ActionProvider(actionProvider)
    , m_TextFieldActionsHandler(textFieldActionsHandler)
    , m_Window(window)
{
}

Menu::MenuModel* MenuBarHandler::getMenuModel() const { return m_MenuModel; }

// The layout decides the context; none is known before it exists.
int MenuBarHandler::getWindowContext() const { return 0; }

} // namespace Utils
