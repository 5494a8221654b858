/*
 * Appends each request to an in-memory list and announces it; recordRequest() drops the request
 * when there is no log.
 */
#include "Simulation/RequestLog.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/Clock.h>

namespace Zelq {
namespace Simulation {

void RequestLog::append(const QString& what, const QVariantMap& args)
{
    Clock* c = clock();
    m_Entries.append(QVariantMap{{QStringLiteral("what"), what},
                                 {QStringLiteral("args"), args},
                                 {QStringLiteral("time"), c ? c->now() : QDateTime()}});
    // Emitted after the append, so a listener already finds the request in entries().
    emit requestSeen(what, args);
}

void recordRequest(const QString& what, const QVariantMap& args)
{
    if (RequestLog* log = requestLog())
        log->append(what, args);
}

} // namespace Simulation
} // namespace Zelq
