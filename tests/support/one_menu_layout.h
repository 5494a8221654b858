#pragma once

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"

#include <QList>

namespace TestSupport {

// A bar for the window kind ctx with the one menu menuId holding the given items, so that a
// test sees those items and no others.
inline Utils::MenuBarLayout oneMenuLayout(unsigned ctx, int menuId, const QList<int>& ids)
{
    Utils::MenuBarLayout layout(ctx, int(Utils::MenuBar::Context::EInvalid));
    layout.getSubItems().clear();
    Utils::MenuBarLayoutItem menu(ctx, Utils::MenuBar::ItemType::EMenu, menuId);
    for (int id : ids)
        menu.addSubItem(Utils::MenuBarLayoutItem(ctx, Utils::MenuBar::ItemType::EMenuBarAction, id));
    layout.addItem(menu);
    return layout;
}

} // namespace TestSupport
