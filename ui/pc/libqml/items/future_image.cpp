#include "libqml/items/future_image.h"

FutureImage::FutureImage(QQuickItem* parent) : QQuickItem(parent) {}
