/*
 * Keeps one conversation's menu actions in a map keyed by type, and matches their text and enabled
 * state to its call, chat and window. The constructor decides from configuration, provider and
 * conversation which actions exist; call entries start disabled, and activateCall() connects the
 * call's signals and refreshes them. State changes then lead to the refresh methods, which read
 * the current state afresh, while the triggered slots act on the current call or session.
 * getCallSubMenus() builds the transfer and conference targets on demand. When the conversation
 * goes, onSessionRemoved() cuts the connections and disables what is left.
 */
#include "Utils/Menu/communications_window_menu_actions.h"

#include "Utils/actions_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "libqml/window/window.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Helper.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationAction.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Utils/URLUtilities.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QUrl>

namespace Utils {
namespace Actions {

using Zelq::Configuration::configFlag;

namespace {

using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

// Recording modes of the server (MediaEngine::CallRecording): 3 and 4 offer one toggle,
// 5 the "Record" sub-menu with start and stop.
constexpr int kRecordModeOnDemand = 3;
// Differs from 3 in the text shown while nothing is recorded: actionText() offers "Pause" for 3
// and "Start" for 4.
constexpr int kRecordModeOnDemandUserStart = 4;
constexpr int kRecordModeSubmenu = 5;

// Core actions the conversation's provider may offer.
constexpr Zelq::Actions::Action::Id kCoreAudioCall = Zelq::Actions::Action::Id(4);
constexpr Zelq::Actions::Action::Id kCoreOtherDeviceCall = Zelq::Actions::Action::Id(6);
constexpr Zelq::Actions::Action::Id kCoreCallPark = Zelq::Actions::Action::Id(25);
constexpr Zelq::Actions::Action::Id kCoreWebPopup = Zelq::Actions::Action::Id(41);
// The executives of an assistant: their contact kind and the contact's role in that list.
constexpr int kExecutiveContactKind = 0x8000;
constexpr int kContactObjectRole = 333;

// Picks the text of the hold entry. Enabling is decided in refreshCallSpecificActions(), where
// OnHold counts as active but BothHold does not.
bool isHeld(int state)
{
    // A call held on both sides is resumed from here too.
    return state == CallBasePtr::OnHold || state == CallBasePtr::BothHold;
}

} // namespace

// Order matters: the actions must exist before texts and states are set. With a null uiData the
// map stays empty, and the other methods cope because they look actions up and test for null.
CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
    Zelq::Controllers::CommsSessionController* controller, CommunicationSessionUiData* uiData,
    QObject* parent)
    : QObject(parent), m_CommsSessionUiData(uiData), m_Session(uiData ? uiData->getSession() : nullptr),
      m_Contacts(contacts), m_CommsController(controller)
{
    // Without a conversation state there is nothing to act on.
    if (!uiData)
        return;
    createActions();

    if (m_Session) {
        CHECKED_CONNECT(m_Session.data(), &CommunicationSession::aboutToBeDestroyed, this,
                        &CommunicationsWindowMenuActions::onSessionRemoved);
        CHECKED_CONNECT(m_Session.data(), &CommunicationSession::sessionStateChanged, this,
                        &CommunicationsWindowMenuActions::sessionStateChanged);
        CHECKED_CONNECT(m_Session.data(), &CommunicationSession::chatActiveChanged, this,
                        &CommunicationsWindowMenuActions::refreshChatSpecificActions);
        // Connected here and not in activateCall(): an associated first call rules out transfer
        // and parking, so a change must reach those entries whenever it happens.
        CHECKED_CONNECT(m_Session.data(), &CommunicationSession::hasAssociatedFirstCallChanged, this,
                        &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    }
    CHECKED_CONNECT(uiData, &TabData::uiShowModeChanged, this,
                    &CommunicationsWindowMenuActions::onUiShowModeChanged);
    setActionTexts();
    LanguageChangeHelper::Subscribe(this);
    // The call entries are not refreshed here; they keep the disabled state that createActions()
    // gave them.
    refreshChatSpecificActions();
}

// Null when there is no conversation state or no provider. Callers pass the result straight to
// configFlag(), null included.
const Zelq::Configuration::Config* CommunicationsWindowMenuActions::actionsConfig() const
{
    Zelq::Actions::Provider* provider = m_CommsSessionUiData ? m_CommsSessionUiData->getActionsProvider() : nullptr;
    return provider ? provider->getConfig() : nullptr;
}

// No session or no chat counts as "not a broadcast", so createActions() then makes the call
// entries.
bool CommunicationsWindowMenuActions::isBroadcast() const
{
    Zelq::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr;
    return chat && chat->isBroadcast();
}

// The action is a child of this object and starts without text; setActionTexts() or
// setActionText() must follow.
QAction* CommunicationsWindowMenuActions::addAction(ActionType type)
{
    auto* action = new QAction(this);
    // The call menu finds its entries by type.
    action->setData(int(type));
    // insert() replaces an entry of the same type without deleting the old action, which would
    // live on untracked. Take the old one out first, as removeAlwaysOnTopAction() does.
    m_Actions.insert(type, action);
    return action;
}

// Decides which types exist. A type left out here is skipped later by the null checks on the map,
// so the refresh methods need not test the configuration again.
void CommunicationsWindowMenuActions::createActions()
{
    using Ui = CommunicationSessionUiData;
    CommunicationSessionUiData* ui = m_CommsSessionUiData.data();
    // Read once: a conversation that changes its broadcast state later keeps the set of actions
    // made here.
    const bool broadcast = isBroadcast();

    CHECKED_CONNECT(addAction(ActionEndCommunications), &QAction::triggered, this,
                    &CommunicationsWindowMenuActions::endCommunicationsTriggered);

    // For a broadcast the types in this block never enter the map, so their refreshes find nothing
    // to do.
    if (!broadcast) {
        CHECKED_CONNECT(addAction(ActionMuteMic), &QAction::triggered, this,
                        &CommunicationsWindowMenuActions::muteMicrophoneTriggered);
        Zelq::Actions::Provider* provider = ui->getActionsProvider();
        // A conversation started from another application's room leaves hold to that application.
        if (!(m_Session && m_Session->isCrossLaunchSession())
            && (configFlag(actionsConfig(), Zelq::Configuration::KAudioCallsEnabled)
                || configFlag(actionsConfig(), Zelq::Configuration::KDefaultCallTypeChoice)
                || configFlag(actionsConfig(), Zelq::Configuration::KOtherDeviceCalls)))
            CHECKED_CONNECT(addAction(ActionHoldCall), &QAction::triggered, this,
                            &CommunicationsWindowMenuActions::holdTriggered);
        if (provider && provider->hasAction(kCoreWebPopup)) {
            ActionsHelper helper(m_Contacts, m_CommsController, nullptr);
            if (QAction* webPop = helper.createAction(provider->getActionById(kCoreWebPopup), provider, this,
                                                      ActionsHelper::KContact, false)) {
                // The helper made this action, not addAction(), so its type and map entry are set
                // by hand; without them lookup and refresh would miss it.
                webPop->setData(int(ActionWebPop));
                m_Actions.insert(ActionWebPop, webPop);
            }
        }
        const Zelq::Actions::Helper groupTest(provider ? provider->getConfig() : nullptr);
        if (groupTest.isEnabledForGroup(kCoreAudioCall, true, false, false)
            || groupTest.isEnabledForGroup(kCoreOtherDeviceCall, true, false, false))
            addAction(ActionAddParticipants); // carries only the conference targets' sub-menu
        // Separate from ActionAddParticipants because it becomes the "New" entry inside that
        // action's sub-menu, see getCallSubMenus().
        QAction* addNew = addAction(ActionAddParticipantsNew);
        CHECKED_CONNECT(addNew, &QAction::triggered, ui, &Ui::addParticipantsTriggered);
        // Picking the new party happens in the conversation's view: bring it up.
        CHECKED_CONNECT(addNew, &QAction::triggered, ui, &Ui::showAndActivateWindow);
        // The same flag is tested in getCallSubMenus(); keep both in step, or a transfer menu is
        // built with no action to carry it.
        if (configFlag(actionsConfig(), Zelq::Configuration::KTransferToMenu)) {
            CHECKED_CONNECT(addAction(ActionTransferCall), &QAction::triggered, ui, &Ui::transferCallTriggered);
            QAction* transferNew = addAction(ActionTransferCallNew);
            CHECKED_CONNECT(transferNew, &QAction::triggered, ui, &Ui::transferCallTriggered);
            CHECKED_CONNECT(transferNew, &QAction::triggered, ui, &Ui::showAndActivateWindow);
        }
        // Tested once, at creation. Later changes of the provider's action do not add or remove
        // the entry; only the call's state enables it.
        Zelq::Actions::Action* park = provider ? provider->getActionById(kCoreCallPark) : nullptr;
        if (park && park->isEnabled())
            CHECKED_CONNECT(addAction(ActionCallPark), &QAction::triggered, ui, &Ui::callParkTriggered);
        if (configFlag(actionsConfig(), Zelq::Configuration::KCallRecording)) {
            // Kept as a member because actionText() needs it later. Without a session it is 0, for
            // which createRecordingActions() makes nothing, so m_Session is not null where that
            // method connects to it.
            m_RecordMode = m_Session ? m_Session->getCallRecordMode() : 0;
            createRecordingActions(m_RecordMode);
        }
    }

    // A cloud space keeps its history on the service.
    if (configFlag(actionsConfig(), Zelq::Configuration::KChatEnabled)
        && !(m_Session && m_Session->getSessionKind() == CommunicationSession::KindCloudSpace)) {
        CHECKED_CONNECT(addAction(ActionDeleteChatHistory), &QAction::triggered, ui, &Ui::deleteChatHistory);
        Zelq::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr;
        // Ad hoc rooms, my-room chats and broadcasts get no edit entry. For other rooms the owner
        // may change while the menu exists, hence the second connection, which refreshes the
        // entry.
        if (chat && chat->isMultiUserRoom() && !chat->isAdHoc() && !chat->isMyRoomChat() && !broadcast) {
            CHECKED_CONNECT(addAction(ActionEditRoom), &QAction::triggered, chat,
                            &Zelq::Controllers::ChatInterface::requestRoomConfiguration);
            CHECKED_CONNECT(chat, &Zelq::Controllers::ChatInterface::roomOwnerChanged, this,
                            &CommunicationsWindowMenuActions::refreshChatSpecificActions);
        }
    }

    // Nothing made so far is offered before the conversation says so.
    for (QAction* action : qAsConst(m_Actions))
        action->setEnabled(false);

    // Made after the loop that disables everything, so these three are usable from the start, with
    // or without a call or chat. Moving them above it would leave them disabled, as no refresh
    // method enables them.
    CHECKED_CONNECT(addAction(ActionHideAudioOnlyWindow), &QAction::triggered, ui, &Ui::hideWindow);
    CHECKED_CONNECT(addAction(ActionOpenTabOrWindow), &QAction::triggered, ui, &Ui::showAndActivateWindow);
    CHECKED_CONNECT(addAction(ActionCloseTabOrWindow), &QAction::triggered, ui, &Ui::closeUi);

    if (broadcast) {
        CHECKED_CONNECT(addAction(ActionInviteToMyRoom), &QAction::triggered, ui, &Ui::inviteParticipantsToMyRoom);
        // The invite entry depends on the meeting method, which can change during the broadcast;
        // the refresh then shows or hides it.
        if (m_Contacts && m_Contacts->ownContact())
            CHECKED_CONNECT(m_Contacts->ownContact().Ptr(), &Zelq::Contacts::IContact::meetingPlatformChanged, this,
                            &CommunicationsWindowMenuActions::refreshChatSpecificActions);
    }
}

// Modes 3 and 4 give one action, mode 5 gives three (sub-menu, start, stop), and other values,
// such as 0, give none.
void CommunicationsWindowMenuActions::createRecordingActions(int mode)
{
    if (mode == kRecordModeOnDemand || mode == kRecordModeOnDemandUserStart) {
        CHECKED_CONNECT(addAction(ActionCallRecordStart), &QAction::triggered, m_Session.data(),
                        &CommunicationSession::callRecordClicked);
        return;
    }
    if (mode != kRecordModeSubmenu)
        return;
    QAction* submenu = addAction(ActionCallRecordSubmenu);
    QAction* start = addAction(ActionCallRecordStart);
    QAction* stop = addAction(ActionCallRecordStop);
    // The same connection serves whether the entry currently reads Start, Pause or Resume; the
    // text follows the recording state in actionText().
    CHECKED_CONNECT(start, &QAction::triggered, m_Session.data(), &CommunicationSession::callRecordClicked);
    CHECKED_CONNECT(stop, &QAction::triggered, m_Session.data(), &CommunicationSession::callRecordStopClicked);
    // The menu has no parent: it goes with the action that shows it.
    auto* menu = new QMenu();
    menu->addAction(start);
    menu->addAction(stop);
    // QAction::setMenu() does not take ownership of the menu, so the connection below is what
    // frees it.
    submenu->setMenu(menu);
    CHECKED_CONNECT(submenu, &QObject::destroyed, menu, &QObject::deleteLater);
}

// Makes one action for each conversation that `session` can be transferred to or joined with. The
// actions belong to `parent`; the result is empty without an active call. An executive's call
// being transferred gets the executives as targets instead of conversations.
QList<QAction*> CommunicationsWindowMenuActions::createCallTransferOrConferenceActions(
    Zelq::Controllers::CommunicationSession* session, ActionType type, QObject* parent) const
{
    QList<QAction*> actions;
    if (!m_CommsController || !session || !session->callActive())
        return actions;
    // The two types below need a target conversation; other types are logged and yield nothing.
    if (type != ActionTransferCall && type != ActionAddParticipants) {
        KWO_LOG(4) << "type == ActionTransferCall || type == ActionAddParticipants failed";
        return actions;
    }
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        m_Contacts.isNull() ? Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>() : m_Contacts->ownContact();
    const QString ownIdentity = own.isNull() ? QString() : own->getJid();
    CallBasePtr* call = session->getCall();
    // While sessions are being added to a conference this branch is skipped, and isTarget() then
    // refuses transfers, so the list comes out empty.
    if (type == ActionTransferCall && call && call->isExecutiveCall() && !m_CommsController->isAddingSessionsToConference())
        return createExecutiveTargets(session, call->getDiversionUri(), parent);

    for (CommunicationSession* other : m_CommsController->commsList()) {
        if (!isTarget(m_CommsController, session, other, type, ownIdentity))
            continue;
        // The name falls back in steps: contact's display name, then a fixed text for a group,
        // then the JID, then the URI. A contact with an empty display name also takes the
        // fallback.
        QString name;
        if (Zelq::Contacts::IContact* contact = other->getContact())
            name = contact->getDisplayName();
        if (name.isEmpty())
            name = other->isGroup() ? tr("Group Communications")
                                    : (other->jid().isEmpty() ? other->uri() : other->jid());
        // The id tells the controller's handler what to do. AddToConference replaces the default
        // when either side is being added and the controller confirms it for `other`.
        Zelq::Actions::Action::Id id =
            type == ActionAddParticipants ? Zelq::Actions::Action::AddParticipantsTo : Zelq::Actions::Action::CallTransferTo;
        if ((session->isBeingAddedToConference() || other->isBeingAddedToConference())
            && m_CommsController->isSessionBeingAddedToConference(other))
            id = Zelq::Actions::Action::AddToConference;
        auto* action = new Zelq::Controllers::CommunicationAction(name, id, session, other, parent);
        // Still listed when the connection fails: the failure is logged.
        CHECKED_CONNECT(action, &QAction::triggered, m_CommsController.data(),
                        &Zelq::Controllers::CommsSessionController::handleCommsCustomActions);
        // The list is a snapshot; from here on the entry follows both conversations by itself.
        followTarget(action, session, other, type, ownIdentity);
        actions << action;
    }
    return actions;
}

// Used both to build the list and to recheck an entry later, so the two cannot disagree. The null
// tests matter for the recheck, where a guarded pointer may have been cleared.
bool CommunicationsWindowMenuActions::isTarget(Zelq::Controllers::CommsSessionController* controller,
                                               CommunicationSession* session, CommunicationSession* other,
                                               ActionType type, const QString& ownIdentity)
{
    if (!controller || !session || !other)
        return false;
    // Any non-zero option is enough to offer the conference.
    if (type == ActionAddParticipants)
        return session->getConferencingOptions(other, ownIdentity) != 0;
    // The controller's part applies to transfers alone: a running merge blocks them, but not the
    // conference entries above.
    return session->canTransferWith(other) && !controller->isAddingSessionsToConference();
}

// A menu shows its entries for a while: an entry is offered only while both conversations
// are there and the core still allows the transfer or conference between them.
void CommunicationsWindowMenuActions::followTarget(QAction* action, CommunicationSession* session,
                                                   CommunicationSession* other, ActionType type,
                                                   const QString& ownIdentity) const
{
    // Guarded pointers, because the action may outlive the controller or either conversation; a
    // cleared pointer makes isTarget() return false.
    const QPointer<Zelq::Controllers::CommsSessionController> controller = m_CommsController;
    const QPointer<CommunicationSession> from(session);
    const QPointer<CommunicationSession> to(other);
    // Can enable as well as disable: a target that was refused for a moment becomes usable again
    // in the same menu.
    const auto recheck = [action, controller, from, to, type, ownIdentity]() {
        action->setEnabled(isTarget(controller, from, to, type, ownIdentity));
    };
    // During aboutToBeDestroyed the object still exists, so a later recheck could find the target
    // valid and enable it again. Both conversations are therefore disconnected from the action
    // before it is disabled for good.
    const auto gone = [action, from, to]() {
        for (CommunicationSession* each : {from.data(), to.data()})
            if (each)
                QObject::disconnect(each, nullptr, action, nullptr);
        action->setEnabled(false);
    };
    // The action is the context object of these connections, so they end when the menu deletes it
    // and the lambdas never touch a dead action.
    for (CommunicationSession* each : {session, other}) {
        CHECKED_CONNECT(each, &CommunicationSession::aboutToBeDestroyed, action, gone);
        CHECKED_CONNECT(each, &CommunicationSession::sessionStateChanged, action, recheck);
        CHECKED_CONNECT(each, &CommunicationSession::callStateChanged, action, recheck);
        CHECKED_CONNECT(each, &CommunicationSession::callChanged, action, recheck);
    }
}

// Targets for handing a diverted call on: the executive it was diverted from comes first, the
// others follow. Without a contact for `diversion` no entry gets connected, and the result is
// empty.
QList<QAction*> CommunicationsWindowMenuActions::createExecutiveTargets(CommunicationSession* session,
                                                                        const QString& diversion,
                                                                        QObject* parent) const
{
    QList<QAction*> actions;
    if (m_Contacts.isNull())
        return actions;
    // Rows whose object is missing or is not a contact are dropped by the cast.
    QList<Zelq::Contacts::IContact*> executives;
    if (QAbstractItemModel* model = m_Contacts->getContactsModel(kExecutiveContactKind))
        for (int row = 0; row < model->rowCount(); ++row)
            if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(
                    model->index(row, 0).data(kContactObjectRole).value<QObject*>()))
                executives << contact;
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> found = diversionContact(diversion);
    Zelq::Contacts::IContact* diverting = found.isNull() ? nullptr : found.Ptr();
    // Compared by pointer, so the lookup must yield the same object as the model. With executives
    // A, B, C and B diverting, the order becomes B, A, C.
    if (diverting && executives.contains(diverting)) {
        executives.removeOne(diverting);
        executives.prepend(diverting);
    }
    CallBasePtr* call = session->getCall();
    for (Zelq::Contacts::IContact* executive : qAsConst(executives)) {
        // Targets are identified by JID, both in the action's data and in the comparison below, so
        // an executive without one cannot be offered.
        if (executive->getJid().isEmpty())
            continue;
        auto* action = new QAction(executive->getDisplayName(), parent);
        action->setData(executive->getJid());
        bool connected = false;
        if (call && diverting) {
            // Three ways to hand over: a pushed call goes back through the call itself, another
            // call to the same executive through the controller, and a different executive through
            // a transfer on the session.
            if (executive->getJid() == diverting->getJid()) {
                // Some calls go back by themselves.
                if (call->getCallKind() == CallBasePtr::KindPushedByCall)
                    connected = connect(action, &QAction::triggered, call, &CallBasePtr::pushToExecutive);
                else
                    connected = connect(action, &QAction::triggered, m_CommsController.data(),
                                        &Zelq::Controllers::CommsSessionController::pushCallToExecutive);
            } else {
                connected = connect(action, &QAction::triggered, session,
                                    qOverload<>(&CommunicationSession::transferToExecutive));
            }
        }
        // Here a failed connection removes the entry, unlike the conversation targets, which stay
        // listed.
        if (connected)
            actions << action;
        else
            delete action;
    }
    if (auto* menu = qobject_cast<QMenu*>(parent)) {
        if (!actions.isEmpty()) {
            // Position 1 exists because the list is not empty. B, A, C becomes B, separator, A, C,
            // separator. addSeparator() already puts the separators into the menu; when the caller
            // adds the whole list, Qt moves them to their place in it.
            actions.insert(1, menu->addSeparator());
            actions.append(menu->addSeparator());
        }
    }
    return actions;
}

// Finds the contact behind a diversion address, first by the full address, then by the part before
// "@". Null when the address is empty, there are no contacts, or neither lookup matches.
Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>
CommunicationsWindowMenuActions::diversionContact(const QString& diversion) const
{
    QString address = diversion.trimmed();
    // The scheme is matched in either case and is four characters long: "SIP:2001@host;x=1"
    // becomes "2001@host;x=1".
    if (address.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive))
        address = address.mid(4);
    // Parameters after the first ";" would spoil the lookup: "2001@host;x=1" becomes "2001@host",
    // and the fallback below then searches for "2001".
    address = address.section(QLatin1Char(';'), 0, 0);
    if (address.isEmpty() || m_Contacts.isNull())
        return {};
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact = m_Contacts->getContactByJid(address);
    if (contact.isNull())
        contact = m_Contacts->getContactByUserPart(address.section(QLatin1Char('@'), 0, 0));
    return contact;
}

