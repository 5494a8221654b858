/*
 * Loads icons from the resources, paints their black pixels in the colour the style gives for each
 * path, and returns them as images. A colour change advances m_Number, which alters the prefix
 * from pathPrefix and with it the URLs that QML requests. C++ code can call requestImage directly
 * with the same form of id.
 */
#include "Providers/branded_image_provider.h"

#include "Utils/connect_check.h"
#include "libqml/utils/style.h"

#include <QPointer>

namespace Providers {

namespace {
QPointer<BrandedImageProvider> g_Instance;
const char* const kImageFolder = ":/png_input_images/";
} // namespace

BrandedImageProvider::BrandedImageProvider()
    : QObject(nullptr), QQuickImageProvider(QQmlImageProviderBase::Image)
{
    CHECKED_CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
                    &BrandedImageProvider::updateNumber);
}

BrandedImageProvider* BrandedImageProvider::instance()
{
    // Once the engine has deleted the provider the QPointer is null, and the next call creates a
    // new one whose number starts at 0 again.
    if (!g_Instance)
        g_Instance = new BrandedImageProvider;
    return g_Instance;
}

QString BrandedImageProvider::id() { return QStringLiteral("branded_imgs"); }

QString BrandedImageProvider::pathPrefix() const
{
    return QStringLiteral("image://%1/%2/").arg(id()).arg(m_Number);
}

void BrandedImageProvider::updateNumber() { m_Number = (m_Number + 1) % 10000; }

QImage BrandedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The id is "<number>/<image path>"; the number only defeats QML's cache.
    const int slash = id.indexOf(QLatin1Char('/'));
    const QString imagePath = slash < 0 ? id : id.mid(slash + 1);

    QML::Style* style = QML::Style::instance();
    GUARD_RETURN_VALUE(style, QImage());
    GUARD_RETURN_VALUE(style->isBrandedImage( imagePath ), QImage());

    const QString source = style->getOriginalImagePath(imagePath);
    // The file with the style's retina prefix is preferred; the plain one is the fallback when
    // that does not load.
    QImage img(QString::fromLatin1(kImageFolder) + style->getRetinaPrefix() + source);
    if (img.isNull())
        img = QImage(QString::fromLatin1(kImageFolder) + source);

    // Recolouring comes before scaling: smooth scaling can blend black with its neighbours, and
    // blended pixels would fail the exact test for 0.
    colorizeImage(img, style->getImageColor(imagePath));
    GUARD_RETURN_VALUE(!img.isNull(), img);

    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        img = img.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = img.size();
    return img;
}

void BrandedImageProvider::colorizeImage(QImage& image, const QColor& color)
{
    if (image.isNull() || !color.isValid())
        return;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The colour's own alpha is dropped and the pixel's is kept: with #3366CC, the
    // half-transparent black 0x80000000 becomes 0x803366CC.
    const QRgb rgb = color.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0)
                line[x] = rgb | (line[x] & 0xFF000000u);
        }
    }
}

} // namespace Providers
