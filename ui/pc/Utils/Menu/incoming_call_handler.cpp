/*
 * Shows and enables the answer commands of a menu while exactly one incoming call waits. Calls
 * from two controllers enter through the same slot, which keeps the waiting ones in a list and
 * connects the menu items straight to the call's accept slots. A call leaves the list when its
 * state moves on or when it is destroyed. Each change of the list or of camera availability ends
 * in one function that works out the votes anew, so no vote depends on an earlier one.
 */
#include "Utils/Menu/incoming_call_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>

namespace Utils {

using Zelq::MediaEngine::CallBasePtr;

IncomingCallHandler::IncomingCallHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                         Zelq::MediaEngine::CallControllerBase* callController,
                                         Zelq::Controllers::QorxCallController* qorxCallController,
                                         QObject* parent)
    : QObject(parent), m_Store(store), m_Layout(layout)
{
    if (callController) {
        // The camera is known before the calls already ringing are voted on.
        if (Zelq::MediaEngine::IMediaHandlerVideo* video = callController->GetMediaHandlerVideo()) {
            m_VideoDeviceAvailable = video->isVideoDeviceAvailable();
            CHECKED_CONNECT(video, &Zelq::MediaEngine::IMediaHandlerVideo::videoDeviceAvailabilityChanged, this,
                            &IncomingCallHandler::onVideoDeviceAvailabilityChanged);
        }
        CHECKED_CONNECT(callController, &Zelq::MediaEngine::CallControllerBase::incomingCall, this,
                        &IncomingCallHandler::onIncomingCall);
        // Calls that began before this handler existed send no further incomingCall signal for it,
        // so they are fed in by hand; the slot itself drops those that are not waiting.
        for (CallBasePtr* call : callController->getCalls())
            onIncomingCall(Zelq::MediaEngine::Call(call));
    }
    if (qorxCallController) {
        CHECKED_CONNECT(qorxCallController, &Zelq::Controllers::QorxCallController::incomingCall, this,
                        &IncomingCallHandler::onIncomingCall);
        for (CallBasePtr* call : qorxCallController->getCalls())
            onIncomingCall(Zelq::MediaEngine::Call(call));
    }
    // Waiting calls have already caused a vote through onIncomingCall(). With none, this first
    // vote is what hides and disables the commands.
    if (m_Calls.isEmpty())
        processCalls();
}

bool IncomingCallHandler::isServerServicesCall(const CallBasePtr* call)
{
    return call->getType() == CallBasePtr::Qorx || call->getType() == CallBasePtr::QorxConference;
}

// A call of another device waits in Idle while the services interface announces it; one
// that rings through the call controller waits in WaitingForUs like any other call.
bool IncomingCallHandler::isWaiting(const CallBasePtr* call)
{
    // An Idle call thus counts as waiting when it has one of the two server types, and does not
    // when it is of another type.
    if (isServerServicesCall(call) && call->getCallState() == CallBasePtr::Idle)
        return true;
    return call->getCallState() == CallBasePtr::WaitingForUs;
}

void IncomingCallHandler::onIncomingCall(Zelq::MediaEngine::Call call)
{
    CallBasePtr* taken = call.get();
    GUARD_RETURN(taken);
    if (!isWaiting(taken))
        return;
    // A call may be reported again. Taking it twice would double its connections, and one choice
    // in the menu would then trigger its accept slot twice.
    GUARD_RETURN(!m_Calls.contains(taken));
    // The items are connected before processCalls() can offer them, so a visible command already
    // has its call.
    connectCall(taken);
    m_Calls.append(taken);
    processCalls();
}

// Waiting calls are all connected to the same menu items. That one choice does not answer several
// of them rests on processCalls(), which withdraws the commands when more than one waits.
void IncomingCallHandler::connectCall(CallBasePtr* call)
{
    CHECKED_CONNECT(call, &CallBasePtr::callStateChanged, this, &IncomingCallHandler::onCallStateChanged);
    // The pointer is kept from here, while the call is whole: when it is destroyed only its
    // address is left to compare.
    CHECKED_CONNECT(call, &QObject::destroyed, this, [this, call]() { onCallDestroyed(call); });
    GUARD_RETURN(m_Store);
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true)) {
        GUARD_CONTINUE(item.getType() == MenuBar::ItemType::EMenuBarAction);
        for (Menu::MenuItem* menuItem : m_Store->getMenuItems(item.getId())) {
            switch (item.getId()) {
            // Both commands answer without video; they differ in the type of call they are offered
            // for.
            case MenuBar::ActionId::EAcceptIncomingQorxCall:
            case MenuBar::ActionId::EAnswerIncomingCallWithAudio:
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, call, &CallBasePtr::acceptAudioOnly);
                break;
            case MenuBar::ActionId::EAnswerIncomingCallWithVideo:
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, call, &CallBasePtr::accept);
                break;
            default:
                break;
            }
        }
    }
}

