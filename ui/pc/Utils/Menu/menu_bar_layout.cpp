#include "Utils/Menu/menu_bar_layout.h"

namespace Utils {

namespace {
const unsigned kAllContexts = 0xFFFFFFFFu;
} // namespace

MenuBarLayout::MenuBarLayout(unsigned windowContext, int menuContext)
    : m_WindowContext(windowContext)
    , m_MenuContext(menuContext == MenuBar::Context::EInvalid ? menuContextFor(windowContext)
                                                               : menuContext)
{
    buildTable();
}

int MenuBarLayout::menuContextFor(unsigned windowContext)
{
    switch (windowContext) {
    case MenuBar::WindowContext::ELoginWindow:
        return MenuBar::Context::ELoginWindow;
    case MenuBar::WindowContext::EOndLoginWindow:
        return MenuBar::Context::EOndLoginWindow;
    default:
        return MenuBar::Context::EInvalid;
    }
}

unsigned MenuBarLayout::getWindowContext() const { return m_WindowContext; }

int MenuBarLayout::getMenuContext() const { return m_MenuContext; }

QVector<MenuBarLayoutItem> MenuBarLayout::getTopLevelItems() const { return m_Menus; }

QVector<MenuBarLayoutItem> MenuBarLayout::getItems(unsigned menuId) const
{
    QVector<MenuBarLayoutItem> items;
    for (const Entry& entry : m_Entries) {
        if (entry.menuId == menuId)
            items.append(entry.item);
    }
    return items;
}

void MenuBarLayout::setTopLevelItems(const QVector<MenuBarLayoutItem>& items) { m_Menus = items; }

void MenuBarLayout::setItems(unsigned menuId, const QVector<MenuBarLayoutItem>& items)
{
    QVector<Entry> entries;
    bool placed = false;
    for (const Entry& entry : qAsConst(m_Entries)) {
        if (entry.menuId != menuId) {
            entries.append(entry);
        } else if (!placed) {
            // The menu's new entries take the place of its first old one.
            for (const MenuBarLayoutItem& item : items)
                entries.append({menuId, item});
            placed = true;
        }
    }
    if (!placed) {
        for (const MenuBarLayoutItem& item : items)
            entries.append({menuId, item});
    }
    m_Entries = entries;
}

void MenuBarLayout::addMenu(unsigned menuId)
{
    m_Menus.append(MenuBarLayoutItem(m_WindowContext, MenuBar::ItemType::EMenu, menuId,
                                     KeyboardShortcuts::sNone, kAllContexts,
                                     MenuBar::Context::Value(m_MenuContext)));
}

void MenuBarLayout::add(unsigned menuId, MenuBar::ItemType::Value type, unsigned id,
                        KeyboardShortcuts::Shortcut shortcut)
{
    m_Entries.append({menuId, MenuBarLayoutItem(m_WindowContext, type, id, shortcut, kAllContexts,
                                                MenuBar::Context::Value(m_MenuContext))});
}

// Only the sign-in windows have a table so far; any other context gives an empty bar.
void MenuBarLayout::buildTable()
{
    using namespace MenuBar;
    switch (m_MenuContext) {
    case Context::ELoginWindow:
        addMenu(MenuId::EFileOrAppName);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::ESignIn);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::ECancelSignIn);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::EEditAccessCode);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::EEditServerAddress);
        add(MenuId::EFileOrAppName, ItemType::ESeparator, ActionId::EInvalid);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::EQuit,
            KeyboardShortcuts::sQuit);
        break;
    case Context::EOndLoginWindow:
        addMenu(MenuId::EFileOrAppName);
        add(MenuId::EFileOrAppName, ItemType::EMenuBarAction, ActionId::EQuit,
            KeyboardShortcuts::sQuit);
        break;
    default:
        break;
    }
}

} // namespace Utils
