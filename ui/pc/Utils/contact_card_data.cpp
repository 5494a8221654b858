/*
 * Drives a contact card: picks the contact to show, feeds its fields and action buttons, and
 * handles adding, deleting and filling in data from the directory. Directory questions are
 * answered later by signal. followLookup keeps the one open question in m_Lookup, and onSyncDone
 * merges the answer, asks the user or goes on with an add. m_Adding marks an add that has already
 * asked the directory, so that addContact, when it is entered again, finishes instead of asking
 * twice. A contact created by the card itself is remembered in m_OwnContact until the list takes
 * it or the card lets it go.
 */
#include "Utils/contact_card_data.h"

#include "Dialogs/message_window.h"
#include "Models/contact_card_fields_model.h"
#include "Providers/factory.h"
#include "Utils/connect_check.h"
#include "Utils/field_proxy_model.h"
#include "Utils/language_change_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QDialogButtonBox>
#include <QMetaEnum>
#include <QPushButton>

namespace Utils {

namespace {
using Zelq::Contacts::ContactPtr;
using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Zelq::Controllers::Search::ContactSyncResult;

// Field types (the card's field model) whose value the directory can be searched by.
const int kImAddressField = 12;
// Longest name shown whole in the deletion question; longer ones are cut.
const int kShownNameLength = 30;

// Serves both as the list of searchable field types and as their translation to property keys.
const QHash<int, Properties::Key>& directoryKeys()
{
    static const QHash<int, Properties::Key> keys = {
        {3, Properties::WorkPhone},   {4, Properties::Extension}, {5, Properties::MobilePhone},
        {6, Properties::HomePhone},   {11, Properties::Email},    {12, Properties::Jid},
    };
    return keys;
}

// The card's buttons: chats, calls, e-mail, adding and the profile.
const QList<Zelq::Actions::Action::Id> kAcceptedActions = {
    Zelq::Actions::Action::ChatPluvo, Zelq::Actions::Action::ChatXmpp, Zelq::Actions::Action::AudioCall,
    Zelq::Actions::Action::QorxCall, Zelq::Actions::Action::VideoCall, Zelq::Actions::Action::Email,
    Zelq::Actions::Action::AddContact, Zelq::Actions::Action::ViewProfile,
};

} // namespace

// The list, configuration, factory and synchroniser may each be null; the code tests them before
// use and the matching feature is then absent.
ContactCardData::ContactCardData(Zelq::Sessions::SessionManagerBase* sessionManager,
                                 Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                 IContact* sourceContact, Zelq::Configuration::Config* config,
                                 Providers::Factory* factory,
                                 Zelq::Controllers::Search::DirectorySynchronizer* directorySynchronizer,
                                 QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_Contacts(contacts)
    , m_Config(config)
    , m_Factory(factory)
    , m_DirectorySynchronizer(directorySynchronizer)
{
    // Comes first, because the directory lookup, the action source and watchContact below all work
    // on m_Contact.
    chooseContact(sourceContact);
    // The fields and the actions do not depend on the contact: a contact set later finds them.
    m_FieldsModel = new Models::ContactCardFieldsModel(config, this);
    m_FieldProxy = new FieldProxyModel(this);
    m_FieldProxy->setSourceModel(m_FieldsModel);
    CHECKED_CONNECT(this, &ContactCardData::contactDataChanged, m_FieldsModel,
                    &Models::ContactCardFieldsModel::contactDataChanged);
    // The order follows the language (furigana puts the last name first).
    LanguageChangeHelper::connectAndExec(this, [this] { m_FieldProxy->updateFieldOrder(); });
    if (m_Contact)
        syncContactIfPossible();
    // Without a factory there is no actions provider, and isAddingAllowed is then true only in add
    // mode.
    if (factory) {
        m_ActionsProvider = factory->createActionsProvider(this, true, config);
        if (m_ActionsProvider) {
            m_ActionsProvider->setAcceptedActions(kAcceptedActions, true);
            m_ActionsProvider->setActionSource(m_Contact.Ptr());
            CHECKED_CONNECT(m_ActionsProvider,
                            (qOverload<Zelq::Actions::ActionData&, Zelq::Actions::Source&>(
                                &Zelq::Actions::Provider::actionTriggered)),
                            this, &ContactCardData::contactActionTriggered);
            // isAddingAllowed reads this action's enabled state, so a change there has to be
            // announced as a change of the card's own property.
            if (Zelq::Actions::Action* add = m_ActionsProvider->getActionById(Zelq::Actions::Action::AddContact))
                CHECKED_CONNECT(add, &Zelq::Actions::Action::enabledChanged, this,
                                &ContactCardData::addingAllowedChanged);
        }
    }
    if (m_Contacts)
        CHECKED_CONNECT(m_Contacts.Ptr(), &Zelq::Contacts::Contacts::contactRemoved, this,
                        &ContactCardData::onContactRemoved);
    // The mode and the contact also enter into isAddingAllowed, so both changes are passed on.
    CHECKED_CONNECT(this, &ContactCardData::modeChanged, this, &ContactCardData::addingAllowedChanged);
    CHECKED_CONNECT(this, &ContactCardData::contactChanged, this, &ContactCardData::addingAllowedChanged);
    // Comes last because it emits contactDataChanged at once, and the fields model, connected
    // above, must already be listening.
    watchContact();
}

ContactCardData::~ContactCardData()
{
    dropLookup();
    releaseOwnContact();
}

// A contact outside the list is shown through the list's own record for it, else through a
// new contact of the card's that the user can add.
void ContactCardData::chooseContact(IContact* source)
{
    // A source that forbids changes is shown as it is, like one of the list.
    if ((source && !source->isTemporary()) || (source && !source->allowsChange()) || !m_Contacts) {
        // Without a contact list nothing can be looked up or created, so the source is shown as it
        // is, even when it is null.
        m_Contact = source;
        return;
    }
    if (source) {
        if (ContactPtr stored = m_Contacts->findStoredContact(source, false)) {
            m_Contact = stored;
            return;
        }
    }
    ContactPtr made;
    const QString address = source ? source->getImAddress() : QString();
    // Only the cloud card mode resolves the address; otherwise, or when resolving gives nothing, a
    // blank contact is created below.
    if (Zelq::Setting::Settings::getRunMode() == Zelq::Setting::RunModeCloudCard && !address.isEmpty())
        made = m_Contacts->resolveAddress(address);
    // The address may name the own or a stored contact: that one is shown as it is.
    if (made && !made->isTemporary()) {
        m_Contact = made;
        return;
    }
    if (!made)
        made = m_Contacts->createContact(-1);
    // From here the contact is the card's own. It is noted in m_OwnContact as well as m_Contact,
    // so that releaseOwnContact still finds it after the card has moved on to another contact.
    made->setNewContact(true);
    m_Contact = made;
    m_OwnContact = made;
    if (!source)
        return;
    // Walking the enum copies every declared key, so a key added to Properties::Key needs no
    // change here. Invalid values are skipped and do not overwrite what resolving the address
    // filled in.
    const QMetaEnum keys = QMetaEnum::fromType<Properties::Key>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = Properties::Key(keys.value(i));
        const QVariant value = source->getProperty(key);
        if (value.isValid())
            made->setProperty(key, value);
    }
    if (m_Config && m_Config->value(Zelq::Configuration::KPresenceEnabled).toBool())
        copyPresence(source, made.Ptr());
}

// Presence of a contact without a chat address is asked for at its other address: the cloud
// identifier, else the SIP address.
void ContactCardData::copyPresence(IContact* source, IContact* made)
{
    Zelq::Presence::PresenceData* presence = made->presence();
    Zelq::Presence::PresenceData* sourcePresence = source->presence();
    QString otherAddress = made->getPluvoGuid();
    if (otherAddress.isEmpty())
        otherAddress = made->getProperty(Properties::SipAddress).toString();
    // A contact that has a chat address keeps it for its presence.
    if (!otherAddress.isEmpty() && made->getImAddress().isEmpty())
        presence->setAddress(otherAddress);
    // The state is copied only if the source has really received one; otherwise a mere default
    // would be marked as received.
    if (sourcePresence->initialPresenceReceived())
        presence->setReceived(sourcePresence->getStateNumber(), sourcePresence->getStatusText());
    presence->setCallAvatar(sourcePresence->isCallAvatar());
    if (!sourcePresence->getAvatar().isNull()) {
        presence->setAvatar(sourcePresence->getAvatar());
        presence->setAvatarSource(sourcePresence->getAvatarSource());
    }
}

// Sets the mode, but a card that cannot be edited accepts only None and ReadOnlyMode: a request
// for AddMode on the user's own contact ends in ReadOnlyMode.
void ContactCardData::setMode(int mode)
{
    if (mode != Mode::None && !isEditable())
        mode = Mode::ReadOnlyMode;
    // Compared after the replacement above, so asking a read-only card for AddMode twice signals
    // at most one change.
    if (mode == m_Mode)
        return;
    // Must be read before m_Mode is overwritten on the next line.
    const bool leftAddMode = m_Mode == Mode::AddMode;
    m_Mode = mode;
    // An add that still waits for the directory is given up with the add mode.
    if (leftAddMode && m_Adding) {
        m_Adding = false;
        dropLookup();
    }
    emit modeChanged();
}

// Without a configuration this is false. When it is true, directory searches and the match
// question go by the IM address rather than by any of the searchable fields.
bool ContactCardData::isXmppEnabled() const
{
    return m_Config && m_Config->value(Zelq::Configuration::KContactListActions).toBool();
}

bool ContactCardData::isOwnContactCard() const
{
    if (!m_Contact)
        return false;
    // Contacts outside any list also start with id 0; the list knows its own contact.
    return m_Contacts ? m_Contacts->isOwnContact(m_Contact.Ptr()) : m_Contact->getId() == 0;
}

// Swaps the contact shown; setting the same one again does nothing and emits nothing.
void ContactCardData::setContact(const ContactPtr& contact)
{
    if (contact == m_Contact)
        return;
    // Cuts only the links from the old contact to this card, so its later updates no longer reach
    // the card while its other listeners keep theirs.
    if (m_Contact)
        disconnect(m_Contact.Ptr(), nullptr, this, nullptr);
    m_Contact = contact;
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact.Ptr());
    emit contactChanged();
    watchContact();
    // Released last, when m_Contact already points elsewhere. If the new contact is the card's own
    // one, it is kept.
    if (m_OwnContact && m_OwnContact != m_Contact)
        releaseOwnContact();
}

