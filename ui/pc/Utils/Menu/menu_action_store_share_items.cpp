// Send File and the conversation's Sharing items: the conversation, its share, its share
// handler and its state object carry them out; the conversation's ActionsEnabler shows them.
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/BrixHandler.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/CrossLaunchShareHandler.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <memory>

namespace Utils {

namespace {

// The core action that sends a file in a conversation.
const Zelq::Actions::Action::Id kSendFileAction = Zelq::Actions::Action::Id(11);

} // namespace

// Returns the object an item needs before it can be wired, or null while that object does not
// exist. wireOnceSharePartComes takes null as a reason to wait. An id without a row counts as
// acting on the conversation.
QObject* MenuActionStore::getSharePart(MenuBar::ActionId::Value id) const
{
    if (!m_Session)
        return nullptr;
    const Menu::ActionRow* row = Menu::actionRow(id);
    switch (row ? row->target : Menu::Target::Conversation) {
    case Menu::Target::Share:
    case Menu::Target::ShareAtTrigger:
        return m_Session->getShare();
    case Menu::Target::ShareHandler:
        return m_Session->getShareHandler();
    // A handler counts here only when it is one of the two kinds that can settle who shares. Any
    // other kind gives null, so the item goes on waiting for a later one.
    case Menu::Target::DecidingShareHandler: {
        Zelq::Controllers::ShareHandler* handler = m_Session->getShareHandler();
        const bool decided = qobject_cast<Zelq::Controllers::BrixHandler*>(handler)
                             || qobject_cast<Zelq::Controllers::CrossLaunchShareHandler*>(handler);
        return decided ? handler : nullptr;
    }
    default:
        // The session exists at this point, so items that act on the conversation do not wait.
        return m_Session;
    }
}

// Returns true when wiring has been put off until the needed part arrives. False means the caller
// goes on now, either because the part is there or because there is no session to wait on.
bool MenuActionStore::wireOnceSharePartComes(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    if (!m_Session || getSharePart(id))
        return false;
    const Menu::ActionRow* row = Menu::actionRow(id);
    const Menu::Op op = row ? row->op : Menu::Op::None;
    // These items would otherwise become checkable only when wired; setting it here gives them the
    // right form while they wait.
    if (op == Menu::Op::ShowAppWhenSharing || op == Menu::Op::AllowParticipantShare)
        menuItem->setIsCheckable(true);
    // The lambda has to know its own connection, which exists only after connect() returns. The
    // shared slot is filled afterwards and read when the signal arrives.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(m_Session.data(), &Zelq::Controllers::CommunicationSession::sharePartsChanged,
                       menuItem, [this, id, menuItem, waiting]() {
                           // The signal covers all share parts, so it can arrive for a part this
                           // item does not need. The connection then stays for the next one.
                           if (!getSharePart(id))
                               return;
                           // Disconnected before wiring, since a further signal would otherwise
                           // wire the item again and each trigger would act twice.
                           QObject::disconnect(*waiting);
                           // Goes back through the entry point: the part now exists, so the wait
                           // is skipped and the item is wired and set to follow later shares.
                           connectShareFamilyItem(id, menuItem);
                       });
    return true;
}

// Entry point for the items of this family, in three steps: wait if the needed part is missing,
// otherwise wire now, then follow replacements of the share.
void MenuActionStore::connectShareFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    // Most conversations share nothing until a share starts or arrives.
    if (wireOnceSharePartComes(id, menuItem))
        return;
    wireShareFamilyItem(id, menuItem);
    followLaterShares(id, menuItem);
}

