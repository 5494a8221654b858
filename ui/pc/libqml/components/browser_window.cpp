/*
 * Hosts a browser view and, for addresses the program answers in-process, fetches the HTML itself.
 * QML asks fetchesPage, calls fetchPage and receives the page, or a short substitute text, through
 * pageFetched. m_PageReply names the one request whose answer still counts.
 */
#include "libqml/components/browser_window.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/NetworkAccess.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace QML {

BrowserWindow::BrowserWindow(const QString& userWebCachePath, const QUrl& url, QWindow* parent)
    : Window(false, false, true, parent), m_UserWebCachePath(userWebCachePath), m_Url(url)
{
    if (!loadQML(QStringLiteral("qrc:/windows/BrowserWindow.qml"), true))
        KWO_LOG(4) << "loadQML( \"qrc:/windows/BrowserWindow.qml\" )"
                   << " failed";
}

BrowserWindow::~BrowserWindow()
{
    if (m_PageReply)
        m_PageReply->abort();
}

QUrl BrowserWindow::getUrl() const { return m_Url; }

QString BrowserWindow::getUserWebCachePath() const { return m_UserWebCachePath; }

QSize BrowserWindow::computeMinimumSize() const { return QSize(400, 300); }

bool BrowserWindow::fetchesPage(const QUrl& url) const { return Zelq::Utils::answersInProcess(url); }

void BrowserWindow::fetchPage(const QUrl& url)
{
    GUARD_RETURN(fetchesPage(url));
    // Created on the first fetch and kept for later ones, with the window as its parent.
    if (!m_PageAccess)
        m_PageAccess = Zelq::Utils::createNetworkAccessManager(this);
    // Cleared before the abort because abort emits finished at once: pageReplyFinished then sees a
    // reply that is no longer current and drops it. In the other order the old request's outcome
    // would reach QML.
    if (m_PageReply) {
        QNetworkReply* superseded = m_PageReply;
        m_PageReply = nullptr;
        superseded->abort();
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html");
    QNetworkReply* reply = m_PageAccess->get(request);
    m_PageReply = reply;
    CHECKED_CONNECT(reply, &QNetworkReply::finished, this, [this, reply] { pageReplyFinished(reply); });
}

void BrowserWindow::pageReplyFinished(QNetworkReply* reply)
{
    // Deferred because this runs inside the reply's own signal; it comes before the test so that
    // superseded replies are disposed of too.
    reply->deleteLater();
    if (reply != m_PageReply)
        return;
    m_PageReply = nullptr;
    const QByteArray body = reply->readAll();
    // An error that brought a body is shown as delivered, for example a 404 with its own HTML.
    // Only an error without any content, such as a refused connection, gets the substitute page.
    if (reply->error() != QNetworkReply::NoError && body.isEmpty()) {
        KWO_LOG(3) << "page not fetched: " << reply->errorString();
        emit pageFetched(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title></head>"
                                        "<body><p>%1</p></body></html>")
                             .arg(tr("The page could not be loaded.").toHtmlEscaped()),
                         reply->url());
        return;
    }
    emit pageFetched(QString::fromUtf8(body), reply->url());
}

} // namespace QML
