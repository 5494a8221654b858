// The control object's operations on a conversation's conference.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Simulation {

// Changes the conference side of a conversation by two routes. The meet-me and Ondrel operations
// find the open CommunicationSession and set the value on that object directly, then call applied.
// Muting, conference control and the room meeting instead send an event under the conversation id,
// with no lookup here and no call to applied.
void Service::setMeetMeConference(const QString& conversation, bool started, bool locked)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conversation, "setMeetMeConference"))
        session->setMeetMeConference(started, locked);
    // Reached whether or not the conversation was found; a failed lookup has by then been logged
    // by findConversation.
    applied("setMeetMeConference");
}

void Service::setOndrelConferenceStarted(const QString& conversation, bool started)
{
    if (Controllers::CommunicationSession* session =
            findConversation(client(), conversation, "setOndrelConferenceStarted"))
        session->setOndrelConferenceStarted(started);
    applied("setOndrelConferenceStarted");
}

void Service::setParticipantMuted(const QString& conversation, const QString& contact, bool muted)
{
    // The contact is at index 0 and the muted flag at index 1.
    m_ConversationServer->send(conversation, ConversationServer::ParticipantMuted, {contact, muted},
                               "setParticipantMuted");
}

void Service::setConferenceControl(const QString& conversation, bool present)
{
    m_ConversationServer->send(conversation, ConversationServer::ConferenceControl, {present},
                               "setConferenceControl");
}

void Service::setRoomMeeting(const QString& conversation, bool running)
{
    m_ConversationServer->send(conversation, ConversationServer::RoomMeeting, {running}, "setRoomMeeting");
}

} // namespace Simulation
} // namespace Zelq