// Follows the current contact and reports its data right away, since the contact may send no
// update for a long time. setContact cuts these connections again.
void ContactCardData::watchContact()
{
    if (!m_Contact)
        return;
    CHECKED_CONNECT(m_Contact.Ptr(), &IContact::vCardUpdated, this, &ContactCardData::emitContactData);
    CHECKED_CONNECT(m_Contact.Ptr(), &IContact::temporaryChanged, this, &ContactCardData::addingAllowedChanged);
    emitContactData();
}

void ContactCardData::emitContactData()
{
    if (!m_Contact)
        return;
    const bool noDisplayName = m_Contact->getProperty(Properties::DisplayName).toString().isEmpty();
    // The first value is true only when the display name is empty and the contact has a service
    // name.
    emit contactDataChanged(noDisplayName && m_Contact->hasServiceName(), m_Contact->isPluvoOnlyContact());
}

// The order matters: setMode judges editability by m_Contact, so the contact is set first. The
// lookup starts last, because leaving add mode with an add pending drops the open lookup and would
// take the new one with it.
void ContactCardData::updateContact(const ContactPtr& contact, int mode)
{
    setContact(contact);
    // setContact returns early for an unchanged contact, so the action source is set here in any
    // case.
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact.Ptr());
    setMode(mode);
    if (contact)
        syncContactIfPossible();
}

