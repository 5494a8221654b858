#include "Providers/avatar_image_provider.h"

namespace Providers {

QPointer<AvatarImageProvider> AvatarImageProvider::s_Instance;

AvatarImageProvider::AvatarImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
    s_Instance = this;
}

AvatarImageProvider::~AvatarImageProvider() = default;

AvatarImageProvider* AvatarImageProvider::instance() { return s_Instance.data(); }

// No contact pictures are known yet.
QImage AvatarImageProvider::requestImage(const QString&, QSize* size, const QSize&)
{
    if (size)
        *size = QSize();
    return QImage();
}

} // namespace Providers
