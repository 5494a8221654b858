// A conversation's screen share: the selector, the control panel, share errors and the
// attention a share arriving elsewhere draws.
#include "Utils/communication_session_ui_data_p.h"

#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"
#include "app_context.h"
#include "libqml/components/main_window.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/components/share_selector.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareControllerBrix.h>
#include <Zelq/Share/ShareExternal.h>

#include <QScreen>

namespace Utils {

namespace {
using Zelq::Controllers::CommunicationSession;
using Zelq::Share::ShareBase;
using Zelq::Share::ShareBrix;

const char kSelectorView[] = "qrc:/windows/CommunicationsWindow/Share/ShareSelector.qml";
// Contact property under which onCurrentSharerChanged looks up the sharer's id in an Ondrel
// session.
const int kSharerNameDetail = 31;
// Code that makes onBrixError word a Connect failure as already being in the share from another
// client.
const int kConflict = 409;
} // namespace

// Connections 8 and 13 to 18 of the session wiring.
void CommunicationSessionUiData::connectShareSignals()
{
    // Used without a null check: connectCommSessionSignals returns on a missing session before it
    // calls this.
    CommunicationSession* session = d->m_Session;
    // The cast gives null both for a missing share and for one of another type, so the external
    // share is looked at only when there is no ShareBrix.
    if (auto* brix = qobject_cast<ShareBrix*>(session->getShare())) {
        connectBrixShare(brix);
    } else if (Zelq::Share::ShareExternal* external = session->getExternalShare()) {
        CHECKED_CONNECT(external, &Zelq::Share::ShareExternal::invitationReceived, this,
                        &CommunicationSessionUiData::handleExternalShareInvitation);
    }
    // The tabbed model makes the tab current; that is when the user has seen the share.
    CHECKED_CONNECT(this, &TabData::isActiveTabChanged, this, [this](bool active) {
        if (active)
            setUncheckedIncomingShare(false);
    });
}

// Runs at the first wiring and again from replaceShare, once for each share object. The links to
// the share are plain ones, so a second run on the same share would make its slots fire twice.
void CommunicationSessionUiData::connectBrixShare(ShareBrix* brix)
{
    CHECKED_CONNECT(brix, &ShareBrix::brixError, this, &CommunicationSessionUiData::onBrixError);
    // State and floor changes end in the same slot, which takes no arguments and reads the current
    // state from the share itself.
    CHECKED_CONNECT(brix, &ShareBase::stateChanged, this, &CommunicationSessionUiData::onShareStateChanged);
    CHECKED_CONNECT(brix, &ShareBrix::isFloorHolderChanged, this, &CommunicationSessionUiData::onShareStateChanged);
    CHECKED_CONNECT(brix, &ShareBrix::shareStopped, this, [this] { handleShareChanged(false); });
    // The handler is fetched from the session, not from the share, so after replaceShare it can be
    // the one already connected. The unique connection keeps one error from being handled twice.
    if (Zelq::Controllers::ShareHandler* handler = d->m_Session->getShareHandler())
        UNIQUE_CONNECT(handler, &Zelq::Controllers::ShareHandler::stoppedOnError, this,
                       &CommunicationSessionUiData::onShareHandlerStoppedOnError);
}

// The state object goes: its share windows go with it, without stopping the share.
void CommunicationSessionUiData::deleteShareWindows()
{
    if (d->m_ShareControlPanel) {
        // The panel's destroyed signal leads to shareControlPanelClosed, which stops a running
        // share. The link has to be cut before the delete, or tearing down the window would end
        // the share.
        disconnect(d->m_ShareControlPanel, nullptr, this, nullptr);
        delete d->m_ShareControlPanel.data();
    }
    delete d->m_ShareSelectorWindow.data();
}

QML::ShareSelector* CommunicationSessionUiData::getShareSelector() const { return d->m_ShareSelectorWindow; }

QML::ShareControlPanel* CommunicationSessionUiData::getShareControlPanel() const { return d->m_ShareControlPanel; }

// Marks the share as being prepared, then creates the selector or takes the one still open, places
// it and brings it to the front. The outcome comes back through the selector's signals: accepted
// opens the control panel, cancelled or closed clears the dialog flag, and destroyed clears the
// preparing mark.
void CommunicationSessionUiData::openShareTargetSelector()
{
    KWO_LOG(0) << Q_FUNC_INFO;
    ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
    GUARD_RETURN(share);
    share->updateScrapers();
    // Every way out from here has to undo this mark. The selector's destroyed signal does so once
    // it is connected; the load failure below does it by hand.
    share->setPreparingShare();

    QML::Window* window = getWindow();
    // All connections to the selector are made inside this block, once per selector, so opening it
    // again while it exists only repositions and shows it.
    if (!d->m_ShareSelectorWindow) {
        auto* selector = new QML::ShareSelector(d->m_Session, window && window->isAlwaysOnTop());
        // The selector is stored and connected only after its view has loaded, so a failure leaves
        // no half-built window behind and the next call starts afresh.
        if (!selector->loadQML(QString::fromLatin1(kSelectorView), true)) {
            KWO_LOG(4) << "window->loadQML(\"" << kSelectorView << "\") failed. Returning from failed assertion";
            delete selector;
            // The selector that would clear the mark on its way out is gone already.
            share->unsetPreparingShare();
            return;
        }
        d->m_ShareSelectorWindow = selector;
        setShareDialogVisible(true);
        CHECKED_CONNECT(selector, &QML::ShareSelector::closed, this,
                        &CommunicationSessionUiData::onShareDialogCancelled);
        CHECKED_CONNECT(selector, &QML::ShareSelector::cancelled, this,
                        &CommunicationSessionUiData::onShareDialogCancelled);
        // Both endings delete the selector through the event loop, so the other slots on the same
        // signal, such as openShareControlPanel or shareSelectorCancelled, run while it still
        // exists.
        CHECKED_CONNECT(selector, &QML::ShareSelector::cancelled, selector, &QObject::deleteLater,
                        Qt::QueuedConnection);
        CHECKED_CONNECT(selector, &QML::ShareSelector::accepted, selector, &QObject::deleteLater,
                        Qt::QueuedConnection);
        CHECKED_CONNECT(selector, &QML::ShareSelector::accepted, this,
                        &CommunicationSessionUiData::openShareControlPanel);
        // Tied to destruction and not to cancelled or accepted, so the preparing mark is cleared
        // whichever way the selector ends.
        CHECKED_CONNECT(selector, &QObject::destroyed, share, &ShareBase::unsetPreparingShare);
        // However it goes (accepted, closed from the toolbar, joined elsewhere), the dialog is no
        // longer shown.
        CHECKED_CONNECT(selector, &QObject::destroyed, this, &CommunicationSessionUiData::onShareDialogCancelled);
        CHECKED_CONNECT(share, &ShareBase::joinedShareWhilePreparing, selector, &QObject::deleteLater);
    }

    QML::ShareSelector* selector = d->m_ShareSelectorWindow;
    // A selector already on screen keeps its place; only a hidden one is positioned.
    if (!selector->isVisible()) {
        // The conversation's own window is the preferred reference, then the main window. With
        // neither, the position stays at (0, 0).
        QWindow* reference = window;
        if (!reference && AppContext::instance())
            reference = AppContext::instance()->getMainWindow();
        // Centring moves the top left corner back by half the size: a 400 by 300 selector over a
        // window centred at (960, 540) goes to (760, 390).
        const QPoint half(selector->width() / 2, selector->height() / 2);
        QPoint position;
        if (reference) {
            position = reference->geometry().center() - half;
            if (QScreen* screen = reference->screen()) {
                selector->setScreen(screen);
                // A result of exactly (0, 0) is taken as no usable position and replaced by the
                // centre of the screen's available area.
                if (position == QPoint(0, 0))
                    position = screen->availableGeometry().center() - half;
            }
        }
        selector->setPosition(position);
    }
    selector->showAndActivate();

    // A running share is paused while the user picks a new target. Only then does cancelling have
    // something to resume, so only then is shareSelectorCancelled connected; the connection is
    // unique because the same selector can be opened more than once.
    if (share->getState() == ShareBase::Sharing) {
        share->pauseShare();
        UNIQUE_CONNECT(selector, &QML::ShareSelector::cancelled, this,
                       &CommunicationSessionUiData::shareSelectorCancelled);
    }
}

// Ends the selector through its destroyed signal, not through cancelled. That clears the preparing
// mark and the dialog flag but does not ask for a paused share to resume.
void CommunicationSessionUiData::closeShareTargetSelector()
{
    KWO_LOG(0) << Q_FUNC_INFO;
    if (d->m_ShareSelectorWindow)
        d->m_ShareSelectorWindow->deleteLater();
}

// Reached both from the selector's accepted signal and from each change that finds the share in
// the Sharing state. The first call builds the panel; later ones find it and only ask for the
// conversation window to be shown.
void CommunicationSessionUiData::openShareControlPanel()
{
    QML::Window* window = getWindow();
    if (!d->m_ShareControlPanel) {
        CommunicationSessionUiHelper* helper =
            d->m_ProvidersFactory ? d->m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
        auto* panel = new QML::ShareControlPanel(d->m_Session, helper, d->m_SessionManager);
        // Stored before the panel is connected and shown, so a Sharing report that arrives
        // meanwhile finds it and builds no second one.
        d->m_ShareControlPanel = panel;
        ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
        if (auto* brix = qobject_cast<ShareBrix*>(share)) {
            // A share error or stop closes the panel without stopping the share again.
            UNIQUE_CONNECT(brix, &ShareBrix::brixError, this, &CommunicationSessionUiData::onShareStopped);
            // These links run from the share to this object, not to the panel, so they outlive a
            // closed panel. Being unique, they do not pile up when a new panel is made for the
            // same share.
            UNIQUE_CONNECT(brix, &ShareBrix::shareStopped, this, &CommunicationSessionUiData::onShareStopped);
            if (Zelq::Controllers::ShareHandler* handler = d->m_Session->getShareHandler())
                UNIQUE_CONNECT(handler, &Zelq::Controllers::ShareHandler::stoppedOnError, this,
                               &CommunicationSessionUiData::onShareStopped);
        }
        // Queued, so the selector opens after the panel has finished handling the click or call
        // that emitted the signal.
        CHECKED_CONNECT(panel, &QML::ShareControlPanel::showShareSelector, this,
                        &CommunicationSessionUiData::openShareTargetSelector, Qt::QueuedConnection);
        // Closing the panel is a way to stop sharing: once it is destroyed,
        // shareControlPanelClosed stops a share that is still running. onShareStopped and
        // deleteShareWindows cut this link first.
        CHECKED_CONNECT(panel, &QObject::destroyed, this, &CommunicationSessionUiData::shareControlPanelClosed);
        panel->show();
        if (window && window->screen())
            panel->positionAtTopRight(window->screen()->availableGeometry());
    }
    // A window the user has minimized stays minimized.
    if (window && !(window->windowStates() & Qt::WindowMinimized))
        emit showAndActivateWindow(false);
}

// Resumes the share that openShareTargetSelector paused. If it has left the paused state in the
// meantime, for instance because it was stopped, cancelling must not start it again.
void CommunicationSessionUiData::shareSelectorCancelled()
{
    ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
    if (!share || share->getState() != ShareBase::SharePaused)
        return;
    Zelq::Controllers::ShareHandler* handler = d->m_Session->getShareHandler();
    GUARD_RETURN(handler);
    handler->startShare();
}

void CommunicationSessionUiData::shareControlPanelClosed()
{
    if (!d->m_Session)
        return;
    ShareBase* share = d->m_Session->getShare();
    Zelq::Controllers::ShareHandler* shareHandler = d->m_Session->getShareHandler();
    GUARD_RETURN(share && shareHandler);
    // Only a share in the Sharing state is stopped; a paused one is left as it is.
    if (share->getState() == ShareBase::Sharing)
        shareHandler->stopShare();
}

// Turns the kind of error into a text and puts the code into it. Connect with code 409 gives the
// text about other clients, ending in (409); Connect with 500 gives "Unable to connect to share
// session. (500)". Kinds not listed leave the current error text untouched, and an Ondrel session
// shows none.
void CommunicationSessionUiData::onBrixError(BrixClient::BrixLIBERROR code, BrixClient::ErrorType kind)
{
    if (d->m_Session && d->m_Session->isOndrelSession())
        return;
    QString text;
    switch (kind) {
    case BrixClient::Start:
        text = tr("Error starting share. (%1)", "ERROR");
        break;
    case BrixClient::Connect:
        text = code == kConflict
            ? tr("You are already in the share. Please log out from your other clients. (%1)", "ERROR")
            : tr("Unable to connect to share session. (%1)", "ERROR");
        break;
    case BrixClient::Initiate:
        text = tr("Error initiating share. (%1)", "ERROR");
        break;
    default:
        return;
    }
    KWO_LOG(2) << QStringLiteral("Showing error for error code %1 and type %2").arg(int(code)).arg(int(kind));
    setBrixError(text.arg(int(code)));
}

void CommunicationSessionUiData::onShareHandlerStoppedOnError(Zelq::Controllers::ShareHandler::Error error)
{
    KWO_LOG(2) << "showing error for share handler stopped on error: "
               << Zelq::Controllers::ShareHandler::enumToString(error);
    // The handler reports no numeric code, so a fixed 4 is passed and shown in the text. As it
    // differs from kConflict, the text about other clients cannot come up this way.
    onBrixError(BrixClient::BrixLIBERROR(4),
                error == Zelq::Controllers::ShareHandler::ErrConnect ? BrixClient::Connect : BrixClient::Start);
}

// Works in two parts: it connects the share's events to the chat and to this object, then draws
// the user's attention. The connections are made even where the attention part is skipped.
void CommunicationSessionUiData::addShareNotifications()
{
    ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
    if (auto* brix = qobject_cast<ShareBrix*>(share)) {
        // Remembers which share was announced, so that followShareBit can tell a replacement from
        // further news about the same share.
        d->m_NotifiedShare = brix;
        d->m_ShareNotified = true;
        // A cloud space shows no sharer-change lines.
        if (d->m_MessageModel)
            d->m_MessageModel->connectShareSignals(
                brix, d->m_Session->getSessionKind() == Zelq::Controllers::CommunicationSession::KindCloudSpace);
        // removeShareNotifications does not undo these three connections, so a share whose bit
        // goes and comes back passes here again; unique connections keep each event handled once.
        UNIQUE_CONNECT(brix, &ShareBase::roomIsClosing, this, &CommunicationSessionUiData::onRoomIsClosing);
        UNIQUE_CONNECT(brix, &ShareBase::stoppedForContentDestroyed, this,
                       &CommunicationSessionUiData::onShareStoppedForContentDestroyed);
        UNIQUE_CONNECT(brix, &ShareBase::currentSharerChanged, this,
                       &CommunicationSessionUiData::onCurrentSharerChanged);
    } else if (Zelq::Share::ShareExternal* external = d->m_Session ? d->m_Session->getExternalShare() : nullptr) {
        if (d->m_MessageModel)
            d->m_MessageModel->connectExternalShareSignal(external);
    }
    if (getUiShowMode() == CommsUIDefs::NoUiShown || !d->m_Session || d->m_Session->isOndrelSession())
        return;
    // While the user's own screen is being shared, the alert is put off to the end of that share
    // and the unchecked mark is not set.
    if (getSharedScreenOverlap() != NoScreenShared) {
        activateWindowAfterShare();
        return;
    }
    // The mark is for a tab the user is not looking at. It goes when the tab becomes active or the
    // share is removed.
    if (!isActiveTab())
        setUncheckedIncomingShare(true);
    emit alertWindow(0);
}

void CommunicationSessionUiData::removeShareNotifications()
{
    KWO_LOG(0) << "message model: " << d->m_MessageModel.data();
    // A conversation without chat has no message model; its flag still goes with the share.
    setUncheckedIncomingShare(false);
    // With this flag down, followShareBit no longer treats a different share object as a
    // replacement, so the remembered share can stay as it is.
    d->m_ShareNotified = false;
    if (!d->m_MessageModel)
        return;
    if (auto* brix = qobject_cast<ShareBrix*>(d->m_Session ? d->m_Session->getShare() : nullptr))
        d->m_MessageModel->disconnectShareSignals(brix);
}

// Activates nothing itself: it arranges for the window to be alerted when the ongoing share ends,
// unless the user comes to the window before that. With no share ongoing it does nothing.
void CommunicationSessionUiData::activateWindowAfterShare()
{
    GUARD_RETURN(d->m_ShareControllerBrix);
    if (!d->m_ShareControllerBrix->isShareOngoing())
        return;
    // The stored handle shows that a wait is already set up, so several messages during one share
    // lead to a single alert when it ends.
    if (!d->m_ShareOngoingConnection)
        d->m_ShareOngoingConnection = CHECKED_CONNECT(d->m_ShareControllerBrix, &Zelq::Share::ShareControllerBrix::shareOngoingChanged,
                                                   this, &CommunicationSessionUiData::onShareOngoingChanged,
                                                   Qt::UniqueConnection);
    QML::Window* window = getWindow();
    if (window && !d->m_PendingActivationConnection)
        d->m_PendingActivationConnection =
            CHECKED_CONNECT(window, &QWindow::activeChanged, this,
                            &CommunicationSessionUiData::onWindowPendingActivationActivated, Qt::UniqueConnection);
}

void CommunicationSessionUiData::onShareOngoingChanged()
{
    // The wait is for one change only. The handle is reset as well, because
    // activateWindowAfterShare tests it to decide whether to connect again.
    disconnect(d->m_ShareOngoingConnection);
    d->m_ShareOngoingConnection = QMetaObject::Connection();
    if (d->m_ShareControllerBrix && !d->m_ShareControllerBrix->isShareOngoing())
        emit alertWindow(0);
}

void CommunicationSessionUiData::onWindowPendingActivationActivated()
{
    disconnect(d->m_ShareOngoingConnection);
    d->m_ShareOngoingConnection = QMetaObject::Connection();
    QML::Window* window = getWindow();
    // activeChanged is also emitted when the window loses activity, so this connection is kept
    // until the window really is active.
    if (window && window->isActive()) {
        disconnect(d->m_PendingActivationConnection);
        d->m_PendingActivationConnection = QMetaObject::Connection();
    }
}

// Brings the error text and the share windows in line with the share's current state. It can run
// repeatedly in the same state, as floor changes arrive here too.
void CommunicationSessionUiData::onShareStateChanged()
{
    if (!d->m_Session)
        return;
    ShareBase* share = d->m_Session->getShare();
    auto* brix = qobject_cast<ShareBrix*>(share);
    // A connected share session makes an earlier error out of date, so the text is cleared.
    if (brix && brix->getBrixSession()
        && brix->getBrixSession()->getState() == Zelq::Sessions::SubSession::Connected)
        setBrixError(QString());
    if (!share)
        return;
    // Sharing needs the control panel; viewing someone else's share makes an open selector
    // pointless. Other states leave both windows alone.
    if (share->getState() == ShareBase::Sharing)
        openShareControlPanel();
    else if (share->getState() == ShareBase::ViewingShare)
        closeShareTargetSelector();
}

void CommunicationSessionUiData::onShareStopped()
{
    if (!d->m_ShareControlPanel)
        return;
    disconnect(d->m_ShareControlPanel, &QObject::destroyed, this, &CommunicationSessionUiData::shareControlPanelClosed);
    d->m_ShareControlPanel->close();
    // Cleared at once, without waiting for the closed window to go, so the next share gets a new
    // panel.
    d->m_ShareControlPanel.clear();
}

// Finds a display name for the new sharer and announces it. An empty id announces nothing.
void CommunicationSessionUiData::onCurrentSharerChanged(const QString&, const QString& newSharerJid)
{
    if (newSharerJid.isEmpty())
        return;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        d->m_SessionManager ? d->m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact;
    if (contacts) {
        // The hosted service names the sharer by an id of the share; the session knows its address.
        if (Zelq::Setting::Settings::isUCaaSVariant() && d->m_Session)
            contact = contacts->getContactByJid(d->m_Session->getSharerAddress(newSharerJid));
        else if (d->m_Session && d->m_Session->isOndrelSession())
            contact = contacts->getContactByProperty(Zelq::Contacts::Properties::Key(kSharerNameDetail), newSharerJid);
        else
            contact = contacts->getContactByJid(newSharerJid);
    }
    const QString name = contact ? contact->getDisplayName() : QString();
    // With no contact found, or one without a display name, the id as received stands in for the
    // name.
    emit currentSharerChanged(name.isEmpty() ? newSharerJid : name);
}

void CommunicationSessionUiData::onShareStoppedForContentDestroyed()
{
    setBrixError(tr("Unable to continue share, selected application or screen not available.", "ERROR"));
}

void CommunicationSessionUiData::onRoomIsClosing(uint secs)
{
    // sender() identifies the share, so this works only as a slot called by a signal. Participants
    // who do not own the share get no warning.
    auto* brix = qobject_cast<ShareBrix*>(sender());
    if (!brix || !brix->isOwner())
        return;
    // Whole minutes by integer division: 300 seconds read as 5, 150 as 2.
    setBrixError(tr("Your share will close in %1 minute(s) due to inactivity unless you continue using the share "
                    "before that.",
                    "ERROR")
                     .arg(secs / 60));
}

// All share errors and warnings go through this one text, so a newer one replaces the older, and
// an empty string clears it. An unchanged text emits nothing.
void CommunicationSessionUiData::setBrixError(const QString& text)
{
    if (text == d->m_BrixError)
        return;
    d->m_BrixError = text;
    emit brixErrorChanged();
}

void CommunicationSessionUiData::handleExternalShareInvitation()
{
    addShareNotifications();
    // With the view hidden, the invitation is only announced. followShareBit accepts it on a later
    // state change, once the view is visible and the share is ready to join.
    if (d->m_UiVisible && d->m_Session)
        d->m_Session->acceptExternalShareInvitation();
}

// Compares the share bit before and after a session state change. Bit gained: announce the share.
// Bit lost, or kept while the share is in state None: withdraw it. Bit kept but with another share
// object than the one announced: replace it. Bit absent both times with state None: withdraw
// again, which also clears a leftover mark.
void CommunicationSessionUiData::followShareBit(uint oldState, uint newState)
{
    ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
    const bool had = oldState & CommunicationSession::Share;
    const bool has = newState & CommunicationSession::Share;
    if (auto* brix = qobject_cast<ShareBrix*>(share)) {
        if (had && (!has || share->getState() == ShareBase::None))
            removeShareNotifications();
        else if (!had && has)
            addShareNotifications();
        else if (had && has && d->m_ShareNotified && d->m_NotifiedShare.data() != brix)
            replaceShare(brix);
        else if (!had && !has && share->getState() == ShareBase::None)
            removeShareNotifications();
    } else if (Zelq::Share::ShareExternal* external = d->m_Session ? d->m_Session->getExternalShare() : nullptr) {
        if (external->getReadyToJoin() && d->m_UiVisible)
            d->m_Session->acceptExternalShareInvitation();
    }
}

// A share that starts while the peer's still runs takes its place in the same session: the
// old share went with its connections, so the new one is wired and announced as a new arrival.
void CommunicationSessionUiData::replaceShare(ShareBrix* brix)
{
    // The links that close the control panel on an error or stop are not part of this;
    // openShareControlPanel makes them when it creates a panel.
    connectBrixShare(brix);
    addShareNotifications();
}

// Also connected to the selector's closed and destroyed signals, so it can run more than once for
// one dialog; it only lowers the flag.
void CommunicationSessionUiData::onShareDialogCancelled() { setShareDialogVisible(false); }

} // namespace Utils
