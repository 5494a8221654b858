#include <Zelq/Sessions/OndrelSessionManager.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/OndrelSession.h>
#include "Simulation/Parts.h"

#include "Simulation/CallServer.h"
#include "Simulation/ChatServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Sessions {

namespace {
QPointer<MediaEngine::CallControllerBase> g_CallController;
QPointer<Configuration::Config> g_Config;
} // namespace

OndrelSessionManager::OndrelSessionManager(const QUrl& meetingUrl, QObject* parent)
    : SessionManagerBase(parent), m_MeetingUrl(meetingUrl)
{
    if (Simulation::CallServer* server = Simulation::callServer())
        connect(server, &Simulation::CallServer::meetingCallStarted, this,
                &OndrelSessionManager::onMeetingCallStarted);
    // The meeting's chat joins its current communication session, which gains the chat part.
    if (Simulation::ChatServer* server = Simulation::chatServer())
        connect(server, &Simulation::ChatServer::meetingChatOpened, this, [this](const QString& meeting) {
            if (m_State != Operating || m_Stopping || !m_Communication || m_Communication->getChat()
                || meeting != m_MeetingUrl.toString())
                return;
            m_Communication->setChat(
                new Controllers::ChatInterface(meeting, Controllers::ChatType::EGroupChat), false);
        });
}

// The joined meeting's call becomes its current communication session.
void OndrelSessionManager::onMeetingCallStarted(const QString& id, const QString& address)
{
    if (m_State != Operating || m_Stopping || address != m_MeetingUrl.toString())
        return;
    auto* call = new MediaEngine::CallBasePtr(id, false, address, MediaEngine::CallBasePtr::Audio);
    setCommunication(commsSessionController()->addCallSession(call, false));
}

OndrelSessionManager::~OndrelSessionManager() = default;

MediaEngine::CallControllerBase*
OndrelSessionManager::getCreateCallController(Client* loggingSignalsProvider,
                                               Utils::NativeEventObserver*)
{
    if (!g_CallController)
        g_CallController = new MediaEngine::CallControllerBase(true, loggingSignalsProvider);
    return g_CallController;
}

Configuration::Config* OndrelSessionManager::getCreateConfig()
{
    if (!g_Config)
        g_Config = new Configuration::Config();
    return g_Config;
}

void OndrelSessionManager::destroyCallController() { delete g_CallController.data(); }
void OndrelSessionManager::destroyConfig() { delete g_Config.data(); }

QUrl OndrelSessionManager::getMeetingUrl() const { return m_MeetingUrl; }
OndrelSession* OndrelSessionManager::ondSession() const { return m_OndSession; }
SessionManagerBase::State OndrelSessionManager::getState() const { return m_State; }

void OndrelSessionManager::stop(SessionManagerBase::Error error)
{
    // The session ends once; a second request while it goes changes nothing.
    if (m_Stopping)
        return;
    m_Stopping = true;
    m_State = Stopping;
    Simulation::recordRequest(QStringLiteral("meeting.stop"),
                               {{QStringLiteral("error"), int(error)}});
    emit stopRequested(error);
}

void OndrelSessionManager::setState(State state) { m_State = state; }

void OndrelSessionManager::setOndSession(OndrelSession* session)
{
    if (session == m_OndSession)
        return;
    delete m_OndSession.data();
    m_OndSession = session;
    if (session)
        session->setParent(this);
    emit ondrelSessionChanged(session);
}

Controllers::CommunicationSession* OndrelSessionManager::communication() const
{
    return m_Communication;
}

void OndrelSessionManager::setCommunication(Controllers::CommunicationSession* session)
{
    m_Communication = session;
}

void OndrelSessionManager::reportMeetingError(int errorCode)
{
    if (m_OndSession)
        m_OndSession->setErrorCode(OndrelSession::ErrorCode(errorCode));
    emit ondrelErrorChanged(errorCode != 0);
}

} // namespace Sessions
} // namespace Zelq
