#pragma once

#include "Utils/tab_data.h"

#include <QString>

namespace Utils {

// A web page shown as a tab of the main window.
class WebTabData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl WRITE setUrl NOTIFY urlChanged)
public:
    explicit WebTabData(const QString& url, QObject* parent = nullptr);

    QString getUrl() const { return m_Url; }
    void setUrl(const QString& url);

signals:
    void urlChanged(const QString& url);

private:
    QString m_Url;
};

} // namespace Utils
