#pragma once

#include <QPointer>
#include <QQuickImageProvider>

namespace Utils {

class BadgeHandler;

// Draws the badges: "infoBadge/<count>" is a red disc with the count; anything else is a
// null image.
class BadgeImageProvider : public QQuickImageProvider
{
public:
    BadgeImageProvider(ImageType type, BadgeHandler* handler);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QImage drawBadge(const QString& text, const QSize& requestedSize);

private:
    QImage image(const QString& id, QSize* size, const QSize& requestedSize) const;

    QPointer<BadgeHandler> m_Handler;
};

} // namespace Utils
