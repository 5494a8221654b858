#include <Zelq/Utils/GoogleAnalyticsHelper.h>

namespace Zelq {
namespace Utils {

GoogleAnalyticsHelper::GoogleAnalyticsHelper() = default;

GoogleAnalyticsHelper& GoogleAnalyticsHelper::getInstance()
{
    static GoogleAnalyticsHelper instance;
    return instance;
}

void GoogleAnalyticsHelper::setApplicationLanguage(const QString& language)
{
    m_ApplicationLanguage = language;
}

QString GoogleAnalyticsHelper::getApplicationLanguage() const { return m_ApplicationLanguage; }

} // namespace Utils
} // namespace Zelq