// A call that no longer waits must not be answered by a later choice.
void IncomingCallHandler::disconnectItems(CallBasePtr* call)
{
    if (!m_Store)
        return;
    // Goes through all items of the layout without regard to their action, and cuts just the links
    // to this call, so other waiting calls keep theirs.
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true))
        for (Menu::MenuItem* menuItem : m_Store->getMenuItems(item.getId()))
            QObject::disconnect(menuItem, nullptr, call, nullptr);
}

void IncomingCallHandler::onCallStateChanged(CallBasePtr* call)
{
    GUARD_RETURN(call);
    // A server call going from Idle to WaitingForUs is still unanswered and keeps its place and
    // connections. Any other state ends the wait.
    if (call->getCallState() == CallBasePtr::WaitingForUs)
        return;
    // This also drops the destroyed connection, as this handler is its context object. Otherwise
    // the later deletion would look for a call that is no longer listed.
    if (!call->disconnect(this))
        KWO_LOG(4) << "call->disconnect( this ) failed";
    disconnectItems(call);
    if (m_Calls.removeAll(call) != 1)
        KWO_LOG(4) << "m_Calls.removeAll( call ) == 1 failed";
    processCalls();
}

// The item connections need no clearing here, because Qt removes the connections of a destroyed
// receiver itself.
void IncomingCallHandler::onCallDestroyed(CallBasePtr* call)
{
    // Only the address is compared: the object is past its CallBasePtr part already.
    if (m_Calls.removeAll(call) == 0)
        KWO_LOG(4) << "m_Calls.removeAll( static_cast< Zelq::MediaEngine::CallBasePtr * > ( call )) > 0 failed";
    processCalls();
}

void IncomingCallHandler::onVideoDeviceAvailabilityChanged(bool available)
{
    m_VideoDeviceAvailable = available;
    processCalls();
}

// With no call or with two, all values stay false, since a command could not tell which call is
// meant. One ordinary call offering video gives audio true, and video true if there is a camera; a
// server call swaps the audio command for its own accept command.
void IncomingCallHandler::processCalls()
{
    bool qorxAccept = false;
    bool audioAnswer = false;
    bool videoAnswer = false;
    if (m_Calls.size() == 1) {
        const CallBasePtr* call = m_Calls.first();
        qorxAccept = isServerServicesCall(call);
        audioAnswer = !qorxAccept;
        videoAnswer = call->offersVideo() && m_VideoDeviceAvailable;
    }
    GUARD_RETURN(m_Store);
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true)) {
        GUARD_CONTINUE(item.getType() == MenuBar::ItemType::EMenuBarAction);
        bool value = false;
        switch (item.getId()) {
        case MenuBar::ActionId::EAcceptIncomingQorxCall:
            value = qorxAccept;
            break;
        case MenuBar::ActionId::EAnswerIncomingCallWithAudio:
            value = audioAnswer;
            break;
        case MenuBar::ActionId::EAnswerIncomingCallWithVideo:
            value = videoAnswer;
            break;
        case MenuBar::ActionId::EDeclineOrEndCall:
            // The call windows decline; this section never offers it.
            value = false;
            break;
        default:
            KWO_LOG(4) << "invalid type: " << int(item.getType());
            KWO_LOG(4) << "false failed";
            // An action this handler does not know gets no vote at all, which leaves its state to
            // others.
            continue;
        }
        const QList<Menu::MenuItem*> menuItems = m_Store->getMenuItems(item.getId());
        GUARD_CONTINUE(!menuItems.isEmpty());
        for (Menu::MenuItem* menuItem : menuItems) {
            // Both votes carry the same value, so a command that does not apply is hidden and
            // disabled together.
            menuItem->getAggregator()->setEnabledBySender(value, this);
            menuItem->getAggregator()->setVisibleBySender(value, this);
        }
    }
}

} // namespace Utils
