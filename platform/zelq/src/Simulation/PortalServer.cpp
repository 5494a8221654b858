/*
 * Holds what the simulated servers of web content answer, as one Data struct that the slots
 * overwrite. Nothing is signalled on a change, so code that reads through portalData() sees a new
 * value at its next read.
 */
#include "Simulation/PortalServer.h"

#include "Simulation/Parts.h"

namespace Zelq {
namespace Simulation {

void PortalServer::refuseUrlReloads(bool refuse) { d.urlReloadsRefused = refuse; }

void PortalServer::setLoginTokenAnswer(const QString& token, bool error)
{
    d.loginTokenScripted = true;
    d.loginToken = token;
    d.loginTokenError = error;
}

void PortalServer::setTokenRetrieverAvailable(bool available) { d.tokenRetrieverAvailable = available; }

void PortalServer::setVestoToken(const QString& token, bool inQuery, bool required)
{
    d.vestoToken = token;
    d.vestoTokenInQuery = inQuery;
    d.vestoTokenRequired = required;
}

// Tokens stay out of the snapshot: only whether one is set.
QVariantMap PortalServer::snapshot() const
{
    return {{QStringLiteral("urlReloadsRefused"), d.urlReloadsRefused},
            {QStringLiteral("tokenRetrieverAvailable"), d.tokenRetrieverAvailable},
            {QStringLiteral("loginTokenScripted"), d.loginTokenScripted},
            {QStringLiteral("loginTokenError"), d.loginTokenError},
            {QStringLiteral("vestoTokenSet"), !d.vestoToken.isEmpty()},
            {QStringLiteral("vestoTokenInQuery"), d.vestoTokenInQuery},
            {QStringLiteral("vestoTokenRequired"), d.vestoTokenRequired}};
}

const PortalServer::Data& portalData()
{
    // Static, so the reference stays valid after the return. While a server exists the reference
    // points into it instead, so callers should read it at once and not keep it.
    static const PortalServer::Data defaults;
    const PortalServer* server = portal();
    return server ? server->data() : defaults;
}

} // namespace Simulation
} // namespace Zelq
