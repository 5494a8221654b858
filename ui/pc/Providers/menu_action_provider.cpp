/*
 * Owns one QAction per menu id and keeps its text, visibility and enabled state in step with the
 * session's configuration, the guest handler, the own contact's meeting platform and the language.
 * The actions are made once in the constructor and looked up by id, so the menus share the same
 * objects. updateSessionActions stores the session that meetingPlatformChanged and the sort menu
 * read later. setActionsProviderFactory ties nine of the actions to core actions and supplies the
 * mail check behind the e-mail entries. Some texts depend on visibility, so texts are refreshed
 * after visibility changes.
 */
#include "Providers/menu_action_provider.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Providers/menu_action_provider_win.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/Helper.h>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>


namespace Providers {

namespace {
// Both ends are included: 10000 to 10037 gives 38 actions. The constructor fills this range and
// getActionText checks ids against it.
const int kFirstAction = MenuActionId::ActionAbout;
const int kLastAction = MenuActionId::ActionTestCall;
// The cloud meeting service as the own contact's meeting platform.
const int kMeetingPlatformPluvo = 2;

using Id = Zelq::Actions::Action::Id;
} // namespace

// Callers see only the base type but get the Windows subclass.
MenuActionProvider* MenuActionProvider::create(QObject* parent)
{
    return new MenuActionProviderWin(parent);
}

// m_AcceptedActions lists the core actions this source offers: getActions reports them and
// setActionsProviderFactory passes them to the core provider. The loop must run before the menu
// roles are set, because those lookups are not checked for null.
MenuActionProvider::MenuActionProvider(QObject* parent)
    : Zelq::Actions::Source(parent)
    , m_AcceptedActions{Id::RetrieveParkedCall, Id::RetrieveParkedCallWithPhone, Id::PullCall,
                        Id::AddContact, Id::TestCall, Id::CallCenterQueues}
{
    for (int id = kFirstAction; id <= kLastAction; ++id) {
        // take() returns null for an id that isn't in the map, and deleting null does nothing; an
        // action already there is freed before its replacement goes in.
        delete m_Actions.take(id);
        auto* action = new QAction(this);
        // The object name is the id in decimal, such as "10015" for ActionQuit, so an action can
        // be traced back to its id.
        action->setObjectName(QString::number(id));
        m_Actions.insert(id, action);
    }
    // Only macOS moves actions by their role.
    m_Actions.value(MenuActionId::ActionAbout)->setMenuRole(QAction::AboutRole);
    m_Actions.value(MenuActionId::ActionPreferences)->setMenuRole(QAction::PreferencesRole);
    m_Actions.value(MenuActionId::ActionQuit)->setMenuRole(QAction::QuitRole);
    // Menus built before the first language change must not show blank items.
    updateActionTexts();
}

MenuActionProvider::~MenuActionProvider()
{
    // The map is emptied before the actions are deleted, so a lookup made during their destruction
    // finds null and not a dying action. Deleting them here is compatible with their being
    // children of this object, since a QObject leaves its parent when it is destroyed.
    const QList<QAction*> actions = m_Actions.values();
    m_Actions.clear();
    qDeleteAll(actions);
}

QList<Zelq::Actions::ActionData> MenuActionProvider::getActions()
{
    QList<Zelq::Actions::ActionData> data;
    for (Id id : qAsConst(m_AcceptedActions))
        data.append(Zelq::Actions::ActionData(id));
    return data;
}

Zelq::Actions::Source::Type MenuActionProvider::getSourceType() const
{
    return Zelq::Actions::Source::MenuActions;
}

void MenuActionProvider::setSignedIn(bool) {}

// Does more than the sort entries: updateSortActions ends by setting the text of each action
// again, which is what a language change needs.
void MenuActionProvider::retranslate() { updateSortActions(); }

QMenu* MenuActionProvider::getExtraMenu() { return nullptr; }

// Returns null for an unknown id; callers test for that.
QAction* MenuActionProvider::getAction(int id) const { return m_Actions.value(id, nullptr); }

// Builds the text anew on each call, in the current language. For the two parked-call actions it
// also depends on which of them are visible, so the result is only valid until that changes.
QString MenuActionProvider::getActionText(int id) const
{
    // One unsigned comparison checks both ends. For 9999 the difference is -1, which becomes a
    // huge unsigned number and is rejected; 10037 gives 37 and passes; 10038 gives 38 and is
    // rejected.
    if (unsigned(id - kFirstAction) > unsigned(kLastAction - kFirstAction)) {
        KWO_LOG(4) << "no such action: " << id;
        return QString();
    }
    switch (id) {
    case MenuActionId::ActionAbout:
        return tr("&About %1", "In File/ and application_name/ menus, %1 is the application name")
            .arg(QCoreApplication::applicationName());
    case MenuActionId::ActionPreferences:
        return tr("&Options...", "In File/ and application_name/ menus");
    case MenuActionId::ActionCallCenterQueues:
        return tr("Call Ce&nter", "In Window/ menu");
    case MenuActionId::ActionSettingsIncomingCalls:
        return tr("Incoming Calls", "In Calls/ menu");
    case MenuActionId::ActionSettingsOutgoingCalls:
        return tr("Outgoing Calls", "In Calls/ menu");
    case MenuActionId::ActionOpenApplication:
        return tr("Open Application");
    case MenuActionId::ActionAddContact:
        return tr("Add to Contacts");
    case MenuActionId::ActionCallParkRetrieveSIP:
    case MenuActionId::ActionCallParkRetrieveQorx: {
        QAction* sip = getAction(MenuActionId::ActionCallParkRetrieveSIP);
        QAction* qorx = getAction(MenuActionId::ActionCallParkRetrieveQorx);
        // When both are visible they sit in a submenu that already says what they do, so each text
        // only names the device. When at most one is visible it stands directly in the menu and
        // needs the full "Retrieve Parked Call". addCallPullAndParkActions decides on the submenu
        // by the same condition, and the two must agree.
        if (sip && qorx && sip->isVisible() && qorx->isVisible()) {
            if (id == MenuActionId::ActionCallParkRetrieveSIP)
                return tr("With %1", "In ../Retrieve Parked Call/ menu, %1 is the application name")
                    .arg(QCoreApplication::applicationName());
            return tr("With Phone", "In ../Retrieve Parked Call/ menu");
        }
        return tr("&Retrieve Parked Call", "In Calls/ menu");
    }
    case MenuActionId::ActionCallPull:
        return tr("&Pull Call", "In Calls/ menu");
    case MenuActionId::ActionContactSortByFirstName:
        return tr("Sort by First Name", "In Contacts/ menu");
    case MenuActionId::ActionContactSortByLastName:
        return tr("Sort by Last Name", "In Contacts/ menu");
    case MenuActionId::ActionContactShowOfflineContacts:
        return tr("Show Offline Contacts", "In Contacts/ menu");
    case MenuActionId::ActionContactShowProfilePhotos:
        return tr("Show Profile Photos", "In Contacts/ menu");
    case MenuActionId::ActionSignOut:
        return tr("&Sign Out");
    case MenuActionId::ActionQuit:
        return tr("Exit");
    case MenuActionId::ActionHelp:
        return tr("&Help", "In Help/ menu");
    case MenuActionId::ActionUpdateEmergencyAddress:
        return tr("Update Emergency Address", "In File/ and application_name/ menus");
    case MenuActionId::ActionAlwaysOnTop:
        return tr("Always on Top");
    case MenuActionId::ActionNewMyRoomInvitation:
        return tr("New Room &Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyMeetingLink:
        return tr("Copy &Meeting Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailMeetingLink:
        return tr("Email Meeting &Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyGuestInvitation:
        return tr("Copy &Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailGuestInvitation:
        return tr("&Email Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionResetGuestLink:
        return tr("Generate &New Guest Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionAllMessages:
        return tr("All Messages", "In Conversations/ menu");
    case MenuActionId::ActionUnreadMessages:
        return tr("Unread", "In Conversations/ menu");
    case MenuActionId::ActionDirectMessages:
        return tr("Direct Messages", "In Conversations/ menu");
    case MenuActionId::ActionSpaces:
        return tr("Spaces", "In Conversations/ menu");
    case MenuActionId::ActionFavoriteSpaces:
        return tr("Favorites", "In Conversations/ menu");
    case MenuActionId::ActionMentions:
        return tr("Mentions", "In Conversations/ menu");
    case MenuActionId::ActionFlags:
        return tr("Flags", "In Conversations/ menu");
    case MenuActionId::ActionModeratedRoomLockedForGuest:
        return tr("Require only &guests to request access");
    case MenuActionId::ActionModeratedRoomLockedForAll:
        return tr("Require &everyone to request access");
    case MenuActionId::ActionModeratedRoomNotLocked:
        return tr("Allow everyone to &join automatically");
    case MenuActionId::ActionAcceptAllPendingParticipants:
        return tr("Accept All Incoming Requests to Join");
    case MenuActionId::ActionDeclineAllPendingParticipants:
        return tr("Decline All Incoming Requests to Join");
    case MenuActionId::ActionTestCall:
        return tr("&Test Call", "In Calls/ menu");
    // Reached only by an id within the range that has no case above; its menu item would be blank.
    default:
        return QString();
    }
}

// Has to run after visibility is set, because getActionText reads the visibility of the
// parked-call actions.
void MenuActionProvider::updateActionTexts()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(getActionText(it.key()));
}

void MenuActionProvider::setActionVisible(int id, bool visible)
{
    if (QAction* action = getAction(id))
        action->setVisible(visible);
}

void MenuActionProvider::setActionEnabled(int id, bool enabled)
{
    if (QAction* action = getAction(id))
        action->setEnabled(enabled);
}


// False until setActionsProviderFactory has supplied an enabler. The result is read when an e-mail
// action's state is computed, so a later change shows only after the next update.
bool MenuActionProvider::isMailAppAvailable() const
{
    return m_EmailEnabler && m_EmailEnabler->isDefaultMailAppSet();
}

// Sets the starting state for a session from its configuration alone. meetingPlatformChanged later
// refines the room and meeting-link entries, using the own contact's platform and room address.
void MenuActionProvider::updateSessionActions(Zelq::Sessions::SessionManagerBase* session)
{
    GUARD_RETURN(session);
    m_Session = session;
    // The flag belongs to the previous session. If it were kept, meetingPlatformChanged could
    // enable the guest entries before this session's handler has offered a link.
    m_GuestActionsEnabled = false;

    const bool audioCalls = configFlag(m_Session, Zelq::Configuration::KAudioCallsEnabled);
    const bool callPark = configFlag(m_Session, Zelq::Configuration::KCallPark);
    const bool otherDevice = configFlag(m_Session, Zelq::Configuration::KOtherDeviceCalls);
    const bool callPull = configFlag(m_Session, Zelq::Configuration::KCallPull);
    const bool testCall = configFlag(m_Session, Zelq::Configuration::KTestCall);
    const bool myRoom = configFlag(m_Session, Zelq::Configuration::KMyRoomEnabled);
    const bool emailGuest = configFlag(m_Session, Zelq::Configuration::KGuestInvitationEmail);
    const bool crossLaunch = configFlag(m_Session, Zelq::Configuration::KCrossLaunchRoom);

    using A = MenuActionId;
    // Each way of retrieving a parked call has its own condition on top of callPark. With callPark
    // and audioCalls on but otherDevice off, only the first is shown, and it gets the full menu
    // text.
    setActionVisible(A::ActionCallParkRetrieveSIP, audioCalls && callPark);
    setActionVisible(A::ActionCallParkRetrieveQorx, otherDevice && callPark);
    setActionVisible(A::ActionCallPull, audioCalls && callPull);
    setActionVisible(A::ActionTestCall, audioCalls && testCall);
    // Hidden first, so that it stays hidden when the session has no agent handler. With a handler,
    // the current assignment is applied at once and later changes arrive through the signal.
    setActionVisible(A::ActionCallCenterQueues, false);

    if (Zelq::Services::CallCenterAgentHandler* agent = session->callCenterAgentHandler()) {
        setActionVisible(A::ActionCallCenterQueues, agent->isServiceAssigned());
        CHECKED_CONNECT(agent, &Zelq::Services::CallCenterAgentHandler::callCenterServiceAssigned,
                        this, &MenuActionProvider::showCallCenterAction);
    }

    // Room invitations and meeting links replace each other. With myRoom on and crossLaunch off,
    // New Room Invitation is shown and the meeting-link entries are hidden; with crossLaunch on it
    // is the other way round.
    setActionVisible(A::ActionNewMyRoomInvitation, myRoom && !crossLaunch);
    setActionVisible(A::ActionEmailGuestInvitation, emailGuest && myRoom && !crossLaunch);
    setActionVisible(A::ActionCopyGuestInvitation, myRoom && !crossLaunch);
    setActionVisible(A::ActionResetGuestLink, false);
    setActionVisible(A::ActionCopyMeetingLink, crossLaunch);
    setActionVisible(A::ActionEmailMeetingLink, crossLaunch);

    setActionVisible(A::ActionUpdateEmergencyAddress,
                     configFlag(m_Session, Zelq::Configuration::KVerificationOnReconnect));

    if (Zelq::Services::Xmpp::XmppGuestHandler* guestHandler = session->guestHandler()) {
        setActionVisible(A::ActionResetGuestLink, !crossLaunch);
        CHECKED_CONNECT(guestHandler, &Zelq::Services::Xmpp::XmppGuestHandler::invitationGenerated,
                        this, &MenuActionProvider::invitationReady);
        CHECKED_CONNECT(guestHandler, &Zelq::Services::Xmpp::XmppGuestHandler::enableFeatureActions,
                        this, &MenuActionProvider::enableGuestActions);
        // With a handler the guest entries wait, disabled, until invitationGenerated or
        // enableFeatureActions arrives. Without one no such signal will come, so the other branch
        // decides about copying straight away.
        enableGuestActions(false);
    } else {
        setActionEnabled(A::ActionCopyGuestInvitation, myRoom && !crossLaunch);
    }

    // The parked-call texts follow the visibility set above, so this must stay last.
    updateActionTexts();
}

// Works on the session passed in and does not store it; m_Session is set only by
// updateSessionActions.
void MenuActionProvider::updateContactActions(Zelq::Sessions::SessionManagerBase* session)
{
    GUARD_RETURN(session);
    Zelq::Configuration::Config* config = session->config();
    const bool contactList = configFlag(config, Zelq::Configuration::KContactListActions);
    setActionVisible(MenuActionId::ActionContactShowOfflineContacts, contactList);
    setActionVisible(MenuActionId::ActionContactShowProfilePhotos, contactList);
    updateSortActions();
}

// Both sort entries are hidden when furigana is selected. The refresh at the end covers all
// actions, which lets retranslate rely on this method alone.
void MenuActionProvider::updateSortActions()
{
    const bool furigana = Zelq::Models::Helper::furiganaSelected(QStringLiteral("en"));
    setActionVisible(MenuActionId::ActionContactSortByFirstName, !furigana);
    setActionVisible(MenuActionId::ActionContactSortByLastName, !furigana);
    updateActionTexts();
}

// The address in the signal is ignored, because the recalculation reads it from the own contact.
void MenuActionProvider::usePluvoMeetingPlatformUrlChanged(const QString&)
{
    meetingPlatformChanged();
}

// Recomputes the room and meeting-link entries from scratch, so it can be called at any time and
// as often as needed. Before updateSessionActions has stored a session it returns without emitting
// anything.
void MenuActionProvider::meetingPlatformChanged()
{
    if (!m_Session)
        return;
    const bool crossLaunch = configFlag(m_Session, Zelq::Configuration::KCrossLaunchRoom);
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_Session->contactsManager();
    Zelq::Contacts::IContact* own = contacts ? contacts->ownContact().Ptr() : nullptr;
    // The configuration flag alone is not enough: the own contact must also be on platform 2. With
    // crossLaunch on but another platform, or no own contact, cloud is false and the room
    // invitations stay available.
    const bool cloud = crossLaunch && own && own->getMeetingPlatform() == kMeetingPlatformPluvo;
    const QString address = crossLaunch && own ? own->getPluvoMyPersonalRoomUrl() : QString();

    const bool myRoom = configFlag(m_Session, Zelq::Configuration::KMyRoomEnabled);
    const bool emailGuest = configFlag(m_Session, Zelq::Configuration::KGuestInvitationEmail);
    const bool mail = isMailAppAvailable();
    const bool hasGuestHandler = m_Session->guestHandler() != nullptr;
    // With a guest handler the guest link exists only once the handler has offered it.
    const bool guestLinkReady = !hasGuestHandler || m_GuestActionsEnabled;

    using A = MenuActionId;
    setActionVisible(A::ActionNewMyRoomInvitation, myRoom && !cloud);
    setActionVisible(A::ActionEmailGuestInvitation, emailGuest && myRoom && !cloud);
    setActionVisible(A::ActionCopyGuestInvitation, myRoom && !cloud);
    setActionVisible(A::ActionResetGuestLink, !cloud && hasGuestHandler);

    setActionEnabled(A::ActionNewMyRoomInvitation, myRoom && !cloud);
    // Needs the most conditions of all: configuration, platform, a mail application and an offered
    // guest link. If only the mail application is missing, the entry stays visible but disabled.
    setActionEnabled(A::ActionEmailGuestInvitation,
                     emailGuest && myRoom && !cloud && mail && guestLinkReady);
    setActionEnabled(A::ActionCopyGuestInvitation, myRoom && !cloud && guestLinkReady);

    // The link entries need an address to hand out. With cloud true and an empty address they are
    // hidden, and so are the room invitations, until the address arrives and this runs again.
    const bool meetingLink = cloud && !address.isEmpty();
    setActionVisible(A::ActionCopyMeetingLink, meetingLink);
    setActionVisible(A::ActionEmailMeetingLink, meetingLink);
    setActionEnabled(A::ActionCopyMeetingLink, meetingLink);
    setActionEnabled(A::ActionEmailMeetingLink, meetingLink && mail);

    // Emitted last, so receivers find the actions already updated. It is sent on each run, even
    // when the value is the same as before.
    emit crosslaunchActivationChanged(cloud);
}

// The link and text in the signal are not used; their arrival is what counts. The flag remembers
// it, so a later meetingPlatformChanged keeps the guest entries enabled.
void MenuActionProvider::invitationReady(const QString&, const QString&)
{
    m_GuestActionsEnabled = true;
    setActionEnabled(MenuActionId::ActionCopyGuestInvitation, true);
    setActionEnabled(MenuActionId::ActionEmailGuestInvitation, isMailAppAvailable());
}

// Unlike invitationReady this also switches the reset entry, and it can take the guest entries
// back. The flag is stored even when no mail application is set, since it describes the link and
// not the mail check.
void MenuActionProvider::enableGuestActions(bool enabled)
{
    m_GuestActionsEnabled = enabled;
    setActionEnabled(MenuActionId::ActionCopyGuestInvitation, enabled);
    setActionEnabled(MenuActionId::ActionResetGuestLink, enabled);
    setActionEnabled(MenuActionId::ActionEmailGuestInvitation, enabled && isMailAppAvailable());
}

void MenuActionProvider::showCallCenterAction(bool assigned)
{
    setActionVisible(MenuActionId::ActionCallCenterQueues, assigned);
}

// Can be called again with another factory: the old core provider is deleted first, even if the
// new factory turns out to be null. The actions themselves survive and are linked to the new
// provider.
void MenuActionProvider::setActionsProviderFactory(Zelq::Actions::ActionsProviderFactory* factory)
{
    delete m_CoreProvider.data();
    GUARD_RETURN(factory);
    m_CoreProvider = factory->createActionsProvider(this, true, nullptr);
    GUARD_RETURN(m_CoreProvider);
    m_CoreProvider->setAcceptedActions(m_AcceptedActions, false);

    using A = MenuActionId;
    // Pairs each menu action with the core action behind it. Actions missing from this table get
    // no link to the core provider here.
    const struct
    {
        int menuAction;
        Id coreAction;
    } links[] = {
        {A::ActionCallParkRetrieveSIP, Id::RetrieveParkedCall},
        {A::ActionCallParkRetrieveQorx, Id::RetrieveParkedCallWithPhone},
        {A::ActionCallPull, Id::PullCall},
        {A::ActionAddContact, Id::AddContact},
        {A::ActionTestCall, Id::TestCall},
        {A::ActionCopyGuestInvitation, Id::CopyGuestLink},
        {A::ActionEmailGuestInvitation, Id::EmailGuestLink},
        {A::ActionResetGuestLink, Id::ResetGuestLink},
        {A::ActionCallCenterQueues, Id::CallCenterQueues},
    };
    for (const auto& link : links) {
        if (QAction* action = getAction(link.menuAction))
            m_CoreProvider->linkQAction(action, link.coreAction);
    }
    m_CoreProvider->setActionSource(this);

    // A factory without an enabler leaves the earlier one in place.
    if (Zelq::Actions::EmailEnabler* enabler = factory->getDefaultEmailAppEnabler())
        m_EmailEnabler = enabler;
}

// Fills the given menu or makes a new one. The entries are the shared actions, which the menu does
// not own, so deleting the menu leaves them intact and they can be added to the next one.
QMenu* MenuActionProvider::getSortContactsMenuItems(QMenu* menu, QWidget* parent)
{
    if (!menu) {
        menu = new QMenu(tr("Sort Contacts"), parent);
        // With no parent to delete it, the new menu removes itself after use. deleteLater is
        // needed because aboutToHide is sent from inside the menu's own code, which still has to
        // finish.
        if (!parent)
            CHECKED_CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    }

    // Without a live session the store has no user and answers the defaults.
    Zelq::Setting::Settings settings(0, m_Session ? m_Session->userLocalData() : nullptr);
    const QString sortField =
        settings.value(Zelq::Setting::PrimarySortField, QString()).toString();

    if (QAction* firstName = getAction(MenuActionId::ActionContactSortByFirstName)) {
        menu->addAction(firstName);
        firstName->setCheckable(true);
        firstName->setChecked(sortField == Zelq::Models::Helper::FIRST_NAME);
        // The action outlives the menu and this method may run for each new one. A plain
        // connection would add up, and one click would then store the setting several times.
        UNIQUE_CONNECT(firstName, &QAction::triggered, this,
                       &MenuActionProvider::contactSortByFirstNameTriggered);
    }
    if (QAction* lastName = getAction(MenuActionId::ActionContactSortByLastName)) {
        menu->addAction(lastName);
        lastName->setCheckable(true);
        // Anything other than the first-name value counts as last name, so an unset field checks
        // Sort by Last Name and exactly one of the two is checked.
        lastName->setChecked(sortField != Zelq::Models::Helper::FIRST_NAME);
        UNIQUE_CONNECT(lastName, &QAction::triggered, this,
                       &MenuActionProvider::contactSortByLastNameTriggered);
    }
    menu->addSeparator();
    if (QAction* offline = getAction(MenuActionId::ActionContactShowOfflineContacts)) {
        menu->addAction(offline);
        offline->setCheckable(true);
        offline->setChecked(settings.value(Zelq::Setting::ShowOfflineContacts, true).toBool());
    }
    if (QAction* photos = getAction(MenuActionId::ActionContactShowProfilePhotos)) {
        menu->addAction(photos);
        photos->setCheckable(true);
        // The profile-photo switch of the session treats an unset value as shown.
        photos->setChecked(settings.value(Zelq::Setting::ShowProfilePictures, true).toBool());
    }
    return menu;
}

void MenuActionProvider::contactSortByFirstNameTriggered()
{
    storePrimarySortField(Zelq::Models::Helper::FirstName);
}

void MenuActionProvider::contactSortByLastNameTriggered()
{
    storePrimarySortField(Zelq::Models::Helper::LastName);
}

// Stores the choice and then sets both check marks by hand, because the two actions are not in an
// exclusive group here. Clicking an entry toggles it: choosing the already checked Sort by First
// Name would uncheck it, and the lines below check it again.
void MenuActionProvider::storePrimarySortField(int field)
{
    Zelq::Setting::Settings settings(0, m_Session ? m_Session->userLocalData() : nullptr);
    settings.setValue(Zelq::Setting::PrimarySortField,
                      field == Zelq::Models::Helper::FirstName ? Zelq::Models::Helper::FIRST_NAME
                                                               : Zelq::Models::Helper::LAST_NAME);
    if (QAction* firstName = getAction(MenuActionId::ActionContactSortByFirstName))
        firstName->setChecked(field == Zelq::Models::Helper::FirstName);
    if (QAction* lastName = getAction(MenuActionId::ActionContactSortByLastName))
        lastName->setChecked(field == Zelq::Models::Helper::LastName);
}

// Arranges the entries by the visibility at the time of the call, so it belongs after
// updateSessionActions. A later visibility change alters neither the submenu nor the shortcuts.
void MenuActionProvider::addCallPullAndParkActions(QMenu* menu, QMenu* parkMenu)
{
    GUARD_RETURN(menu);
    using Utils::KeyboardShortcuts;
    if (QAction* pull = getAction(MenuActionId::ActionCallPull)) {
        pull->setShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sPullCall));
        menu->addAction(pull);
    }

    QAction* sip = getAction(MenuActionId::ActionCallParkRetrieveSIP);
    QAction* qorx = getAction(MenuActionId::ActionCallParkRetrieveQorx);
    const bool sipShown = sip && sip->isVisible();
    QMenu* target = menu;
    // A submenu is used only when both ways are visible: the caller's parkMenu if given, otherwise
    // a new one owned by the menu. In other cases both actions go straight into the menu, where a
    // hidden one takes no space.
    if (sipShown && qorx && qorx->isVisible()) {
        if (parkMenu) {
            menu->addMenu(parkMenu);
            target = parkMenu;
        } else {
            target = menu->addMenu(tr("Retrieve Parked Call"));
        }
    }
    const QKeySequence retrieve =
        KeyboardShortcuts::getShortcut(KeyboardShortcuts::sRetrieveParkedCall);
    // The first action gets the shortcut even while hidden; an invisible QAction does not respond
    // to it, so the second can then use the same key.
    if (sip) {
        sip->setShortcut(retrieve);
        target->addAction(sip);
    }
    if (qorx) {
        // Two actions on one key would leave the key dead, so only one keeps it.
        qorx->setShortcut(sipShown ? QKeySequence() : retrieve);
        target->addAction(qorx);
    }
    menu->addSeparator();
}

} // namespace Providers
