#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <Zelq/Simulation/Service.h>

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

void GoogleAnalyticsHelper::start() { m_Started = true; }

void GoogleAnalyticsHelper::screenviewHit(const QString& screen)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("screenviewHit"), {{QStringLiteral("screen"), screen}});
}

void GoogleAnalyticsHelper::communicationFeatureFound(int feature)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("communicationFeatureFound"),
                               {{QStringLiteral("feature"), feature}});
}

void GoogleAnalyticsHelper::finishPost()
{
    if (m_PendingPosts > 0)
        --m_PendingPosts;
    emit postingFinished();
}

} // namespace Utils
} // namespace Zelq