// Returns either this object's own entries with fresh sub-menus attached (asSubMenus) or the flat
// list of entries. Menus are rebuilt on each call, so the targets reflect the conversations of
// that moment.
QList<QAction*> CommunicationsWindowMenuActions::getCallSubMenus(QWidget* parent, CommunicationSession* session,
                                                                 ActionType type, bool asSubMenus) const
{
    QList<QAction*> result;
    if (!session || !m_CommsController)
        return result;
    QList<ActionType> types;
    // ActionInvalid stands for "both kinds", except in a cloud space, which gets none. An
    // explicitly requested type is not tested for the cloud space.
    if (type == ActionInvalid) {
        if (session->getSessionKind() != CommunicationSession::KindCloudSpace)
            types << ActionTransferCall << ActionAddParticipants;
    } else {
        types << type;
    }
    if (!configFlag(actionsConfig(), Zelq::Configuration::KTransferToMenu))
        types.removeAll(ActionTransferCall);

    for (ActionType t : qAsConst(types)) {
        if (t != ActionTransferCall && t != ActionAddParticipants)
            continue;
        // During a merge only the conference menu remains, and just for a session that is itself
        // being added.
        if (m_CommsController->isAddingSessionsToConference()
            && (t != ActionAddParticipants || !m_CommsController->isSessionBeingAddedToConference(session)))
            continue;
        // The menu is also the parent of the target actions, so deleting it removes them too.
        auto* menu = new QMenu(parent);
        menu->addActions(createCallTransferOrConferenceActions(session, t, menu));
        // Owned by this object and only shown in the menu, so it survives when the menu is
        // deleted.
        QAction* newAction = getAction(t == ActionAddParticipants ? ActionAddParticipantsNew : ActionTransferCallNew);
        // Another conversation already in a conference call suppresses "New" for conferences; with
        // KRoomsUseYrv set the search is skipped and "New" is not held back.
        bool conferenceElsewhere = false;
        if (!configFlag(actionsConfig(), Zelq::Configuration::KRoomsUseYrv))
            for (CommunicationSession* other : m_CommsController->commsList())
                if (other != session && other->getCall() && other->getCall()->isConferenceCall())
                    conferenceElsewhere = true;
        if (newAction && newAction->isEnabled()
            && ((t == ActionAddParticipants && !conferenceElsewhere)
                || (t == ActionTransferCall && session->canTransferBySelf())))
            menu->addAction(newAction);
        // An empty sub-menu would open to nothing, so the type is left out of the result.
        if (menu->actions().isEmpty()) {
            delete menu;
            continue;
        }
        if (asSubMenus) {
            QAction* own = getAction(t);
            if (own) {
                // The previous sub-menu goes with its replacement.
                QMenu* previous = own->menu();
                // The old menu is released after the new one is in place. deleteLater() waits for
                // the event loop, so a menu still busy with the current event is not pulled away.
                own->setMenu(menu);
                if (previous && previous != menu)
                    previous->deleteLater();
                result << own;
            } else {
                delete menu;
            }
        } else {
            // The target actions are children of `menu`, which therefore stays alive under
            // `parent`; deleting it here would leave dangling pointers in the result.
            result << menu->actions();
        }
    }
    return result;
}

