/*
 * Supplies Qt Quick with pictures of windows, applications, displays, application icons and
 * running shares. requestImage() splits the id, checks its number, asks the source that belongs to
 * the kind, and scales the result to the requested size. A malformed id, an unknown kind or a
 * source without a picture all end in a null image.
 */
#include "Providers/scrape_preview_provider.h"

#include <BrixClient/ScrapingObjectManager.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Share/ApplicationIcons.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareControllerBrix.h>

#include <QUrl>

#include <optional>

namespace Providers {

namespace {
const char kFailed[] = " failed. Returning from failed assertion with return value";

// The library may answer without an image; that is no image here either.
QImage imageOf(const std::optional<QImage>& capture) { return capture ? *capture : QImage(); }
} // namespace

// Either pointer may be null; requests that depend on it then produce a null image.
ScrapePreviewProvider::ScrapePreviewProvider(Zelq::Share::ShareControllerBrix* shareController,
                                             Zelq::Share::ApplicationIcons* icons)
    : QQuickImageProvider(QQuickImageProvider::Image), m_ShareController(shareController), m_Icons(icons)
{
}

ScrapePreviewProvider::~ScrapePreviewProvider() = default;

// Ids are "<kind>/<target>[/...]"; "sharepreview/<share id>/<preview number>" names a share.
QImage ScrapePreviewProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() < 2) {
        KWO_LOG(4) << "s.size() >= 2" << kFailed;
        return QImage();
    }
    const QString kind = parts.at(0);
    // The number is the third part for a share and the second otherwise: 7 in both
    // "sharepreview/abc/7" and "windows/7".
    const bool sharePreview = kind == QLatin1String("sharepreview") && parts.size() >= 3;
    bool ok = false;
    // Empty, negative or non-numeric text fails here. A share's preview number is only checked,
    // not used to pick the picture, but a new number makes a new URL, which Qt Quick's image cache
    // has not stored yet.
    const qulonglong target = parts.at(sharePreview ? 2 : 1).toULongLong(&ok);
    if (!ok) {
        KWO_LOG(4) << "ok" << kFailed;
        return QImage();
    }

    QImage image;
    if (kind == QLatin1String("windows") || kind == QLatin1String("applications")) {
        // Zero is refused for windows and applications only; "displays/0" goes through.
        if (target == 0) {
            KWO_LOG(4) << "targetId != 0" << kFailed;
            return QImage();
        }
        image = kind == QLatin1String("windows")
            ? imageOf(BrixClient::ScrapingObjectManager::getWindowImage(qint64(target)))
            : imageOf(BrixClient::ScrapingObjectManager::getApplicationImage(qint64(target)));
    } else if (kind == QLatin1String("appicons")) {
        if (m_Icons)
            image = m_Icons->getApplicationIcon(parts.at(1), qint64(target));
    } else if (kind == QLatin1String("displays")) {
        image = imageOf(BrixClient::ScrapingObjectManager::getDisplayImage(qint64(target)));
    } else if (sharePreview) {
        // Decoded after the split, so an encoded slash does not break up the share id: "a%2Fb"
        // stays one part and becomes "a/b".
        const QString shareId = QUrl::fromPercentEncoding(parts.at(1).toUtf8());
        if (Zelq::Share::ShareBrix* share = m_ShareController ? m_ShareController->getShare(shareId) : nullptr)
            image = share->getPreviewImage();
    }

    // The picture is fitted inside the requested box: 1920 x 1080 into 320 x 320 gives 320 x 180.
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Providers
