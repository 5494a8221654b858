/*
 * Keeps one flag telling whether a super status drives the own presence, and reports changes of
 * the effective answer. The constructor checks the configuration, sets the starting value and
 * connects two inputs: own-presence stanzas and the change of the initial-presence mark. Both
 * handlers compare the answer before and after their update, so repeated input stays silent, as
 * does every update while the UCaaS variant makes the answer true.
 */
#include "Utils/presence_state_watcher_enabler.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/Xmpp/SuperStatus.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>

#include <QXmppPresence.h>
#include <QXmppUtils.h>

namespace Utils {

using Zelq::Sessions::SessionManagerBase;

SuperPresenceStateWatcherEnabler::SuperPresenceStateWatcherEnabler(SessionManagerBase* session,
                                                                   QObject* parent)
    : QObject(parent)
{
    GUARD_RETURN(session);
    using namespace Zelq::Configuration;
    // One of the two options is enough. With both off nothing is connected and the flag stays
    // false, leaving only the variant check to decide.
    if (!configFlag(session, KPersonalAssistantOptions) && !configFlag(session, KPresenceAutomatic))
        return;
    if (session->contactsManager())
        m_OwnContact = session->contactsManager()->ownContact();
    // Also reached when the session has no contacts manager.
    if (!m_OwnContact) {
        KWO_LOG(3) << "Own contact is null.";
        return;
    }
    Zelq::Sessions::XmppSession* xmpp = session->xmppSession();
    if (!xmpp) {
        KWO_LOG(3) << "Could not connect SuperPresence observing.";
        return;
    }
    // Until the first own-presence stanza says otherwise, the server may drive the presence.
    m_SuperPresenceSet = true;
    CHECKED_CONNECT(xmpp, &Zelq::Sessions::XmppSession::ownPresenceChanged, this,
                    &SuperPresenceStateWatcherEnabler::incomingPresence);
    // A missing presence object costs only the offline handling; the stanza connection above still
    // works.
    if (Zelq::Presence::PresenceData* presence = m_OwnContact->presence()) {
        CHECKED_CONNECT(presence, &Zelq::Presence::PresenceData::initialPresenceReceivedChanged,
                        this, &SuperPresenceStateWatcherEnabler::handleOfflinePresence);
    } else {
        KWO_LOG(3) << "Could not connect own offline presence observing.";
    }
}

// The starting value is set without a signal, so users have to read it here once and then follow
// superPresenceSetEnabled.
bool SuperPresenceStateWatcherEnabler::isSuperPresenceSetEnabled() const
{
    return Zelq::Setting::Settings::isUCaaSVariant() || m_SuperPresenceSet;
}

void SuperPresenceStateWatcherEnabler::incomingPresence(const QXmppPresence& presence)
{
    KWO_TRACE_SCOPE();
    // The resource part is dropped and letter case ignored, so a stanza from any of the user's own
    // devices counts and other contacts are skipped.
    if (!m_OwnContact
        || QXmppUtils::jidToBareJid(presence.from()).compare(m_OwnContact->getJid(), Qt::CaseInsensitive) != 0)
        return;
    const bool before = isSuperPresenceSetEnabled();
    const auto status = Zelq::Services::Xmpp::SuperStatus::read(presence);
    // A stanza without a super status clears the flag, as does one with another source. Outside
    // UCaaS, going from true to such a stanza emits false once.
    m_SuperPresenceSet = status.has
                         && (status.source == QLatin1String("SP") || status.source == QLatin1String("PA"));
    const bool after = isSuperPresenceSetEnabled();
    KWO_LOG(0) << "SuperPresence change: " << before << " vs " << after;
    if (after != before)
        emit superPresenceSetEnabled(after);
}

void SuperPresenceStateWatcherEnabler::handleOfflinePresence()
{
    KWO_TRACE_SCOPE();
    // Only an own presence that is Offline and not yet initially received returns the flag to
    // true, the same assumption as at construction.
    Zelq::Presence::PresenceData* presence = m_OwnContact ? m_OwnContact->presence() : nullptr;
    if (!presence || presence->initialPresenceReceived()
        || presence->internalPresence() != Zelq::Presence::PresenceState::Offline)
        return;
    const bool before = isSuperPresenceSetEnabled();
    m_SuperPresenceSet = true;
    const bool after = isSuperPresenceSetEnabled();
    KWO_LOG(0) << "Own presence change: " << before << " vs " << after;
    if (after != before)
        emit superPresenceSetEnabled(after);
}

} // namespace Utils
