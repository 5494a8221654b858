/*
 * Ties one communication session at a time to a window, the state object behind it and an error
 * model. commsSessionCreated builds the three and connects the session's signals; from then on the
 * state, call and video slots feed changes into the state object, which in turn asks the window to
 * show itself. The session ends by one of two paths: sessionDestroyed retires the objects for
 * deferred deletion and queues a stop of the session manager, while releaseCurrentSession deletes
 * them at once to make room for the next session. On both paths the window goes before the state
 * object it reads.
 */
#include "Utils/Ondrel/comms_window_helper.h"

#include "Models/Chat/message_model.h"
#include "Models/error_info_model.h"
#include "Providers/factory.h"
#include "Utils/Sounds/temporary_file_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "libqml/components/communications_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

namespace Utils {
namespace Ondrel {

namespace {

using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

// The own video shows while the call sends video: video states 1 (both ways) and 3 (send only).
bool sendsVideo(const CallBasePtr* call)
{
    // The call is used untested here, so callers must check it for null first.
    const int state = call->getVideoState();
    return state == 1 || state == 3;
}

} // namespace

CommsWindowHelper::CommsWindowHelper(Zelq::Sessions::SessionManagerBase* sessionManager,
                                     Providers::Factory* factory, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
    , m_OutgoingSound(new Sounds::TemporaryFilePlayer(sessionManager,
                                                      QStringLiteral(":/sounds/calling.wav"), this))
{
}

CommsWindowHelper::~CommsWindowHelper()
{
    // Windows first: they still reach their state objects (and stored their geometry at the
    // close announcement). A retired state object is a
    // child and goes after them.
    delete m_Window.data();
    // A retired window may already have gone through its deferred delete; its QPointer is then
    // null and deleting it does nothing. One still waiting is deleted here, and Qt drops its
    // pending delete event.
    const QList<QPointer<QML::CommunicationsWindow>> retired = m_RetiredWindows;
    m_RetiredWindows.clear();
    for (const QPointer<QML::CommunicationsWindow>& window : retired)
        delete window.data();
    delete m_UiData.data();
}

QML::CommunicationsWindow* CommsWindowHelper::getWindow() const { return m_Window; }

void CommsWindowHelper::updateOwnVideo(CallBasePtr* call)
{
    // The call may be null, since sessionStateChanged passes on whatever getCall returns.
    if (m_UiData && call)
        m_UiData->setShowOwnVideo(sendsVideo(call));
}

// A meeting has one window: a further communication session replaces the earlier one's
// window and conversation state instead of orphaning them.
void CommsWindowHelper::releaseCurrentSession()
{
    if (m_Session) {
        // This also cuts aboutToBeDestroyed. Otherwise the later end of the replaced session would
        // run sessionDestroyed, which would retire the new session's window and stop the session
        // manager.
        disconnect(m_Session, nullptr, this, nullptr);
        disconnect(m_Session, nullptr, m_OutgoingSound, nullptr);
        if (CallBasePtr* call = m_Session->getCall())
            disconnect(call, nullptr, m_OutgoingSound, nullptr);
    }
    // With the signals cut, nothing from the old session can stop its tone any more, so it has to
    // be stopped here.
    m_OutgoingSound->stop();
    // Geometry is stored while the state object still exists, as the next two deletes remove first
    // the window and then that object.
    if (m_Window)
        m_Window->storeGeometry();
    delete m_Window.data();
    delete m_UiData.data();
    delete m_ErrorInfoModel;
    m_ErrorInfoModel = nullptr;
}

void CommsWindowHelper::commsSessionCreated(CommunicationSession* session, bool,
                                            Zelq::Utils::ContactCardModes::Mode)
{
    GUARD_RETURN(session);
    // Both pointers are null after the release, so the rest of this method can build from scratch.
    if (m_UiData || m_Window) {
        KWO_LOG(4) << "!m_UiData && !m_Window failed. Returning from failed assertion";
        releaseCurrentSession();
    }
    m_Session = session;

    CHECKED_CONNECT(session, &CommunicationSession::sessionStateChanged, this,
                    &CommsWindowHelper::sessionStateChanged);

    m_UiData = new CommunicationSessionUiData(session, m_Factory.data(), m_SessionManager.data(),
                                              nullptr, this);
    m_UiData->setContactCardMode(0);
    m_UiData->setUiShowMode(CommsUIDefs::ShownInWindow);
    m_UiData->setUiVisible(true);

    CHECKED_CONNECT(session, &CommunicationSession::aboutToBeDestroyed, this,
                    &CommsWindowHelper::sessionDestroyed);

    // A call that is already there gets its setup here, because its Call bit was set before
    // sessionStateChanged was connected. A call added later is set up in that slot.
    if (CallBasePtr* call = session->getCall()) {
        updateOwnVideo(call);
        m_UiData->activateCall();
        CHECKED_CONNECT(call, &CallBasePtr::closed, m_OutgoingSound,
                        &Sounds::TemporaryFilePlayer::stop);
    }

    // The tone starts with ringing and ends with whichever comes first: the call opening, the call
    // closing, early media, or call state 5 in callStateChanged.
    CHECKED_CONNECT(session, &CommunicationSession::ringing, m_OutgoingSound,
                    &Sounds::TemporaryFilePlayer::play);
    CHECKED_CONNECT(session, &CommunicationSession::callClosed, m_OutgoingSound,
                    &Sounds::TemporaryFilePlayer::stop);
    CHECKED_CONNECT(session, &CommunicationSession::callOpened, m_OutgoingSound,
                    &Sounds::TemporaryFilePlayer::stop);
    CHECKED_CONNECT(session, &CommunicationSession::earlymediaReceived, m_OutgoingSound,
                    &Sounds::TemporaryFilePlayer::stop);

    CHECKED_CONNECT(session, &CommunicationSession::callStateChanged, this,
                    &CommsWindowHelper::callStateChanged);
    CHECKED_CONNECT(session, &CommunicationSession::videoStateChanged, this,
                    &CommsWindowHelper::videoStateChanged);

    m_Window = new QML::CommunicationsWindow(
        m_SessionManager.data(), m_UiData.data(), nullptr, m_Factory.data(), false,
        m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr, nullptr, nullptr);

    // The model is a child of this object, not of the window, so each path that ends a session has
    // to delete it as well. It is set on the window before activation.
    m_ErrorInfoModel = new Models::ErrorInfoModel(m_SessionManager.data(), this);
    m_Window->setContextProperty(QStringLiteral("errorInfoModel"), m_ErrorInfoModel);

    m_Window->Activate();
    m_Window->showAndActivate();

    Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(
        QStringLiteral("CommunicationsWindow"));

    // The state object's requests to come forward reach the window through this connection;
    // videoStateChanged relies on it.
    CHECKED_CONNECT(m_UiData.data(), QOverload<bool>::of(&CommunicationSessionUiData::showAndActivateWindow),
                    m_Window.data(), &QML::CommunicationsWindow::showAndActivate);
}

void CommsWindowHelper::sessionStateChanged(CommunicationSession* session, uint oldState,
                                            uint newState, bool, bool)
{
    if (!m_UiData || !session)
        return;
    // Keeps just the bits that are newly set: going from binary 01 to 11 gives 10, while going
    // from 11 back to 01 gives 0. A part that was already there is therefore not set up twice.
    const uint added = newState & ~oldState;
    if (added & CommunicationSession::Call) {
        m_UiData->activateCall();
        updateOwnVideo(session->getCall());
    }
    if (added & CommunicationSession::Chat)
        showChatMessages(session);
    // Comes last, so the state object already reflects the new call or chat when the controller is
    // told. It also runs when no bit was added.
    if (m_SessionManager && m_SessionManager->commsSessionController())
        m_SessionManager->commsSessionController()->updateSession(session);
}

// The conversation lists the messages of the session's own chat.
void CommsWindowHelper::showChatMessages(CommunicationSession* session)
{
    // The chat is read from the session at the moment its Chat bit appears, and without one no
    // message model is made.
    Zelq::Controllers::ChatInterface* chat = session->getChat();
    GUARD_RETURN(chat);
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        m_SessionManager ? m_SessionManager->contactsManager()
                         : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    auto* messages = new Models::Chat::MessageModel(chat->getMessageModel(), nullptr, nullptr,
                                                    contacts, m_UiData);
    // Participants are filled in before the state object receives the model.
    messages->setParticipants(session->getParticipants());
    m_UiData->setMessageModel(messages);
}

void CommsWindowHelper::sessionDestroyed()
{
    // What ended the communication session may be a button of its window or a slot of its
    // state object, whose code is still running: both are hidden and cut off now and deleted
    // on a later pass, the window first. It stores its geometry now, while its state object
    // still exists.
    if (m_Session) {
        // Cut first, so that nothing the session still emits while it ends can re-enter this
        // object or start the tone again.
        disconnect(m_Session, nullptr, this, nullptr);
        disconnect(m_Session, nullptr, m_OutgoingSound, nullptr);
        if (CallBasePtr* call = m_Session->getCall())
            disconnect(call, nullptr, m_OutgoingSound, nullptr);
    }
    QML::CommunicationsWindow* window = m_Window.data();
    // From here getWindow returns null and a new session can be set up, even though the old window
    // still exists until its deferred delete.
    m_Window.clear();
    if (window) {
        window->storeGeometry();
        disconnect(window, nullptr, this, nullptr);
        window->hide();
        // Drops entries whose windows are already deleted, since such a QPointer equals a null
        // one. The list therefore doesn't grow with each ended session.
        m_RetiredWindows.removeAll(QPointer<QML::CommunicationsWindow>());
        m_RetiredWindows.append(window);
        // Posted before the state object's deleteLater below. Qt handles deferred deletes of the
        // same event loop level in posting order, so the window goes first.
        window->deleteLater();
    }
    if (CommunicationSessionUiData* uiData = m_UiData.data()) {
        m_UiData.clear();
        if (m_Session)
            disconnect(m_Session, nullptr, uiData, nullptr);
        disconnect(uiData, nullptr, this, nullptr);
        // Without this a late showAndActivateWindow from the state object would bring the hidden
        // window back.
        if (window)
            disconnect(uiData, nullptr, window, nullptr);
        uiData->deleteLater();
    }

    // Queued, so the stop runs from the event loop after this slot and the code that triggered it
    // have returned. The call goes by method name, so a mismatch shows up only at run time, as a
    // false result that is logged.
    if (!QMetaObject::invokeMethod(
            m_SessionManager.data(), "stop", Qt::QueuedConnection,
            Q_ARG(Zelq::Sessions::SessionManagerBase::Error,
                  Zelq::Sessions::SessionManagerBase::ErrNone)))
        KWO_LOG(4) << "QMetaObject::invokeMethod( m_SessionManager, \"stop\", "
                      "Qt::QueuedConnection, Q_ARG( Zelq::Sessions::SessionManagerBase::Error, "
                      "Zelq::Sessions::SessionManagerBase::ErrNone ) )"
                   << " failed";

    // The window's view reads the model until the window goes.
    if (m_ErrorInfoModel)
        m_ErrorInfoModel->deleteLater();
    // Cleared at once, so that neither releaseCurrentSession nor a later session end deletes the
    // same model again.
    m_ErrorInfoModel = nullptr;
}

void CommsWindowHelper::callStateChanged(CallBasePtr* call)
{
    if (call && call->getCallState() == 5)
        m_OutgoingSound->stop();
}

void CommsWindowHelper::videoStateChanged(CallBasePtr* call)
{
    // sender() is set only while a signal is being delivered, so this works as a slot of the
    // current session: a signal from another session, or a direct call while a session is held,
    // ends here.
    if (!m_UiData || !call || sender() != m_Session.data())
        return;
    if (!sendsVideo(call))
        return;
    // Emitted on the state object instead of calling the window, so the window is raised through
    // the connection made in commsSessionCreated.
    emit m_UiData->showAndActivateWindow(false);
    updateOwnVideo(call);
}

} // namespace Ondrel
} // namespace Utils
