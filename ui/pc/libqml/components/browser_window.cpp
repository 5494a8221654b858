#include "libqml/components/browser_window.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

BrowserWindow::BrowserWindow(const QString& userWebCachePath, const QUrl& url, QWindow* parent)
    : Window(false, false, true, parent), m_UserWebCachePath(userWebCachePath), m_Url(url)
{
    if (!loadQML(QStringLiteral("qrc:/windows/BrowserWindow.qml"), true))
        KWO_LOG(4) << "loadQML( \"qrc:/windows/BrowserWindow.qml\" )"
                   << " failed";
}

BrowserWindow::~BrowserWindow() = default;

QUrl BrowserWindow::getUrl() const { return m_Url; }

QString BrowserWindow::getUserWebCachePath() const { return m_UserWebCachePath; }

QSize BrowserWindow::computeMinimumSize() const { return QSize(400, 300); }

} // namespace QML