bool ContactCardData::isAddingAllowed() const
{
    if (!m_Contact)
        return false;
    // In add mode adding is allowed whatever the state of the action; otherwise the contact must
    // be temporary and the action enabled.
    if (m_Mode == Mode::AddMode)
        return true;
    Zelq::Actions::Action* add =
        m_ActionsProvider ? m_ActionsProvider->getActionById(Zelq::Actions::Action::AddContact) : nullptr;
    return m_Contact->isTemporary() && add && add->isEnabled();
}

// A field type outside the table gives key 0.
Properties::Key ContactCardData::directoryKeyForFieldType(int fieldType)
{
    return directoryKeys().value(fieldType, Properties::Key(0));
}

QObject* ContactCardData::getActionsProviderObject() const { return m_ActionsProvider; }

// Hands out the proxy, not the model behind it, so that views get the order that follows the
// language.
QAbstractItemModel* ContactCardData::getFieldsModel() const { return m_FieldProxy; }

// The user's own contact cannot be edited, nor can any contact of a read-only list or of a card
// without a list.
bool ContactCardData::isEditable() const
{
    return m_Contacts && !m_Contacts->isReadOnly() && !isOwnContactCard();
}

// Both values mean that a match is merged without asking. Without a configuration the answer is
// false.
bool ContactCardData::isAutomaticSync() const
{
    const QString sync = m_Config ? m_Config->value(Zelq::Configuration::KDirectorySync).toString() : QString();
    return sync == QLatin1String("automatic") || sync == QLatin1String("automatic-ldap");
}

