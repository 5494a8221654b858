#pragma once

#include "Utils/Menu/menu_bar_layout_item.h"

#include <QVector>

namespace Utils {

// The menu-bar table of one window, or one reusable set of entries, as a tree of entries.
// Nothing in it is live; the filter may prune it once, before the store reads it.
class MenuBarLayout
{
public:
    // With MenuBar::Context::EInvalid the context follows from the window context.
    explicit MenuBarLayout(unsigned windowContext, int context = MenuBar::Context::EInvalid);
    // One menu alone, filled as the window context's bar would fill it.
    MenuBarLayout(unsigned windowContext, MenuBar::MenuId::Value menu);

    unsigned getWindowContext() const;
    // The context the tree was built for.
    int getMenuContext() const;
    const QVector<MenuBarLayoutItem>& getSubItems() const;
    QVector<MenuBarLayoutItem>& getSubItems();
    void addItem(const MenuBarLayoutItem& item);

    // Entries of this type and id; a matching entry is not searched further.
    int countItems(MenuBar::ItemType::Value type, int id) const;
    // The tree's entries in order, menus flattened in place.
    QVector<MenuBarLayoutItem> flattenItems(bool keepEmptyMenus) const;

private:
    MenuBar::Context::Value getContext() const;
    void createLayout(int context);
    MenuBarLayoutItem createSubItems(MenuBarLayoutItem parent, int context) const;
    void addSignInOutItems(MenuBarLayoutItem& menu) const;

    MenuBarLayoutItem item(MenuBar::ItemType::Value type, int id,
                           KeyboardShortcuts::Shortcut shortcut = KeyboardShortcuts::sNone,
                           unsigned visibilityContext = unsigned(MenuBar::WindowContext::EAllContexts),
                           MenuBar::Context::Value layoutContext = MenuBar::Context::EInvalid) const;

    unsigned m_WindowContext;
    int m_Context;
    QVector<MenuBarLayoutItem> m_SubItems;
};

} // namespace Utils
