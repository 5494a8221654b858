#include "libqml/items/declarative_drag_area.h"

DeclarativeDragArea::DeclarativeDragArea(QQuickItem* parent) : QQuickItem(parent) {}
