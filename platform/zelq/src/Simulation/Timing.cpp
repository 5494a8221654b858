/*
 * Overrides the simulation's delays from a JSON object by walking a table that pairs key names
 * with the int members they set, so keys outside the table are ignored.
 */
#include <Zelq/Simulation/Timing.h>

#include <QJsonObject>

namespace Zelq {
namespace Simulation {

void Timing::apply(const QJsonObject& o)
{
    const struct
    {
        const char* name;
        int* field;
    } fields[] = {
        {"signInStep", &signInStep},
        {"sessionOpen", &sessionOpen},
        {"subSessionConnect", &subSessionConnect},
        {"callRemoteRinging", &callRemoteRinging},
        {"callRemoteAnswer", &callRemoteAnswer},
        {"callHoldAck", &callHoldAck},
        {"incomingCallTimeout", &incomingCallTimeout},
        {"serverRoundTrip", &serverRoundTrip},
        {"searchPartial", &searchPartial},
        {"searchFinal", &searchFinal},
        {"fileTransferTick", &fileTransferTick},
        {"fileTransferQueryAnswer", &fileTransferQueryAnswer},
        {"shareStart", &shareStart},
        {"downloadTick", &downloadTick},
        {"presenceFanOut", &presenceFanOut},
        {"verificationPageDone", &verificationPageDone},
    };
    for (const auto& f : fields) {
        const QJsonValue v = o.value(QLatin1String(f.name));
        // A missing key or a value that is not a number leaves the field as it was. A number with
        // a fraction, such as 1.5, makes toInt() return 0.
        if (v.isDouble())
            *f.field = v.toInt();
    }
}

} // namespace Simulation
} // namespace Zelq
