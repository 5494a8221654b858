/*
 * Paints a half-transparent black shade shaped like a chat bubble, a rounded rectangle with some
 * corners made square. The position flags, the direction and the radius select the shape, and
 * their change signals repaint it through the connections made in the constructor. paint() first
 * lays the shape down opaque and then swaps its colour for the shade.
 */
#include "libqml/items/hover_foreground_chat_message_image.h"

#include "Utils/connect_check.h"

#include <QPainter>
#include <QPixmap>

namespace QML {

HoverForegroundChatMessageImage::HoverForegroundChatMessageImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    auto repaint = [this]() { update(); };
    CHECKED_CONNECT(this, &HoverForegroundChatMessageImage::isIncomingChanged, this, repaint);
    CHECKED_CONNECT(this, &HoverForegroundChatMessageImage::isFirstChanged, this, repaint);
    CHECKED_CONNECT(this, &HoverForegroundChatMessageImage::isMiddleChanged, this, repaint);
    CHECKED_CONNECT(this, &HoverForegroundChatMessageImage::isLastChanged, this, repaint);
    CHECKED_CONNECT(this, &HoverForegroundChatMessageImage::bubbleRadiusChanged, this, repaint);
}

// Makes a setter that skips equal values and so spares a repaint. A further property also needs
// its own connection in the constructor.
#define KC_SETTER(Name, member, signal)                                                              \
    void HoverForegroundChatMessageImage::Name(decltype(member) value)                                 \
    {                                                                                                  \
        if (value == member)                                                                           \
            return;                                                                                    \
        member = value;                                                                                \
        emit signal();                                                                                 \
    }
KC_SETTER(setIsIncoming, m_IsIncoming, isIncomingChanged)
KC_SETTER(setIsFirst, m_IsFirst, isFirstChanged)
KC_SETTER(setIsMiddle, m_IsMiddle, isMiddleChanged)
KC_SETTER(setIsLast, m_IsLast, isLastChanged)
KC_SETTER(setBubbleRadius, m_BubbleRadius, bubbleRadiusChanged)
#undef KC_SETTER

QRectF HoverForegroundChatMessageImage::squarePatch() const
{
    // The patch covers the left half for incoming, else the right. In an item of 100 x 40, an
    // incoming first gets (0, 20, 50, 20), which squares the lower left corner; a middle one
    // squares both left corners, and the rest the upper one. First wins over middle.
    const qreal w = width() / 2;
    const qreal x = m_IsIncoming ? 0 : width() / 2;
    if (m_IsFirst)
        return QRectF(x, height() / 2, w, height() / 2);
    if (m_IsMiddle)
        return QRectF(x, 0, w, height());
    return QRectF(x, 0, w, height() / 2);
}

void HoverForegroundChatMessageImage::paint(QPainter* painter)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setOpacity(1);
    // Full alpha, because SourceIn below multiplies the shade by it: 127 inside, 0 outside. Two
    // overlapping shapes painted at half alpha would be darker where they meet.
    painter->setBrush(QColor(0, 0, 0, 255));
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), m_BubbleRadius, m_BubbleRadius, Qt::AbsoluteSize);
    painter->drawRect(squarePatch());
    // The shape keeps its outline but takes black at half alpha.
    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    QPixmap shade(int(this->width()), int(this->height()));
    shade.fill(QColor(0, 0, 0, 127));
    painter->drawPixmap(0, 0, shade);
}

} // namespace QML
