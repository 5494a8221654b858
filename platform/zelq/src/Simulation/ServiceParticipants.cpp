// The control object's operations on a conversation's participants and ownership.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
Controllers::CommunicationSession* conversationNamed(Client* client, const QString& jid, const char* op)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (controller) {
        for (Controllers::CommunicationSession* conversation : controller->getSessions())
            if (conversation->jid() == jid)
                return conversation;
    }
    KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return nullptr;
}
} // namespace

void Service::setSessionOwner(const QString& conversation, bool owner)
{
    if (Controllers::CommunicationSession* session = conversationNamed(client(), conversation, "setSessionOwner"))
        session->setSessionOwner(owner);
    applied("setSessionOwner");
}

void Service::reportConferenceError(const QString& conversation, int type)
{
    if (Controllers::CommunicationSession* session =
            conversationNamed(client(), conversation, "reportConferenceError"))
        session->getParticipants()->reportError(MyRoom::MeetMeErrorType(type));
    applied("reportConferenceError");
}

} // namespace Simulation
} // namespace Zelq

namespace Zelq {
namespace Simulation {

void Service::setMeetingSession(const QString& conversation, bool meeting)
{
    if (Controllers::CommunicationSession* session = conversationNamed(client(), conversation, "setMeetingSession"))
        session->setOndrelSession(meeting);
    applied("setMeetingSession");
}

} // namespace Simulation
} // namespace Zelq