// Null for a type that was not created for this conversation. The action stays owned by this
// object.
QAction* CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

CommunicationSessionUiData* CommunicationsWindowMenuActions::getCommsSessionUiData() const
{
    return m_CommsSessionUiData;
}

// States 1 and 2 are those for which actionText() offers Pause and Resume, so a paused recording
// can be stopped as well.
bool CommunicationsWindowMenuActions::isRecording() const
{
    CallBasePtr* call = m_Session ? m_Session->getCall() : nullptr;
    return call && (call->getRecordingState() == 1 || call->getRecordingState() == 2);
}

// Derives the text from the present state, so it must be asked again after a change of call,
// recording, show mode or language.
QString CommunicationsWindowMenuActions::actionText(ActionType type) const
{
    CallBasePtr* call = m_Session ? m_Session->getCall() : nullptr;
    const bool inWindow =
        m_CommsSessionUiData && m_CommsSessionUiData->getUiShowMode() == CommsUIDefs::ShownInWindow;
    switch (type) {
    case ActionEndCommunications:
        return m_Session && m_Session->isMyRoomSession() ? tr("End Communications") : tr("End Call");
    case ActionInviteToMyRoom:
    case ActionInviteToMyRoomOne2OneSession:
        return tr("Invite to Room");
    case ActionMuteMic:
        return call && call->isMicrophoneMuted() ? tr("Unmute Microphone") : tr("Mute Microphone");
    case ActionHoldCall:
        if (call && isHeld(call->getCallState()))
            //: In Communication/any_communication/ and Conversations/any_communication/ menus
            return tr("&Resume Call");
        //: In Communication/any_communication/ and Conversations/any_communication/ menus
        return tr("&Hold Call");
    case ActionTransferCall:
        return tr("Transfer to");
    case ActionTransferCallNew:
    case ActionAddParticipantsNew:
        //: In ../Transfer To/ and ../Conference With/ menus
        return tr("New");
    case ActionAddParticipants:
        return tr("Conference with");
    case ActionCallPark:
        //: In Communication/any_communication/ and Conversations/any_communication/ menus
        return tr("&Park Call");
    case ActionCallRecordSubmenu:
        return tr("Record");
    // State 1 gives Pause and 2 gives Resume. For 0 or -1 the mode decides: 3 gives Pause, while 4
    // and 5 give Start. Without a call the result is Start in each mode.
    case ActionCallRecordStart: {
        const int state = call ? call->getRecordingState() : -1;
        if (call && state == 1)
            //: In ../Call Recording/ menu
            return tr("&Pause Recording");
        if (call && state == 2)
            //: In ../Call Recording/ menu
            return tr("R&esume Recording");
        if (call && (state == 0 || state == -1) && m_RecordMode == kRecordModeOnDemand)
            //: In ../Call Recording/ menu
            return tr("&Pause Recording");
        //: In ../Call Recording/ menu
        return tr("&Start Recording");
    }
    case ActionCallRecordStop:
        //: In ../Call Recording/ menu
        return tr("Stop &Recording");
    case ActionDeleteChatHistory:
        //: In Communication/any_communication/ and Conversations/any_communication/ menus
        return tr("Delete Chat History");
    case ActionEditRoom:
        return tr("Edit Room");
    case ActionOpenTabOrWindow:
        return inWindow ? tr("Show Window") : tr("Show Tab");
    case ActionCloseTabOrWindow:
        return inWindow ? tr("Close Window") : tr("Close Tab");
    case ActionHideAudioOnlyWindow:
        return tr("Hide Window");
    case ActionAlwaysOnTop:
        return tr("Always on Top");
    case ActionWebPop:
        return tr("More Information");
    // These types have no text of their own here and end in the empty string below.
    case ActionInvalid:
    case ActionJoinRoom:
    case ActionJoinHangout:
    case ActionViewProfile:
    case ActionAddContact:
    case ActionEditProfile:
        break;
    }
    return QString();
}

