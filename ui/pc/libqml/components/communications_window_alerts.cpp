// The conversation window's reactions: session signals, alerts and held titles, events,
// close requests and the help context.
#include "libqml/components/communications_window.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/creation_ui_data.h"
#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Share/ShareBase.h>

#include <QEvent>

namespace QML {

// The UI data is held by a QPointer, so this turns null by itself when that object is deleted.
// Callers must test the result each time and not keep it.
Zelq::Controllers::CommunicationSession* CommunicationsWindow::getSession() const
{
    return m_CommsUiData ? m_CommsUiData->getSession() : nullptr;
}

// Wires the window to the two objects behind a conversation: the core session, which may be
// absent, and the UI data. A creation tab has neither, so the call then connects nothing.
void CommunicationsWindow::connectCommSessionSignals()
{
    using Zelq::Controllers::CommunicationSession;
    CommunicationSession* session = getSession();
    if (session) {
        CHECKED_CONNECT(session, &CommunicationSession::sessionStateChanged, this,
                        &CommunicationsWindow::sessionStateChanged);
        CHECKED_CONNECT(session, &CommunicationSession::backgroundActiveChanged, this,
                        &CommunicationsWindow::backgroundActivateWindow);
        CHECKED_CONNECT(session, &CommunicationSession::handleShareActivation, this,
                        &CommunicationsWindow::shareActiveInWindow);
        // Only the share the session holds at this moment is connected; when it stops because its
        // content was destroyed, the window comes to the front.
        if (auto* share = qobject_cast<Zelq::Share::ShareBase*>(session->getShare()))
            CHECKED_CONNECT(share, &Zelq::Share::ShareBase::stoppedForContentDestroyed, this,
                            &QWindow::raise);
    }
    // The UI data's signals are connected even when there is no core session, since alerts and
    // titles arrive through it.
    if (!m_CommsUiData)
        return;
    CHECKED_CONNECT(m_CommsUiData.data(), &Utils::CommunicationSessionUiData::alertUser, this,
                    &CommunicationsWindow::alertUser);
    CHECKED_CONNECT(m_CommsUiData.data(), &Utils::CommunicationSessionUiData::shareStateChanged, this,
                    &CommunicationsWindow::onShareStateChanged);
    CHECKED_CONNECT(m_CommsUiData.data(), &Utils::TabData::titleChanged, this,
                    &CommunicationsWindow::setTitle);
}

void CommunicationsWindow::sessionStateChanged(Zelq::Controllers::CommunicationSession*, uint oldState,
                                               uint newState, bool incoming)
{
    // Only an outgoing conversation that gains state comes forward by itself.
    if (newState == 0 || isWindowActive() || incoming || newState < oldState)
        return;
    // Reached, for example, by an outgoing conversation going from state 1 to 2 while the window
    // is inactive. A change from 2 to 1, or any change to 0, has returned above.
    bringForward();
}

bool CommunicationsWindow::isWindowActive() const { return isActive(); }

void CommunicationsWindow::bringForward()
{
    raise();
    // These windows are raised after this one, because raise() on its own could leave this window
    // covering them.
    Utils::WindowManager::raiseWindowsKeptAbove(this);
    requestActivate();
}

void CommunicationsWindow::backgroundActivateWindow()
{
    KWO_TRACE_SCOPE();
    Utils::WindowManager::forceRaiseAllWindowsInFront(this);
}

void CommunicationsWindow::shareActiveInWindow()
{
    if (!isWindowActive())
        alertUser(ShareAlert);
}

// Kinds are bits and add up until the next activation: 1 followed by ShareAlert (4) leaves 5
// pending. An active window records nothing, as the user is already looking at it.
void CommunicationsWindow::alertUser(int kinds)
{
    if (isWindowActive())
        return;
    m_PendingAlerts |= kinds;
    setAlertActive(true);
}

void CommunicationsWindow::onShareStateChanged(bool shareOngoing)
{
    // Takes out the share bit alone, so 5 becomes 1 and the next activation no longer maximises
    // the window. The alert itself stays active, and titles remain held.
    if (!shareOngoing)
        m_PendingAlerts &= ~ShareAlert;
}

void CommunicationsWindow::setTitle(const QString& title)
{
    // While an alert is active the window's visible title is left alone. Only the latest title is
    // kept, each new one replacing the one before.
    if (m_AlertActive) {
        m_HeldTitle = title;
        return;
    }
    Window::setTitle(title);
    // Must come after the base call: setAlertActive passes m_HeldTitle itself as the title, so
    // clearing it first would set an empty one.
    m_HeldTitle.clear();
}

QString CommunicationsWindow::getTitle() const
{
    // Callers get the newest title even though the window still displays the older one. An empty
    // held title counts as none.
    if (m_AlertActive && !m_HeldTitle.isEmpty())
        return m_HeldTitle;
    return Window::getTitle();
}

void CommunicationsWindow::setAlertActive(bool active)
{
    // The flag has to drop before setTitle is called, or setTitle would only store the held title
    // again instead of showing it.
    m_AlertActive = active;
    if (!active && !m_HeldTitle.isEmpty())
        setTitle(m_HeldTitle);
}

void CommunicationsWindow::clearPendingAlerts()
{
    // The alert ends first, so the held title is applied before the window is maximised. The
    // pending bits are read before they are reset.
    setAlertActive(false);
    if (m_PendingAlerts & ShareAlert)
        showMaximized();
    m_PendingAlerts = 0;
}

bool CommunicationsWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    // One activation may deliver both events; the second then finds no held title and no pending
    // bits, and changes nothing.
    case QEvent::WindowActivate:
        clearPendingAlerts();
        break;
    case QEvent::LanguageChange:
        if (m_CommsUiData)
            m_CommsUiData->contactNameChanged();
        break;
    case QEvent::ActivationChange:
        if (m_CommsUiData && !isWindowActive())
            m_CommsUiData->hideParticipantMouseOver();
        break;
    default:
        break;
    }
    // No case returns early, so the base class still handles each event after the reaction here.
    return Window::event(event);
}

