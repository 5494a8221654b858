/*
 * Turns the actions a provider offers into Qt actions and menus, with labels and choices that
 * depend on what is going on with the contact or session behind it. The menu builders walk the
 * provider's rows and call createAction, which returns null for an action that should not be
 * offered and otherwise adds the label and a sub menu of contact numbers. createPopupMenu then
 * filters by menu kind and places separators. The call state comes from the provider's own session
 * or, for a contact, from a search through the session controller. Returned menus have no parent,
 * so the caller has to delete them; the entries belong to their menu.
 */
#include "Utils/actions_helper.h"

#include "Providers/factory.h"
#include "Utils/connect_check.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Share/ShareBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
using Zelq::Actions::SourceComposite;
using Zelq::Contacts::IContact;
using Zelq::Contacts::IGroup;

// Name of the dynamic property that holds a sub menu entry's position in the action's list of sub
// actions.
const char* const kSubmenuAction = "SUBMENU_ACTION";

// Null for a missing provider and for a source that is not a composite, so callers need a single
// check.
SourceComposite* compositeOf(Zelq::Actions::Provider* provider)
{
    return provider ? qobject_cast<SourceComposite*>(provider->getActionSource()) : nullptr;
}

// Executive calls do not count as active here, in line with the audio and video cases of
// isActionInProgress.
bool hasActiveCall(Zelq::Controllers::CommunicationSession* session)
{
    return session && session->callActive() && session->getCall()
           && !session->getCall()->isExecutiveCall();
}

// The provider's actions in row order.
QList<Zelq::Actions::Action*> actionsOf(Zelq::Actions::Provider* provider)
{
    // The list is complete before the caller starts creating menu entries. Rows without an action
    // are left out, and a null provider gives an empty list.
    QList<Zelq::Actions::Action*> actions;
    for (int row = 0; provider && row < provider->rowCount(); ++row)
        if (Zelq::Actions::Action* action = provider->actionAt(row))
            actions << action;
    return actions;
}
} // namespace

ActionsHelper::ActionsHelper(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                             Zelq::Controllers::CommsSessionController* controller,
                             Providers::Factory* factory)
    : m_Contacts(contacts), m_CommsSessionController(controller), m_ProvidersFactory(factory)
{
}

// Without a controller isContactInActiveCall returns false, so helpers built this way do not hold
// back call actions for a contact who is already in a call.
ActionsHelper::ActionsHelper(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                             Providers::Factory* factory)
    : ActionsHelper(contacts, nullptr, factory)
{
}

// Finds the one session a provider stands for. A composite qualifies if it is of type ActiveComms
// and has exactly one source; with two conversations selected the result is null, and the labels
// fall back to their idle form. A source that is not a composite is cast directly.
ActionsHelper::CommunicationSession* ActionsHelper::getCommunicationSession(Provider* provider)
{
    if (!provider)
        return nullptr;
    if (SourceComposite* composite = compositeOf(provider)) {
        const QList<QObject*> sources = composite->getSources();
        if (sources.size() == 1 && composite->getSourceType() == Zelq::Actions::Source::ActiveComms)
            return qobject_cast<CommunicationSession*>(sources.first());
        return nullptr;
    }
    return qobject_cast<CommunicationSession*>(provider->getActionSource());
}

bool ActionsHelper::isActionInProgress(Action::Id id, CommunicationSession* session)
{
    if (!session)
        return false;
    Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    // getCall may return null, which counts as not executive. The audio case then rests on
    // callActive alone, while the video case insists on a call object.
    const bool executive = call && call->isExecutiveCall();
    switch (id) {
    case Action::Chat:
        return session->chatActive();
    case Action::AudioCall:
        return session->callActive() && !executive;
    // Video counts as in progress while the own picture is being sent. With outgoing video blocked
    // the result is false, so a conversation menu offers "Start Video" again.
    case Action::VideoCall:
        return session->callActive() && call && call->hasVideo() && !call->getOutgoingVideoBlocked()
               && !executive;
    case Action::QorxCall:
        return session->qorxCallActive() && !executive;
    case Action::StartSharing:
        return session->shareActive();
    default:
        return false;
    }
}

