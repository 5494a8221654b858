/*
 * Reads the codes for retrieving a parked call and for pulling a call from the simulated account
 * at each request, so nothing is cached here.
 */
#include <Zelq/Actions/CallServicesEnabler.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Actions {

CallServicesEnabler::CallServicesEnabler(QObject* parent)
    : Enabler(parent)
{
}

QString CallServicesEnabler::getRetrieveCallParkCode() const
{
    const Simulation::AccountModel* model = Simulation::account();
    // Without an account model the result is an empty string.
    return model ? model->account().retrieveCallParkCode : QString();
}

QString CallServicesEnabler::getCallPullCode() const
{
    const Simulation::AccountModel* model = Simulation::account();
    return model ? model->account().callPullCode : QString();
}

} // namespace Actions
} // namespace Zelq