// A later share of the conversation replaces the first share object: the items that act on
// the share object move to the new one.
void MenuActionStore::followLaterShares(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    const Menu::ActionRow* row = Menu::actionRow(id);
    // Only items with target Share hold on to one share object. ShareAtTrigger items are left out
    // here, though getSharePart makes them wait for a share in the same way.
    if (!m_Session || !row || row->target != Menu::Target::Share)
        return;
    // A guarded pointer, as the old share may be destroyed before its successor arrives. The
    // lambda is mutable because it updates its own copy on each replacement.
    QPointer<Zelq::Share::ShareBase> wired = getShare();
    connect(m_Session.data(), &Zelq::Controllers::CommunicationSession::sharePartsChanged, menuItem,
            [this, id, menuItem, wired]() mutable {
                Zelq::Share::ShareBase* share = getShare();
                // The signal also comes for other parts and when a share ends. Without a new share
                // object the present wiring stays.
                if (!share || share == wired)
                    return;
                // Drops the item's trigger connections to the old share. If that share were still
                // alive, a zoom step, for example, would be applied to both.
                if (wired)
                    QObject::disconnect(menuItem, &Menu::MenuItem::triggered, wired.data(), nullptr);
                wired = share;
                // Calls the wiring directly and not connectShareFamilyItem, which would add
                // another follower on each replacement.
                wireShareFamilyItem(id, menuItem);
            });
}

// Connects one item according to the operation in its table row; an id without a row, or an
// operation without a case, is left unconnected. It can run again for the same item when
// followLaterShares finds a new share.
void MenuActionStore::wireShareFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Share = Zelq::Share::ShareBase;
    using Op = Menu::Op;
    const Menu::ActionRow* row = Menu::actionRow(id);
    const Op op = row ? row->op : Op::None;
    switch (op) {
    case Op::SendFile:
        connectSendFileItem(menuItem);
        break;
    case Op::StartShare:
        // The inner loop gives a failed guard something to leave. The Functor has the item as
        // parent and so goes away with it.
        do {
            GUARD_BREAK(m_Session);
            // Decided on each trigger: the handler and an external share come and go.
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered,
                            new Functor([this]() { startShareFromMenu(); }, menuItem),
                            &Functor::exec);
        } while (false);
        break;
    case Op::PauseShare:
    case Op::FitToScreen:
    case Op::ZoomIn:
    case Op::ZoomOut:
    case Op::StopParticipantShare: {
        Share* share = getShare();
        do {
            GUARD_BREAK(share);
            // Pause is the starting value and has no branch of its own. An operation added to the
            // case labels above without a branch here would pause the share.
            void (Share::*operation)() = &Share::pauseShare;
            if (op == Op::FitToScreen)
                operation = &Share::setFitToScreenMode;
            else if (op == Op::ZoomIn)
                operation = &Share::incrementScaleStep;
            else if (op == Op::ZoomOut)
                operation = &Share::decrementScaleStep;
            else if (op == Op::StopParticipantShare)
                operation = &Share::stop;
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, share, operation);
        } while (false);
        break;
    }
    case Op::ScaleShare: {
        Share* share = getShare();
        do {
            GUARD_BREAK(share);
            // The row cannot be null in this case, because the operation was read from it. A row
            // with param 150 leads to scale(150) on each trigger.
            const int percent = row->param;
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, share,
                            [share, percent]() { share->scale(percent); });
        } while (false);
        break;
    }
    case Op::ResumeShare:
        connectResumeShareItem(menuItem);
        break;
    case Op::StopOwnShare:
        do {
            GUARD_BREAK(m_Session);
            // The user's own share is stopped through the handler, whereas StopParticipantShare
            // calls stop on the share object itself.
            Zelq::Controllers::ShareHandler* shareHandler = m_Session->getShareHandler();
            GUARD_BREAK(shareHandler);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, shareHandler,
                            &Zelq::Controllers::ShareHandler::stopShare);
        } while (false);
        break;
    case Op::ShowAppWhenSharing: {
        menuItem->setIsCheckable(true);
        Share* share = getShare();
        // Without a share the notifier watches nothing and the item stays unchecked.
        auto* notifier = new Zelq::Utils::PropertyNotifier(share, "shareTorvo", QMetaType::Bool,
                                                           menuItem);
        // The check mark comes from the share's property, so it also follows changes made
        // elsewhere and not just triggers of this item.
        MenuItemFeeds::feedChecked(menuItem, notifier);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, share, &Share::setShareTorvo);
        break;
    }
    case Op::AllowParticipantShare:
        menuItem->setIsCheckable(true);
        do {
            GUARD_BREAK(m_Session);
            Zelq::Controllers::ShareHandler* handler = m_Session->getShareHandler();
            // Another application's meeting room decides who shares.
            if (qobject_cast<Zelq::Controllers::CrossLaunchShareHandler*>(handler))
                break;
            // The cast gives null for a missing handler as well as for one of another kind, so the
            // guard covers both.
            auto* brix = qobject_cast<Zelq::Controllers::BrixHandler*>(handler);
            GUARD_BREAK(brix);
            MenuItemFeeds::feedChecked(menuItem, new Zelq::Utils::PropertyNotifier(
                                                     brix, "isParticipantShareEnabled",
                                                     QMetaType::Bool, menuItem));
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, brix,
                            &Zelq::Controllers::BrixHandler::setParticipantShareEnabled);
        } while (false);
        break;
    default:
        break;
    }
}

