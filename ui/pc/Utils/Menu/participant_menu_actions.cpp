// The participant menus: which entries fit the participant, the user's role and the room.
#include "Utils/Menu/participant_menu_actions.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/actions_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Communications/CallActionsHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/BrixHandler.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {
namespace Actions {

using Zelq::Configuration::configFlag;

namespace {

using Participant = Zelq::Data::CommsSessionParticipant;
namespace Key = Zelq::Configuration;

// Dynamic properties that travel with an action, so that the code handling it can tell which
// participants, room, share or card mode it was built for.
const char kParticipantIdsProperty[] = "participantids";
const char kRoomJidProperty[] = "roomJid";
const char kDismissAllProperty[] = "dismissAll";
const char kShareProperty[] = "share";
const char kContactCardModeProperty[] = "contactCardMode";

// Bits of Participant::getState(), tested with &: a state of 3 means in the chat and in the call
// at once, 2 in the call alone.
const int kStateInChat = 1;
const int kStateInCall = 2;

bool participantInChat(const Participant* participant) { return participant->getState() & kStateInChat; }
bool participantInCall(const Participant* participant) { return participant->getState() & kStateInCall; }

// A separator unless the menu is empty or already ends with one.
void separatorIfNeeded(QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    if (!actions.isEmpty() && !actions.last()->isSeparator())
        menu->addSeparator();
}

// An ad-hoc group chat outside the meeting services has no call to moderate.
bool isPlainAdHocChat(const Zelq::Controllers::CommunicationSession* session)
{
    const Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
    return chat && chat->isAdHoc() && !session->isYrvSession() && !session->isOndrelSession();
}

} // namespace

ParticipantMenuActions::ParticipantMenuActions(Zelq::Sessions::SessionManagerBase* sessionManager,
                                               Zelq::Actions::Provider* actionsProvider,
                                               CommunicationSessionUiData* uiData, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_UiData(uiData)
    , m_ChatController(sessionManager ? sessionManager->xmppChatController() : nullptr)
    , m_ActionsProvider(actionsProvider)
{
}

void ParticipantMenuActions::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    m_Participants = participants;
}

Zelq::Models::CommsSessionParticipants* ParticipantMenuActions::getParticipants() const { return m_Participants; }

Zelq::Communications::CallActionsHandler* ParticipantMenuActions::getCallActionsHandler() const
{
    return m_CallActionsHandler;
}

void ParticipantMenuActions::setCallActionsHandler(Zelq::Communications::CallActionsHandler* handler)
{
    m_CallActionsHandler = handler;
}

// Stores ids and not pointers, so an action that outlives a participant holds nothing dangling.
// Null participants are left out, so the stored list can be shorter than the one given.
void ParticipantMenuActions::setParticipantIds(QObject* object, const ParticipantList& participants)
{
    GUARD_RETURN(object);
    QList<int> ids;
    for (const Participant* participant : participants)
        if (participant)
            ids << participant->getId();
    object->setProperty(kParticipantIdsProperty, QVariant::fromValue(ids));
}

const Zelq::Configuration::Config* ParticipantMenuActions::actionsConfig() const
{
    return m_ActionsProvider ? m_ActionsProvider->getConfig() : nullptr;
}

// The user's rank comes from the participant list in an Ondrel session and from the chat interface
// elsewhere. Either source can be missing, which gives 0. createParticipantMenu() compares the
// value by size, so the numeric order of the affiliation constants matters.
int ParticipantMenuActions::ownAffiliation(Session* session) const
{
    if (session->isOndrelSession()) {
        Zelq::Models::CommsSessionParticipants* model = session->getParticipants();
        const Participant* own = model ? model->getOwnParticipant() : nullptr;
        return own ? own->getChatAffiliation() : 0;
    }
    const Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
    return chat ? chat->getOwnAffiliation() : 0;
}

bool ParticipantMenuActions::isUCaaSGroupCall(const Session* session) const
{
    return session && Zelq::Setting::Settings::isUCaaSVariant() && session->isGroup() && !session->isMyRoomSession()
           && session->callActive();
}

// The moderator controls flag is a must; after that, one of three conditions is enough. Outside
// the UCaaS variant and My Room, KTessaroParticipantManagement decides alone.
bool ParticipantMenuActions::muteOffered(bool myRoom) const
{
    if (!configFlag(actionsConfig(), Key::KConferenceModeratorControls))
        return false;
    return Zelq::Setting::Settings::isUCaaSVariant() || myRoom
        || configFlag(actionsConfig(), Key::KTessaroParticipantManagement);
}

// Builds a new menu for the given selection, or returns null without a session. The menu has no
// parent, so the caller has to take ownership of it. Entries depend on the size of the selection
// and on how the user's affiliation compares with the participant's; at the end the actions are
// tagged with the room and the participant ids.
QMenu* ParticipantMenuActions::createParticipantMenu(Session* session, const ParticipantList& participants)
{
    if (!session)
        return nullptr;
    auto* menu = new QMenu();
    Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
    const bool myRoom = session->isMyRoomSession();
    const bool meetingEdition = session->isOndrelSession();
    const int own = ownAffiliation(session);

    // An empty selection takes this branch too. In a UCaaS group call the user needs no moderator
    // affiliation.
    if (participants.size() != 1) {
        if (own >= Participant::Moderator || isUCaaSGroupCall(session)) {
            addDismissAction(session, menu, false);
            if (!isPlainAdHocChat(session))
                addAudioMuteActions(menu, participants, false, myRoom);
            menu->addSeparator();
        }
        if (!meetingEdition) {
            QAction* privateChat = menu->addAction(tr("Private Group Chat"));
            privateChat->setEnabled(session->chatActive());
            CHECKED_CONNECT(privateChat, &QAction::triggered, this, &ParticipantMenuActions::privateGroupChatTriggered);
        }
    } else {
        Participant* participant = participants.first();
        const int theirs = participant ? participant->getChatAffiliation() : 0;
        // A null participant is only logged: theirs falls to 0, and the tests for participant
        // further down leave the menu without entries.
        if (!participant) {
            KWO_LOG(4) << "participant failed";
        } else if (own < Participant::Moderator || theirs >= own) {
            // The user does not outrank the participant. Equal affiliations count as well, so one
            // moderator cannot dismiss another this way. In a UCaaS group call the entry is still
            // given, provided the participant has a call half id.
            if (isUCaaSGroupCall(session) && !participant->getCallHalfId().isEmpty())
                addDismissAction(session, menu, false);
        } else {
            // For a waiting participant the chat bit does not count, so dismissal rests on being
            // in the call with a handler set, or on the Ondrel session, where it is offered either
            // way.
            const bool waiting = Participant::isPendingOrGuestPending(theirs);
            if ((!waiting && participantInChat(participant)) || (participantInCall(participant) && m_CallActionsHandler) || meetingEdition)
                addDismissAction(session, menu, false);
            if (!isPlainAdHocChat(session))
                addCallSpecificActions(menu, participant, session);
        }
        // For the owner alone, and only towards someone present in the chat who is no longer
        // waiting. An affiliation up to Admin gets the promote entry and Moderator the demote
        // entry; for others the pointer stays null and nothing is added.
        if (participant && configFlag(actionsConfig(), Key::KProjectRoomsEnabled) && participantInChat(participant)
            && !myRoom && own == Participant::Owner && !Participant::isPendingOrGuestPending(theirs)) {
            QAction* moderator = nullptr;
            if (theirs <= Participant::Admin) {
                moderator = menu->addAction(tr("Promote to Moderator"));
                CHECKED_CONNECT(moderator, &QAction::triggered, this, &ParticipantMenuActions::promoteTriggered);
            } else if (theirs == Participant::Moderator) {
                moderator = menu->addAction(tr("Demote from Moderator"));
                CHECKED_CONNECT(moderator, &QAction::triggered, this, &ParticipantMenuActions::demoteTriggered);
            }
            if (moderator)
                moderator->setEnabled(chat != nullptr);
        }
        const bool noContactOfTheirOwn = theirs == Participant::Pending || theirs == Participant::GuestPending;
        // The double negation drops these entries in one more case: an Ondrel session outside the
        // UCaaS variant. addChatAction() is called whatever the room, since it also points the
        // provider at the contact.
        if (participant && !noContactOfTheirOwn && !(!Zelq::Setting::Settings::isUCaaSVariant() && meetingEdition)) {
            addChatAction(menu, participant->getContact(), myRoom);
            if (session->isGroup())
                addProfileActions(menu, participant->getContact());
        }
        // The actions refer to this participant, so the menu goes when the participant does.
        // deleteLater() waits for the event loop, so the menu is not destroyed in the middle of
        // its own signal.
        if (participant)
            CHECKED_CONNECT(participant, &QObject::destroyed, menu, &QObject::deleteLater);
    }

    // Has to come last, because it reaches only the actions already in the menu. For the single
    // mute entry it writes the same ids that addCallSpecificActions() stored.
    for (QAction* action : menu->actions()) {
        if (chat)
            action->setProperty(kRoomJidProperty, chat->getRoomJid());
        setParticipantIds(action, participants);
    }
    return menu;
}

// Appends to a menu the caller supplies, in this order: conference lock, My Room entries, mute and
// dismiss for all, attendee list, sharing. The sections have separate conditions, so
// separatorIfNeeded() is used where the one before may have added nothing.
void ParticipantMenuActions::addOwnParticipantMenuActions(QMenu* menu, Session* session, bool hasPendingGuests)
{
    if (!session) {
        KWO_LOG(4) << "session" << " " << "failed. Returning from failed assertion";
        return;
    }
    GUARD_RETURN(menu);
    const bool myRoom = session->isMyRoomSession();
    if (configFlag(actionsConfig(), Key::KConferenceModeratorControls) && session->getMeetMeConferenceStarted()) {
        if (session->getMeetMeConferenceLocked()) {
            QAction* unlock = menu->addAction(tr("Unlock Audio Conference"));
            CHECKED_CONNECT(unlock, &QAction::triggered, this, &ParticipantMenuActions::unlockConferenceTriggered);
        } else {
            QAction* lock = menu->addAction(tr("Lock Audio Conference"));
            CHECKED_CONNECT(lock, &QAction::triggered, this, &ParticipantMenuActions::lockConferenceTriggered);
        }
        menu->addSeparator();
    }

    AppContext* app = AppContext::instance();
    if (myRoom && app) {
        Zelq::Services::Xmpp::XmppModeratedMyRoomHandler* rooms =
            m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
        if (rooms && rooms->isModeratedRoomFeatureEnabled())
            addModeratedRoomLockActions(app, menu);
        if (hasPendingGuests)
            addPendingGuestParticipantActions(session, menu);
        if (Zelq::Setting::Settings::isDesktopTessaroMode() && configFlag(actionsConfig(), Key::KAudioCallsEnabled)
            && !configFlag(actionsConfig(), Key::KConferenceBridgeAutoDetect)
            && !configFlag(actionsConfig(), Key::KRoomsUseYrv)) {
            menu->addSeparator();
            QAction* configure = menu->addAction(tr("Configure Room"));
            // The context and the action are looked up when the entry is chosen, since either may
            // be gone by then. Passing this as the context object ends the connection along with
            // it.
            CHECKED_CONNECT(configure, &QAction::triggered, this, [] {
                AppContext* context = AppContext::instance();
                Providers::MenuActionProvider* actions = context ? context->getMenuActionProvider() : nullptr;
                QAction* preferences = actions ? actions->getAction(Providers::MenuActionId::ActionPreferences) : nullptr;
                GUARD_RETURN(preferences);
                // The preferences open at the room's dial-in number (Advanced, Credentials).
                preferences->setProperty("SettingsPageTypeProperty", 7);
                preferences->setProperty("SettingsSectionTypeProperty", 25);
                preferences->setProperty("SettingsItemTextIdProperty", 174);
                // Comes last, because trigger() runs directly connected handlers before it
                // returns, and they can read only the properties set by then.
                preferences->trigger();
            });
        }
    }
    separatorIfNeeded(menu);

    if (configFlag(actionsConfig(), Key::KConferenceModeratorControls)) {
        Zelq::Models::CommsSessionParticipants* model = session->getParticipants();
        // The mute entries look at the whole list, dismissal only at the others: a user alone in
        // the call can get Mute All where it is offered, but no dismiss entry.
        if (!isPlainAdHocChat(session) && model)
            addAudioMuteActions(menu, model->getParticipants(), true, myRoom);
        separatorIfNeeded(menu);
        if (model && !model->getParticipantsExcludeSelf().isEmpty())
            addDismissAction(session, menu, true);
    }
    if (myRoom) {
        QAction* copy = menu->addAction(tr("Copy Recent Attendee List"));
        CHECKED_CONNECT(copy, &QAction::triggered, this, &ParticipantMenuActions::copyAttendeesTriggered);
    }
    auto* brix = qobject_cast<Zelq::Controllers::BrixHandler*>(session->getShareHandler());
    if (configFlag(actionsConfig(), Key::KContactListActions)
        && configFlag(actionsConfig(), Key::KParticipantShareControl) && brix) {
        separatorIfNeeded(menu);
        QAction* share = menu->addAction(tr("Allow Participant to Share"));
        share->setCheckable(true);
        // setChecked() does not emit triggered, so showing the current state does not write it
        // back. A click passes the new check state straight to the handler.
        share->setChecked(brix->isParticipantShareEnabled());
        CHECKED_CONNECT(share, &QAction::triggered, brix, &Zelq::Controllers::BrixHandler::setParticipantShareEnabled);
    }
}

// Adds nothing unless muting is offered and at least one participant is in the call; null
// participants are skipped. A selection gets both entries, since its members can differ in mute
// state. With all set, the UCaaS variant outside My Room gets nothing, although a selection there
// can still be muted.
void ParticipantMenuActions::addAudioMuteActions(QMenu* menu, const ParticipantList& participants, bool all,
                                                 bool myRoom)
{
    if (!muteOffered(myRoom))
        return;
    bool anyInCall = false;
    for (const Participant* participant : participants)
        anyInCall = anyInCall || (participant && participantInCall(participant));
    if (!anyInCall)
        return;
    if (!all) {
        QAction* mute = menu->addAction(tr("Mute"));
        CHECKED_CONNECT(mute, &QAction::triggered, this, &ParticipantMenuActions::muteTriggered);
        QAction* unmute = menu->addAction(tr("Unmute"));
        CHECKED_CONNECT(unmute, &QAction::triggered, this, &ParticipantMenuActions::unmuteTriggered);
        return;
    }
    if (Zelq::Setting::Settings::isUCaaSVariant() && !myRoom)
        return;
    QAction* muteAll = menu->addAction(tr("Mute All"));
    CHECKED_CONNECT(muteAll, &QAction::triggered, this, &ParticipantMenuActions::muteAllTriggered);
    QAction* unmuteAll = menu->addAction(tr("Unmute All"));
    CHECKED_CONNECT(unmuteAll, &QAction::triggered, this, &ParticipantMenuActions::unmuteAllTriggered);
}

void ParticipantMenuActions::addCallSpecificActions(QMenu* menu, Participant* participant, Session* session)
{
    if (!muteOffered(session->isMyRoomSession()) || !participantInCall(participant))
        return;
    QAction* mute = menu->addAction(participant->getCallMuted() ? tr("Unmute") : tr("Mute"));
    setParticipantIds(mute, {participant});
    CHECKED_CONNECT(mute, &QAction::triggered, this, &ParticipantMenuActions::onParticipantMuteToggled);
    // A chain of signals: a mute change of the participant is passed on as the action's changed(),
    // which this object forwards as participantMuteChanged. Other changes to the action, such as a
    // new text, take the same path.
    CHECKED_CONNECT(participant, &Participant::participantMuteChanged, mute, &QAction::changed);
    CHECKED_CONNECT(mute, &QAction::changed, this, &ParticipantMenuActions::participantMuteChanged);
    // With the call closed there is nothing left to mute. Only this entry goes; the menu stays.
    CHECKED_CONNECT(participant, &Participant::participantCallClosed, mute, &QObject::deleteLater);
}

// Does nothing outside a group, or where participant management is not allowed; that flag matters
// only when neither the UCaaS variant nor My Room applies. The user's affiliation is not tested
// here, which leaves that to the caller.
void ParticipantMenuActions::addDismissAction(Session* session, QMenu* menu, bool dismissAll)
{
    if (!session->isGroup())
        return;
    const bool myRoom = session->isMyRoomSession();
    if (!Zelq::Setting::Settings::isUCaaSVariant() && !myRoom
        && !configFlag(actionsConfig(), Key::KTessaroParticipantManagement))
        return;
    const bool meeting = session->isYrvSession() || session->isOndrelSession() || myRoom || isUCaaSGroupCall(session);
    QString text;
    // The first match decides the wording, so an active share wins over a chat: a group chat with
    // a share gets "Dismiss from Chat and Share". A session that is none of the three gets no
    // entry.
    if (meeting)
        text = dismissAll ? tr("Dismiss All Participants") : tr("Dismiss");
    else if (session->shareActive())
        text = dismissAll ? tr("Dismiss All from Chat and Share") : tr("Dismiss from Chat and Share");
    else if (session->getChat())
        text = dismissAll ? tr("Dismiss All from Chat") : tr("Dismiss from Chat");
    else
        return;
    QAction* dismiss = menu->addAction(text);
    CHECKED_CONNECT(dismiss, &QAction::triggered, this, &ParticipantMenuActions::dismissTriggered);
    if (session->shareActive())
        dismiss->setProperty(kShareProperty, QVariant::fromValue<QObject*>(session->getShare()));
    dismiss->setProperty(kDismissAllProperty, dismissAll);
    if (Zelq::Controllers::ChatInterface* chat = session->getChatInterface())
        dismiss->setProperty(kRoomJidProperty, chat->getRoomJid());
    // A share without a chat gets this far with its wording chosen, but the entry is disabled:
    // outside a meeting, dismissal needs the chat.
    dismiss->setEnabled(session->getChat() || meeting);
}

// The actions come from the provider by id and are not created here, so the same one can pass
// through for several menus. Hence UNIQUE_CONNECT: a second plain connection would run the slot
// twice per click.
void ParticipantMenuActions::addModeratedRoomLockActions(AppContext* app, QMenu* menu)
{
    using Id = Providers::MenuActionId;
    Providers::MenuActionProvider* actions = app->getMenuActionProvider();
    GUARD_RETURN(actions);
    Zelq::Services::Xmpp::XmppModeratedMyRoomHandler* rooms = m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
    using Handler = Zelq::Services::Xmpp::XmppModeratedMyRoomHandler;
    const struct
    {
        Id::Value id;
        void (Handler::*slot)();
    } entries[] = {
        {Id::ActionModeratedRoomLockedForGuest, &Handler::setGuestJoinLocked},
        {Id::ActionModeratedRoomLockedForAll, &Handler::setAllJoinLocked},
        {Id::ActionModeratedRoomNotLocked, &Handler::setNoOneJoinLocked},
    };
    QList<QAction*> added;
    for (const auto& entry : entries) {
        QAction* action = actions->getAction(entry.id);
        if (!action)
            continue;
        action->setEnabled(true);
        action->setCheckable(true);
        menu->addAction(action);
        added << action;
        if (rooms)
            UNIQUE_CONNECT(action, &QAction::triggered, rooms, entry.slot);
    }
    // The wider lock wins: if both queries return true, the entry for all is the one checked.
    // Without a room handler it is the unlocked entry.
    const Id::Value checked = rooms && rooms->allRequiresApproval()     ? Id::ActionModeratedRoomLockedForAll
                              : rooms && rooms->guestRequiresApproval() ? Id::ActionModeratedRoomLockedForGuest
                                                                        : Id::ActionModeratedRoomNotLocked;
    ActionsHelper::checkExclusive(added, actions->getAction(checked));
}

void ParticipantMenuActions::addPendingGuestParticipantActions(Session* session, QMenu* menu)
{
    using Id = Providers::MenuActionId;
    AppContext* app = AppContext::instance();
    if (!session->isGroup() || !session->isMyRoomSession() || !session->isOwnMyRoomSession() || !app)
        return;
    Providers::MenuActionProvider* actions = app->getMenuActionProvider();
    GUARD_RETURN(actions);
    separatorIfNeeded(menu);
    if (QAction* accept = actions->getAction(Id::ActionAcceptAllPendingParticipants)) {
        menu->addAction(accept);
        UNIQUE_CONNECT(accept, &QAction::triggered, this, &ParticipantMenuActions::acceptAllPendingParticipantsTriggered);
        // Choosing the entry reaches this object first; the session listens to this object's
        // signal and not to the action.
        UNIQUE_CONNECT(this, &ParticipantMenuActions::acceptAllPendingParticipants, session,
                       &Session::handleAllPendingRequestsAccepted);
    }
    if (QAction* decline = actions->getAction(Id::ActionDeclineAllPendingParticipants)) {
        menu->addAction(decline);
        UNIQUE_CONNECT(decline, &QAction::triggered, this, &ParticipantMenuActions::dismissAllPendingParticipantsTriggered);
        UNIQUE_CONNECT(this, &ParticipantMenuActions::dismissAllPendingParticipants, session,
                       &Session::handleAllPendingRequestsRejected);
    }
}

void ParticipantMenuActions::addChatAction(QMenu* menu, Zelq::Contacts::IContact* contact, bool myRoom)
{
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact);
    if (myRoom)
        addProviderAction(Zelq::Actions::Action::Chat, menu, tr("Private Chat"), true);
}

