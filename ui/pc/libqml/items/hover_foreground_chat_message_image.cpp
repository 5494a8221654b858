#include "libqml/items/hover_foreground_chat_message_image.h"

namespace QML {

HoverForegroundChatMessageImage::HoverForegroundChatMessageImage(QQuickItem* parent) : QQuickItem(parent) {}

} // namespace QML
