#pragma once

#include <QQuickImageProvider>

namespace Utils {

// Draws the badge images: "infoBadge" is a warning triangle in the style's red; the QML
// badge puts its own text over it. Any other id gives an unpainted pixmap.
class BadgeImageProvider : public QQuickImageProvider
{
public:
    explicit BadgeImageProvider(ImageType type);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QPixmap drawPixmap(const QString& id, QSize* size, const QSize& requestedSize);
};

} // namespace Utils
