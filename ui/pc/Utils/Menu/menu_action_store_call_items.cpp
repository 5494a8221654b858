// The call and conference items of the menu bar: microphone mute, the in-call dial pad,
// the conference's lock, mute-all and dismiss-all, transfer to an executive and My Room's
// attendees.
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

namespace Utils {

using Zelq::Utils::PropertyNotifier;

// Wires the mute item to the call controller and not to one call, so the item keeps working as
// calls come and go.
void MenuActionStore::connectMuteMicrophoneItem(Menu::MenuItem* menuItem)
{
    // Checkable before the guards: without a session it is still a mute item, inert.
    menuItem->setIsCheckable(true);
    do {
        GUARD_BREAK(m_SessionMgr);
        Zelq::MediaEngine::CallControllerBase* ctrl = m_SessionMgr->callController();
        GUARD_BREAK(ctrl);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, ctrl,
                        &Zelq::MediaEngine::CallControllerBase::setInCallCallMute);
        // The two notifiers form a chain: this one follows the controller's current call, and the
        // one below reads microphoneMuted from whatever call this one holds. When the current call
        // changes, the check mark follows the new call without any rewiring.
        auto* inCall = new PropertyNotifier(ctrl, "inCallCallObject", QMetaType::QObjectStar, menuItem);
        MenuItemFeeds::feedEnabled(menuItem, inCall);
        MenuItemFeeds::feedChecked(menuItem, new PropertyNotifier(inCall, "microphoneMuted", QMetaType::Bool));
    } while (false);
}

// Opens the dial pad by writing a property of the conversation's UI data. Without that data the
// item gets neither the trigger nor the enabling feed.
void MenuActionStore::connectInCallDialpadItem(Menu::MenuItem* menuItem)
{
    CommunicationSessionUiData* commsUiData = getCommsUiData();
    do {
        GUARD_BREAK(commsUiData);
        // The setter has no notifier as its source, so it writes when the item is triggered. The
        // value is fixed to true: choosing the item again leaves the pad open and does not toggle
        // it.
        auto* setter = new Zelq::Utils::PropertySetter(nullptr, commsUiData, "dialpadVisible", true);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, setter, [setter] { setter->setProperty(); });
        // The conversation's own call: the dial pad is for a call there is.
        MenuItemFeeds::feedEnabled(menuItem,
                                   new PropertyNotifier(commsUiData, "call", QMetaType::QObjectStar, menuItem));
    } while (false);
}

// Connects one conference item to the participant actions, chosen by the op in its table row. The
// ids that share this wiring differ only in that op.
void MenuActionStore::connectConferenceItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Actions::ParticipantMenuActions;
    using Op = Menu::Op;
    const Menu::ActionRow* row = Menu::actionRow(id);
    // The raw pointer is used only while connecting. Qt drops the connections by itself if the
    // actions object is destroyed later.
    ParticipantMenuActions* actions = m_ParticipantMenuActions;
    // A missing row is treated as Op::None and ends in the default case, so the item stays
    // unwired.
    switch (row ? row->op : Op::None) {
    case Op::LockConference:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, actions,
                        &ParticipantMenuActions::lockConferenceTriggered);
        break;
    case Op::UnlockConference:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, actions,
                        &ParticipantMenuActions::unlockConferenceTriggered);
        break;
    case Op::MuteAll:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, actions, &ParticipantMenuActions::muteAllTriggered);
        break;
    case Op::UnmuteAll:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, actions,
                        &ParticipantMenuActions::unmuteAllTriggered);
        break;
    case Op::CopyAttendees:
        do {
            // Copying attendees needs a conversation as well as the actions object; without
            // m_Session the item is left unconnected.
            GUARD_BREAK(m_Session);
            GUARD_BREAK(m_ParticipantMenuActions);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, actions,
                            &ParticipantMenuActions::copyAttendeesTriggered);
        } while (false);
        break;
    default:
        break;
    }
}

