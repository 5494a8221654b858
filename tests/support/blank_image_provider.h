#pragma once

// Serves an empty picture for every request: stands in for a provider the program installs
// per session (the avatars) in views that tests load on an engine of their own.

#include <QImage>
#include <QQuickImageProvider>

namespace TestSupport {

class BlankImageProvider : public QQuickImageProvider
{
public:
    BlankImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString&, QSize* size, const QSize& requestedSize) override
    {
        const QSize made = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(32, 32);
        if (size)
            *size = made;
        QImage image(made, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
};

} // namespace TestSupport