bool ActionsHelper::isActionInProgress(Action::Id id, Provider* provider)
{
    return isActionInProgress(id, getCommunicationSession(provider));
}

// Tells an audio call that can be extended by video from having no call at all; getActionText uses
// it to choose "Start Video" over "Video Call".
bool ActionsHelper::isCallWithoutVideo(Provider* provider)
{
    CommunicationSession* session = getCommunicationSession(provider);
    return session && session->callActive() && session->getCall() && !session->getCall()->hasVideo();
}

bool ActionsHelper::isOndrelRoomSession(Provider* provider)
{
    CommunicationSession* session = getCommunicationSession(provider);
    return session && session->isMyRoomSession() && session->isOndrelSession();
}

// Just a is looked up. b is returned unchecked, also for a null provider, so the result may be an
// action the provider does not have.
ActionsHelper::Action::Id ActionsHelper::firstAvailableAction(Provider* provider, Action::Id a,
                                                              Action::Id b)
{
    return provider && provider->getActionById(a) ? a : b;
}

// Makes action the one checked entry. Null entries are skipped, and a null action unchecks the
// whole list.
void ActionsHelper::checkExclusive(const QList<QAction*>& actions, QAction* action)
{
    for (QAction* each : actions)
        if (each)
            each->setChecked(each == action);
    // An action outside the list was not reached by the loop and is checked here.
    if (action && !actions.contains(action))
        action->setChecked(true);
}

// For calls the order of the tests decides: a running call wins over forced, and forced wins over
// the room wording. For example, AudioCall in an Ondrel room session reads "Connect with Audio",
// with forced set "Audio Call", and once the call is active "End Call". Ids without a case give an
// empty string.
QString ActionsHelper::getActionText(Action::Id id, Provider* provider, bool forced)
{
    const bool inProgress = isActionInProgress(id, provider);
    switch (id) {
    case Action::AnswerCall:
        return tr("Answer Call");
    case Action::AnswerCallFromOtherDevice:
        return tr("Answer Call from Other Device");
    case Action::Chat:
    case Action::ChatPluvo:
    case Action::ChatXmpp:
        return tr("Chat");
    case Action::AudioCall:
        if (inProgress)
            return tr("End Call");
        if (forced)
            return tr("Audio Call");
        if (isOndrelRoomSession(provider))
            return tr("Connect with Audio");
        return tr("Audio Call");
    case Action::VideoCall:
        if (inProgress)
            return tr("Stop Video");
        if (forced || isCallWithoutVideo(provider))
            return tr("Start Video");
        if (isOndrelRoomSession(provider))
            return tr("Connect with Video");
        return tr("Video Call");
    case Action::QorxCall:
        return inProgress ? tr("End Call") : tr("Call from Other Device");
    case Action::StartSharing:
        return inProgress ? tr("End Sharing") : tr("Start Sharing");
    case Action::JoinRoom:
        return tr("Join Room");
    case Action::InviteToMyRoom:
        return tr("Invite to Room");
    case Action::JoinHangout:
        return tr("Join Hangout");
    case Action::Email:
        return tr("Email");
    case Action::ViewVesto:
        return tr("View %1").arg(StringHelper::getVestoName(true));
    case Action::CopyPhoneNumber:
        return tr("Copy Phone Number");
    case Action::SetFavorite:
        return tr("Set as Favorite");
    case Action::RemoveFavorite:
        return tr("Remove from Favorites");
    case Action::ViewProfile:
        return tr("View Profile");
    case Action::EditProfile:
        return tr("Edit Profile");
    case Action::AddContact:
        return tr("Add to Contacts");
    case Action::Subscribe:
        return tr("Subscribe");
    case Action::Unsubscribe:
        return tr("Unsubscribe");
    case Action::OpenWebAddress:
        return tr("Open Web Address");
    case Action::DeleteContact:
        return tr("Delete Contact");
    case Action::EndAllCalls:
        return tr("End All Calls");
    case Action::EndAllChats:
        return tr("End All Chats");
    case Action::AddParticipantsTo:
        return tr("Conference");
    case Action::CallTransferTo:
        return tr("Transfer");
    default:
        return QString();
    }
}

