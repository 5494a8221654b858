#include "Utils/Menu/menu_bar_layout_item.h"

namespace Utils {

MenuBarLayoutItem::MenuBarLayoutItem(unsigned windowContext, MenuBar::ItemType::Value type,
                                     unsigned id, KeyboardShortcuts::Shortcut shortcut,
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

unsigned MenuBarLayoutItem::getId() const
{
    return m_Id;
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
