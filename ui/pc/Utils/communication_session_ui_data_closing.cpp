// Closing a conversation: when to ask first, the question, its answers, and the notice shown
// when somebody else removed the user.
#include "Utils/communication_session_ui_data_p.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/connect_check.h"
#include "app_context.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Share/ShareBrix.h>

#include <QAction>
#include <QTimer>

namespace Utils {

namespace {
using Zelq::Controllers::CommunicationSession;

// Read with the default true, so closing asks until the user's setting says false.
constexpr int kAskBeforeEndingCommunication = 38;
constexpr int kShareJoined = 4;

// A free function that looks up all it needs when it runs, so it can be called from a timer after
// the conversation object is gone. Without the application, its actions or the quit action it does
// nothing.
void triggerQuit()
{
    AppContext* app = AppContext::instance();
    Providers::MenuActionProvider* actions = app ? app->getMenuActionProvider() : nullptr;
    if (QAction* quit = actions ? actions->getAction(Providers::MenuActionId::ActionQuit) : nullptr)
        quit->trigger();
}
} // namespace

// Owning the session is not enough: the owner of a plain call between two people gets false. The
// result goes to openCloseConfirmation as its ownerFlag, where it selects the wording.
bool CommunicationSessionUiData::isOwnerOfGroupOrRoom() const
{
    return d->m_Session && d->m_Session->isSessionOwner() && (d->m_Session->isGroup() || d->m_Session->isMyRoomSession());
}

// A share others may be watching: neither idle nor stopped, and not merely joined as the
// floor holder.
bool CommunicationSessionUiData::isShareRunning() const
{
    Zelq::Share::ShareBase* share = d->m_Session ? d->m_Session->getShare() : nullptr;
    if (!share)
        return false;
    const int state = share->getState();
    if (state == Zelq::Share::ShareBase::None || state == Zelq::Share::ShareBase::Stopped)
        return false;
    // In the state kShareJoined a ShareBrix that holds the floor counts as not running. Another
    // kind of share in that state makes the cast null and counts as running.
    auto* brix = qobject_cast<Zelq::Share::ShareBrix*>(share);
    return !(state == kShareJoined && brix && brix->isFloorHolder());
}

// Calls of the server-side services (types 2 and 5) carry no media here.
bool CommunicationSessionUiData::hasShareOnlyCall() const
{
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    return call && (call->getType() == 2 || call->getType() == 5);
}

// Not a mere question: in the Ondrel variant it starts an available update. Callers therefore ask
// only once the closing is settled, and on true leave out their own close or quit.
bool CommunicationSessionUiData::updateTakesOver() const
{
    return Zelq::Setting::Settings::isOndrelVariant() && AppContext::instance()
           && AppContext::instance()->triggerUpdateIfAvailable();
}

// The Ondrel variant reads the flag of this conversation's own window, the others ask the
// providers factory. Without either the box is not kept on top.
bool CommunicationSessionUiData::confirmationOnTop() const
{
    if (Zelq::Setting::Settings::isOndrelVariant()) {
        QML::Window* window = getWindow();
        return window && (window->flags() & Qt::WindowStaysOnTopHint);
    }
    return d->m_ProvidersFactory && d->m_ProvidersFactory->isWindowAlwaysOnTop();
}

// Decides for both closeUi and quit. The user's setting comes first: once the question is switched
// off, neither a call nor a share brings it back.
bool CommunicationSessionUiData::canCloseWithoutConfirmation() const
{
    const Zelq::Setting::Settings settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr);
    const Zelq::Setting::SettingKey key{Zelq::Setting::UserKey(kAskBeforeEndingCommunication)};
    if (!settings.value(key, true).toBool())
        return true;
    const bool callActive = d->m_Session && d->m_Session->callActive();
    // The owner of a group is asked during any call, one of type 2 or 5 included, and without a
    // call while a share runs, except in the UCaaS variant.
    if (d->m_Session && d->m_Session->isGroup() && d->m_Session->isSessionOwner())
        return !callActive && (!isShareRunning() || Zelq::Setting::Settings::isUCaaSVariant());
    // Others are asked only for a call that carries media here. A running share alone does not
    // hold them back.
    return !callActive || hasShareOnlyCall();
}

