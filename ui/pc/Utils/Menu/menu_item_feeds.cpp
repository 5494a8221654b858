/*
 * Binds a menu item to a boolean notifier. Three of the functions vote into the item's aggregator,
 * while feedChecked writes the check state directly. Each applies the current value before
 * connecting, so the item is right before the first change arrives.
 */
#include "Utils/Menu/menu_item_feeds.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Utils/PropertyNotifier.h>

namespace Utils {
namespace MenuItemFeeds {

namespace {

using BoolChanged = void (Zelq::Utils::PropertyNotifier::*)(bool);
const BoolChanged kChanged = &Zelq::Utils::PropertyNotifier::changed;

} // namespace

void feedEnabled(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier)
{
    GUARD_RETURN(item && notifier);
    AggregationEnabler* aggregator = item->getAggregator();
    // A direct call has no signal sender, so the notifier is named as the voter by hand.
    aggregator->setEnabledBySender(notifier->getAsBool(), notifier);
    CHECKED_CONNECT(notifier, kChanged, aggregator, &AggregationEnabler::setEnabled);
}

void feedVisible(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier)
{
    GUARD_RETURN(item && notifier);
    AggregationEnabler* aggregator = item->getAggregator();
    aggregator->setVisibleBySender(notifier->getAsBool(), notifier);
    CHECKED_CONNECT(notifier, kChanged, aggregator, &AggregationEnabler::setVisible);
}

void feedHidden(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier)
{
    GUARD_RETURN(item && notifier);
    AggregationEnabler* aggregator = item->getAggregator();
    // Negated here only: later changes go to setHidden, which takes the value as it is. A value of
    // true means hidden on both paths.
    aggregator->setVisibleBySender(!notifier->getAsBool(), notifier);
    CHECKED_CONNECT(notifier, kChanged, aggregator, &AggregationEnabler::setHidden);
}

void feedChecked(Menu::MenuItem* item, Zelq::Utils::PropertyNotifier* notifier)
{
    GUARD_RETURN(item && notifier);
    item->setIsCheckable(true);
    item->setIsChecked(notifier->getAsBool());
    // The check state is written, not voted, so a toggle made by trigger() stands until the
    // notifier's next change.
    CHECKED_CONNECT(notifier, kChanged, item, &Menu::MenuItem::setIsChecked);
}

} // namespace MenuItemFeeds
} // namespace Utils
