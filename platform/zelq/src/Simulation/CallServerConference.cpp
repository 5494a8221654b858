// Calls that grow into conferences: invited parties join after the server's step, or
// decline; two calls of the user merge into one.
#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

namespace {
// The SIP answer of a party who declines.
constexpr int kDeclined = 603;

// Addresses are compared without regard to case, so SIP:Ann and sip:ann count as one party.
bool listed(const QStringList& list, const QString& address)
{
    return list.contains(address, Qt::CaseInsensitive);
}
} // namespace

// The remote party comes first, then those who joined, in order of joining; an unknown id gives an
// empty list.
QStringList CallServer::parties(const QString& id) const
{
    auto it = d.calls.constFind(id);
    if (it == d.calls.cend())
        return {};
    return QStringList{it->remote} + it->parties;
}

void CallServer::invite(const QString& id, const QString& address)
{
    ServerCall* call = find(id, "invite");
    if (!call || address.isEmpty())
        return;
    if (listed(parties(id), address) || listed(call->invited, address)) {
        KWO_LOG(4) << "Zelq: invite: " << address << " is already in call " << id;
        return;
    }
    // Noted before the wait, so a second invitation of the same address made in the meantime is
    // dropped by the check above.
    call->invited.append(address);
    schedule(id, timing().callRemoteAnswer, [this, id, address] {
        ServerCall& asked = d.calls[id];
        asked.invited.removeAll(address);
        const int declining = d.declining.indexOf(address.toLower());
        if (declining >= 0) {
            // One entry is used up per refusal, so an address noted once declines once and joins
            // when it is invited again.
            d.declining.removeAt(declining);
            asked.declined.append(address);
            emit addingToConferenceFailed(kDeclined, address);
            return;
        }
        asked.parties.append(address);
        emit partiesChanged(id, parties(id));
    });
}

void CallServer::merge(const QString& id, const QString& other)
{
    if (!find(id, "merge") || !find(other, "merge"))
        return;
    if (id == other) {
        KWO_LOG(4) << "Zelq: merge: call " << id << " cannot join itself";
        return;
    }
    // Both calls of a merge may ask for it; the first asked goes ahead.
    if (d.calls[other].merging.contains(id) || d.calls[id].merging.contains(other))
        return;
    d.calls[id].merging.append(other);
    schedule(id, timing().serverRoundTrip, [this, id, other] {
        d.calls[id].merging.removeAll(other);
        // The other call may have ended during the round trip; then no party moves and the first
        // call goes on as it was.
        auto joining = d.calls.find(other);
        if (joining == d.calls.end() || joining->ended)
            return;
        // The loop runs over a copy taken before the other call is finished. With ann in this call
        // and bob and ann in the other, only bob is appended.
        for (const QString& party : parties(other))
            if (!listed(parties(id), party))
                d.calls[id].parties.append(party);
        finish(other);
        emit callEvent(other, Ended, MediaEngine::CallBasePtr::EndMerged);
        emit partiesChanged(id, parties(id));
    });
}

void CallServer::declineInvitation(const QString& address)
{
    // Kept in lower case because invite looks the address up that way.
    d.declining.append(address.toLower());
}

} // namespace Simulation
} // namespace Zelq
