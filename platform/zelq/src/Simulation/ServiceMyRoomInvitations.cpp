// The control object's operations for room invitations and number look-ups.
#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionServer.h"

namespace Zelq {
namespace Simulation {

void Service::setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode)
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->setNumberPrefixes(internationalPrefix, countryCode);
}

void Service::setMyRoomAudioInfo(const QString& contact, const QString& info)
{
    if (m_Client && m_Client->currentSession())
        m_SessionServer->setMyRoomAudioInfo(contact, info);
}

} // namespace Simulation
} // namespace Zelq
