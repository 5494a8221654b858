// The control object's operations for room invitations and number look-ups.
#include <Zelq/Client.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Simulation {

void Service::setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode)
{
    if (Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr)
        session->setNumberPrefixes(internationalPrefix, countryCode);
}

void Service::setMyRoomAudioInfo(const QString& contact, const QString& info)
{
    if (Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr)
        session->setMyRoomAudioInfo(contact, info);
}

} // namespace Simulation
} // namespace Zelq
