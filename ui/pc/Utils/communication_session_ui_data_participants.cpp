// A conversation's participants: the list's models and selection, its menus and hover card,
// conference errors, adding and inviting, and the contact card.
#include "Utils/communication_session_ui_data_p.h"

#include "Providers/factory.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "Models/pluvo_mentions_participants.h"
#include "Utils/participant_selection_handler.h"
#include "Utils/pluvo_mentions_participant_selection_handler.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Communications/CallActionsHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Models/CommsSessionParticipantsSort.h>
#include <Zelq/Models/GroupedParticipants.h>
#include <Zelq/Models/Helper.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>

namespace Utils {

namespace {
using Zelq::Controllers::CommunicationSession;
using Zelq::Data::CommsSessionParticipant;
using Zelq::Models::CommsSessionParticipantsSort;

constexpr int kParticipantActionsProviderKind = 1;
// The contact detail that keeps the address an ad-hoc participant was added by.
constexpr auto kAdHocAddress = Zelq::Contacts::Properties::Key(20);
constexpr auto kPluvoEmail = Zelq::Contacts::Properties::Key(79);
constexpr int kNewContactCardMode = 2;

// Gives null when the variant holds no QObject or one of another type, so callers must test the
// result before using it.
CommsSessionParticipant* participantOf(const QVariant& value)
{
    return qobject_cast<CommsSessionParticipant*>(value.value<QObject*>());
}
} // namespace

// Creates the models without data, then lets setParticipants attach the session's participants.
// The session, session manager and providers factory must be in place before this runs, because
// they are read here and not looked up again. Without a session the proxies simply stay without a
// source.
void CommunicationSessionUiData::buildParticipantModels()
{
    const auto field = Zelq::Models::Helper::getPrimarySortField(d->m_SessionManager);
    d->m_ParticipantSort = new CommsSessionParticipantsSort(field, false, QString(), false, this);
    // With dynamic sorting off, Qt does not re-sort the rows as the source changes. The order then
    // comes from explicit calls, such as the sort and invalidate set up in setParticipants.
    if (d->m_Session && d->m_Session->isPluvoSession())
        d->m_ParticipantSort->setDynamicSortFilter(false);
    // The view wraps the sort proxy, and the selection model is built on the view. Selection
    // indexes are therefore the view's, not those of the sort proxy or the source.
    d->m_ParticipantsView = new Zelq::Models::SelectionHandler(d->m_ParticipantSort, this);
    d->m_ParticipantSelectionModel = new QItemSelectionModel(d->m_ParticipantsView, this);
    d->m_ParticipantSelectionHandler =
        new ParticipantSelectionHandler(d->m_ParticipantsView, d->m_ParticipantSelectionModel, this);
    d->m_ParticipantsView->setSelectionModel(d->m_ParticipantSelectionModel);

    // Without a factory the provider stays null, and the menu actions below are created with that
    // null provider.
    if (d->m_ProvidersFactory)
        d->m_ParticipantActionsProvider =
            d->m_ProvidersFactory->createActionsProvider(this, kParticipantActionsProviderKind, nullptr);
    d->m_ParticipantMenuActions =
        new Actions::ParticipantMenuActions(d->m_SessionManager, d->m_ParticipantActionsProvider, this, this);

    d->m_ParticipantsSortedNoGroup = new CommsSessionParticipantsSort(field, false, QString(), false, this);
    // Differs from the list above in the last flag before the parent, which is true here.
    // setParticipants refreshes this proxy when the readers change.
    d->m_ParticipantsReaderFilter = new CommsSessionParticipantsSort(field, false, QString(), true, this);
    // Outside the Pluvo variant these three stay null, which is why setParticipants and
    // setPluvoMentionsFilterRegex test the model first.
    if (Zelq::Setting::Settings::isPluvoVariant()) {
        d->m_PluvoMentionsParticipants = new ::Models::PluvoMentionsParticipants(this);
        d->m_PluvoMentionsSelectionModel = new QItemSelectionModel(d->m_PluvoMentionsParticipants, this);
        d->m_PluvoMentionsSelectionHandler = new PluvoMentionsParticipantSelectionHandler(
            d->m_PluvoMentionsParticipants, d->m_PluvoMentionsSelectionModel, this);
    }

    // This has to come last, since setParticipants uses the proxies, the selection objects and the
    // menu actions created above without testing them.
    if (d->m_Session)
        setParticipants(d->m_Session->getParticipants());
}

// Runs once, from the constructor, before any view binds the models.
void CommunicationSessionUiData::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    // Without a model the proxies keep their present source and no signal is connected.
    GUARD_RETURN(participants);
    Zelq::Configuration::Config* config = d->m_SessionManager ? d->m_SessionManager->config() : nullptr;
    // The pointer is null on the first call, and deleting null does nothing.
    delete d->m_GroupedParticipants;
    d->m_GroupedParticipants = new Zelq::Models::GroupedParticipants(participants, config, this);
    // The main list is a chain: participants, then groups, then sort, then the view with the
    // selection. Each stage reads the one before it, so a change in the participants reaches the
    // view through all of them.
    d->m_ParticipantSort->setSourceModel(d->m_GroupedParticipants);
    // A QSortFilterProxyModel keeps the source order until sort is called with a column, so
    // setting the source alone would leave the list unsorted.
    d->m_ParticipantSort->sort(0, Qt::AscendingOrder);
    d->m_ParticipantsView->setSourceModel(d->m_ParticipantSort);

