#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace TestSupport {

// Catches the addresses handed to the desktop (QDesktopServices::setUrlHandler(scheme,
// &catcher, "open")).
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Hands every address of the given schemes to its catcher, never to the desktop, while it
// lives.
struct UrlHandlers
{
    const QStringList schemes;
    UrlCatcher catcher;
    explicit UrlHandlers(const QStringList& handled) : schemes(handled)
    {
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    ~UrlHandlers()
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    UrlHandlers(const UrlHandlers&) = delete;
    UrlHandlers& operator=(const UrlHandlers&) = delete;
};

} // namespace TestSupport
