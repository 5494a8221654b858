#include "Utils/Menu/incoming_call_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

namespace Utils {

using Zelq::MediaEngine::CallBasePtr;

IncomingCallHandler::IncomingCallHandler(MenuActionStore* store, const MenuBarLayout& layout,
                                         Zelq::MediaEngine::CallControllerBase* callController,
                                         Zelq::Controllers::QorxCallController* /*qorxCallController*/,
                                         QObject* parent)
    : QObject(parent), m_Store(store), m_Layout(layout)
{
    if (callController) {
        CHECKED_CONNECT(callController, &Zelq::MediaEngine::CallControllerBase::incomingCall, this,
                        &IncomingCallHandler::onIncomingCall);
        for (CallBasePtr* call : callController->getCalls())
            takeCall(call);
    }
    if (m_Calls.isEmpty())
        processCalls();
}

bool IncomingCallHandler::isServerServicesCall(const CallBasePtr* call)
{
    return call->getType() == CallBasePtr::Qorx || call->getType() == CallBasePtr::QorxConference;
}

// A call from another device waits in the idle state, any other call in WaitingForUs.
bool IncomingCallHandler::isWaiting(const CallBasePtr* call)
{
    if (isServerServicesCall(call))
        return call->getCallState() == CallBasePtr::Idle || call->getCallState() == CallBasePtr::WaitingForUs;
    return call->getCallState() == CallBasePtr::WaitingForUs;
}

void IncomingCallHandler::onIncomingCall(Zelq::MediaEngine::Call call) { takeCall(call.get()); }

void IncomingCallHandler::takeCall(CallBasePtr* call)
{
    GUARD_RETURN(call);
    if (!isWaiting(call))
        return;
    GUARD_RETURN(!m_Calls.contains(call));
    CHECKED_CONNECT(call, &CallBasePtr::callStateChanged, this, &IncomingCallHandler::onCallStateChanged);
    CHECKED_CONNECT(call, &QObject::destroyed, this, &IncomingCallHandler::onCallDestroyed);
    for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true)) {
        GUARD_CONTINUE(item.getType() == MenuBar::ItemType::EMenuBarAction);
        for (Menu::MenuItem* menuItem : m_Store ? m_Store->getMenuItems(item.getId()) : QList<Menu::MenuItem*>()) {
            switch (item.getId()) {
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
    m_Calls.append(call);
    processCalls();
}

void IncomingCallHandler::onCallStateChanged(CallBasePtr* call)
{
    if (!call)
        call = qobject_cast<CallBasePtr*>(sender());
    GUARD_RETURN(call);
    if (isWaiting(call))
        return;
    call->disconnect(this);
    // A call that no longer rings must not be answered by a later choice.
    if (m_Store) {
        for (const MenuBarLayoutItem& item : m_Layout.flattenItems(true))
            for (Menu::MenuItem* menuItem : m_Store->getMenuItems(item.getId()))
                QObject::disconnect(menuItem, nullptr, call, nullptr);
    }
    if (m_Calls.removeAll(call) != 1)
        KWO_LOG(4) << "m_Calls.removeAll( call ) == 1 failed";
    processCalls();
}

void IncomingCallHandler::onCallDestroyed(QObject* call)
{
    // The guarded entry of a destroyed call already reads null.
    Q_UNUSED(call)
    if (m_Calls.removeAll(nullptr) == 0)
        KWO_LOG(4) << "m_Calls.removeAll( call ) > 0 failed";
    processCalls();
}

void IncomingCallHandler::processCalls()
{
    bool qorxAccept = false;
    bool audioAnswer = false;
    bool videoAnswer = false;
    if (m_Calls.size() == 1 && m_Calls.first()) {
        const CallBasePtr* call = m_Calls.first();
        qorxAccept = isServerServicesCall(call);
        audioAnswer = !qorxAccept;
        videoAnswer = !qorxAccept && call->offersVideo();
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
        default:
            // Decline or End Call follows the calls through the menu bar's own wiring.
            continue;
        }
        for (Menu::MenuItem* menuItem : m_Store->getMenuItems(item.getId())) {
            menuItem->getAggregator()->setEnabledBySender(value, this);
            menuItem->getAggregator()->setVisibleBySender(value, this);
        }
    }
}

} // namespace Utils
