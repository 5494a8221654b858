#pragma once

namespace Zelq {
namespace Utils {
class PropertyNotifier;
}
} // namespace Zelq

namespace Utils {
namespace Menu {
class MenuItem;
}

// Ties a menu item's state to a watched value: the notifier votes at once and on every
// change, and its vote goes when the notifier does.
namespace MenuItemFeeds {

void feedEnabled(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier);
void feedVisible(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier);
// Visible while the value is false.
void feedHidden(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier);
// Makes the item checkable and checked as the value is.
void feedChecked(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier);

} // namespace MenuItemFeeds
} // namespace Utils
