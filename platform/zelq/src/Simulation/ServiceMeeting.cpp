// The meeting-only operations of the control object.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/NativeEventObserver.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonObject>

namespace Zelq {
namespace Simulation {

namespace {

Sessions::OndrelSessionManager* meetingManager(Client* client)
{
    return client ? qobject_cast<Sessions::OndrelSessionManager*>(client->currentSession())
                  : nullptr;
}

// The meeting of the manager, made now when the sign-in has not answered yet.
Sessions::OndrelSession* ensureMeeting(Sessions::OndrelSessionManager* manager)
{
    if (!manager->ondSession()) {
        auto* meeting = new Sessions::OndrelSession;
        meeting->setState(Sessions::SubSession::Connecting);
        meeting->setOwnParticipant(new Sessions::OndrelParticipant(1));
        manager->setOndSession(meeting);
    }
    return manager->ondSession();
}

Controllers::CommunicationSession* currentCommunication(Client* client, const char* op)
{
    Sessions::OndrelSessionManager* manager = meetingManager(client);
    Controllers::CommunicationSession* session = manager ? manager->communication() : nullptr;
    if (!session)
        KWO_LOG(4) << "Zelq: " << op << ": no meeting communication session";
    return session;
}

} // namespace

void Service::meetingJoin(const QString& url, const QVariantMap& opts)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: meetingJoin: no client";
        return;
    }
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager || manager->getMeetingUrl() != QUrl(url)) {
        if (m_Client->currentSession()) {
            KWO_LOG(4) << "Zelq: meetingJoin: another session is open";
            return;
        }
        m_Client->signin(QUrl(url));
        manager = meetingManager(m_Client);
        if (!manager)
            return;
    }
    if (manager->getState() == Sessions::SessionManagerBase::Operating) {
        KWO_LOG(4) << "Zelq: meetingJoin: the meeting is joined already";
        return;
    }
    Sessions::OndrelSession* meeting = ensureMeeting(manager);
    meeting->setSessionName(opts.value(QStringLiteral("sessionName"), QStringLiteral("Meeting")).toString());
    meeting->setState(Sessions::SubSession::Connected);
    manager->setState(Sessions::SessionManagerBase::Operating);

    QPointer<Sessions::OndrelSessionManager> guard(manager);
    SessionBuilder::openMeeting(m_Client, manager);
    if (guard && opts.value(QStringLiteral("communication"), true).toBool())
        meetingCommunication();
}

void Service::requireGuestName()
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: requireGuestName: no meeting";
        return;
    }
    Sessions::OndrelSession* meeting = ensureMeeting(manager);
    auto* guest = new Sessions::OndrelParticipant(Sessions::OndrelParticipant::Guest);
    meeting->setOwnParticipant(guest);
    emit meeting->guestNameNeeded(guest);
}

void Service::meetingClose(int closeCode)
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingClose: no meeting";
        return;
    }
    ensureMeeting(manager)->setCloseCode(Sessions::Ondrel::CloseCode(closeCode));
    manager->setState(Sessions::SessionManagerBase::Stopped);
    m_SessionServer->requestClose();
}

void Service::meetingError(int errorCode)
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingError: no meeting";
        return;
    }
    ensureMeeting(manager)->setErrorCode(Sessions::OndrelSession::ErrorCode(errorCode));
    emit manager->ondrelErrorChanged(errorCode != 0);
}

void Service::meetingCommunication()
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingCommunication: no meeting";
        return;
    }
    Controllers::CommsSessionController* controller = manager->commsSessionController();
    auto* session = new Controllers::CommunicationSession(controller);
    session->setCall(new MediaEngine::CallBasePtr);
    manager->setCommunication(session);
    emit controller->sessionCreated(session, false, Utils::ContactCardModes::None);
    if (manager->communication() == session)
        session->setState(Controllers::CommunicationSession::Call);
}

void Service::meetingRing()
{
    if (Controllers::CommunicationSession* session = currentCommunication(m_Client, "meetingRing"))
        emit session->ringing(session->getCall());
}

void Service::meetingConnect()
{
    if (Controllers::CommunicationSession* session = currentCommunication(m_Client, "meetingConnect"))
        emit session->callOpened();
}

void Service::meetingEarlyMedia()
{
    if (Controllers::CommunicationSession* session =
            currentCommunication(m_Client, "meetingEarlyMedia"))
        emit session->earlymediaReceived();
}

void Service::meetingCallState(int state)
{
    Controllers::CommunicationSession* session = currentCommunication(m_Client, "meetingCallState");
    if (session && session->getCall())
        session->getCall()->setCallState(state);
}

void Service::meetingVideoState(int state)
{
    Controllers::CommunicationSession* session =
        currentCommunication(m_Client, "meetingVideoState");
    if (session && session->getCall())
        session->getCall()->setVideoState(state);
}

void Service::meetingEndCall()
{
    Controllers::CommunicationSession* session = currentCommunication(m_Client, "meetingEndCall");
    if (session && session->getCall())
        session->getCall()->close();
}

void Service::meetingEndCommunication()
{
    delete currentCommunication(m_Client, "meetingEndCommunication");
}


} // namespace Simulation
} // namespace Zelq
