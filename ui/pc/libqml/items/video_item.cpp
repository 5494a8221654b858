#include "libqml/items/video_item.h"

namespace QML {

VideoItem::VideoItem(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
