/*
 * Finds the number for redialling by going through the account's whole history; without an account
 * or a matching entry it is an empty string.
 */
#include <Zelq/Controllers/QorxCallHistory.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>

namespace Zelq {
namespace Controllers {

QString QorxCallHistory::getLastOutgoingCallNumber() const
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return QString();
    const Simulation::HistoryRecord* newest = nullptr;
    // Goes by time, not by position. The comparison is strict, so of two entries with the same
    // time the first in the history wins.
    for (const Simulation::HistoryRecord& entry : account->history())
        if (entry.type == 0 && entry.direction == 0 && (!newest || entry.time > newest->time))
            newest = &entry;
    return newest ? newest->party : QString();
}

} // namespace Controllers
} // namespace Zelq
