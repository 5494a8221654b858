/*
 * Grabbed images are flipped vertically once, when they are stored, and handed out on request,
 * scaled if a size is given.
 */
#include "Providers/flipped_image_provider.h"

#include <QQuickItemGrabResult>

namespace Providers {

QPointer<FlippedImageProvider> FlippedImageProvider::s_Instance;
int FlippedImageProvider::s_Counter = 0;

FlippedImageProvider::FlippedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

FlippedImageProvider* FlippedImageProvider::instance()
{
    // The guarded pointer turns null when the provider is deleted.
    if (!s_Instance)
        s_Instance = new FlippedImageProvider();
    return s_Instance.data();
}

QString FlippedImageProvider::toImageSource(QQuickItemGrabResult* result)
{
    if (result)
        m_Image = result->image().mirrored(false, true);
    // The counter makes each address new, so QML's image cache can't answer with an earlier grab.
    return QStringLiteral("image://flipped/") + QString::number(s_Counter++);
}

QImage FlippedImageProvider::requestImage(const QString&, QSize* size, const QSize& requestedSize)
{
    QImage image = m_Image;
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Providers
