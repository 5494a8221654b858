/*
 * Folds two facts about a session, whether the watched sub-session is connected and whether a
 * reconnection runs, into one flag for user interface elements. The constructor connects to the
 * session manager and reads the initial state; afterwards the two callbacks update the facts and
 * emit sessionEnabled when the combined value flips. The connect() overloads tie that signal to an
 * enabler, an action or a setting.
 */
#include "Utils/session_state_watcher_enabler.h"

#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/Settings/settings_item.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/XmppSession.h>

#include <QAction>

namespace Utils {

using Zelq::Sessions::SessionManagerBase;
using Zelq::Sessions::SubSession;

SessionStateWatcherEnabler::SessionStateWatcherEnabler(SessionManagerBase* session, Type type,
                                                       QObject* parent)
    : QObject(parent), m_Type(type)
{
    if (m_Type == Pluvo)
        KWO_LOG(4) << "m_Type != Pluvo" << " failed";
    GUARD_RETURN(session);
    CHECKED_CONNECT(session, &SessionManagerBase::subSessionStateChanged, this,
                    &SessionStateWatcherEnabler::cbSubSessionStateChanged);
    CHECKED_CONNECT(session, &SessionManagerBase::reconnectionStateChanged, this,
                    &SessionStateWatcherEnabler::cbReconnectionStateChanged);

    // A disabled SIP or XMPP sub-session never connects, so it does not hold the watcher back.
    const SubSession* watched = nullptr;
    if (m_Type == Xmpp && session->xmppSession() && session->xmppSession()->isEnabled())
        watched = session->xmppSession();
    else if (m_Type == Sip && session->sipSession() && session->sipSession()->isEnabled())
        watched = session->sipSession();
    // The services sub-session can be down already when a page is built.
    else if (m_Type == Qorx && session->qorxSession())
        watched = session->qorxSession();
    // With nothing to watch m_Connected keeps its default of true, so at first the online state
    // alone decides.
    if (watched)
        applyState(watched->getState());

    // An offline session counts as reconnecting until reconnectionStateChanged reports otherwise.
    m_Reconnecting = !session->isOnline();
}

// These overloads hide QObject::connect inside the class, so an unqualified signal-slot connect()
// does not compile here.
void SessionStateWatcherEnabler::connect(AggregationEnabler* enabler)
{
    if (!enabler)
        return;
    // This is a direct call and not a signal, so the watcher passes itself as the sender.
    enabler->setEnabledBySender(isSessionEnabled(), this);
    CHECKED_CONNECT(this, &SessionStateWatcherEnabler::sessionEnabled, enabler,
                    &AggregationEnabler::setEnabled);
}

void SessionStateWatcherEnabler::connect(QAction* action)
{
    if (!action)
        return;
    action->setVisible(isSessionEnabled());
    CHECKED_CONNECT(this, &SessionStateWatcherEnabler::sessionEnabled, action, &QAction::setVisible);
}

void SessionStateWatcherEnabler::connect(Settings::SettingsItem* setting)
{
    if (!setting)
        return;
    CHECKED_CONNECT(this, &SessionStateWatcherEnabler::sessionEnabled, setting,
                    &Settings::SettingsItem::setEnabled);
}

void SessionStateWatcherEnabler::cbSubSessionStateChanged(SessionManagerBase* session,
                                                          const SubSession* subSession,
                                                          SubSession::State state)
{
    Q_UNUSED(session)
    if (!subSession || !watches(subSession->getType()))
        return;
    // While a reconnection runs the flag is false either way, so a change of m_Connected is stored
    // but not signalled.
    const bool before = isSessionEnabled();
    applyState(state);
    if (isSessionEnabled() != before)
        emit sessionEnabled(isSessionEnabled());
}

void SessionStateWatcherEnabler::cbReconnectionStateChanged(SessionManagerBase* session,
                                                            bool reconnecting)
{
    Q_UNUSED(session)
    const bool before = isSessionEnabled();
    // If the sub-session is still down when the reconnection ends, nothing is emitted here; the
    // later Connected state brings the signal.
    m_Reconnecting = reconnecting;
    if (isSessionEnabled() != before)
        emit sessionEnabled(isSessionEnabled());
}

bool SessionStateWatcherEnabler::watches(SubSession::Type subSessionType) const
{
    // The two enums are matched by name, so their numeric values need not agree.
    switch (m_Type) {
    case Sip:
        return subSessionType == SubSession::SIP;
    case Xmpp:
        return subSessionType == SubSession::XMPP;
    case Qorx:
        return subSessionType == SubSession::Qorx;
    case Pluvo:
        return subSessionType == SubSession::Pluvo;
    }
    return false;
}

void SessionStateWatcherEnabler::applyState(SubSession::State state)
{
    m_Connected = state == SubSession::Connected;
}

} // namespace Utils
