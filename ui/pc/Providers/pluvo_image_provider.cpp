/*
 * Paints small file-type icons for Qt Quick from nothing but the path in the image id.
 * requestImage() gets the kind from fileKind(), looks up that kind's colour in the same table,
 * then draws a page, its folded corner and the suffix. The table is constant, so requests share no
 * changing state.
 */
#include "Providers/pluvo_image_provider.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace Providers {

namespace {
constexpr int kFileIconSize = 24;

struct FileKind
{
    // Returned by fileKind() and matched again in requestImage() to find the colour, so each row
    // needs its own name.
    const char* name;
    QStringList suffixes;
    QColor colour;
};

const QList<FileKind>& fileKinds()
{
    static const QList<FileKind> table{
        {"image", {"png", "jpg", "jpeg", "gif", "bmp", "svg", "webp", "tif", "tiff", "heic"}, QColor(0x2e, 0x7d, 0x32)},
        {"video", {"mp4", "mov", "avi", "mkv", "webm", "wmv"}, QColor(0x6a, 0x1b, 0x9a)},
        {"audio", {"mp3", "wav", "ogg", "flac", "m4a", "aac"}, QColor(0xad, 0x14, 0x57)},
        {"archive", {"zip", "7z", "rar", "gz", "tar", "bz2", "xz"}, QColor(0x5d, 0x40, 0x37)},
        {"document", {"pdf", "doc", "docx", "odt", "rtf", "txt", "md", "xls", "xlsx", "ods", "csv", "ppt", "pptx", "odp"},
         QColor(0x15, 0x65, 0xc0)},
    };
    return table;
}
} // namespace

PluvoImageProvider::PluvoImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString PluvoImageProvider::fileKind(const QString& path)
{
    // Only the text after the last dot counts, in lower case: "Backup.tar.GZ" gives "gz" and so
    // "archive".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileKind& kind : fileKinds())
        if (!suffix.isEmpty() && kind.suffixes.contains(suffix))
            return QString::fromLatin1(kind.name);
    return QStringLiteral("file");
}

QImage PluvoImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // Each side falls back on its own: a request for 48 x 0 gives a 48 x 24 icon.
    const int width = requestedSize.width() > 0 ? requestedSize.width() : kFileIconSize;
    const int height = requestedSize.height() > 0 ? requestedSize.height() : kFileIconSize;
    if (size)
        *size = QSize(width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted
    // over it.
    image.fill(Qt::transparent);
    // An id of another form gets a blank picture, not a null image, which Qt Quick would report as
    // a load error.
    if (!id.startsWith(QLatin1String("file/")))
        return image;
    const QString path = id.mid(5);
    const QString kind = fileKind(path);
    // Stays in use for the kind "file", which has no row in the table.
    QColor colour(0x54, 0x6e, 0x7a);
    for (const FileKind& k : fileKinds())
        if (kind == QLatin1String(k.name))
            colour = k.colour;

    // A page with a folded corner, coloured by kind, with the suffix on it.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width;
    const qreal h = height;
    // Taken from the width for both directions, so the fold stays at 45 degrees in a non-square
    // icon. At 24 pixels it is 7.2: the top edge ends at x = 13.2 and the right edge starts at y =
    // 7.7.
    const qreal fold = w * 0.3;
    QPainterPath page;
    page.moveTo(w * 0.15, 0.5);
    page.lineTo(w * 0.85 - fold, 0.5);
    page.lineTo(w * 0.85, fold + 0.5);
    page.lineTo(w * 0.85, h - 0.5);
    page.lineTo(w * 0.15, h - 0.5);
    page.closeSubpath();
    painter.fillPath(page, colour);
    QPainterPath corner;
    corner.moveTo(w * 0.85 - fold, 0.5);
    corner.lineTo(w * 0.85 - fold, fold + 0.5);
    corner.lineTo(w * 0.85, fold + 0.5);
    corner.closeSubpath();
    painter.fillPath(corner, colour.lighter(150));
    const QString suffix = QFileInfo(path).suffix().toUpper().left(4);
    if (!suffix.isEmpty()) {
        QFont font;
        // A height of 24 gives 5.28, cut to 5; the minimum keeps smaller icons at a valid font
        // size.
        font.setPixelSize(qMax(5, int(h * 0.22)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(w * 0.15, h * 0.45, w * 0.7, h * 0.45), Qt::AlignCenter, suffix);
    }
    return image;
}

} // namespace Providers
