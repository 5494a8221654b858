#include "libqml/items/outside_item_press_area.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace QML {

OutsideItemPressArea::OutsideItemPressArea(QQuickItem* parent) : QQuickItem(parent) {}

OutsideItemPressArea::~OutsideItemPressArea() { watchWindow(nullptr); }

void OutsideItemPressArea::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange)
        watchWindow(value.window);
    QQuickItem::itemChange(change, value);
}

void OutsideItemPressArea::watchWindow(QQuickWindow* window)
{
    if (window == m_Window)
        return;
    if (m_Window)
        m_Window->removeEventFilter(this);
    disconnect(m_ActiveConnection);
    m_Window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    m_ActiveConnection = connect(window, &QWindow::activeChanged, this, [this]() {
        if (m_Window && !m_Window->isActive())
            emit windowDeactivated();
    });
}

bool OutsideItemPressArea::isOutside(const QPointF& windowPosition) const
{
    const QQuickItem* watched = parentItem();
    if (!watched)
        return false;
    return !watched->contains(watched->mapFromScene(windowPosition));
}

bool OutsideItemPressArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_Window || !isVisible())
        return false;
    bool outside = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A press made up from a touch was already seen as the touch.
        auto* mouse = static_cast<QMouseEvent*>(event);
        outside = mouse->source() != Qt::MouseEventSynthesizedByQt && isOutside(mouse->localPos());
        break;
    }
    case QEvent::TouchBegin: {
        const auto& points = static_cast<QTouchEvent*>(event)->touchPoints();
        outside = !points.isEmpty() && isOutside(points.first().pos());
        break;
    }
    default:
        break;
    }
    if (outside)
        emit pressOutsideItem();
    // The press still reaches whatever lies under it.
    return false;
}

} // namespace QML
