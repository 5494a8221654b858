/*
 * Simulates the service that hands out login tokens. Each request gets a number at once, and its
 * answer follows through tokenReceived with the same number, so requesters sharing one retriever
 * can tell their answers apart.
 */
#include <Zelq/Qorx/TokenRetriever.h>

#include "Simulation/PortalServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <QRandomGenerator>

namespace Zelq {
namespace Qorx {

TokenRetriever::TokenRetriever(QObject* parent) : QObject(parent) {}

bool TokenRetriever::isAvailable() const { return Simulation::portalData().tokenRetrieverAvailable; }

int TokenRetriever::requestLoginToken(const QString&, const QString&)
{
    const int id = ++m_LastRequestId;
    Simulation::recordRequest(QStringLiteral("tokenRetriever.requestLoginToken"), {{QStringLiteral("requestId"), id}});
    const Simulation::PortalServer::Data& state = Simulation::portalData();
    // A one-use dummy unless the test scripted the answer; it never reaches a log.
    const QString token = state.loginTokenScripted
                              ? state.loginToken
                              : QStringLiteral("t-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    const bool error = state.loginTokenScripted && state.loginTokenError;
    // The answer must come after this method has returned, because TokenFetcher stores the id only
    // then and would ignore an earlier one. An empty scripted token counts as an error even
    // without the error flag.
    Simulation::later(Simulation::timing().serverRoundTrip, this,
                      [this, id, token, error] { emit tokenReceived(id, token, error || token.isEmpty()); });
    return id;
}

} // namespace Qorx
} // namespace Zelq
