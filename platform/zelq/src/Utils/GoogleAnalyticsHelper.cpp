/*
 * Keeps the analytics state of the process in one shared instance and turns hits into recorded
 * simulation requests. Hits are recorded whether or not start() was called, since m_Started is not
 * consulted here.
 */
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include "Simulation/Parts.h"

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
    m_LastSelectedScreen = screen;
    Simulation::recordRequest(QStringLiteral("analytics.screenviewHit"), {{QStringLiteral("screen"), screen}});
}

void GoogleAnalyticsHelper::communicationFeatureFound(int feature)
{
    Simulation::recordRequest(QStringLiteral("analytics.communicationFeatureFound"),
                               {{QStringLiteral("feature"), feature}});
}

// The check keeps the count from going below zero. The signal goes out even when nothing was
// pending, so it marks each call, not each counted post.
void GoogleAnalyticsHelper::finishPost()
{
    if (m_PendingPosts > 0)
        --m_PendingPosts;
    emit postingFinished();
}

} // namespace Utils
} // namespace Zelq
