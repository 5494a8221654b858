#pragma once

#include "libqml/window/window.h"

#include <QUrl>

namespace QML {

// The identity provider's web sign-in page, shown while the core waits for a web sign-in.
class SSOLoginActivationWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl CONSTANT)
    Q_PROPERTY(QString appWebCachePath READ getAppWebCachePath CONSTANT)

public:
    SSOLoginActivationWindow(const QUrl& url, const QString& appWebCachePath,
                             QWindow* parent = nullptr);
    ~SSOLoginActivationWindow() override;

    QUrl getUrl() const { return m_Url; }
    QString getAppWebCachePath() const { return m_AppWebCachePath; }

    // Follows the page title.
    Q_INVOKABLE void setWindowTitle(const QString& title);

    QSize computeMinimumSize() const override;

private:
    const QUrl m_Url;
    const QString m_AppWebCachePath;
};

} // namespace QML
