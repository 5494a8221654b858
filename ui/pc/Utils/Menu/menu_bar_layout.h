#pragma once

#include "Utils/Menu/menu_bar_layout_item.h"

#include <QVector>

namespace Utils {

// The menu-bar table of one window: which menus and entries it shows, in order.
class MenuBarLayout
{
public:
    // With MenuBar::Context::EInvalid the menu context follows from the window context.
    MenuBarLayout(unsigned windowContext, int menuContext = MenuBar::Context::EInvalid);

    unsigned getWindowContext() const;
    int getMenuContext() const;
    // The top-level entries (menus) of the bar.
    QVector<MenuBarLayoutItem> getTopLevelItems() const;
    // The entries of one menu of the bar.
    QVector<MenuBarLayoutItem> getItems(unsigned menuId) const;

    static int menuContextFor(unsigned windowContext);

    // For the filter: replace the top-level entries, or the entries of one menu.
    void setTopLevelItems(const QVector<MenuBarLayoutItem>& items);
    void setItems(unsigned menuId, const QVector<MenuBarLayoutItem>& items);

private:
    struct Entry
    {
        unsigned menuId;
        MenuBarLayoutItem item;
    };

    void buildTable();
    void addMenu(unsigned menuId);
    void add(unsigned menuId, MenuBar::ItemType::Value type, unsigned id,
             KeyboardShortcuts::Shortcut shortcut = KeyboardShortcuts::sNone);

    unsigned m_WindowContext;
    int m_MenuContext;
    QVector<MenuBarLayoutItem> m_Menus;
    QVector<Entry> m_Entries;
};

} // namespace Utils
