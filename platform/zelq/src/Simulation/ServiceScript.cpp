// The control operations that exist for scripts.
#include <Zelq/Simulation/Service.h>

#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

// Logs no credentials: the user name only on failure, never the password.
void Service::signIn(const QString& user, const QString& password)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: signIn: no client";
        return;
    }
    if (m_Client->currentSession()) {
        KWO_LOG(4) << "Zelq: signIn: a session is open already";
        return;
    }
    LoginHandler* handler = m_Client->getLoginHandler();
    handler->setUsername(user);
    handler->setPassword(password);
    handler->beginSignin();
}

} // namespace Simulation
} // namespace Zelq
