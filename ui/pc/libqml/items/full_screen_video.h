#pragma once

#include <QQuickItem>

namespace QML {

// A video shown full screen.
class FullScreenVideo : public QQuickItem
{
    Q_OBJECT
public:
    explicit FullScreenVideo(QQuickItem* parent = nullptr);
};

} // namespace QML
