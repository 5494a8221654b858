#include "Providers/flipped_image_provider.h"

namespace Providers {

QPointer<FlippedImageProvider> FlippedImageProvider::s_Instance;

FlippedImageProvider::FlippedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

FlippedImageProvider* FlippedImageProvider::instance()
{
    if (!s_Instance)
        s_Instance = new FlippedImageProvider();
    return s_Instance.data();
}

// No images are mirrored yet.
QImage FlippedImageProvider::requestImage(const QString&, QSize* size, const QSize&)
{
    if (size)
        *size = QSize();
    return QImage();
}

} // namespace Providers
