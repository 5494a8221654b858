/*
 * Opens the web sign-in view and offers it the address and cache path as constant properties.
 */
#include "libqml/components/sso_login_activation_window.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

namespace {
const char kSsoPage[] = "qrc:/windows/LoginWindow/SSOLoginActivationWindow.qml";
} // namespace

SSOLoginActivationWindow::SSOLoginActivationWindow(const QUrl& url, const QString& appWebCachePath,
                                                   QWindow* parent)
    : Window(false, false, true, parent), m_Url(url), m_AppWebCachePath(appWebCachePath)
{
    // Both values are set in the initialiser list, before the view loads: CONSTANT properties have
    // no change signal that could correct an early read.
    if (!loadQML(QString::fromLatin1(kSsoPage), true))
        KWO_LOG(4) << "loadQML( \"" << kSsoPage << "\" ) failed";
}

SSOLoginActivationWindow::~SSOLoginActivationWindow() = default;

void SSOLoginActivationWindow::setWindowTitle(const QString& title)
{
    if (title != getTitle())
        setTitle(title);
}

QSize SSOLoginActivationWindow::computeMinimumSize() const
{
    return QSize(510, 670);
}

} // namespace QML
