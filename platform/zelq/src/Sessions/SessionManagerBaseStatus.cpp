// The session's health as the banner reads it, answered from the simulated service.
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/Controllers/Search/SignalMediator.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Setting/Settings.h>

namespace Zelq {
namespace Sessions {

SubSession* SessionManagerBase::qorxSession() const { return d->m_QorxSession; }
Controllers::QorxCallHistory* SessionManagerBase::qorxCallHistoryController() const
{
    return d->m_QorxCallHistory;
}
Controllers::QorxCallController* SessionManagerBase::qorxCallController() const { return d->m_QorxCallController; }

// The mediator is made on the first call and kept, so callers that connect to it at different
// times share one object.
Controllers::Search::SignalMediator* SessionManagerBase::initSearchErrorSignals()
{
    if (!d->m_SignalMediator)
        d->m_SignalMediator = new Controllers::Search::SignalMediator(this);
    return d->m_SignalMediator;
}

RedSkyEmergencyCallApi::RedSkyE911Manager* SessionManagerBase::redSkyManager() const
{
    return d->m_RedSkyManager;
}

// The result and the flag answer separate questions: whether sign-in succeeded, and whether the
// network failed. With no status server the flag is cleared and the result is true, so a missing
// server does not read as a fault.
bool SessionManagerBase::isLdapAuthenticated(bool& flag) const
{
    const Simulation::StatusServer* status = Simulation::statusServer();
    flag = status && status->data().ldapNetworkError;
    return !status || status->data().ldapAuthenticated;
}

bool SessionManagerBase::isOutlookAvailable() const
{
    const Simulation::StatusServer* status = Simulation::statusServer();
    return !status || status->data().outlookAvailable;
}

// A known day count is enough: 0 days left still gives true, while the -1 of a missing server
// gives false.
bool SessionManagerBase::resetTokenExpiringTimer() { return getLongLiveTokenDaysLeft() >= 0; }

int SessionManagerBase::getLongLiveTokenDaysLeft() const
{
    const Simulation::StatusServer* status = Simulation::statusServer();
    return status ? status->data().tokenDaysLeft : -1;
}

bool SessionManagerBase::checkIfFeatureEnabled(Setting::ApplicationKey application,
                                               Setting::InstallKey install) const
{
    // The invalid default tells an absent application value from a stored false. A stored
    // application false therefore wins over an install true, and the install store, whose own
    // default is false, is asked only when the application has no value.
    const QVariant byApplication = Setting::Settings(1).value(Setting::SettingKey(application), QVariant(), false);
    if (byApplication.isValid())
        return byApplication.toBool();
    return Setting::Settings(3).value(Setting::SettingKey(install), false, false).toBool();
}

void SessionManagerBase::onShowConfigureUpdateDialog()
{
    Simulation::recordRequest(QStringLiteral("session.onShowConfigureUpdateDialog"));
}

} // namespace Sessions
} // namespace Zelq
