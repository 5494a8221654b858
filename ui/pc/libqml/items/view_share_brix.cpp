#include "libqml/items/view_share_brix.h"

namespace QML {

ViewShareBrix::ViewShareBrix(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
