// The control object's sign-in operation for scripts: signIn, which is the user at the
// sign-in window.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>

namespace Zelq {
namespace Simulation {

// For scripts: types the user name and password into the login handler and begins, as the
// sign-in window does; the sign-in server then answers. Logs no credentials.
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
