#include "Utils/badge_image_provider.h"

#include "libqml/utils/style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Utils {

namespace {
const char kInfoBadge[] = "infoBadge";
// The badge's size in QML when it sets none.
const int kDefaultSide = 18;
} // namespace

BadgeImageProvider::BadgeImageProvider(ImageType type) : QQuickImageProvider(type) {}

QImage BadgeImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return drawPixmap(id, size, requestedSize).toImage();
}

QPixmap BadgeImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return drawPixmap(id, size, requestedSize);
}

QPixmap BadgeImageProvider::drawPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // A side left open takes the default, so there is always something to paint on.
    QPixmap pixmap(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSide,
                   requestedSize.height() > 0 ? requestedSize.height() : kDefaultSide);
    // Cleared for every id: an unknown one must not show stale memory.
    pixmap.fill(Qt::transparent);
    if (id == QLatin1String(kInfoBadge)) {
        const qreal width = pixmap.width();
        const qreal height = pixmap.height();
        QPainterPath triangle;
        triangle.moveTo(width * 0.5, height / 6);
        triangle.lineTo(0, height);
        triangle.lineTo(width, height);
        triangle.lineTo(width * 0.5, height / 6);
        triangle.closeSubpath();
        const QML::Style* style = QML::Style::instance();
        const QColor red = style ? style->getColor(QStringLiteral("SymbolicRed")) : QColor(Qt::red);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(red, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(red);
        painter.drawPath(triangle);
    }
    if (requestedSize.isValid() && !requestedSize.isEmpty())
        pixmap = pixmap.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = pixmap.size();
    return pixmap;
}

} // namespace Utils