// The call goes on through the server-side services; only this program's part of the
// conversation ends.
void CommunicationSessionUiData::hideForQorxCall(bool deferred)
{
    // The session must exist here; both callers test it just before.
    d->m_Session->closeShare();
    if (d->m_Session && d->m_Session->getChatInterface())
        d->m_Session->closeChat();
    // closeUi has just asked for its tab to be closed and lets that finish first, so it passes
    // true. With this object as context, the timer's call is dropped if the object is destroyed
    // meanwhile.
    if (deferred)
        QTimer::singleShot(0, this, [this] { setUiShowMode(CommsUIDefs::NoUiShown); });
    else
        setUiShowMode(CommsUIDefs::NoUiShown);
}

// Returns false when the question had to be asked; the conversation then stays open, and the
// answer arrives in onCloseConfirmed or onCloseRejected, which do not come back here.
bool CommunicationSessionUiData::closeUi()
{
    if (!canCloseWithoutConfirmation()) {
        KWO_LOG(2) << "We have an ongoing call or share, are you sure you wish to close?";
        openCloseConfirmation(isOwnerOfGroupOrRoom(), false);
        return false;
    }
    // The tab goes as any tab does; the session follows below.
    emit closeTab();
    if (!d->m_Session)
        return true;
    if (d->m_Session->qorxCallActive()) {
        hideForQorxCall(true);
    } else if (!updateTakesOver()) {
        // Cut before the session closes, so that the signals it sends while ending no longer reach
        // this object.
        QObject::disconnect(d->m_Session, nullptr, this, nullptr);
        QPointer<CommunicationSession> session = d->m_Session;
        // The session and not this object is the context, so the close still happens when the
        // tab's end has already destroyed this object. If the session goes first, nothing runs.
        QTimer::singleShot(0, session, [session] {
            if (session)
                session->close();
        });
    }
    return true;
}

// Asks under the same conditions as closeUi but ends the whole program, so no tab is closed and
// the session is not touched here. The timer lets the caller return before the quit action runs.
void CommunicationSessionUiData::quit()
{
    if (!canCloseWithoutConfirmation()) {
        KWO_LOG(2) << "We have an ongoing call or share, are you sure you wish to quit?";
        openCloseConfirmation(isOwnerOfGroupOrRoom(), true);
        return;
    }
    if (!updateTakesOver())
        QTimer::singleShot(0, &triggerQuit);
}

void CommunicationSessionUiData::openCloseConfirmation(bool ownerFlag, bool quitting)
{
    // One box at a time. A new request brings the open one forward and replaces its purpose: after
    // closing a tab and then choosing quit, accepting the box quits.
    if (d->m_CloseConfirmation) {
        d->m_CloseConfirmation->raise();
        d->m_CloseConfirmation->activateWindow();
        d->m_CloseConfirmation->setUserData(quitting);
        return;
    }
    KWO_LOG(2) << "Querying confirmation!";
    const bool ucaas = Zelq::Setting::Settings::isUCaaSVariant();
    const bool meeting = d->m_Session && d->m_Session->isOndrelSession();
    // A meeting is left and not ended, except for its owner in the UCaaS variant, where the box
    // speaks of ending the communication.
    const bool leaveMeeting = meeting && !(ownerFlag && ucaas);
    const bool callActive = d->m_Session && d->m_Session->callActive();
    const bool group = d->m_Session && d->m_Session->isGroup();

    const QString title = leaveMeeting ? tr("Leave Meeting") : tr("Ending Communication");
    QString text;
    // The first match wins, so the order matters. In a group call that carries media, its owner
    // reads about calls and sharing while a share runs, and about calls alone when none does.
    if (meeting && ownerFlag && ucaas)
        text = tr("Closing this tab/window will end your call.");
    else if (meeting && ownerFlag)
        text = tr("The meeting will continue after you leave.\nTo end the meeting select End Meeting from "
                  "Meeting menu.\n\nAre you sure you want to leave the meeting?");
    else if (meeting)
        text = tr("Are you sure you want to leave the meeting?");
    else if (!callActive || hasShareOnlyCall())
        text = tr("Sharing for participants may be affected.\nDo you still want to end this communication?");
    else if (isShareRunning())
        text = tr("Calls and sharing for participants may be affected.\nDo you still want to end this "
                  "communication?");
    else if (ownerFlag && group)
        text = tr("Calls for participants may be affected.\nDo you still want to end this communication?");
    else
        text = tr("Closing this tab/window will end your call.");

    // Only Cancel comes from the standard buttons; the accepting one is added below with a label
    // that names what will happen.
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(title, text, confirmationOnTop(),
                                                                       QDialogButtonBox::Cancel, false, false);
    GUARD_RETURN(box);
    d->m_CloseConfirmation = box;
    // Tested from the special to the general: an ordinary group gives Leave Group, a call between
    // two people falls through to End Call.
    const QString accept = leaveMeeting                                         ? tr("Leave Meeting")
                           : d->m_Session && d->m_Session->isMyRoomSession() ? tr("Leave Room")
                           : group                                           ? tr("Leave Group")
                                                                             : tr("End Call");
    box->addButton(accept, QDialogButtonBox::AcceptRole, true);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this, &CommunicationSessionUiData::onCloseConfirmed);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageRejected, this, &CommunicationSessionUiData::onCloseRejected);
    // destroyed comes from ~QObject: the box's answer must not reach this half-gone object.
    CHECKED_CONNECT(this, &QObject::destroyed, box, [this, box] {
        QObject::disconnect(box, nullptr, this, nullptr);
        box->close();
    });
    // The purpose travels with the box, and onCloseConfirmed reads it back from there.
    box->setUserData(quitting);
}

