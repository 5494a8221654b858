#pragma once

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_bar.h"

namespace Utils {

// One entry of a menu-bar layout; a plain value.
class MenuBarLayoutItem
{
public:
    MenuBarLayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, unsigned id,
                      KeyboardShortcuts::Shortcut shortcut, unsigned visibilityContext,
                      MenuBar::Context::Value layoutContext);

    MenuBar::ItemType::Value getType() const;
    unsigned getId() const;
    KeyboardShortcuts::Shortcut getShortcut() const;
    unsigned getWindowContext() const;
    unsigned getVisibilityContext() const;
    MenuBar::Context::Value getLayoutContext() const;

private:
    MenuBar::ItemType::Value m_Type;
    unsigned m_Id;
    KeyboardShortcuts::Shortcut m_Shortcut;
    unsigned m_WindowContext;
    unsigned m_VisibilityContext;
    MenuBar::Context::Value m_LayoutContext;
};

} // namespace Utils