QString ActionsHelper::getSubActionText(const Zelq::Actions::ActionData& subAction, IContact* contact,
                                        bool hotKeyMark)
{
    // The mark is filled in through %1 so that a translation can choose its hotkey letter:
    // "Pa%1ger" becomes "Pa&ger" with the mark and "Pager" without it.
    const QString mark = hotKeyMark ? QStringLiteral("&") : QString();
    QString label;
    switch (subAction.getContactPropertyType()) {
    case Zelq::Contacts::Properties::WorkPhone:
        //: %1 is the hotkey location
        label = tr("%1Work").arg(mark);
        break;
    case Zelq::Contacts::Properties::MobilePhone:
        //: %1 is the hotkey location
        label = tr("%1Mobile").arg(mark);
        break;
    case Zelq::Contacts::Properties::HomePhone:
        //: %1 is the hotkey location
        label = tr("%1Personal").arg(mark);
        break;
    case Zelq::Contacts::Properties::Extension:
        //: %1 is the hotkey location
        label = tr("%1Extension").arg(mark);
        break;
    case Zelq::Contacts::Properties::Pager:
        //: %1 is the hotkey location
        label = tr("Pa%1ger").arg(mark);
        break;
    case Zelq::Contacts::Properties::ConferenceNumber:
        //: %1 is the hotkey location
        label = tr("%1Conference").arg(mark);
        break;
    default:
        break;
    }
    // The property type of the sub action doubles as the key of the value, giving for instance
    // "Work: 4711". Without a contact the text ends after the colon, and an unlisted type leaves
    // the part before it empty.
    const QString value =
        contact ? contact->getProperty(Zelq::Contacts::Properties::Key(subAction.getContactPropertyType())).toString()
                : QString();
    return label + QStringLiteral(": ") + value;
}

// Answers for the three call actions; other ids, a null source or a missing controller give false.
bool ActionsHelper::isContactInActiveCall(Action::Id id, QObject* source) const
{
    if ((id != Action::AudioCall && id != Action::VideoCall && id != Action::QorxCall) || !source
        || !m_CommsSessionController)
        return false;
    // A composite is judged by its own sessions, and the result is final even when none of them
    // has a call.
    if (auto* composite = qobject_cast<SourceComposite*>(source)) {
        for (CommunicationSession* session : composite->getCommunicationSessions())
            if (hasActiveCall(session))
                return true;
        return false;
    }
    auto* contact = qobject_cast<IContact*>(source);
    if (!contact)
        return false;
    // A single contact is searched for in the controller's sessions. Group sessions are passed
    // over, so someone who is merely part of a group call does not count as being in a call.
    for (CommunicationSession* session : m_CommsSessionController->getSessions())
        if (hasActiveCall(session) && !session->isGroup() && session->getContact() == contact)
            return true;
    return false;
}

