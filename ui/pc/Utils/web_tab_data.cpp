#include "Utils/web_tab_data.h"

namespace Utils {

WebTabData::WebTabData(const QString& url, QObject* parent) : TabData(parent), m_Url(url) {}

} // namespace Utils
