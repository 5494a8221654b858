/*
 * Carries out moderator actions on a conversation's participants: dismissing, muting and locking
 * the conference. Each request is recorded before the rights check, so refused ones show up in the
 * log as well. Muting and locking take effect at once, while a dismissal waits for a server round
 * trip and looks at the conversation again afterwards.
 */
#include <Zelq/Communications/CallActionsHandler.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QStringList>

namespace Zelq {
namespace Communications {

namespace {

// Null entries are skipped, so the recorded list can be shorter than the one passed in.
QStringList callParticipantNames(const QList<Data::CommsSessionParticipant*>& participants)
{
    QStringList names;
    for (const Data::CommsSessionParticipant* participant : participants)
        if (participant)
            names << participant->getName();
    return names;
}

} // namespace

CallActionsHandler::CallActionsHandler(Controllers::CommunicationSession* conversation, QObject* parent)
    : QObject(parent), m_Conversation(conversation)
{
}

// The session owner may moderate even without a chat; others need a chat affiliation of Moderator
// or higher. Without a conversation the answer is no, which also protects callers that use
// m_Conversation after this check.
bool CallActionsHandler::mayModerate() const
{
    if (!m_Conversation)
        return false;
    Controllers::ChatInterface* chat = m_Conversation->getChat();
    return m_Conversation->isSessionOwner()
           || (chat && chat->getOwnAffiliation() >= Data::CommsSessionParticipant::Moderator);
}

void CallActionsHandler::dismissParticipants(const QList<Data::CommsSessionParticipant*>& participants)
{
    Simulation::recordRequest(QStringLiteral("call.dismissParticipants"),
                              {{QStringLiteral("participants"), callParticipantNames(participants)}});
    if (!mayModerate()) {
        KWO_LOG(4) << "Zelq: dismissParticipants: refused";
        return;
    }
    // Guarded pointers, because a participant may be deleted during the round trip. The own
    // participant is left out: dismissing oneself is not done here.
    QList<QPointer<Data::CommsSessionParticipant>> leaving;
    for (Data::CommsSessionParticipant* participant : participants)
        if (participant && !participant->isOwnParticipant())
            leaving << participant;
    // They leave after the server's answer, not while the caller still holds them.
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, leaving] {
        if (!m_Conversation)
            return;
        // Someone may have left during the wait, so the model is asked again and reportLeft is not
        // called for a participant it no longer holds.
        Models::CommsSessionParticipants* model = m_Conversation->getParticipants();
        for (const QPointer<Data::CommsSessionParticipant>& participant : leaving)
            if (participant && model->getParticipants().contains(participant.data()))
                model->reportLeft(participant, participant->getChatAffiliation(),
                                  Data::CommsSessionParticipant::Dismissed);
        emit m_Conversation->participantUpdated();
    });
}

void CallActionsHandler::muteParticipants(const QList<Data::CommsSessionParticipant*>& participants, bool unmute)
{
    Simulation::recordRequest(QStringLiteral("call.muteParticipants"),
                              {{QStringLiteral("participants"), callParticipantNames(participants)},
                               {QStringLiteral("unmute"), unmute}});
    // Rights are checked per participant, unlike in dismissParticipants: without moderator rights,
    // a list of oneself and two others still mutes oneself and skips the two.
    const bool moderator = mayModerate();
    for (Data::CommsSessionParticipant* participant : participants) {
        if (!participant)
            continue;
        if (!moderator && !participant->isOwnParticipant()) {
            KWO_LOG(4) << "Zelq: muteParticipants: refused for " << participant->getName();
            continue;
        }
        participant->setCallMuted(!unmute);
    }
}

void CallActionsHandler::setConferenceLocked(bool locked)
{
    Simulation::recordRequest(QStringLiteral("call.setConferenceLocked"), {{QStringLiteral("locked"), locked}});
    if (!mayModerate()) {
        KWO_LOG(4) << "Zelq: setConferenceLocked: refused";
        return;
    }
    // The lock belongs to a running conference. Passing true keeps it started and changes the lock
    // alone; calling this without the check would start one.
    if (m_Conversation->getMeetMeConferenceStarted())
        m_Conversation->setMeetMeConference(true, locked);
}

} // namespace Communications
} // namespace Zelq