void CommunicationSessionUiData::onCloseConfirmed()
{
    KWO_LOG(2) << "Confirmed!";
    // Read before the box is let go below, because the pointer is empty after that.
    const bool quitting = d->m_CloseConfirmation && d->m_CloseConfirmation->getUserData().toBool();
    if (d->m_CloseConfirmation)
        d->m_CloseConfirmation->deleteLater();
    d->m_CloseConfirmation.clear();
    // Stands before the quitting test, so an update replaces both the quit and the close of a
    // single conversation.
    if (updateTakesOver())
        return;
    if (quitting) {
        QTimer::singleShot(0, &triggerQuit);
        return;
    }
    if (!d->m_Session)
        return;
    // The user has just answered, so the hiding need not wait for the event loop as it does in
    // closeUi.
    if (d->m_Session->qorxCallActive())
        hideForQorxCall(false);
    else
        d->m_Session->close();
}

// Nothing of the conversation changes; dropping the box lets the next attempt open a new one with
// wording that fits the state at that time.
void CommunicationSessionUiData::onCloseRejected()
{
    if (d->m_CloseConfirmation)
        d->m_CloseConfirmation->deleteLater();
    d->m_CloseConfirmation.clear();
}

// Works in three steps: choose the words, end share and chat, then show the notice. An empty title
// marks a state without words and skips the notice but not the ending.
void CommunicationSessionUiData::onDismissed(uint whereState, const QString& dismisserName)
{
    QString title;
    QString text;
    switch (whereState) {
    case 1:
        // Has to be read before closeShare below, or the share could already be gone and the text
        // would mention the chat alone.
        if (d->m_Session && d->m_Session->shareActive()) {
            title = tr("Dismissed from Chat and Share");
            text = tr("You have been dismissed from chat and share by %1.").arg(dismisserName);
        } else {
            title = tr("Dismissed from Chat");
            text = tr("You have been dismissed from chat by %1.").arg(dismisserName);
        }
        break;
    case 4:
        title = tr("Dismissed from Share");
        text = tr("You have been dismissed from share.");
        break;
    case 15: {
        Zelq::Contacts::IContact* contact = d->m_Session ? d->m_Session->getContact() : nullptr;
        const QString name = contact ? contact->getDisplayName() : QString();
        title = tr("Dismissed from Meeting");
        text = name.isEmpty() ? tr("You have been dismissed from the meeting.")
                              : tr("You have been dismissed from the meeting in %1's Room.").arg(name);
        break;
    }
    default:
        // No empty box for a state we have no words for; the share and chat still end.
        KWO_LOG(2) << "Dismissed in an unexpected state: " << whereState;
        break;
    }

    if (!title.isEmpty()) {
        // A second dismissal rewrites the existing notice, so boxes do not pile up.
        if (!d->m_DismissedDialog) {
            d->m_DismissedDialog = new Dialogs::MessageWindow(nullptr, title, text, false, QStyle::SP_MessageBoxInformation,
                                                           QDialogButtonBox::Ok, confirmationOnTop(), false, false,
                                                           true);
            // Not modal, so the user can go on working in other windows while the notice is open.
            d->m_DismissedDialog->setModal(false);
        } else {
            d->m_DismissedDialog->setPopupTitle(title);
            d->m_DismissedDialog->setText(text);
        }
    }
    if (d->m_Session) {
        d->m_Session->closeShare();
        d->m_Session->closeChat();
    }
    if (!title.isEmpty()) {
        GUARD_RETURN(d->m_DismissedDialog);
        // Shown from the event loop after this handler has returned. The dialog is the context, so
        // a dialog destroyed before then is not shown.
        QTimer::singleShot(0, d->m_DismissedDialog.data(), &Dialogs::MessageWindow::showAndActivate);
    }
}

} // namespace Utils