    // These two read the participants directly and so contain no grouping.
    d->m_ParticipantsSortedNoGroup->setSourceModel(participants);
    d->m_ParticipantsReaderFilter->setSourceModel(participants);
    if (d->m_PluvoMentionsParticipants) {
        // A cloud conversation offers its own candidates: its participants and, in a space,
        // the entry that mentions everybody.
        QAbstractItemModel* candidates = d->m_Session ? d->m_Session->getPluvoMentionsParticipants() : nullptr;
        // When the session offers no candidates of its own, the plain participants are used, so
        // the mention list still has a source.
        d->m_PluvoMentionsParticipants->setSourceModel(candidates ? candidates : participants);
    }
    d->m_ParticipantsReaderFilter->sort(0, Qt::AscendingOrder);

    // Sent after the sources are set, so that a view reading the models in answer finds them
    // connected.
    emit groupedParticipantsChanged();
    emit participantsChanged();
    emit participantsSortedNoGroupChanged();

    // A new source dropped the selection; the old selection objects go.
    delete d->m_ParticipantSelectionHandler;
    // The handler was built with this selection model, so the handler is deleted first and never
    // outlives what it works on.
    delete d->m_ParticipantSelectionModel;
    d->m_ParticipantSelectionModel = new QItemSelectionModel(d->m_ParticipantsView, this);
    d->m_ParticipantSelectionHandler =
        new ParticipantSelectionHandler(d->m_ParticipantsView, d->m_ParticipantSelectionModel, this);
    // The view still refers to the selection model deleted above, so it must be given the new one.
    d->m_ParticipantsView->setSelectionModel(d->m_ParticipantSelectionModel);

