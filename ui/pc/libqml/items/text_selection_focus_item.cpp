#include "libqml/items/text_selection_focus_item.h"

namespace QML {

TextSelectionFocusItem::TextSelectionFocusItem(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
