#include "Utils/external_links.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QDesktopServices>

namespace Utils {

bool ExternalLinks::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool ExternalLinks::open(const QUrl& url)
{
    if (!isAllowed(url)) {
        KWO_LOG(3) << "link not opened: " << url.toString();
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        KWO_LOG(3) << "unable to open link: " << url.toString();
        return false;
    }
    return true;
}

} // namespace Utils