void CommunicationsWindow::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    emit windowVisible(true, this);
}

void CommunicationsWindow::hideEvent(QHideEvent* event)
{
    Window::hideEvent(event);
    emit windowVisible(false, this);
}

void CommunicationsWindow::resizeEvent(QResizeEvent* event) { Window::resizeEvent(event); }

bool CommunicationsWindow::handleClose()
{
    // Asked once and kept, because the decision can involve closeUi(), which must not run twice
    // for one request.
    const bool closes = closeAccepted();
    // A window that goes leaves its geometry for the next detached one.
    if (closes)
        storeGeometry();
    return closes;
}

bool CommunicationsWindow::closeAccepted()
{
    // Popping the tab into the main window: the tab lives on, nothing to ask.
    if (auto* tabs = qobject_cast<Models::TabbedCommunicationsModel*>(m_TabbedModel.data())) {
        Utils::TabData* dragged = tabs->getDraggedTabData();
        // The null test matters: with no drag, a null tab would equal the unset one of the two
        // data pointers and the window would close without asking.
        if (dragged && (dragged == m_CommsUiData.data() || dragged == m_CreationUiData.data()))
            return true;
    }
    if (m_CommsUiData)
        return m_CommsUiData->closeUi();
    if (m_CreationUiData)
        return m_CreationUiData->closeUi();
    return true;
}

QString CommunicationsWindow::getHelpContext() const
{
    Zelq::Controllers::CommunicationSession* session = getSession();
    if (!session)
        return QString();

    // Builds the context from what is active, in fixed order: a chat with a video call gives
    // "comm|chat|video". Video replaces "|call" rather than joining it.
    Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    const bool video = call && call->hasVideo();
    QString context = QStringLiteral("comm");
    if (session->chatActive())
        context += QStringLiteral("|chat");
    if (session->callActive() && !video)
        context += QStringLiteral("|call");
    if (session->shareActive())
        context += QStringLiteral("|share");
    if (session->isMyRoomSession())
        context += QStringLiteral("|myroom");
    if (video)
        context += QStringLiteral("|video");

    // No null test is needed for the UI data, since the session above was obtained through it. The
    // contact card decides the context only when nothing was appended to "comm".
    const int cardMode = m_CommsUiData->getContactCardMode();
    if (cardMode != 0 && context == QLatin1String("comm"))
        return (cardMode == 2 || cardMode == 3) ? QStringLiteral("editContact")
                                                : QStringLiteral("viewContact");
    return context;
}

} // namespace QML
