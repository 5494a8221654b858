/*
 * Is enabled while the sub-session it follows is connected, and disabled in its other states or
 * without one. Each state change, and each switch to another sub-session, works the answer out
 * anew.
 */
#include <Zelq/Actions/SingleSessionEnabler.h>

#include <Zelq/Sessions/SubSession.h>

namespace Zelq {
namespace Actions {

SingleSessionEnabler::SingleSessionEnabler(Sessions::SubSession* subSession,
                                           const QList<Action::Id>& ids, QObject* parent)
    : Enabler(parent), m_Ids(ids)
{
    onSubSessionChanged(subSession);
}

void SingleSessionEnabler::onSubSessionChanged(Sessions::SubSession* subSession)
{
    // Cut before the pointer changes, so a former sub-session no longer causes updates.
    if (m_SubSession)
        disconnect(m_SubSession, nullptr, this, nullptr);
    m_SubSession = subSession;
    if (subSession) {
        connect(subSession, &Sessions::SubSession::stateChanged, this, &SingleSessionEnabler::update);
        // A sub-session that goes away takes the actions with it.
        connect(subSession, &QObject::destroyed, this, &SingleSessionEnabler::update, Qt::QueuedConnection);
    }
    // The new sub-session may already be connected, so its state is read without waiting for a
    // signal.
    update();
}

void SingleSessionEnabler::update()
{
    setEnabled(m_SubSession && m_SubSession->getState() == Sessions::SubSession::Connected);
}

} // namespace Actions
} // namespace Zelq
