#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVector>

// Base of positioners: keeps the children that take part (opacity above 0, width and height
// non-zero; visibility is not consulted) and runs the layout again whenever one of them, the
// set of children, the spacing or the positioner's own size changes.
class DeclarativeBasePositioner : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ getSpacing WRITE setSpacing NOTIFY spacingChanged)
public:
    explicit DeclarativeBasePositioner(QQuickItem* parent = nullptr);
    ~DeclarativeBasePositioner() override;

    int getSpacing() const { return m_Spacing; }
    void setSpacing(int spacing);

    void componentComplete() override;

signals:
    void spacingChanged();

protected slots:
    // One layout pass.
    void prePositioning();
    void graphicsWidgetGeometryChanged();

protected:
    struct PositionedItem
    {
        QPointer<QQuickItem> item;
        bool takesPart = true;
    };

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void watchChanges(QQuickItem* child);
    void unwatchChanges(QQuickItem* child);
    // Places the children that take part and grows the content size.
    virtual void doPositioning(QSizeF* contentSize) = 0;

    const QVector<PositionedItem>& positionedItems() const { return m_PositionedItems; }

private:
    static bool isTakingPart(const QQuickItem* child);

    QVector<PositionedItem> m_PositionedItems;
    int m_Spacing = 0;
};
