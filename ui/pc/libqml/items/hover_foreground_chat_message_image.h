#pragma once

#include <QQuickItem>

namespace QML {

// An image of a chat message with a hover foreground.
class HoverForegroundChatMessageImage : public QQuickItem
{
    Q_OBJECT
public:
    explicit HoverForegroundChatMessageImage(QQuickItem* parent = nullptr);
};

} // namespace QML
