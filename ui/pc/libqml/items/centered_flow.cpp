/*
 * Lays out its children in centred rows. doPositioning goes through the items once and sets each y
 * straight away, but holds the x offsets in a pending list, because a row's shift is known only
 * when the row closes. Changes of the item's width or height call graphicsWidgetGeometryChanged.
 */
#include "libqml/items/centered_flow.h"

#include "Utils/connect_check.h"

#include <QPair>

#include <algorithm>
#include <cmath>

CenteredFlow::CenteredFlow(QQuickItem* parent) : DeclarativeBasePositioner(parent)
{
    CHECKED_CONNECT(this, &QQuickItem::widthChanged, this, &CenteredFlow::graphicsWidgetGeometryChanged);
    CHECKED_CONNECT(this, &QQuickItem::heightChanged, this, &CenteredFlow::graphicsWidgetGeometryChanged);
}

void CenteredFlow::doPositioning(QSizeF* contentSize)
{
    const int spacing = getSpacing();
    const qreal flowWidth = width();
    const bool explicitWidth = widthValid();
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    QList<QPair<QQuickItem*, int>> pending;

    // With a width of 200, spacing 10 and two children 50 wide, the offsets are 0 and 60 and x
    // ends at 120. The shift is (10 + 80) / 2 = 45, so the children land at 45 and 105.
    auto closeRow = [&]() {
        // x still holds the spacing after the row's last child, so the row and its
        // surrounding space are split evenly.
        const int shift = int((spacing + (flowWidth - x)) * 0.5);
        // A row wider than the flow gives a negative shift; the clamp keeps its children from
        // starting left of 0.
        for (const auto& entry : qAsConst(pending))
            entry.first->setX(std::max(0, shift + entry.second));
        pending.clear();
    };

    for (const PositionedItem& record : positionedItems()) {
        QQuickItem* child = record.item;
        if (!child || !record.takesPart)
            continue;
        // The x != 0 test lets a child wider than the flow stay first in its row instead of
        // leaving an empty row above it.
        if (explicitWidth && x != 0 && child->width() + x > flowWidth) {
            closeRow();
            rowTop = rowTop + spacing + rowHeight;
            rowHeight = 0;
            x = 0;
        }
        pending.append({child, x});
        if (child->y() != rowTop)
            child->setY(rowTop);
        contentSize->setHeight(std::max<qreal>(rowTop + child->height(), contentSize->height()));
        x = int(x + child->width()) + spacing;
        rowHeight = std::max(rowHeight, int(std::ceil(child->height())));
    }
    // The last row has no following child to close it.
    closeRow();
    contentSize->setWidth(flowWidth);
}