// Does nothing for a type that is not in the map, so callers need not check.
void CommunicationsWindowMenuActions::setActionText(ActionType type)
{
    if (QAction* action = m_Actions.value(type))
        action->setText(actionText(type));
}

void CommunicationsWindowMenuActions::setActionTexts()
{
    // QMap iterates in ascending type order.
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(actionText(it.key()));
}

// A language change rebuilds the texts from the current state, so a held call still reads "Resume"
// in the new language.
bool CommunicationsWindowMenuActions::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setActionTexts();
        return true;
    }
    return QObject::event(event);
}

// Menus that still show the conversation's entries (the menu bar's, a row's context menu)
// may be pressed until their views go: nothing acts on the conversation any more.
void CommunicationsWindowMenuActions::onSessionRemoved()
{
    // The call is reachable only through the session, so its connections are cut before m_Session
    // is cleared below.
    if (m_Session) {
        if (CallBasePtr* call = m_Session->getCall())
            disconnect(call, nullptr, this, nullptr);
        disconnect(m_Session.data(), nullptr, this, nullptr);
    }
    if (m_CommsController)
        disconnect(m_CommsController.data(), nullptr, this, nullptr);
    if (m_CommsSessionUiData)
        disconnect(m_CommsSessionUiData.data(), nullptr, this, nullptr);
    // Cleared before returning to the caller, so the triggered slots and refreshes that still run
    // find no conversation.
    m_Session = nullptr;
    // A disabled QAction does not emit triggered, which also stops the entries connected directly
    // to the session or the conversation state. The show, hide and close entries are disabled too.
    for (QAction* action : qAsConst(m_Actions))
        action->setEnabled(false);
}

