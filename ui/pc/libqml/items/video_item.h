#pragma once

#include <QQuickItem>

namespace QML {

// Shows a video stream.
class VideoItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit VideoItem(QQuickItem* parent = nullptr);
};

} // namespace QML
