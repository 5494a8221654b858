#include <Zelq/MediaEngine/CallBasePtr.h>

#include <Kwo/Sip/Uri.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace MediaEngine {

// The simulation keeps a diversion where it keeps a transfer: the invitation's "diversion".
QString CallBasePtr::getDiversionUri() const { return m_TransferredUri; }

QString CallBasePtr::getRemoteUserPart() const { return Kwo::Sip::userPartOf(m_Remote); }

void CallBasePtr::pushToExecutive()
{
    Simulation::recordRequest(QStringLiteral("call.pushToExecutive"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("executive"), getDiversionUri()}});
    if (Simulation::CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->handToExecutive(m_ServerId, getDiversionUri());
}

} // namespace MediaEngine
} // namespace Zelq