// Only these two texts depend on whether the conversation is shown in a window or a tab.
void CommunicationsWindowMenuActions::onUiShowModeChanged()
{
    setActionText(ActionOpenTabOrWindow);
    setActionText(ActionCloseTabOrWindow);
}

// May be called repeatedly: the unique connections are not doubled, and each call ends in a
// refresh.
void CommunicationsWindowMenuActions::activateCall()
{
    if (!m_Session)
        return;
    CommunicationSession* session = m_Session.data();
    UNIQUE_CONNECT(session, &CommunicationSession::callStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::videoStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::allowedToInviteChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::callRecordingStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::callChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    // These two signals come from the call object and not the session, so they are tied to the
    // call present now; another call object needs another activateCall().
    if (CallBasePtr* call = session->getCall()) {
        UNIQUE_CONNECT(call, &CallBasePtr::microphoneMutedChanged, this,
                       &CommunicationsWindowMenuActions::refreshCallSpecificActions);
        UNIQUE_CONNECT(call, &CallBasePtr::sessionLostChanged, this,
                       &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    }
    // A merge started from any conversation affects this one's "New" entries.
    if (m_CommsController)
        UNIQUE_CONNECT(m_CommsController.data(), &Zelq::Controllers::CommsSessionController::addingSessionsToConferenceChanged,
                       this, &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    refreshCallSpecificActions();
}

// The arguments are ignored because the refresh reads the session's state itself.
void CommunicationsWindowMenuActions::sessionStateChanged(Zelq::Controllers::CommunicationSession*, uint, uint, bool)
{
    refreshChatSpecificActions();
}

// Copes with a missing session: chat entries are then disabled and the edit entry hidden.
void CommunicationsWindowMenuActions::refreshChatSpecificActions()
{
    const bool chatActive = m_Session && m_Session->chatActive();
    if (QAction* history = m_Actions.value(ActionDeleteChatHistory))
        history->setEnabled(chatActive);
    if (QAction* editRoom = m_Actions.value(ActionEditRoom)) {
        Zelq::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr;
        // Ownership alone is not enough: the chat must be active too. Others do not see the entry
        // at all, instead of seeing it greyed out.
        const bool owner = chatActive && chat && chat->isOwner();
        editRoom->setVisible(owner);
        editRoom->setEnabled(owner);
    }
    if (QAction* invite = m_Actions.value(ActionInviteToMyRoom)) {
        const bool myRoom = m_CommsSessionUiData && m_CommsSessionUiData->isMyroomMeetingMethod();
        invite->setVisible(myRoom);
        invite->setEnabled(myRoom);
    }
    refreshEndCommsAction();
}

// Sets the call entries from the call's state. Connected enables most of them; OnHold keeps hold,
// transfer, parking and conference but disables mute and recording; BothHold leaves only resuming.
// Further conditions apply to each.
void CommunicationsWindowMenuActions::refreshCallSpecificActions()
{
    if (!m_Session)
        return;
    refreshEndCommsAction();
    CallBasePtr* call = m_Session->getCall();
    // A lost session is treated like no call although the object exists. sessionLostChanged leads
    // back here once activateCall() has connected it, so the entries can return.
    if (!call || call->isSessionLost()) {
        // Texts stay as they were; mute keeps its last state.
        for (ActionType type : {ActionHoldCall, ActionTransferCall, ActionTransferCallNew, ActionCallPark,
                                ActionAddParticipants, ActionAddParticipantsNew, ActionCallRecordSubmenu,
                                ActionCallRecordStart, ActionCallRecordStop, ActionWebPop})
            if (QAction* action = m_Actions.value(type))
                action->setEnabled(false);
        return;
    }

    const int state = call->getCallState();
    const bool connected = state == CallBasePtr::Connected;
    // BothHold is left out on purpose of the conditions below: it blocks transfer, parking and
    // conference, and the hold entry names it separately.
    const bool active = connected || state == CallBasePtr::OnHold;
    // A merge disables the two "New" entries; their parent entries stay enabled because they can
    // still hold targets.
    const bool merging = m_CommsController && m_CommsController->isAddingSessionsToConference();
    const bool firstCall = m_Session->getHasAssociatedFirstCall();
    const bool transfer = active && !firstCall && m_Session->canTransferBySelf();
    const bool conference = active && m_Session->isAllowedToInvite() && !m_Session->isMyRoomSession();
    // The server-side services carry their own media: nothing to mute here.
    const bool qorx = call->getType() == CallBasePtr::Qorx || call->getType() == CallBasePtr::QorxConference;
    // Skips types that were not created. The text is refreshed only where asked; the "New" entries
    // and the web entry have texts that do not depend on the call.
    const auto set = [this](ActionType type, bool enabled, bool refreshText) {
        QAction* action = m_Actions.value(type);
        if (!action)
            return;
        if (refreshText)
            action->setText(actionText(type));
        action->setEnabled(enabled);
    };
    set(ActionMuteMic, connected && !qorx, true);
    set(ActionHoldCall, active || state == CallBasePtr::BothHold, true);
    set(ActionTransferCall, transfer, true);
    set(ActionTransferCallNew, transfer && !merging, false);
    set(ActionCallPark, active && !firstCall, true);
    set(ActionAddParticipants, conference, true);
    set(ActionAddParticipantsNew, conference && !merging, false);
    set(ActionCallRecordSubmenu, connected, true);
    set(ActionCallRecordStart, connected, true);
    set(ActionCallRecordStop, connected && isRecording(), true);
    set(ActionWebPop,
        Zelq::Utils::URLUtilities::validateURL(QUrl(call->getRemotePartyInfoUrl())) && !m_Session->isGroup(),
        false);
}

void CommunicationsWindowMenuActions::refreshContactSpecificActions()
{
    for (ActionType type : {ActionJoinRoom, ActionInviteToMyRoomOne2OneSession, ActionJoinHangout,
                            ActionViewProfile, ActionAddContact, ActionEditProfile})
        if (QAction* action = m_Actions.value(type))
            action->setEnabled(false);
}

// Tests the same three parts that endCommunicationsTriggered() closes, so the entry is enabled
// exactly while it has something to end.
void CommunicationsWindowMenuActions::refreshEndCommsAction()
{
    if (QAction* end = m_Actions.value(ActionEndCommunications))
        end->setEnabled(m_Session && (m_Session->chatActive() || m_Session->callActive() || m_Session->shareActive()));
}

// One entry holds and resumes. Its text is not changed here but by the refresh that follows the
// call's state change.
void CommunicationsWindowMenuActions::holdTriggered()
{
    if (CallBasePtr* call = m_Session ? m_Session->getCall() : nullptr)
        call->toggleHold();
}

void CommunicationsWindowMenuActions::muteMicrophoneTriggered()
{
    CallBasePtr* call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return;
    // Decided by the call's actual state, not by the entry's text, so a mute made elsewhere is
    // respected.
    if (call->isMicrophoneMuted())
        call->unmute(0);
    else
        call->mute();
}

void CommunicationsWindowMenuActions::endCommunicationsTriggered()
{
    // The conversation may go with its call: m_Session is tested after each step.
    if (!m_Session)
        return;
    // The call is ended first, then chat, then share. Each is closed only while active, so a
    // conversation with just a chat skips straight to closeChat().
    if (CallBasePtr* call = m_Session->getCall(); call && m_Session->callActive()) {
        KWO_LOG(0) << "Closing call with: " << call->getPhoneNumber();
        call->end(0);
    }
    if (m_Session && m_Session->chatActive())
        m_Session->closeChat();
    if (m_Session && m_Session->shareActive())
        m_Session->closeShare();
}

void CommunicationsWindowMenuActions::addAlwaysOnTopAction(QML::Window* window)
{
    if (!window)
        return;
    // Replaces an earlier entry, perhaps tied to another window, so the map never loses track of
    // an action.
    removeAlwaysOnTopAction();
    QAction* action = addAction(ActionAlwaysOnTop);
    action->setCheckable(true);
    action->setChecked(window->isAlwaysOnTop());
    // The two directions do not loop: setChecked() does not emit triggered, so a change made by
    // the window only updates the tick.
    CHECKED_CONNECT(action, &QAction::triggered, window, &QML::Window::setAlwaysOnTop);
    CHECKED_CONNECT(window, &QML::Window::alwaysOnTopChanged, action, &QAction::setChecked);
    // Needed because the constructor's setActionTexts() ran before this action existed.
    setActionText(ActionAlwaysOnTop);
}

void CommunicationsWindowMenuActions::removeAlwaysOnTopAction()
{
    // take() removes the entry before the action dies, so no dangling pointer stays in the map.
    // Without an entry it yields null, and deleting null does nothing. The action's connections to
    // the window end with it.
    delete m_Actions.take(ActionAlwaysOnTop);
}

} // namespace Actions
} // namespace Utils