bool ContactCardData::alwaysOnTop() const { return m_Factory && m_Factory->isWindowAlwaysOnTop(); }

void ContactCardData::setSyncingPossible(bool possible)
{
    if (possible == m_SyncingPossible)
        return;
    m_SyncingPossible = possible;
    emit syncingPossibleChanged();
}

void ContactCardData::setImportFromDirectoryPossible(bool possible)
{
    if (possible == m_ImportFromDirectoryPossible)
        return;
    m_ImportFromDirectoryPossible = possible;
    emit importFromDirectoryPossibleChanged();
}

// The old answer is cleared first, so the import offer cannot fill this contact with data found
// for a former one.
void ContactCardData::syncContactIfPossible()
{
    m_DirectoryProperties.clear();
    setImportFromDirectoryPossible(false);
    m_SyncingPossible = m_Contacts && !m_Contacts->isReadOnly() && m_DirectorySynchronizer
                        && m_DirectorySynchronizer->isAvailable();
    if (m_SyncingPossible && m_Contact)
        followLookup(m_DirectorySynchronizer->startLookup(m_Contact.Ptr()), false);
}

// Makes result the one open question and drops the previous one. A null result leaves no question
// open.
void ContactCardData::followLookup(ContactSyncResult* result, bool adding)
{
    dropLookup();
    if (!result)
        return;
    m_Lookup = result;
    CHECKED_CONNECT(result, &ContactSyncResult::syncDone, this, &ContactCardData::onSyncDone);
    // On an error addContact runs a second time. m_Adding is set by then, so it completes the add
    // without the directory.
    if (adding)
        CHECKED_CONNECT(result, &ContactSyncResult::syncError, this, &ContactCardData::addContact);
    // The answer is the asker's: once read it goes, or the synchroniser would keep every one.
    CHECKED_CONNECT(result, &ContactSyncResult::syncDone, result, &QObject::deleteLater);
    // deleteLater waits for the event loop, so the slots connected above can still read the
    // result.
    CHECKED_CONNECT(result, &ContactSyncResult::syncError, result, &QObject::deleteLater);
}

// A later question replaces an earlier one: an old answer must not fill another contact, and
// the question left unanswered goes.
void ContactCardData::dropLookup()
{
    if (m_Lookup) {
        // Only links to this card are cut. The result's own deleteLater connections stay, and Qt
        // deletes the object once even if deleteLater is called again.
        disconnect(m_Lookup.data(), nullptr, this, nullptr);
        m_Lookup->deleteLater();
    }
    m_Lookup.clear();
}

// Searches the directory by the field of the given type, replacing any open lookup. For example,
// type 11 searches by the contact's e-mail value.
void ContactCardData::trySyncing(int fieldType)
{
    if (!m_Contact || !m_DirectorySynchronizer)
        return;
    // Here only the IM address field counts, and not when another stored contact has that address;
    // checkIfContactExists then tells the user itself.
    if (isXmppEnabled()) {
        if (fieldType != kImAddressField || checkIfContactExists())
            return;
    } else if (!directoryKeys().contains(fieldType)) {
        return;
    }
    const Properties::Key key = directoryKeys().value(fieldType);
    followLookup(m_DirectorySynchronizer->searchByProperty(key, m_Contact->getProperty(key).toString()), false);
}

void ContactCardData::onSyncDone()
{
    auto* result = qobject_cast<ContactSyncResult*>(sender());
    // Only the answer to the current question counts; m_Lookup has moved on if a newer one was
    // asked.
    if (!result || result != m_Lookup)
        return;
    // The result deletes itself after this signal, so the card forgets it before the steps below
    // can start or drop a lookup.
    m_Lookup.clear();
    m_DirectoryProperties = result->getProperties();
    // With several matches it is unknown which one is right, so nothing is merged. A pending add
    // goes on with the contact's own data, and in add mode without one the user is told.
    if (result->hasMultipleMatches()) {
        if (m_Adding) {
            addContact();
        } else if (m_Mode == Mode::AddMode) {
            Dialogs::MessageWindow::showInformation(
                tr("Multiple Matches Found"),
                tr("Multiple matching contacts were found in the directory. To make sure you import the correct "
                   "information, please search the directory by name and add a contact from the search results."),
                alwaysOnTop(), 0, QDialogButtonBox::Ok, false, true);
        }
        return;
    }
    if (m_DirectoryProperties.isEmpty()) {
        // The directory has no entry for the contact: nothing to offer, the add goes on.
        if (m_Adding)
            addContact();
    } else if (isAutomaticSync()) {
        // The merge comes before completeAdd, so that the contact is added with the directory's
        // data.
        matchFoundDialogAnswered(true);
        if (m_Adding)
            completeAdd();
    } else if (m_Mode == Mode::AddMode) {
        showMatchFoundDialog();
    } else {
        // Outside add mode the data is only offered; the question appears when importFromDirectory
        // is called.
        setImportFromDirectoryPossible(true);
    }
    // addContact asks the directory only while this flag is set. After an answer it goes straight
    // to completeAdd, until syncContactIfPossible sets the flag again.
    setSyncingPossible(false);
}