// Needs the send-file action only for its enabled state; the sending itself is done by the
// conversation's UI data.
void MenuActionStore::connectSendFileItem(Menu::MenuItem* menuItem)
{
    Zelq::Actions::Provider* provider = getActionsProvider();
    do {
        GUARD_BREAK(provider);
        Zelq::Actions::Action* action = provider->getActionById(kSendFileAction);
        GUARD_BREAK(action);
        CommunicationSessionUiData* uiData = getCommsUiData();
        // The conversation comes forward before the file is asked for.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, (getCommsUiData()),
                        [uiData]() { emit uiData->showAndActivateWindow(); });
        // Connected second on purpose of order: Qt calls the slots of a signal in the order they
        // were connected, so the window is activated before sendFile runs.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, (getCommsUiData()),
                        &CommunicationSessionUiData::sendFile);
        AggregationEnabler* aggregator = menuItem->getAggregator();
        // The signal below reports changes only, so the current state is entered by hand. The
        // action is named as sender because later updates come from that same object.
        aggregator->setEnabledBySender(action->isEnabled(), action);
        CHECKED_CONNECT(action, &Zelq::Actions::Action::enabled, aggregator,
                        &AggregationEnabler::setEnabled);
    } while (false);
}

// Opens the target selector when the conversation has a share handler and no external share is
// present. In every other case the session starts the share itself.
void MenuActionStore::startShareFromMenu()
{
    GUARD_RETURN(m_Session);
    if (m_Session->getShareHandler() && !m_Session->getExternalShare()) {
        CommunicationSessionUiData* uiData = getCommsUiData();
        // The UI data is called directly here, not through a checked connection, so null is tested
        // by hand. The attempt then ends and does not fall through to startShare().
        if (Utils::isNullReceiver(uiData)) {
            Utils::logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "(getCommsUiData())");
            return;
        }
        uiData->openShareTargetSelector();
        return;
    }
    m_Session->startShare();
}

// Wired only when a share exists, but the trigger looks everything up again. It tries three ways
// in order: restart the current share, start through a Brix handler, and finally start through the
// session.
void MenuActionStore::connectResumeShareItem(Menu::MenuItem* menuItem)
{
    Zelq::Share::ShareBase* share = getShare();
    do {
        GUARD_BREAK(share);
        // Decided on each trigger, as the share can only restart itself while paused, and a
        // later share of the conversation replaces the share object.
        auto resume = [this]() {
            Zelq::Share::ShareBase* current = getShare();
            // A share that cannot restart itself is not an error; control moves on to the handler.
            if (current && current->isRestartable()) {
                current->startShare();
                return;
            }
            // The session may be gone by the time of the trigger. The handler is then null, the
            // cast fails, and the guard below ends the attempt.
            Zelq::Controllers::ShareHandler* handler =
                m_Session ? m_Session->getShareHandler() : nullptr;
            if (auto* brix = qobject_cast<Zelq::Controllers::BrixHandler*>(handler)) {
                brix->startShare();
                return;
            }
            GUARD_RETURN(m_Session);
            m_Session->startShare();
        };
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, new Functor(resume, menuItem),
                        &Functor::exec);
    } while (false);
}

} // namespace Utils
