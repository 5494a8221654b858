/*
 * Paints a faint full ring, a thicker progress arc over it and the current value as text in the
 * middle. The setters skip unchanged values and otherwise call update(), which schedules a
 * repaint, so several changes in a row can share one paint. The values are not checked when set,
 * only in paint, which draws nothing unless range and colour are valid.
 */
#include "libqml/items/circular_progress_bar.h"

#include "libqml/utils/style.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QPainter>

namespace QML {

namespace {
// QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 90
// degrees is the top.
const int kTwelveOClock = 90 * 16;
const int kFullTurn = 360 * 16;
} // namespace

CircularProgressBar::CircularProgressBar(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CircularProgressBar::setCurrentValue(int value)
{
    if (value == m_CurrentValue)
        return;
    m_CurrentValue = value;
    update();
}

void CircularProgressBar::setMinimumValue(int value)
{
    if (value == m_MinimumValue)
        return;
    m_MinimumValue = value;
    update();
}

void CircularProgressBar::setMaximumValue(int value)
{
    if (value == m_MaximumValue)
        return;
    m_MaximumValue = value;
    update();
}

void CircularProgressBar::setColor(const QColor& color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    update();
}

int CircularProgressBar::progressSpan() const
{
    // Avoids dividing by zero for an empty range.
    if (m_MaximumValue == m_MinimumValue)
        return 0;
    // For a range of 0 to 200 and a value of 50 this is -(1.8 * 50 * 16) = -1440, a quarter turn
    // clockwise.
    return int(-(360.0f / float(m_MaximumValue - m_MinimumValue) * float(m_CurrentValue) * 16.0f));
}

void CircularProgressBar::paint(QPainter* painter)
{
    // A newly created bar fails this check, as its limits are both 0 and its colour is invalid.
    if (!(m_MinimumValue < m_MaximumValue && m_CurrentValue >= m_MinimumValue && m_CurrentValue <= m_MaximumValue
          && m_Color.isValid())) {
        KWO_LOG(4) << "m_MinimumValue < m_MaximumValue && m_CurrentValue >= m_MinimumValue && "
                      "m_CurrentValue <= m_MaximumValue && m_Color.isValid()"
                   << " failed. Returning from failed assertion";
        return;
    }
    const QRectF ring(4, 4, width() - 8, height() - 8);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPen pen(m_Color);
    painter->setPen(pen);
    const Style* style = Style::instance();
    QFont font(style ? style->fontFamily() : QString());
    font.setPointSize(14);
    painter->setFont(font);
    painter->setOpacity(0.5);
    painter->drawArc(ring, kTwelveOClock, kFullTurn);
    // Back to full opacity, or the text and the progress arc would be faint too.
    painter->setOpacity(1);
    painter->drawText(ring, Qt::AlignCenter, QString::number(m_CurrentValue));
    pen.setWidth(2);
    // The painter holds its own copy of the pen, so the new width counts only once the pen is set
    // again.
    painter->setPen(pen);
    painter->drawArc(ring, kTwelveOClock, progressSpan());
}

} // namespace QML