void ContactCardData::importFromDirectory() { showMatchFoundDialog(); }

// The box shows plain text, so the directory's names appear exactly as they are.
void ContactCardData::showMatchFoundDialog()
{
    // The question names the matching person only in add mode.
    const bool adding = m_Mode == Mode::AddMode;
    QString text;
    if (adding) {
        const QString first = m_DirectoryProperties.value(Properties::FirstName).toString();
        const QString last = m_DirectoryProperties.value(Properties::LastName).toString();
        text = isXmppEnabled()
                   ? tr("A matching contact with the same IM Address was found in the directory. Do you want to "
                        "overwrite this contact's information with the information of %1 %2 from the directory?")
                   : tr("A matching contact with the same contact information was found in the directory. Do you "
                        "want to overwrite this contact's information with the information of %1 %2 from the "
                        "directory?");
        // Both names go in with one call. With two chained calls, a first name containing "%2"
        // would itself be replaced by the last name.
        text = text.arg(first, last);
    } else {
        text = tr("Do you want to overwrite this contact's information with the information from the directory?");
    }
    Dialogs::MessageWindow* box =
        Dialogs::MessageWindow::showQuestion(adding ? tr("Match Found") : tr("Import Information"), text,
                                             alwaysOnTop(), QDialogButtonBox::No, false, false);
    // The question is answered later through the accepted signal, so nothing after this call may
    // count on an answer.
    GUARD_RETURN(box);
    box->addButton(tr("Overwrite"), QDialogButtonBox::YesRole, true);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::accepted, this, &ContactCardData::matchFoundDialogAnswered);
}

// Also called directly with true for automatic sync. Yes merges the data and leaves m_Adding as it
// is, so an add still pending is completed by the next addContact. No lets a pending add go on at
// once with the contact's own data.
void ContactCardData::matchFoundDialogAnswered(bool accept)
{
    if (accept) {
        if (m_Contact)
            m_Contact->merge(m_DirectoryProperties, {}, nullptr);
    } else if (m_Adding) {
        addContact();
    }
}

// Runs up to twice for one add. The first pass asks the directory, sets m_Adding and returns. The
// second, started by the answer or an error, sees m_Adding and completes the add. When there is
// nothing to ask, the first pass completes it directly.
void ContactCardData::addContact()
{
    if (!m_Contact || checkIfContactExists())
        return;
    // On the first pass m_Adding is still false here, so leaving add mode does not make setMode
    // give up this very add.
    if (isAutomaticSync())
        setMode(Mode::ViewMode);
    bool lookup = m_SyncingPossible && !m_Adding && m_DirectorySynchronizer;
    // In this mode a contact with neither an IM nor a SIP address gives the directory nothing to
    // search by.
    if (lookup && isXmppEnabled() && m_Contact->getImAddress().isEmpty()
        && m_Contact->getProperty(Properties::SipAddress).toString().isEmpty())
        lookup = false;
    ContactSyncResult* result = nullptr;
    if (lookup) {
        m_Adding = true;
        result = m_DirectorySynchronizer->startLookup(m_Contact.Ptr());
    }
    // Also taken when startLookup returned null, so a lookup that cannot start does not block the
    // add.
    if (!result) {
        completeAdd();
        emit close();
        return;
    }
    followLookup(result, true);
    setSyncingPossible(false);
}

