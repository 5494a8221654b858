#include "Providers/scrape_preview_provider.h"

#include <Zelq/Share/ApplicationIcons.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Providers {

ScrapePreviewProvider::ScrapePreviewProvider(Zelq::Share::ShareControllerBrix* shareController,
                                             Zelq::Share::ApplicationIcons* icons)
    : QQuickImageProvider(QQuickImageProvider::Image), m_ShareController(shareController), m_Icons(icons)
{
}

ScrapePreviewProvider::~ScrapePreviewProvider() = default;

// No captures are made yet.
QImage ScrapePreviewProvider::requestImage(const QString&, QSize* size, const QSize&)
{
    if (size)
        *size = QSize();
    return QImage();
}

} // namespace Providers
