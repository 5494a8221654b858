#pragma once

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_bar.h"

#include <QVector>

namespace Utils {

// One entry of a menu-bar layout; a plain value whose sub-item list is shared until written.
class MenuBarLayoutItem
{
public:
    MenuBarLayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
                      KeyboardShortcuts::Shortcut shortcut = KeyboardShortcuts::sNone,
                      unsigned visibilityContext = unsigned(MenuBar::WindowContext::EAllContexts),
                      MenuBar::Context::Value layoutContext = MenuBar::Context::EInvalid);

    MenuBar::ItemType::Value getType() const;
    int getId() const;
    const QVector<MenuBarLayoutItem>& getSubItems() const;
    // For the filter, which prunes sub-items in place.
    QVector<MenuBarLayoutItem>& getSubItems();
    void addSubItem(const MenuBarLayoutItem& item);
    KeyboardShortcuts::Shortcut getShortcut() const;
    unsigned getWindowContext() const;
    unsigned getVisibilityContext() const;
    MenuBar::Context::Value getLayoutContext() const;

private:
    MenuBar::ItemType::Value m_Type;
    int m_Id;
    QVector<MenuBarLayoutItem> m_SubItems;
    KeyboardShortcuts::Shortcut m_Shortcut;
    unsigned m_WindowContext;
    unsigned m_VisibilityContext;
    MenuBar::Context::Value m_LayoutContext;
};

} // namespace Utils
