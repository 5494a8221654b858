#pragma once

#include "libqml/window/window.h"

#include <QString>
#include <QUrl>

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

private:
    QString m_UserWebCachePath;
    QUrl m_Url;
};

} // namespace QML
