#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace QML {

// A ring with a progress arc and the current value in its middle.
class CircularProgressBar : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(int minimumValue READ getMinimumValue WRITE setMinimumValue)
    Q_PROPERTY(int maximumValue READ getMaximumValue WRITE setMaximumValue)
    Q_PROPERTY(QColor color READ getColor WRITE setColor)
public:
    explicit CircularProgressBar(QQuickItem* parent = nullptr);

    int getCurrentValue() const { return m_CurrentValue; }
    void setCurrentValue(int value);
    int getMinimumValue() const { return m_MinimumValue; }
    void setMinimumValue(int value);
    int getMaximumValue() const { return m_MaximumValue; }
    void setMaximumValue(int value);
    QColor getColor() const { return m_Color; }
    void setColor(const QColor& color);

    // The progress arc in sixteenths of a degree; negative runs clockwise. Counted from 0,
    // not from the minimum.
    int progressSpan() const;

    void paint(QPainter* painter) override;

private:
    int m_CurrentValue = 0;
    int m_MinimumValue = 0;
    int m_MaximumValue = 0;
    QColor m_Color;
};

} // namespace QML
