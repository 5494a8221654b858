// The control object's operations on embedded web content: each a delegation to the portal
// part; reset() puts every value back.
#include <Zelq/Simulation/Service.h>

#include "Simulation/PortalServer.h"

namespace Zelq {
namespace Simulation {

void Service::refuseUrlReloads(bool refuse)
{
    m_PortalServer->refuseUrlReloads(refuse);
    applied("refuseUrlReloads");
}

void Service::setLoginTokenAnswer(const QString& token, bool error)
{
    m_PortalServer->setLoginTokenAnswer(token, error);
    applied("setLoginTokenAnswer");
}

void Service::setTokenRetrieverAvailable(bool available)
{
    m_PortalServer->setTokenRetrieverAvailable(available);
    applied("setTokenRetrieverAvailable");
}

void Service::setVestoToken(const QString& token, bool inQuery, bool required)
{
    m_PortalServer->setVestoToken(token, inQuery, required);
    applied("setVestoToken");
}

} // namespace Simulation
} // namespace Zelq
