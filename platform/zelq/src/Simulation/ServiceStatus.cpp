// The control object's operations on the health of the signed-in session: each a delegation
// to the status server, which the open session follows.
#include <Zelq/Simulation/Service.h>

#include "Simulation/StatusServer.h"

namespace Zelq {
namespace Simulation {

void Service::failLdapAuth(bool network) { m_StatusServer->failLdapAuth(network); }
void Service::expireCertificateIn(int days) { m_StatusServer->expireCertificateIn(days); }
void Service::expireTokenIn(int days) { m_StatusServer->expireTokenIn(days); }
void Service::failCallLogs(int code) { m_StatusServer->failCallLogs(code); }
void Service::setE911State(int locationState, int errorType)
{
    m_StatusServer->setE911State(locationState, errorType);
}
void Service::redSkyAnswer(const QString& answer, const QVariantMap& options)
{
    QVariantMap scripted = options;
    scripted.insert(QStringLiteral("answer"), answer);
    m_StatusServer->scriptE911Answer(scripted);
}
void Service::setOfflineMode(bool offline) { m_StatusServer->setOfflineMode(offline); }
void Service::setSessionState(int state) { m_StatusServer->setSessionState(state); }

} // namespace Simulation
} // namespace Zelq
