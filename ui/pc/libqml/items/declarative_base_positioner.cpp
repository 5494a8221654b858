/*
 * Runs the layout of a positioner item: it gathers the child items, notes which of them take part
 * and lets the subclass's doPositioning() place them. Added or removed children, their size,
 * opacity and visibility signals and a new spacing lead to prePositioning(), which does nothing
 * until the component is complete. That pass rebuilds m_PositionedItems from childItems(), so the
 * list doubles as the record of which children are already connected.
 */
#include "libqml/items/declarative_base_positioner.h"

#include "Utils/connect_check.h"

DeclarativeBasePositioner::DeclarativeBasePositioner(QQuickItem* parent) : QQuickItem(parent) {}

DeclarativeBasePositioner::~DeclarativeBasePositioner()
{
    // The connections would otherwise last until the QObject base goes, and a child's signal
    // during that teardown could call a slot of an object already half destroyed.
    for (const PositionedItem& record : qAsConst(m_PositionedItems))
        if (record.item)
            unwatchChanges(record.item);
}

void DeclarativeBasePositioner::setSpacing(int spacing)
{
    if (spacing == m_Spacing)
        return;
    m_Spacing = spacing;
    prePositioning();
    emit spacingChanged();
}

void DeclarativeBasePositioner::componentComplete()
{
    QQuickItem::componentComplete();
    const int children = childItems().size();
    // Capacity goes up in steps of eight, so 9 children reserve (9 + 7) / 8 * 8 = 16;
    // prePositioning() carries it over to the new list.
    if (children >= m_PositionedItems.capacity())
        m_PositionedItems.reserve((children + 7) / 8 * 8);
    prePositioning();
}

bool DeclarativeBasePositioner::isTakingPart(const QQuickItem* child)
{
    return child->opacity() > 0 && child->width() != 0 && child->height() != 0;
}

void DeclarativeBasePositioner::prePositioning()
{
    if (!isComponentComplete())
        return;
    const QVector<PositionedItem> old = m_PositionedItems;
    QVector<PositionedItem> current;
    current.reserve(old.capacity());
    for (QQuickItem* child : childItems()) {
        auto known = std::find_if(old.cbegin(), old.cend(),
                                  [child](const PositionedItem& record) { return record.item == child; });
        // Connecting a known child again would run the layout twice per change.
        if (known == old.cend())
            watchChanges(child);
        current.append({child, isTakingPart(child)});
    }
    // Stored first, so that positionedItems() already gives the new list inside doPositioning().
    m_PositionedItems = current;
    QSizeF contentSize(-1, -1);
    doPositioning(&contentSize);
    setImplicitHeight(contentSize.height());
    setImplicitWidth(contentSize.width());
}

void DeclarativeBasePositioner::graphicsWidgetGeometryChanged() { prePositioning(); }

void DeclarativeBasePositioner::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange) {
        prePositioning();
    } else if (change == ItemChildRemovedChange) {
        QQuickItem* child = data.item;
        auto known = std::find_if(m_PositionedItems.begin(), m_PositionedItems.end(),
                                  [child](const PositionedItem& record) { return record.item == child; });
        if (known != m_PositionedItems.end()) {
            // Must come before the rebuild: prePositioning() drops old records without
            // disconnecting, and a child added back later would then be connected twice.
            unwatchChanges(child);
            m_PositionedItems.erase(known);
        }
        prePositioning();
    }
    QQuickItem::itemChange(change, data);
}

void DeclarativeBasePositioner::watchChanges(QQuickItem* child)
{
    CHECKED_CONNECT(child, &QQuickItem::widthChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CHECKED_CONNECT(child, &QQuickItem::heightChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CHECKED_CONNECT(child, &QQuickItem::opacityChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CHECKED_CONNECT(child, &QQuickItem::visibleChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
}

void DeclarativeBasePositioner::unwatchChanges(QQuickItem* child)
{
    disconnect(child, &QQuickItem::widthChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(child, &QQuickItem::heightChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(child, &QQuickItem::opacityChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(child, &QQuickItem::visibleChanged, this, &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
}