// Returns null when the action is not to be offered, so callers must test the result. A created
// action is owned by parent.
QAction* ActionsHelper::createAction(const Action* action, Provider* provider, QObject* parent,
                                     int menuKind, bool groupChat)
{
    if (!action || !provider)
        return nullptr;
    const Action::Id id = action->getId();
    SourceComposite* composite = compositeOf(provider);
    // The refusals below need one definite contact or session. With several sources selected they
    // are skipped, and the enabled state alone decides.
    const bool single = composite && composite->getSources().size() == 1;

    // A disabled "Join Room" stays on offer for one contact or history entry.
    const bool keepJoinRoom = id == Action::JoinRoom && (menuKind == KContact || menuKind == KHistory)
                              && single && !groupChat;
    if (!action->isEnabled() && !keepJoinRoom)
        return nullptr;

    if (single) {
        QObject* only = composite->getSources().first();
        if (composite->getSourceType() == Zelq::Actions::Source::ContactComposite) {
            IContact* contact = nullptr;
            // menuKind is tested as a set of bits here, whereas keepJoinRoom above compares it for
            // equality. In a history menu the source is a timeline entry, and its contact is used.
            // If no contact is found, nothing is refused.
            if (menuKind & KHistory) {
                if (auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(only))
                    contact = entry->getContact();
            } else if (menuKind & KContact) {
                contact = qobject_cast<IContact*>(only);
            }
            bool refused = false;
            // Adding is refused for a contact who is already stored; other ids are refused if they
            // would start a call with someone who is already in one.
            if (id == Action::AddContact && contact)
                refused = m_Contacts && m_Contacts->findStoredContact(contact, false);
            else
                refused = isContactInActiveCall(id, contact);
            if (refused) {
                KWO_LOG(2) << "not ok";
                return nullptr;
            }
        } else if (composite->getSourceType() == Zelq::Actions::Source::ActiveComms
                   && (menuKind & KConversation)) {
            if (auto* session = qobject_cast<CommunicationSession*>(only)) {
                bool refused = false;
                // In a conversation menu a running chat or audio call is not offered again. Video
                // is left in on purpose of the label: it can then read "Stop Video". Sharing is
                // refused in the Sharing state alone, so a session without a share keeps the
                // entry.
                if (id == Action::Chat || id == Action::AudioCall)
                    refused = isActionInProgress(id, session);
                else if (id == Action::StartSharing)
                    refused = session->getShare()
                              && session->getShare()->getState() == Zelq::Share::ShareBase::Sharing;
                if (refused) {
                    KWO_LOG(2) << "not ok";
                    return nullptr;
                }
            }
        }
    }

    // The last argument forces the plain call wording in a conversation menu, where the room
    // wording would otherwise apply.
    auto* qaction = new QAction(getActionText(Action::Id(action->getData().getId()), provider,
                                              menuKind == KConversation),
                                parent);
    // During an active call with this source the entry stays a plain action, with no choice of
    // numbers to dial.
    if (!isContactInActiveCall(id, provider->getActionSource()))
        createSubActions(qaction, action, provider);
    const_cast<Action*>(action)->linkQAction(qaction, true);
    return qaction;
}

// A sub menu lists the numbers of one contact, so it needs a source that leads to exactly one: the
// contact itself or the single source of a composite, be it a contact, a timeline entry or a
// session. In other cases the parent action is left without a menu.
void ActionsHelper::createSubActions(QAction* parentAction, const Action* action, Provider* provider)
{
    if (!parentAction || !action || !provider)
        return;
    IContact* contact = qobject_cast<IContact*>(provider->getActionSource());
    if (!contact) {
        SourceComposite* composite = compositeOf(provider);
        if (composite && composite->getSources().size() == 1) {
            QObject* only = composite->getSources().first();
            contact = qobject_cast<IContact*>(only);
            if (!contact && composite->getSourceType() == Zelq::Actions::Source::ContactComposite)
                if (auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(only))
                    contact = entry->getContact();
            if (!contact && composite->getSourceType() == Zelq::Actions::Source::ActiveComms)
                if (auto* session = qobject_cast<CommunicationSession*>(only))
                    contact = session->getContact();
        }
    }
    if (!contact)
        return;
    const QList<Zelq::Actions::ActionData> subActions = action->getData().getSubActions();
    // Without sub actions no menu is attached, and the parent action can still be triggered
    // directly.
    if (subActions.isEmpty())
        return;
    // QAction::setMenu does not take ownership, and a QAction cannot be the parent of a widget.
    // The menu is therefore tied to the life of the parent action through its destroyed signal;
    // without that it would leak.
    auto* subMenu = new QMenu();
    CHECKED_CONNECT(parentAction, &QObject::destroyed, subMenu, &QObject::deleteLater);
    int index = 0;
    for (const Zelq::Actions::ActionData& subAction : subActions) {
        auto* entry = new QAction(getSubActionText(subAction, contact, false), subMenu);
        // Positions count from 0, so the third entry carries 2. This lets a receiver tell which
        // number was picked without parsing the text.
        entry->setProperty(kSubmenuAction, index++);
        subMenu->addAction(entry);
        const_cast<Action*>(action)->linkQAction(entry, true);
    }
    parentAction->setMenu(subMenu);
}