// Builds a notifier chain from the session to its chat and on to the chat's id, then reads the end
// of the chain when the item is triggered.
void MenuActionStore::connectDismissAllItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_Session);
        GUARD_BREAK(m_ParticipantMenuActions);
        // The room's id is read when the item is used: the chat may come or change later.
        auto* chat = new PropertyNotifier(m_Session, "chat", QMetaType::QObjectStar, menuItem);
        QPointer<PropertyNotifier> chatId = new PropertyNotifier(chat, "chatId", QMetaType::QString);
        // Both pointers captured by the functor are QPointers, because either object may be gone
        // by the time the item is used; the functor then does nothing.
        QPointer<Actions::ParticipantMenuActions> actions = m_ParticipantMenuActions;
        auto* functor = new Functor(
            [this, chatId, actions] {
                // getShare() is also called at this moment, so a share that began after the item
                // was wired is the one passed on.
                if (actions && chatId)
                    actions->dismissAllTriggered(chatId->getAsString(), getShare());
            },
            menuItem);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, functor, &Functor::exec);
    } while (false);
}

// Wires the transfer itself first, then keeps the item's text and visibility in step with the
// session's current call. Without a session, a session manager or its controller, none of this is
// set up.
void MenuActionStore::connectTransferToExecutiveItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_Session && m_SessionMgr);
        QPointer<Zelq::Controllers::CommsSessionController> commsSessCtrl = m_SessionMgr->commsSessionController();
        GUARD_BREAK(commsSessCtrl);
        auto* pushFunctor = new Functor(
            [this, commsSessCtrl] {
                // Checked again although the guards above passed: the functor runs later, and the
                // session or the controller may have been destroyed since.
                GUARD_RETURN(m_Session && commsSessCtrl);
                Zelq::MediaEngine::CallBasePtr* call = m_Session->getCall();
                GUARD_RETURN(call);
                // A call of kind KindPushedByCall pushes itself; a call of another kind is pushed
                // through the session controller.
                if (call->getCallKind() == Zelq::MediaEngine::CallBasePtr::KindPushedByCall)
                    call->pushToExecutive();
                else
                    commsSessCtrl->pushCallToExecutive();
            },
            menuItem);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, pushFunctor, &Functor::exec);

        // The entry reads as the executive whose call this is.
        auto* name = new PropertyNotifier(nullptr, "name", QMetaType::QString, menuItem);
        // The setter copies the notifier's name into the item's text. The notifier starts without
        // a provider and is given the executive's contact below.
        new Zelq::Utils::PropertySetter(name, menuItem, "text");
        // Shown only for an executive's call: without one the entry would have no text.
        auto* executiveVote = new QObject(menuItem);
        // Runs once now for the call there already is, and again on each callChanged.
        Functor::connectAndExec(
            [this, name, menuItem, executiveVote] {
                Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = getContactsManager();
                GUARD_RETURN(m_Session && contacts);
                Zelq::MediaEngine::CallBasePtr* call = m_Session->getCall();
                // With no call this is false, which makes the address empty and the contact null,
                // clears the name's provider and votes the item hidden.
                const bool executiveCall = call && call->isExecutiveCall();
                const QString diversion = executiveCall ? call->getDiversionUri() : QString();
                Zelq::Contacts::IContact* executive =
                    executiveCall ? contacts->lookupByAddress(diversion, false, true).Ptr() : nullptr;
                // The provider is set before the fallback text, because changing it can make the
                // setter write the item's text. For an executive's call whose address matches no
                // contact, the provider becomes null and then the address is written last, so it
                // stays.
                name->setProvider(executive);
                // An executive not among the contacts still gets the call: name the address.
                if (executiveCall && !executive)
                    menuItem->setText(diversion);
                // The vote has its own sender object, so it does not replace a visibility vote
                // that the store or another sender holds on the same item.
                menuItem->getAggregator()->setVisibleBySender(executiveCall, executiveVote);
            },
            menuItem, m_Session.data(), &Zelq::Controllers::CommunicationSession::callChanged);
    } while (false);
}

} // namespace Utils
