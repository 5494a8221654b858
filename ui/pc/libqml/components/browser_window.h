#pragma once

#include "libqml/window/window.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace QML {

// A plain window showing one web page, titled with the page's title. Its profile keeps its
// storage in the given folder, or nothing on disk when the folder is empty.
class BrowserWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl CONSTANT)
    Q_PROPERTY(QString userWebCachePath READ getUserWebCachePath CONSTANT)

public:
    BrowserWindow(const QString& userWebCachePath, const QUrl& url, QWindow* parent = nullptr);
    ~BrowserWindow() override;

    QUrl getUrl() const;
    QString getUserWebCachePath() const;

    QSize computeMinimumSize() const override;

    // Pages of a server that the program's network access answers in-process: the web
    // engine's own network cannot reach them, so the view shows them from that answer.
    Q_INVOKABLE bool fetchesPage(const QUrl& url) const;
    // Asks for the page; pageFetched brings it. A newer request replaces one still running.
    Q_INVOKABLE void fetchPage(const QUrl& url);

signals:
    void pageFetched(const QString& html, const QUrl& url);

private:
    void pageReplyFinished(QNetworkReply* reply);

    QString m_UserWebCachePath;
    QUrl m_Url;
    QNetworkAccessManager* m_PageAccess = nullptr;
    QPointer<QNetworkReply> m_PageReply;
};

} // namespace QML