// The favorites group yields an empty list, and the my-contacts group gets editing and removal but
// no moves. For another group in the middle of the order the result has seven items: edit, remove,
// a separator and four moves. The first group has five, because "Move First" and "Move Up" are
// left out.
QList<QAction*> ActionsHelper::createGroupActions(IGroup* group, QObject* parent, bool withName)
{
    QList<QAction*> actions;
    if (!group)
        return actions;
    const int id = group->getId();
    const QString name = group->getName();
    if (id != IGroup::KFavoritesId) {
        auto* action = new QAction(withName ? tr("Edit %1").arg(name) : tr("Edit"), parent);
        // The triggered signal carries just a checked flag, so the group id travels in the
        // action's data.
        action->setData(id);
        Providers::Factory* factory = m_ProvidersFactory.data();
        CHECKED_CONNECT(action, &QAction::triggered, factory, &Providers::Factory::editGroupTriggered);
        actions << action;
        action = new QAction(withName ? tr("Remove %1").arg(name) : tr("Remove"), parent);
        action->setData(id);
        CHECKED_CONNECT(action, &QAction::triggered, factory, &Providers::Factory::removeGroupTriggered);
        actions << action;
        auto* separator = new QAction(parent);
        separator->setSeparator(true);
        actions << separator;
    }
    if (id == IGroup::KFavoritesId || id == IGroup::KMyContactsId)
        return actions;
    const int position = group->getPosition();
    // Without a contacts object the position cannot be judged, so both pairs of moves are offered.
    if (!m_Contacts || !m_Contacts->isFirstInGroup(position)) {
        auto* action = new QAction(tr("Move First"), parent);
        CHECKED_CONNECT(action, &QAction::triggered, group, &IGroup::moveFirst);
        actions << action;
        action = new QAction(tr("Move Up"), parent);
        CHECKED_CONNECT(action, &QAction::triggered, group, &IGroup::moveUp);
        actions << action;
    }
    if (!m_Contacts || !m_Contacts->isLastInGroup(position)) {
        auto* action = new QAction(tr("Move Down"), parent);
        CHECKED_CONNECT(action, &QAction::triggered, group, &IGroup::moveDown);
        actions << action;
        action = new QAction(tr("Move Last"), parent);
        CHECKED_CONNECT(action, &QAction::triggered, group, &IGroup::moveLast);
        actions << action;
    }
    return actions;
}

// Uses the contact rules of createAction and adds the group entries when the contacts can be
// changed and the provider's source is a group. The menu may be empty but is not null.
QMenu* ActionsHelper::createMenuWithGroupActions(Provider* provider)
{
    auto* menu = new QMenu();
    for (Action* action : actionsOf(provider))
        if (QAction* qa = createAction(action, provider, menu, KContact, false))
            menu->addAction(qa);
    auto* group = provider ? qobject_cast<IGroup*>(provider->getActionSource()) : nullptr;
    if (m_Contacts && !m_Contacts->isReadOnly() && group) {
        const QList<QAction*> groupActions = createGroupActions(group, menu, true);
        if (!groupActions.isEmpty()) {
            menu->addSeparator();
            menu->addActions(groupActions);
        }
    }
    return menu;
}

// The plain variant: menuKind affects what createAction refuses, with none of the sorting out or
// separators of createPopupMenu.
QMenu* ActionsHelper::createMenu(Provider* provider, int menuKind)
{
    auto* menu = new QMenu();
    for (Action* action : actionsOf(provider))
        if (QAction* qa = createAction(action, provider, menu, menuKind, false))
            menu->addAction(qa);
    return menu;
}