    // Either of two cases gives conference control: the user's own room, unless it is an Ondrel
    // session, or a session the user owns while the configuration flag is set. An Ondrel session
    // in the user's own room can thus still qualify through the second case.
    const bool ownRoom = d->m_Session && d->m_Session->isOwnMyRoomSession() && !d->m_Session->isOndrelSession();
    const bool ownerControl =
        configFlag(d->m_SessionManager, Zelq::Configuration::KRoomsUseYrv) && d->m_Session && d->m_Session->isSessionOwner();
    if (ownRoom || ownerControl) {
        CHECKED_CONNECT(participants, &Zelq::Models::CommsSessionParticipants::errorReceived, this,
                        &CommunicationSessionUiData::onMeetMeErrorReceived);
        // The signal connected below reports later changes, so the handler that already exists has
        // to be passed on here.
        d->m_ParticipantMenuActions->setCallActionsHandler(participants->getCallActionsHandler());
    }
    // Made for every conversation, not just the controlled ones above, so a handler that arrives
    // later still reaches the menu.
    CHECKED_CONNECT(participants, &Zelq::Models::CommsSessionParticipants::callActionsHandlerChanged,
                    d->m_ParticipantMenuActions, &Actions::ParticipantMenuActions::setCallActionsHandler);
    CHECKED_CONNECT(d->m_ParticipantMenuActions, &Actions::ParticipantMenuActions::showParticipantProfile, this,
                    &CommunicationSessionUiData::showParticipantContactCard);
    CHECKED_CONNECT(d->m_ParticipantMenuActions, &Actions::ParticipantMenuActions::toggleMuteSelf, this,
                    &CommunicationSessionUiData::onToggleMuteSelf);
    // Invalidating makes the proxy sort and filter again. Without it a change of owner would have
    // to wait for some other event before it could affect the order.
    CHECKED_CONNECT(participants, &Zelq::Models::CommsSessionParticipants::hasOwnerChanged, d->m_ParticipantSort,
                    &QSortFilterProxyModel::invalidate);
    CHECKED_CONNECT(participants, &Zelq::Models::CommsSessionParticipants::hasOwnerChanged,
                    d->m_ParticipantsSortedNoGroup, &QSortFilterProxyModel::invalidate);
    CHECKED_CONNECT(participants, &Zelq::Models::CommsSessionParticipants::readersChanged,
                    d->m_ParticipantsReaderFilter, &QSortFilterProxyModel::invalidate);
    // showOwnParticipantPopupMenu reads this model back from the menu actions, so it must be the
    // same one the lists show.
    d->m_ParticipantMenuActions->setParticipants(participants);
}

// Returns the last stage of the chain, with grouping, sorting and selection applied, not the
// session's own model.
QAbstractItemModel* CommunicationSessionUiData::getParticipants() const { return d->m_ParticipantsView; }
QAbstractItemModel* CommunicationSessionUiData::getGroupedParticipants() const { return d->m_GroupedParticipants; }
// setParticipants deletes the previous handler, so ask for it again after that call instead of
// keeping the pointer.
QObject* CommunicationSessionUiData::getParticipantSelectionHandler() const { return d->m_ParticipantSelectionHandler; }
QAbstractItemModel* CommunicationSessionUiData::getParticipantsSortedNoGroup() const
{
    return d->m_ParticipantsSortedNoGroup;
}
QAbstractItemModel* CommunicationSessionUiData::getPluvoMentionsParticipants() const
{
    // Null outside the Pluvo variant, as is the handler below.
    return d->m_PluvoMentionsParticipants;
}

QObject* CommunicationSessionUiData::getPluvoMentionsParticipantSelectionHandler() const
{
    return d->m_PluvoMentionsSelectionHandler;
}

// The word is handed to the model as it is; nothing is escaped or turned into a pattern here.
// Outside the Pluvo variant the call does nothing.
void CommunicationSessionUiData::setPluvoMentionsFilterRegex(const QString& word)
{
    if (d->m_PluvoMentionsParticipants)
        d->m_PluvoMentionsParticipants->setFilterWord(word);
}

QAbstractItemModel* CommunicationSessionUiData::getParticipantsReaderFilter() const
{
    return d->m_ParticipantsReaderFilter;
}
QObject* CommunicationSessionUiData::getParticipantActions() const { return d->m_ParticipantMenuActions; }

// Works out the field again in the same way as buildParticipantModels and changes it in the
// existing proxies, so the models and the selection need not be rebuilt.
void CommunicationSessionUiData::primarySortFieldChanged()
{
    const auto field = Zelq::Models::Helper::getPrimarySortField(d->m_SessionManager);
    d->m_ParticipantSort->changePrimarySortField(field);
    d->m_ParticipantsSortedNoGroup->changePrimarySortField(field);
}

