// Values the account gives the open session; the session follows the signals.
#include "Simulation/SessionServer.h"

namespace Zelq {
namespace Simulation {

void SessionServer::setCallPickupCode(const QString& code)
{
    d.callPickupCodeSet = true;
    d.callPickupCode = code;
    emit callPickupCodeChanged(code);
}

void SessionServer::setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode)
{
    d.numberPrefixes = QStringList{internationalPrefix, countryCode};
    emit numberPrefixesChanged(internationalPrefix, countryCode);
}

void SessionServer::setMyRoomAudioInfo(const QString& contact, const QString& info)
{
    if (info.isEmpty())
        d.myRoomAudioInfo.remove(contact.toLower());
    else
        d.myRoomAudioInfo.insert(contact.toLower(), info);
    emit myRoomAudioInfoChanged(contact, info);
}

} // namespace Simulation
} // namespace Zelq
