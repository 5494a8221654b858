#include "Utils/badge_image_provider.h"

#include "Utils/badge_handler.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace Utils {

namespace {
const char kInfoBadge[] = "infoBadge";
const int kDefaultSize = 16;
// Counts above this show as "99+".
const int kMaxShown = 99;
} // namespace

BadgeImageProvider::BadgeImageProvider(ImageType type, BadgeHandler* handler)
    : QQuickImageProvider(type), m_Handler(handler)
{
}

QImage BadgeImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return image(id, size, requestedSize);
}

QPixmap BadgeImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QImage drawn = image(id, size, requestedSize);
    return drawn.isNull() ? QPixmap() : QPixmap::fromImage(drawn);
}

// "infoBadge/<count>"; without a count the handler's missed calls are drawn.
QImage BadgeImageProvider::image(const QString& id, QSize* size, const QSize& requestedSize) const
{
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    if (name != QLatin1String(kInfoBadge)) {
        if (size)
            *size = QSize();
        return QImage();
    }
    bool ok = false;
    int count = id.section(QLatin1Char('/'), 1, 1).toInt(&ok);
    if (!ok)
        count = m_Handler ? m_Handler->missedCallsCount() : 0;
    const QString text = count > kMaxShown ? QStringLiteral("%1+").arg(kMaxShown) : QString::number(qMax(0, count));
    const QImage drawn = drawBadge(text, requestedSize);
    if (size)
        *size = drawn.size();
    return drawn;
}

QImage BadgeImageProvider::drawBadge(const QString& text, const QSize& requestedSize)
{
    const int side = qMax(requestedSize.width() > 0 ? requestedSize.width() : kDefaultSize,
                          requestedSize.height() > 0 ? requestedSize.height() : 0);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // White on this red is above 4.5:1.
    painter.setBrush(QColor(0xC6, 0x28, 0x28));
    painter.drawEllipse(QRectF(0, 0, side, side));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(6, side * (text.size() > 2 ? 4 : 6) / 10));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
    return image;
}

} // namespace Utils