// groupPosition is filled in if it holds -1 on entry, so the caller must set that first. It
// receives the number of menu entries ahead of the second group, separators included: 3 if three
// entries were added before it. It stays -1 if that group does not occur.
QMenu* ActionsHelper::createPopupMenu(Provider* provider, QAction* extraAction, int menuKind,
                                      bool groupChat, int* groupPosition)
{
    auto* menu = new QMenu();
    bool groupSeparatorAdded = false;
    // The two ids mark where the room entries begin and end in a conversation menu. If the
    // provider has both, the separators go before "Join Room" and after "Invite to Room"; if it
    // has one of them, both ids name that one and it is enclosed on both sides.
    const Action::Id kConversationSecond = firstAvailableAction(provider, Action::JoinRoom, Action::InviteToMyRoom);
    const Action::Id kConversationBreak = firstAvailableAction(provider, Action::InviteToMyRoom, Action::JoinRoom);
    // The row count is read afresh on each pass: creating an action may change the provider.
    for (int row = 0; provider && row < provider->rowCount(); ++row) {
        Action* action = provider->actionAt(row);
        // createAction returns null for a null action, so past the check below action can be used
        // without a test of its own.
        QAction* qa = createAction(action, provider, menu, menuKind, groupChat);
        if (!qa)
            continue;
        const Action::Id id = action->getId();
        const bool communication = Action::isCommunicationAction(id);
        const bool answer = id == Action::AnswerCall || id == Action::AnswerCallFromOtherDevice;
        const bool historyKept = communication || id == Action::CopyPhoneNumber || id == Action::ViewVesto
                                 || id == Action::ViewProfile || id == Action::EditProfile
                                 || id == Action::AddContact || answer;
        // Answer actions appear in the busy lamp menu alone and copying a number in the history
        // menu alone, even though both are in historyKept. HideVesto is dropped for every kind.
        if ((menuKind == KCommunicationOnly && !communication) || id == Action::HideVesto
            || (menuKind != KBusyLamp && answer)
            || ((menuKind == KHistory || menuKind == KBusyLamp) && !historyKept)
            || (id == Action::CopyPhoneNumber && menuKind != KHistory)) {
            // The action already belongs to the menu as a child object. Deleting it now keeps the
            // rejected one from lingering until the menu goes, and its sub menu is released with
            // it.
            delete qa;
            continue;
        }
        const bool secondGroup = id == Action::CopyPhoneNumber || id == Action::SetFavorite
                                 || id == Action::RemoveFavorite || id == Action::ViewProfile
                                 || (menuKind == KConversation && id == kConversationSecond);
        if (secondGroup) {
            // Taken before the extra action and the separator go in, so that it marks the start of
            // the group.
            if (groupPosition && *groupPosition == -1)
                *groupPosition = menu->actions().size();
            // The extra action has its place just ahead of "View Profile"; the end of this method
            // covers menus without that entry.
            if (extraAction && id == Action::ViewProfile)
                menu->addAction(extraAction);
            // One separator serves the whole group, even if its members are not in adjacent rows.
            if (!groupSeparatorAdded) {
                menu->addSeparator();
                groupSeparatorAdded = true;
            }
        } else if (id == Action::ViewVesto) {
            menu->addSeparator();
        }
        menu->addAction(qa);
        if (menuKind == KBusyLamp) {
            // The answer entries are set off as a block. "Answer Call" followed by "Answer Call
            // from Other Device" gets no separator in between, since the second one brings it. If
            // no action follows "Answer Call", none is added.
            Action* next = provider->actionAt(row + 1);
            if (id == Action::AnswerCallFromOtherDevice
                || (id == Action::AnswerCall && next && next->getId() != Action::AnswerCallFromOtherDevice))
                menu->addSeparator();
        } else if (menuKind == KConversation && id == kConversationBreak) {
            menu->addSeparator();
        }
    }
    Zelq::Actions::Source* source = provider ? provider->getActionSource() : nullptr;
    // Catches the case where "View Profile" was not shown and the extra action has no place yet.
    // This applies to contact composites; other sources do not get it here.
    if (source && source->getSourceType() == Zelq::Actions::Source::ContactComposite && extraAction
        && !menu->actions().contains(extraAction)) {
        menu->addSeparator();
        menu->addAction(extraAction);
    }
    return menu;
}

} // namespace Utils
