// The control object's operations on a conversation's participants and ownership.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Simulation {

// Ownership changes only when findConversation() returns a session. applied() runs in both cases,
// so it shows that the operation was handled, not that an owner changed.
void Service::setSessionOwner(const QString& conversation, bool owner)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conversation, "setSessionOwner"))
        session->setSessionOwner(owner);
    applied("setSessionOwner");
}

void Service::reportConferenceError(const QString& conversation, int type)
{
    // The number is cast to MeetMeErrorType without a range check, so the caller has to pass a
    // value of that enum. With no matching conversation nothing is reported.
    if (Controllers::CommunicationSession* session =
            findConversation(client(), conversation, "reportConferenceError"))
        session->getParticipants()->reportError(MyRoom::MeetMeErrorType(type));
    applied("reportConferenceError");
}

} // namespace Simulation
} // namespace Zelq

namespace Zelq {
namespace Simulation {

void Service::setMeetingSession(const QString& conversation, bool meeting)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conversation, "setMeetingSession"))
        session->setOndrelSession(meeting);
    // Reached for an unknown conversation too, as in the other operations on a conversation here.
    applied("setMeetingSession");
}

} // namespace Simulation
} // namespace Zelq
