// Moderating a room's participants. The service checks the user's affiliation in the room
// itself: a request the user may not make is refused and changes nothing.
#include <Zelq/Controllers/XmppChatController.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

namespace {

using Participant = Data::CommsSessionParticipant;

// The open conversation whose chat is the room.
CommunicationSession* roomConversation(const QObject* controller, const QString& roomJid)
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(controller->parent());
    CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    // An empty address is turned away here because it would match a chat whose own id is empty.
    if (!comms || roomJid.isEmpty())
        return nullptr;
    for (CommunicationSession* conversation : comms->getSessions()) {
        ChatInterface* chat = conversation->getChat();
        if (chat && chat->getChatId().compare(roomJid, Qt::CaseInsensitive) == 0)
            return conversation;
    }
    return nullptr;
}

// A participant with a contact is matched by address, ignoring case; one without is matched by
// exact name. A contact whose address differs is therefore not found by name, even when the name
// fits.
Participant* roomParticipant(CommunicationSession* conversation, const QString& who)
{
    for (Participant* participant : conversation->getParticipants()->getParticipants()) {
        Contacts::IContact* contact = participant->getContact();
        if ((contact && contact->getJid().compare(who, Qt::CaseInsensitive) == 0)
            || (!contact && participant->getName() == who))
            return participant;
    }
    return nullptr;
}

// conversation and participant are set together or both left null, so a caller that has tested one
// may use the other. own is the user's affiliation in the room and stays 0 until a target is
// found.
struct RoomTarget
{
    CommunicationSession* conversation = nullptr;
    Participant* participant = nullptr;
    int own = 0;
};

// Records the request and finds what it names; the conversation stays null when the room or
// the participant is unknown.
RoomTarget roomRequest(const QObject* controller, const char* what, const QString& roomJid, const QString& who)
{
    // Recorded before the lookup, so refused requests and those for unknown rooms leave a trace
    // too.
    Simulation::recordRequest(QString::fromLatin1(what),
                              {{QStringLiteral("room"), roomJid}, {QStringLiteral("participant"), who}});
    RoomTarget target;
    CommunicationSession* conversation = roomConversation(controller, roomJid);
    Participant* participant = conversation ? roomParticipant(conversation, who) : nullptr;
    if (!participant)
        return target;
    target.conversation = conversation;
    target.participant = participant;
    // getChat isn't null here: roomConversation returns only conversations that have a chat.
    target.own = conversation->getChat()->getOwnAffiliation();
    return target;
}

// Affiliations are compared as ordered numbers. Those above NoAffiliation and up to Owner count,
// except the pending ones, so someone who has not joined can be neither kicked nor promoted.
bool validAndJoined(int affiliation)
{
    return affiliation > Participant::NoAffiliation && affiliation <= Participant::Owner
           && !Participant::isPendingOrGuestPending(affiliation);
}

} // namespace

void XmppChatController::kickParticipant(const QString& roomJid, const QString& id)
{
    const RoomTarget target = roomRequest(this, "chat.kickParticipant", roomJid, id);
    const int theirs = target.participant ? target.participant->getChatAffiliation() : 0;
    // The user must rank above Admin and also above the participant. Equal rank is not enough: an
    // owner facing another owner has theirs equal to own and is refused.
    if (!target.conversation || target.own <= Participant::Admin || !validAndJoined(theirs) || theirs >= target.own) {
        KWO_LOG(4) << "Zelq: kickParticipant: refused for " << id << " in " << roomJid;
        return;
    }
    target.conversation->getParticipants()->reportLeft(target.participant, theirs, Participant::Kicked);
    // Emitted after reportLeft, so a listener that reads the participants finds the departure
    // already reported.
    emit target.conversation->participantUpdated();
}

void XmppChatController::promoteParticipant(const QString& roomJid, const QString& address)
{
    const RoomTarget target = roomRequest(this, "chat.promoteParticipant", roomJid, address);
    const int theirs = target.participant ? target.participant->getChatAffiliation() : 0;
    // The upper bound keeps a promotion from lowering someone: without it, a participant above
    // Moderator would be set down to Moderator.
    if (!target.conversation || target.own != Participant::Owner || !validAndJoined(theirs)
        || theirs >= Participant::Moderator) {
        KWO_LOG(4) << "Zelq: promoteParticipant: refused for " << address << " in " << roomJid;
        return;
    }
    target.participant->setChatAffiliation(Participant::Moderator);
}

void XmppChatController::demoteParticipant(const QString& roomJid, const QString& address)
{
    const RoomTarget target = roomRequest(this, "chat.demoteParticipant", roomJid, address);
    const int theirs = target.participant ? target.participant->getChatAffiliation() : 0;
    // Only a Moderator can be demoted, and the result is Member whatever the affiliation was
    // before the promotion.
    if (!target.conversation || target.own != Participant::Owner || theirs != Participant::Moderator) {
        KWO_LOG(4) << "Zelq: demoteParticipant: refused for " << address << " in " << roomJid;
        return;
    }
    target.participant->setChatAffiliation(Participant::Member);
}

} // namespace Controllers
} // namespace Zelq
