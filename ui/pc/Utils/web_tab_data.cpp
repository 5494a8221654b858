/*
 * Holds a tab's address and signals a change only when it really differs.
 */
#include "Utils/web_tab_data.h"

namespace Utils {

WebTabData::WebTabData(const QString& url, QObject* parent) : TabData(parent), m_Url(url) {}

void WebTabData::setUrl(const QString& url)
{
    if (url == m_Url)
        return;
    m_Url = url;
    emit urlChanged(url);
}

} // namespace Utils
