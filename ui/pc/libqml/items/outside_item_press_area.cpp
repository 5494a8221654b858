#include "libqml/items/outside_item_press_area.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QMouseEvent>
#include <QQuickWindow>

namespace QML {

namespace {
// Set once a connection at this place succeeded; a repeated one is no error then.
bool g_WindowConnectionSucceeded = false;
} // namespace

OutsideItemPressArea::OutsideItemPressArea(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    // Above the content it lies over.
    setZ(10001);
    CHECKED_CONNECT(this, &QQuickItem::windowChanged, this, &OutsideItemPressArea::onWindowChanged);
}

OutsideItemPressArea::~OutsideItemPressArea()
{
    disconnect(this, &QQuickItem::windowChanged, this, &OutsideItemPressArea::onWindowChanged);
    if (QQuickWindow* win = window())
        disconnect(win, nullptr, this, nullptr);
}

void OutsideItemPressArea::setItem(QQuickItem* item)
{
    if (item == m_Item)
        return;
    m_Item = item;
    emit itemChanged(item);
}

void OutsideItemPressArea::mousePressEvent(QMouseEvent* event)
{
    if (m_Item) {
        const QPointF inItem = mapToItem(m_Item, QPointF(event->pos()));
        if (!m_Item->contains(inItem))
            emit pressOutsideItem(event->pos());
    }
    // Ignored, so the press goes on to whatever lies below.
    QQuickItem::mousePressEvent(event);
}

void OutsideItemPressArea::onWindowChanged(QQuickWindow* win)
{
    if (!win)
        return;
    // Earlier windows stay connected: losing activation in any of them is reported.
    if (connect(win, &QWindow::activeChanged, this, &OutsideItemPressArea::onWindowActiveChanged,
                Qt::UniqueConnection))
        g_WindowConnectionSucceeded = true;
    else if (!g_WindowConnectionSucceeded)
        KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";
}

void OutsideItemPressArea::onWindowActiveChanged()
{
    auto* window = qobject_cast<QQuickWindow*>(sender());
    if (window && !window->isActive())
        emit windowDeactivated();
}

} // namespace QML
