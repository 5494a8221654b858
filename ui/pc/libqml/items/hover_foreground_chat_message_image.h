#pragma once

#include <QQuickPaintedItem>

namespace QML {

// A half-transparent dark overlay in the shape of a chat bubble; the corners on the sender's
// side are square or rounded by the message's place in a run from the same sender.
class HoverForegroundChatMessageImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool isIncoming READ isIncoming WRITE setIsIncoming NOTIFY isIncomingChanged)
    Q_PROPERTY(bool isFirst READ isFirst WRITE setIsFirst NOTIFY isFirstChanged)
    Q_PROPERTY(bool isMiddle READ isMiddle WRITE setIsMiddle NOTIFY isMiddleChanged)
    Q_PROPERTY(bool isLast READ isLast WRITE setIsLast NOTIFY isLastChanged)
    Q_PROPERTY(int bubbleRadius READ getBubbleRadius WRITE setBubbleRadius NOTIFY bubbleRadiusChanged)
public:
    explicit HoverForegroundChatMessageImage(QQuickItem* parent = nullptr);

    bool isIncoming() const { return m_IsIncoming; }
    void setIsIncoming(bool value);
    bool isFirst() const { return m_IsFirst; }
    void setIsFirst(bool value);
    bool isMiddle() const { return m_IsMiddle; }
    void setIsMiddle(bool value);
    bool isLast() const { return m_IsLast; }
    void setIsLast(bool value);
    int getBubbleRadius() const { return m_BubbleRadius; }
    void setBubbleRadius(int radius);

    // The part of the bubble whose corners stay square.
    QRectF squarePatch() const;

    void paint(QPainter* painter) override;

signals:
    void isIncomingChanged();
    void isFirstChanged();
    void isMiddleChanged();
    void isLastChanged();
    void bubbleRadiusChanged();

private:
    bool m_IsIncoming = true;
    bool m_IsFirst = true;
    bool m_IsMiddle = false;
    bool m_IsLast = false;
    int m_BubbleRadius = 0;
};

} // namespace QML
