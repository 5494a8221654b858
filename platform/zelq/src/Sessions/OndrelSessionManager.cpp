/*
 * Runs one meeting session by turning the simulated servers' signals into changes of the meeting,
 * the manager's state and its communication session. A joined answer moves the state to Operating,
 * and only then can a started call become the communication session, to which a chat may be added.
 * A closed answer sets Stopped, while stop() sets Stopping and asks for the end by signal. The
 * call controller and the configuration are shared by all managers through file-level pointers.
 */
#include <Zelq/Sessions/OndrelSessionManager.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/SubSession.h>
#include "Simulation/Parts.h"

#include "Simulation/CallServer.h"
#include "Simulation/ChatServer.h"
#include "Simulation/MeetingServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Sessions {

namespace {
// A QPointer turns null when its object is deleted, wherever that happens, so the getCreate
// functions can tell that a new one is needed.
QPointer<MediaEngine::CallControllerBase> g_CallController;
QPointer<Configuration::Config> g_Config;

// The manager's meeting, made now when the sign-in has not answered yet.
OndrelSession* meetingOf(OndrelSessionManager* manager)
{
    if (!manager->ondSession()) {
        auto* meeting = new OndrelSession;
        // State and participant are filled in before setOndSession(), because that call emits
        // ondrelSessionChanged and its slots should find them in place.
        meeting->setState(SubSession::Connecting);
        meeting->setOwnParticipant(new OndrelParticipant(1));
        manager->setOndSession(meeting);
    }
    return manager->ondSession();
}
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
            // A chat is ignored while there is no communication session, or when that session
            // already has one. m_Stopping is tested besides the state because a joined answer
            // arriving after stop() sets Operating again.
            if (m_State != Operating || m_Stopping || !m_Communication || m_Communication->getChat()
                || meeting != m_MeetingUrl.toString())
                return;
            m_Communication->setChat(
                new Controllers::ChatInterface(meeting, Controllers::ChatType::EGroupChat), false);
        });
    followMeetingServer();
}

// The meeting server's answers about this session's meeting, while it is the client's.
void OndrelSessionManager::followMeetingServer()
{
    using Server = Simulation::MeetingServer;
    Server* server = Simulation::meetingServer();
    if (!server)
        return;
    // Evaluated at each signal rather than once, since the client's current session can change
    // while the connections last.
    const auto mine = [this](const QString& url) {
        auto* client = qobject_cast<Client*>(parent());
        return client && client->currentSession() == this && QUrl(url) == m_MeetingUrl;
    };
    connect(server, &Server::joined, this,
            [this, mine](const QString& url, const QString& name, const QVariantMap& details, bool owner) {
                if (!mine(url))
                    return;
                OndrelSession* meeting = meetingOf(this);
                meeting->setSessionName(name);
                meeting->setDetails(details);
                // For an owner the participant set earlier is replaced and deleted, because
                // ownership is given at construction. Others keep the participant they have.
                if (owner)
                    meeting->setOwnParticipant(new OndrelParticipant(OndrelParticipant::Member, true));
                // Name, details and owner are set before the state, so a slot on stateChanged
                // finds them filled in.
                meeting->setState(SubSession::Connected);
                setState(Operating);
            });
    connect(server, &Server::guestNameRequired, this, [this, mine](const QString& url) {
        if (mine(url))
            meetingOf(this)->requestGuestName(new OndrelParticipant(OndrelParticipant::Guest));
    });
    connect(server, &Server::closed, this, [this, mine](const QString& url, int closeCode) {
        if (!mine(url))
            return;
        meetingOf(this)->setCloseCode(Ondrel::CloseCode(closeCode));
        setState(Stopped);
    });
    connect(server, &Server::errorReported, this, [this, mine](const QString& url, int errorCode) {
        if (!mine(url))
            return;
        // Makes sure a meeting exists, since reportMeetingError() stores the code only when there
        // is one.
        meetingOf(this);
        reportMeetingError(errorCode);
    });
    connect(server, &Server::commandRefused, this, [this, mine](const QString& url, const QString& command, int code) {
        if (mine(url))
            meetingOf(this)->reportCommandError(command, code);
    });
}

// The joined meeting's call becomes its current communication session.
void OndrelSessionManager::onMeetingCallStarted(const QString& id, const QString& address)
{
    // The address is compared as text with the URL's toString() form, not as a QUrl as in
    // followMeetingServer(), so the sender has to use that exact form.
    if (m_State != Operating || m_Stopping || address != m_MeetingUrl.toString())
        return;
    auto* call = new MediaEngine::CallBasePtr(id, false, address, MediaEngine::CallBasePtr::Audio);
    setCommunication(commsSessionController()->addCallSession(call, false));
}

OndrelSessionManager::~OndrelSessionManager() = default;

// One controller serves all managers. The client passed in is used only when the controller is
// made; later calls return the existing one whatever client they name.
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

// Deleting clears the QPointer, so the next getCreateCallController() builds a new controller;
// with none made yet this does nothing.
void OndrelSessionManager::destroyCallController() { delete g_CallController.data(); }
void OndrelSessionManager::destroyConfig() { delete g_Config.data(); }

QUrl OndrelSessionManager::getMeetingUrl() const { return m_MeetingUrl; }
OndrelSession* OndrelSessionManager::ondSession() const { return m_OndSession; }
SessionManagerBase::State OndrelSessionManager::getState() const { return m_State; }

// Only asks for the end. Stopped is set through setState(), for instance when the meeting server
// reports the meeting closed.
void OndrelSessionManager::stop(SessionManagerBase::Error error)
{
    // The session ends once; a second request while it goes changes nothing.
    if (m_Stopping)
        return;
    m_Stopping = true;
    m_State = Stopping;
    Simulation::recordRequest(QStringLiteral("meeting.stop"),
                               {{QStringLiteral("error"), int(error)}});
    // Emitted last, so a slot that calls stop() again finds m_Stopping set and returns at once.
    emit stopRequested(error);
}

// Stores the state without a signal or a check of the transition, and leaves m_Stopping as it is.
void OndrelSessionManager::setState(State state) { m_State = state; }

// Takes ownership of the meeting and deletes the former one. The signal follows the swap and
// carries null when the meeting is cleared.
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

// Neither deletes the former session nor reparents the new one, unlike setOndSession().
void OndrelSessionManager::setCommunication(Controllers::CommunicationSession* session)
{
    m_Communication = session;
}

// Code 0 is announced as no error. The manager signals each report, even a repeated one, while the
// meeting signals only a changed code.
void OndrelSessionManager::reportMeetingError(int errorCode)
{
    if (m_OndSession)
        m_OndSession->setErrorCode(OndrelSession::ErrorCode(errorCode));
    emit ondrelErrorChanged(errorCode != 0);
}

} // namespace Sessions
} // namespace Zelq
