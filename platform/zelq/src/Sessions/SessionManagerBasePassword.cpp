// The services password changed from the preferences: the server answers one round trip later.
#include <Zelq/Sessions/SessionManagerBase.h>

#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Simulation/Timing.h>

#include <QPointer>

namespace Zelq {
namespace Sessions {

void SessionManagerBase::sendCredentials(const QString&, const QString&)
{
    // Passwords stay out of the request log.
    Simulation::recordRequest(QStringLiteral("session.sendCredentials"));
    QPointer<SessionManagerBase> self(this);
    Simulation::later(Simulation::timing().serverRoundTrip, this, [self] {
        Simulation::SessionServer* server = Simulation::sessionServer();
        if (!self || !server)
            return;
        int code = 0;
        QString text;
        const bool success = server->answerPasswordChange(&code, &text);
        emit self->passwordChangeResult(success, success ? Qorx::QorxErrorInfo()
                                                         : Qorx::QorxErrorInfo(code, text));
    });
}

} // namespace Sessions
} // namespace Zelq
