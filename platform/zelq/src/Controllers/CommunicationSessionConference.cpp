// The audio conference of a conversation and the operations on everybody in it.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include "Simulation/Parts.h"

#include <Zelq/Data/CommsSessionParticipant.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::getMeetMeConferenceStarted() const { return d->m_MeetMeStarted; }
bool CommunicationSession::getMeetMeConferenceLocked() const { return d->m_MeetMeLocked; }
bool CommunicationSession::isOndrelConferenceStarted() const { return d->m_OndrelConferenceStarted; }
QObject* CommunicationSession::participantsObject() { return getParticipants(); }

// The two flags are compared and stored as a pair, so a change of both gives one signal.
// setOndrelConferenceStarted emits the same signal without arguments, so receivers have to read
// the getters to learn what changed.
void CommunicationSession::setMeetMeConference(bool started, bool locked)
{
    if (d->m_MeetMeStarted == started && d->m_MeetMeLocked == locked)
        return;
    d->m_MeetMeStarted = started;
    d->m_MeetMeLocked = locked;
    emit conferenceStateChanged();
}

void CommunicationSession::setOndrelConferenceStarted(bool started)
{
    if (d->m_OndrelConferenceStarted == started)
        return;
    d->m_OndrelConferenceStarted = started;
    emit conferenceStateChanged();
}

// The request is recorded in either case, but with no meet-me conference started the locked flag
// stays as it was. With one running, locking it twice emits only once, because setMeetMeConference
// finds no difference.
void CommunicationSession::lockConference(bool locked)
{
    Simulation::recordRequest(QStringLiteral("comms.lockConference"),
                              {{QStringLiteral("jid"), jid()}, {QStringLiteral("locked"), locked}});
    // Only a running conference can be locked.
    if (d->m_MeetMeStarted)
        setMeetMeConference(true, locked);
}

void CommunicationSession::muteAllParticipants(bool mute)
{
    Simulation::recordRequest(QStringLiteral("comms.muteAll"),
                              {{QStringLiteral("jid"), jid()}, {QStringLiteral("mute"), mute}});
}

// roomId and withShare go into the record only; they do not narrow down who is dismissed.
void CommunicationSession::dismissAllParticipants(const QString& roomId, bool withShare)
{
    Simulation::recordRequest(QStringLiteral("comms.dismissAll"), {{QStringLiteral("jid"), jid()},
                                                                   {QStringLiteral("roomId"), roomId},
                                                                   {QStringLiteral("share"), withShare}});
    for (Data::CommsSessionParticipant* participant : d->m_Participants.getParticipants()) {
        // The user stays in the conversation. The others are reported as left with the affiliation
        // they had until now and with Dismissed as the reason.
        if (!participant->isOwnParticipant())
            d->m_Participants.reportLeft(participant, participant->getChatAffiliation(),
                                      Data::CommsSessionParticipant::Dismissed);
    }
}

// Resets the Ondrel flag only; the meet-me flags keep their values. If that conference was not
// started, the setter finds no change and no signal goes out.
void CommunicationSession::closeConference()
{
    Simulation::recordRequest(QStringLiteral("comms.closeConference"), {{QStringLiteral("jid"), jid()}});
    setOndrelConferenceStarted(false);
}

} // namespace Controllers
} // namespace Zelq
