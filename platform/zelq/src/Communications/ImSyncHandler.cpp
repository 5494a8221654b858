/*
 * Answers a request for the chat history by stamping when it came: fetchChatHistory() records the
 * request, and after one simulated server round trip historyDelivered() stores the current time
 * and signals it.
 */
#include <Zelq/Communications/ImSyncHandler.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Utils.h>

#include <QDateTime>

namespace Zelq {
namespace Communications {

ImSyncHandler::ImSyncHandler(QObject* parent) : QObject(parent) {}

void ImSyncHandler::fetchChatHistory()
{
    Simulation::recordRequest(QStringLiteral("imSync.fetchChatHistory"));
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] { historyDelivered(); });
}

void ImSyncHandler::historyDelivered()
{
    const qint64 now = Utils::now().toMSecsSinceEpoch();
    // Two deliveries within the same millisecond count as one change.
    if (now == m_FetchTimestamp)
        return;
    m_FetchTimestamp = now;
    emit fetchTimestampChanged();
}

} // namespace Communications
} // namespace Zelq
