#pragma once

class QJsonObject;

namespace Zelq {
namespace Simulation {

// Named simulated delays in ms (before the clock's time scale); -1 = never.
struct Timing
{
    int signInStep = 300;
    int sessionOpen = 200;
    int subSessionConnect = 150;
    int callRemoteRinging = 800;
    int callRemoteAnswer = 2500;
    int callHoldAck = 200;
    int incomingCallTimeout = 30000;
    int serverRoundTrip = 250;
    int searchPartial = 150;
    int searchFinal = 400;
    int fileTransferTick = 100;
    // The peer's client answering whether it takes files.
    int fileTransferQueryAnswer = 400;
    int shareStart = 300;
    int downloadTick = 200;
    int presenceFanOut = 0;
    // The user completing the emergency-address verification page after its session opens;
    // -1: the user answers on the page itself.
    int verificationPageDone = -1;

    // Overrides the named intervals present in the object (the seed's "timing" block).
    void apply(const QJsonObject& overrides);
};

} // namespace Simulation
} // namespace Zelq
