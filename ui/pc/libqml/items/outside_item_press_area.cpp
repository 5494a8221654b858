#include "libqml/items/outside_item_press_area.h"

namespace QML {

OutsideItemPressArea::OutsideItemPressArea(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
