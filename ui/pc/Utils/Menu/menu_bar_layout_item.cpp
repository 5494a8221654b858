/*
 * Stores what a layout says about one entry, as plain data with no checks of its own. There are no
 * setters: the constructor fixes the fields, and afterwards only the sub-item list grows or is
 * pruned in place. MenuItem::fromLayoutItem later reads the fields to build the live entry.
 */
#include "Utils/Menu/menu_bar_layout_item.h"

namespace Utils {

MenuBarLayoutItem::MenuBarLayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
                                     KeyboardShortcuts::Shortcut shortcut,
                                     unsigned visibilityContext,
                                     MenuBar::Context::Value layoutContext)
    : m_Type(type)
    , m_Id(id)
    , m_Shortcut(shortcut)
    , m_WindowContext(windowContext)
    , m_VisibilityContext(visibilityContext)
    , m_LayoutContext(layoutContext)
{
}

MenuBar::ItemType::Value MenuBarLayoutItem::getType() const
{
    return m_Type;
}

int MenuBarLayoutItem::getId() const
{
    return m_Id;
}

const QVector<MenuBarLayoutItem>& MenuBarLayoutItem::getSubItems() const
{
    return m_SubItems;
}

QVector<MenuBarLayoutItem>& MenuBarLayoutItem::getSubItems()
{
    return m_SubItems;
}

void MenuBarLayoutItem::addSubItem(const MenuBarLayoutItem& item)
{
    // Stores a copy, so sub-items given to the argument afterwards do not reach this entry. Finish
    // a nested entry before adding it to its parent.
    m_SubItems.append(item);
}

KeyboardShortcuts::Shortcut MenuBarLayoutItem::getShortcut() const
{
    return m_Shortcut;
}

unsigned MenuBarLayoutItem::getWindowContext() const
{
    return m_WindowContext;
}

unsigned MenuBarLayoutItem::getVisibilityContext() const
{
    return m_VisibilityContext;
}

MenuBar::Context::Value MenuBarLayoutItem::getLayoutContext() const
{
    return m_LayoutContext;
}

} // namespace Utils