// The portal code connects this to participantsCountChanged once a group document has been written
// as "initial". A one-to-one conversation is ignored.
void CommunicationSessionUiData::handleParticipantsChanged()
{
    if (!d->m_Session || !d->m_Session->isGroup())
        return;
    // The portal's document follows the participants without reloading the portal.
    KWO_LOG(2) << "Handling participant change, no reload.";
    // False asks for contextualJsonChanged, sent if something changed, instead of reloadComponent.
    // The first run after "initial" also moves the document's subtype to "update".
    vestoJsonModified(false);
}

// Announces the menu before building it, so that listeners can react before it appears, and then
// hands it over through openMenu.
void CommunicationSessionUiData::showOwnParticipantPopupMenu(QPoint pos)
{
    emit aboutToOpenMenu();
    // Created without a parent, so no object here deletes it; it leaves this method with the
    // openMenu signal.
    auto* menu = new QMenu();
    Zelq::Models::CommsSessionParticipants* participants = d->m_ParticipantMenuActions->getParticipants();
    // Without a participants model the pending-guest flag is simply false.
    d->m_ParticipantMenuActions->addOwnParticipantMenuActions(
        menu, d->m_Session, participants && participants->hasPendingGuestParticipants());
    emit aboutToOpenOwnParticipantPopupMenu();
    emit openMenu(menu, pos, true, nullptr);
}

// Objects that are not participants are dropped. Of three selected objects with one of another
// type, the menu is created for the remaining two; if none is left, it is created for an empty
// list.
void CommunicationSessionUiData::showParticipantPopupMenu(const QList<QObject*>& participants, QPoint pos)
{
    emit aboutToOpenMenu();
    QList<CommsSessionParticipant*> kept;
    for (QObject* object : participants)
        if (auto* participant = qobject_cast<CommsSessionParticipant*>(object))
            kept << participant;
    emit openMenu(d->m_ParticipantMenuActions->createParticipantMenu(d->m_Session, kept), pos, true, nullptr);
}

// Runs one action, chosen by its id, on the participant's contact. An invalid participant or a
// missing provider makes it do nothing.
void CommunicationSessionUiData::triggerParticipantAction(const QVariant& participant, int actionId)
{
    CommsSessionParticipant* target = participantOf(participant);
    if (!target || !d->m_ContactActionsProvider)
        return;
    // The provider is shared by all participants, so the source must be set before the action is
    // fetched and triggered. Otherwise the action could still apply to the contact of an earlier
    // call.
    d->m_ContactActionsProvider->setActionSource(target->getContact());
    // An id the provider does not know gives null and is ignored.
    if (Zelq::Actions::Action* action = d->m_ContactActionsProvider->getActionById(Zelq::Actions::Action::Id(actionId)))
        action->trigger();
}

void CommunicationSessionUiData::triggerParticipantDefaultAction(const QVariant& participant)
{
    CommsSessionParticipant* target = participantOf(participant);
    if (!target || !d->m_ContactActionsProvider)
        return;
    // As in triggerParticipantAction, the shared provider has to be pointed at this contact first.
    d->m_ContactActionsProvider->setActionSource(target->getContact());
    d->m_ContactActionsProvider->triggerDefaultAction();
}

// Shows the hover card for a participant or a contact. The object is passed on untyped, and
// isContact tells the two apart.
void CommunicationSessionUiData::showParticipantMouseOver(const QVariant& participant, bool isContact)
{
    QObject* object = participant.value<QObject*>();
    QWindow* window = getWindow();
    // The card appears only while this conversation's window has the focus, so moving the mouse
    // across a window in the background does not bring it up.
    if (!d->m_ContactMouseOver || !object || !window || QGuiApplication::focusWindow() != window)
        return;
    // The parameter has the opposite sense to isContact, hence the negation.
    d->m_ContactMouseOver->showForContact(object, !isContact, QString(), QDateTime(), false, false);
}