// A hidden profile takes away viewing and adding, but not editing. Visible and stored gives View
// and Edit; visible but outside the list gives View, plus Add when the provider's action is
// enabled; hidden and outside the list gives nothing.
void ParticipantMenuActions::addProfileActions(QMenu* menu, Zelq::Contacts::IContact* contact)
{
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact);
    if (!contact)
        return;
    const bool hidden = contact->isProfileHidden();
    // The entries share one handler connection and differ in the mode, stored as a plain int so
    // that reading it back needs no registered enum type.
    const auto add = [this, menu](const QString& text, Zelq::Utils::ContactCardModes::Mode mode) {
        QAction* action = menu->addAction(text);
        action->setProperty(kContactCardModeProperty, int(mode));
        CHECKED_CONNECT(action, &QAction::triggered, this, &ParticipantMenuActions::participantProfileTriggered);
    };
    if (!hidden)
        add(tr("View Profile"), Zelq::Utils::ContactCardModes::ViewMode);
    if (contact->isOutsideList() || contact->isNotStored()) {
        Zelq::Actions::Action* addContact =
            m_ActionsProvider ? m_ActionsProvider->getActionById(Zelq::Actions::Action::AddContact) : nullptr;
        if (addContact && addContact->isEnabled() && !hidden)
            add(tr("Add to Contacts"), Zelq::Utils::ContactCardModes::AddMode);
    } else {
        add(tr("Edit Profile"), Zelq::Utils::ContactCardModes::EditMode);
    }
}

// Adds nothing when the provider, its action or the helper's result is missing. The separator
// follows those tests, so a failure leaves no stray line. An empty text keeps the label the action
// already has.
void ParticipantMenuActions::addProviderAction(int id, QMenu* menu, const QString& text, bool separatorFirst)
{
    Zelq::Actions::Action* core =
        m_ActionsProvider ? m_ActionsProvider->getActionById(Zelq::Actions::Action::Id(id)) : nullptr;
    if (!core)
        return;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts;
    if (m_SessionManager)
        contacts = m_SessionManager->contactsManager();
    ActionsHelper helper(contacts, nullptr);
    QAction* action = helper.createAction(core, m_ActionsProvider, menu, ActionsHelper::KContact, false);
    if (!action)
        return;
    if (separatorFirst)
        menu->addSeparator();
    if (!text.isEmpty())
        action->setText(text);
    menu->addAction(action);
}

} // namespace Actions
} // namespace Utils
