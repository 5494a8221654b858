#include "libqml/items/circular_progress_bar.h"

namespace QML {

CircularProgressBar::CircularProgressBar(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