// Asks the call for its present microphone state instead of keeping a flag here, so the toggle
// stays right when the call was muted in another place. Without a call it does nothing.
void CommunicationSessionUiData::onToggleMuteSelf()
{
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmute();
    else
        call->mute();
}

void CommunicationSessionUiData::onMeetMeErrorReceived(Zelq::MyRoom::MeetMeErrorType type)
{
    // Stored as an int so that the invalid variant can stand for "no error yet". The signal is
    // sent even when the same error comes twice.
    d->m_ConferenceErrorType = int(type);
    emit meetMeErrorChanged();
}

// Translates the last stored error when asked, so the text follows the current translation. Empty
// text means either that no error has arrived or that the type has no message here.
QString CommunicationSessionUiData::getMeetMeError() const
{
    if (!d->m_ConferenceErrorType.isValid())
        return QString();
    switch (d->m_ConferenceErrorType.toInt()) {
    case Zelq::MyRoom::DismissParticipantFailed:
        return tr("Dismiss participant failed", "ERROR");
    case Zelq::MyRoom::LockConferenceFailed:
        return tr("Lock conference failed", "ERROR");
    case Zelq::MyRoom::UnlockConferenceFailed:
        return tr("Unlock conference failed", "ERROR");
    case Zelq::MyRoom::MuteParticipantFailed:
        return tr("Mute participant failed", "ERROR");
    case Zelq::MyRoom::UnmuteParticipantFailed:
        return tr("Unmute participant failed", "ERROR");
    default:
        return QString();
    }
}

// Adds a known contact through the session controller, unlike the overload below, which goes to
// the session itself. A null contact or a missing controller ends the call without effect.
void CommunicationSessionUiData::addParticipant(Zelq::Contacts::IContact* contact)
{
    Zelq::Contacts::IContact* sourceContact = contact;
    GUARD_RETURN(sourceContact);
    if (Zelq::Controllers::CommsSessionController* controller =
            d->m_SessionManager ? d->m_SessionManager->commsSessionController() : nullptr)
        controller->addParticipant(d->m_Session, sourceContact);
}

// Adds by contact id when there is one and by address otherwise. With id 42 the lookup is skipped
// and the session receives "42" and the address; with -1 the address is resolved to a contact
// first, and that contact's id is used.
void CommunicationSessionUiData::addParticipant(const QString& uri, int contactId)
{
    if (!d->m_Session)
        return;
    if (contactId == -1) {
        Zelq::Contacts::Contacts* contacts = d->m_SessionManager ? d->m_SessionManager->contactsManager().Ptr() : nullptr;
        // Without a contacts manager the result is null, the id stays -1 and the call ends below.
        Zelq::Contacts::ContactPtr contact = contacts ? contacts->resolveAddress(uri) : nullptr;
        if (contact) {
            // Never the user's own contact: a participant of its own stands in for the address.
            if (contacts->isOwnContact(contact.Ptr()) || contact->getId() == 0)
                contact = contacts->createContact();
            KWO_LOG(2) << "Adding participant: " << contact->getLogText();
            // Only an ad-hoc contact gets the address written to it; the properties of a regular
            // contact are left alone.
            if (contact->isAdHoc())
                contact->setProperty(kAdHocAddress, uri);
            contactId = contact->getId();
        }
    }
    // Still -1 means that the address could not be turned into a contact, so there is nothing to
    // add.
    if (contactId == -1)
        return;
    d->m_Session->addParticipants(QString::number(contactId), uri);
}

// Calls createContact for the email without looking for an existing contact first, so the caller
// should not expect a match with the user's contact list.
void CommunicationSessionUiData::addParticipantByPluvoEmail(const QString& email)
{
    Zelq::Contacts::Contacts* contacts = d->m_SessionManager ? d->m_SessionManager->contactsManager().Ptr() : nullptr;
    if (!contacts || !d->m_Session)
        return;
    Zelq::Contacts::ContactPtr contact = contacts->createContact();
    // The session receives an empty address below, so this property is what carries the email. It
    // must be set before the participant is added.
    contact->setProperty(kPluvoEmail, email);
    d->m_Session->addParticipants(QString::number(contact->getId()), QString());
}

