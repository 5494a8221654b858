/*
 * Answers whether the session's XMPP and Pluvo parts are usable, and records notices about the
 * call log, call history and timeline filter. The checks work from the current values at each call
 * and treat a missing sub-session as not usable; the notices change no state here.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include "Simulation/Parts.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/XmppSession.h>

namespace Zelq {
namespace Sessions {

bool SessionManagerBase::isXmppEnabled() const
{
    // Three things must agree: a configuration exists, it allows contact list actions, and the
    // XMPP sub-session is enabled.
    const Configuration::Config* configuration = config();
    return configuration && configuration->value(Configuration::KContactListActions).toBool()
           && d->m_XmppSession && d->m_XmppSession->isEnabled();
}

// The stored flag counts only while XMPP is connected; after a dropped connection this returns
// false even if the flag is still set.
bool SessionManagerBase::isXmppRosterReceived() const
{
    return d->m_XmppRosterReceived && d->m_XmppSession && d->m_XmppSession->getState() == SubSession::Connected;
}

bool SessionManagerBase::isPluvoConnected() const
{
    return d->m_PluvoSession && d->m_PluvoSession->getState() == SubSession::Connected;
}

void SessionManagerBase::callLogDependentOperationStarted(const QString& operation)
{
    Simulation::recordRequest(QStringLiteral("session.callLogDependentOperationStarted"),
                              {{QStringLiteral("operation"), operation}});
}

void SessionManagerBase::callHistoryViewActiveChanged(bool active)
{
    Simulation::recordRequest(QStringLiteral("session.callHistoryViewActiveChanged"),
                              {{QStringLiteral("active"), active}});
}

void SessionManagerBase::timelineFilterFlagChanged(int filter)
{
    Simulation::recordRequest(QStringLiteral("session.timelineFilterFlagChanged"),
                              {{QStringLiteral("filter"), filter}});
}

} // namespace Sessions
} // namespace Zelq