void ContactCardData::completeAdd()
{
    // A later add on this card asks the directory again.
    m_Adding = false;
    if (Zelq::Actions::Action* add =
            m_ActionsProvider ? m_ActionsProvider->getActionById(Zelq::Actions::Action::AddContact) : nullptr) {
        // 0: the directory was asked already, the add must not ask again.
        Zelq::Actions::ActionData data = add->getData();
        // The value has to be set before trigger and is taken back right after it, so it holds for
        // this one add and not for a later click on the same action.
        data.setPropertyValue(0);
        add->setData(data);
        add->trigger();
        data.setPropertyValue(QVariant());
        add->setData(data);
    }
    // If the list now has its own record for the contact, the card switches to it, and setContact
    // then releases the contact the card had made.
    if (m_Contact && m_Contacts && m_Contact->isTemporary()) {
        ContactPtr stored = m_Contacts->findStoredContact(m_Contact.Ptr(), false);
        if (stored && stored != m_Contact)
            setContact(stored);
    }
}

// Returns true only when a different, stored contact has the same IM address. It then also shows
// the message and puts the card in add mode, so callers just stop.
bool ContactCardData::checkIfContactExists()
{
    if (!m_Contact || !m_Contacts)
        return false;
    ContactPtr found = m_Contacts->getContactByJid(m_Contact->getImAddress());
    // Finding the card's own contact or a temporary one is no conflict.
    if (!found || found == m_Contact || found->isTemporary())
        return false;
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showInformation(
        tr("Error Adding Contact", "ERROR TITLE for a contact whose IM address is already listed"),
        tr("A contact in your contact list with the same IM Address has been found (%1). Please enter a different "
           "IM Address to add a new contact.",
           "ERROR DESCRIPTION for a contact whose IM address is already listed")
            .arg(found->getDisplayName()),
        alwaysOnTop(), 0, QDialogButtonBox::Ok, false, true);
    if (box && !m_Contact->isNotStored())
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this, &ContactCardData::clearContactJid);
    setMode(Mode::AddMode);
    return true;
}

void ContactCardData::clearContactJid()
{
    if (m_Contact)
        m_Contact->setProperty(Properties::Jid, QString());
}

void ContactCardData::deleteContact()
{
    if (!m_Contact)
        return;
    // Held separately, so that the contact removed is the one named in the question even if the
    // card shows another by then.
    ContactPtr contact = m_Contact;
    const Zelq::Setting::Settings settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr);
    // The user is asked unless the setting turns it off; a missing setting counts as true.
    if (settings.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::AskBeforeDeletingContact), true).toBool()) {
        const QString name = contact->getDisplayName();
        // A name of 30 characters stays whole; one of 45 becomes its first 30 plus "...".
        const QString shown =
            name.size() <= kShownNameLength ? name : name.left(kShownNameLength) + QStringLiteral("...");
        // Starts as no button, so closing the question without a choice deletes nothing.
        int clicked = QDialogButtonBox::NoButton;
        Dialogs::MessageWindow::execQuestion(
            tr("Confirm Deletion"), tr("Are you sure you want to remove %1 from your contact list?").arg(shown), true,
            alwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, &clicked, QDialogButtonBox::No);
        if (clicked != QDialogButtonBox::Yes)
            return;
    }
    // The question ran the event loop: the contact or the list may be gone by now.
    if (!contact || !m_Contacts)
        return;
    m_Contacts->remove(contact);
    emit close();
}

// Closes the card when its contact is removed from the list by any route; removals of other
// contacts are ignored.
void ContactCardData::onContactRemoved(IContact* contact)
{
    if (contact && contact == m_Contact.Ptr())
        emit close();
}

// contactAdded follows the action itself, so it is sent for a click on the button as well as for
// the trigger in completeAdd.
void ContactCardData::contactActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source&)
{
    if (data.getId() == Zelq::Actions::Action::AddContact)
        emit contactAdded();
}

void ContactCardData::showMessageBox(const QString& message, const QString& title)
{
    Dialogs::MessageWindow::showWarning(title, message, alwaysOnTop(), QDialogButtonBox::Ok);
}

// Only the contact the card made goes with it, and only while the list has not taken it.
void ContactCardData::releaseOwnContact()
{
    // The member is emptied before anything else, so a second call, such as the destructor's after
    // setContact, finds nothing to release.
    ContactPtr own = m_OwnContact;
    m_OwnContact = ContactPtr();
    if (!own)
        return;
    // If the list returns this very object, by id or by search, the list is using it and it must
    // not be deleted.
    if (m_Contacts && (m_Contacts->getContact(own->getId()) == own || m_Contacts->findStoredContact(own.Ptr(), false) == own))
        return;
    // Deferred, because callers such as completeAdd may still be working with the contact further
    // up the stack.
    own->deleteLater();
}

} // namespace Utils