// The members are those of the chat's room (none in a one-to-one chat), not the people in the
// call; each known contact among them is invited.
void CommunicationSessionUiData::inviteParticipantsToMyRoom()
{
    Zelq::Controllers::ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
    if (!chat)
        return;
    Zelq::Contacts::Contacts* contacts = d->m_SessionManager ? d->m_SessionManager->contactsManager().Ptr() : nullptr;
    if (!contacts)
        return;
    QStringList ids;
    // Members whose address belongs to no known contact are left out without a message.
    for (const QString& address : chat->getMembers())
        if (Zelq::Contacts::ContactPtr known = contacts->getContactByJid(address))
            ids << QString::number(known->getId());
    // The ids travel as one string: contacts 7 and 12 become "7,12". With no known member the
    // signal is not sent, so no room is started for nobody.
    if (!ids.isEmpty())
        emit startAndInviteToMyRoom(ids.join(QLatin1Char(',')));
}

// True only for a group chat that could move over whole: the Pluvo variant is running, the session
// is not a Pluvo one yet, it has a chat, and each participant has a Pluvo user id.
bool CommunicationSessionUiData::canCreateSpaceFromGroupChat() const
{
    GUARD_RETURN_VALUE(d->m_Session, false);
    if (!Zelq::Setting::Settings::isPluvoVariant() || d->m_Session->isPluvoSession() || !d->m_Session->getChatInterface())
        return false;
    const QList<CommsSessionParticipant*> participants = d->m_Session->getParticipants()->getParticipants();
    // An empty list would pass the loop below without failing any test, so it is refused here.
    if (participants.isEmpty())
        return false;
    // One participant without a contact or without a user id is enough to refuse. With three
    // participants of whom two have ids, the answer is false.
    for (CommsSessionParticipant* participant : participants) {
        Zelq::Contacts::IContact* contact = participant->getContact();
        if (!contact || contact->getProperty(Zelq::Contacts::Properties::PluvoUserId).toString().isEmpty())
            return false;
    }
    return true;
}

// Fills the card first and opens the pane afterwards, so the pane does not come up with the
// previous contact's data.
void CommunicationSessionUiData::showParticipantContactCard(Zelq::Contacts::ContactPtr contact, int mode)
{
    GUARD_RETURN(d->m_ContactCardData);
    d->m_ContactCardData->updateContact(contact, mode);
    // Mode 0 updates the card without opening it, and a session whose state is 0 leaves the pane
    // and the window alone.
    if (mode != 0 && d->m_Session && d->m_Session->getState() != 0) {
        setInfoPaneView(CommsUIDefs::VCard, true);
        emit showAndActivateWindow(false);
    }
}

void CommunicationSessionUiData::closeContactCard()
{
    // In a group the pane stays as it is and only the card's mode goes back to 0. In other
    // conversations the pane itself is closed.
    if (d->m_Session && d->m_Session->isGroup()) {
        if (d->m_ContactCardData)
            d->m_ContactCardData->setMode(0);
    } else {
        setInfoPaneView(CommsUIDefs::None, true);
    }
    // Nothing but the card was open.
    if (d->m_Session && d->m_Session->getState() == 0)
        d->m_Session->close();
}

} // namespace Utils

namespace Utils {

// False when the contacts manager or the session is absent, so false does not prove that the card
// shows somebody else.
bool CommunicationSessionUiData::isOwnContactCard() const
{
    Zelq::Contacts::Contacts* contacts = d->m_SessionManager ? d->m_SessionManager->contactsManager().Ptr() : nullptr;
    return contacts && d->m_Session && contacts->isOwnContact(d->m_Session->getContact());
}

} // namespace Utils
