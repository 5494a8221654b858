#include "libqml/items/centered_flow.h"

CenteredFlow::CenteredFlow(QQuickItem* parent) : QQuickItem(parent) {}
