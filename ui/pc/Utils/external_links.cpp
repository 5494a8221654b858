/*
 * Hands addresses to the desktop in two ways. open() first checks the scheme and reports a refusal
 * or failure to the log and its caller, while openOrTell() skips that check and also shows a
 * warning, so an address from outside the program belongs in open().
 */
#include "Utils/external_links.h"

#include "Dialogs/message_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Utils.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

namespace Utils {

bool ExternalLinks::isAllowed(const QUrl& url)
{
    // An empty QUrl counts as invalid too, so it is refused here.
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

bool ExternalLinks::openOrTell(const QUrl& url)
{
    if (Zelq::Utils::openUrl(url))
        return true;
    const bool local = url.isLocalFile();
    const QString shown = local ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    KWO_LOG(4) << "Failed to open url " << shown;
    const QString title = QCoreApplication::translate("Utils::ExternalLinks", "Unable to Open");
    const QString text =
        local ? QCoreApplication::translate("Utils::ExternalLinks", "No program is available to open %1").arg(shown)
              : QCoreApplication::translate("Utils::ExternalLinks",
                                            "Failed to launch default web browser with the following address: %1")
                    .arg(shown);
    Dialogs::MessageWindow::showWarning(title, text, false, QDialogButtonBox::Ok);
    return false;
}

} // namespace Utils
