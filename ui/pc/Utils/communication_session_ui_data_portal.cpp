/*
 * Builds the JSON document that tells the Vesto web view about the conversation, and decides
 * whether the portal is enabled and shown. initializeVestoJson lays the document out,
 * vestoJsonModified refills it from the current session state, and
 * updateJsonFromSessionStateChanged applies one change of state. All three write through a
 * JsonBuilder into the shared m_VestoJsonRoot, which getContextualJson turns into text. An empty
 * root means that no document exists, and state changes are then ignored. Dropping the document
 * also disables the portal, which closes its pane.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Utils/connect_check.h"
#include "Utils/vesto_url_loader.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Utils/JsonBuilder.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QXmppUtils.h>

namespace Utils {

namespace {
using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Zelq::Controllers::CommunicationSession;
using Zelq::Utils::JsonBuilder;

const int kContactCardModeHidden = 2;
// Keys of the two profile objects: the local user's and the remote side's.
const QString kUser = QStringLiteral("user_profile");
const QString kBuddy = QStringLiteral("buddy_profile");
const QStringList kAddressKeys{QStringLiteral("street"), QStringLiteral("city"), QStringLiteral("state"),
                               QStringLiteral("country"), QStringLiteral("postal")};

// Accepts a null contact and gives empty text for it, so callers can write the fields of a missing
// contact without testing it.
QString text(const IContact* contact, Properties::Key key)
{
    return contact ? contact->getProperty(key).toString() : QString();
}

// "First,Last" when both are known, else the display name.
QString nameOf(const IContact* contact)
{
    if (!contact)
        return QString();
    const QString first = text(contact, Properties::FirstName);
    const QString last = text(contact, Properties::LastName);
    // The two-argument form of arg fills both places in one pass, so a first name that itself
    // contains "%2" is not filled in a second time.
    if (!first.isEmpty() && !last.isEmpty())
        return QStringLiteral("%1,%2").arg(first, last);
    return contact->getDisplayName();
}

// Picks one identifier for a contact, the first that is not empty: JID, Varnholt user id, email,
// then the first phone number. A contact with just an email and a phone is therefore known by its
// email. With none of them the result is empty.
QString contextIdOf(const IContact* contact)
{
    if (!contact)
        return QString();
    for (const QString& id : {contact->getJid(), contact->getVarnholtUserId(), text(contact, Properties::Email)}) {
        if (!id.isEmpty())
            return id;
    }
    // Taking the first entry of an empty list is not allowed in Qt, hence the test.
    const auto phones = contact->getPhoneEntries();
    return phones.isEmpty() ? QString() : phones.first().second;
}

// Writes the keys with empty strings, so that they exist in the document before any value is
// known.
void writeEmptyProfile(JsonBuilder& json, const QString& profile)
{
    json.set(QStringList{profile, QStringLiteral("phone")}, QString());
    json.set(QStringList{profile, QStringLiteral("avatar")}, QString());
    for (const QString& key : kAddressKeys)
        json.set(QStringList{profile, QStringLiteral("address"), key}, QString());
}

// The same keys either under the profiles or at the root.
void writePhoneKeys(JsonBuilder& json, const IContact* own, const IContact* contact, bool nested)
{
    // Nested gives a path such as user_profile, user_sip; otherwise the key user_sip stands alone
    // at the root.
    const auto at = [nested](const QString& profile, const QString& key) {
        return nested ? QStringList{profile, key} : QStringList{key};
    };
    // Builds the key for a kind of number: a work phone with the prefix "remote" becomes
    // "remote_phone_work". Other kinds give an empty key, which the loops below skip.
    const auto kindKey = [](Properties::Key kind, const QString& prefix) {
        switch (kind) {
        case Properties::WorkPhone:
            return prefix + QStringLiteral("_phone_work");
        case Properties::MobilePhone:
            return prefix + QStringLiteral("_phone_mobile");
        case Properties::HomePhone:
            return prefix + QStringLiteral("_phone_personal");
        default:
            return QString();
        }
    };
    const auto ownPhones = own ? own->getPhoneEntries() : QList<QPair<Properties::Key, QString>>();
    // This is the first entry whatever its kind, so it may repeat a number that the loop writes
    // under its own kind.
    if (!ownPhones.isEmpty())
        json.set(at(kUser, QStringLiteral("user_Number")), ownPhones.first().second);
    // When there are several numbers of one kind, they are written to the same key in list order,
    // so the last one is written last.
    for (const auto& entry : ownPhones) {
        const QString key = kindKey(entry.first, QStringLiteral("user"));
        if (!key.isEmpty())
            json.set(at(kUser, key), entry.second);
    }
    json.set(at(kUser, QStringLiteral("user_sip")), text(own, Properties::SipAddress));
    const auto phones = contact ? contact->getPhoneEntries() : QList<QPair<Properties::Key, QString>>();
    for (const auto& entry : phones) {
        const QString key = kindKey(entry.first, QStringLiteral("remote"));
        if (!key.isEmpty())
            json.set(at(kBuddy, key), entry.second);
    }
    json.set(at(kBuddy, QStringLiteral("remote_sip")), text(contact, Properties::SipAddress));
}

// Writes the chat part. It runs before the call and share parts because all three set "type" and
// the last active one wins: a chat with a call starts as "chat" and ends as "call". The user's own
// contact must not be null; the callers make sure of that.
void updateJsonForChatCtx(JsonBuilder& json, uint oldState, uint newState, const IContact* own, const IContact* contact)
{
    // The chat counts if either state has it, so a chat that has just ended is still described.
    // Clearing the type otherwise removes the value of an earlier state, and the call or share
    // part may set it again.
    if (!((oldState | newState) & CommunicationSession::Chat)) {
        KWO_LOG(0) << "No chat.";
        json.set(QStringLiteral("type"), QString());
        return;
    }
    KWO_LOG(0) << "Chat";
    json.set(QStringLiteral("type"), QStringLiteral("chat"));
    // Cleared so that a subtype from an earlier call or share does not stay with a plain chat.
    json.set(QStringLiteral("subtype"), QString());
    json.set(QStringLiteral("vhId"), own->getVarnholtUserId());
    json.set(QStringLiteral("contextId"), contextIdOf(contact));
    json.set(QStringList{kUser, QStringLiteral("jid")}, own->getJid());
    json.set(QStringList{kUser, QStringLiteral("name")}, nameOf(own));
    json.set(QStringList{kUser, QStringLiteral("email")}, text(own, Properties::Email));
    json.set(QStringList{kBuddy, QStringLiteral("jid")}, contact ? contact->getJid() : QString());
    json.set(QStringList{kBuddy, QStringLiteral("name")}, contact ? contact->getDisplayName() : QString());
    json.set(QStringList{kBuddy, QStringLiteral("email")}, text(contact, Properties::Email));
    writePhoneKeys(json, own, contact, true);
}

// Writes the call part by comparing the call bit of the two states. vestoJsonModified passes 0 as
// the old state, so there a running call always counts as newly started.
void updateJsonForCallCtx(JsonBuilder& json, const CommunicationSession* session, uint oldState, uint newState,
                          const IContact* own, const IContact* contact)
{
    const bool had = oldState & CommunicationSession::Call;
    const bool has = newState & CommunicationSession::Call;
    const Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    // Clears just the call's own keys. The type is left alone, since the chat part has already set
    // it.
    if (!had && !has) {
        KWO_LOG(0) << "No call.";
        json.set(QStringLiteral("remote_Number"), QString());
        json.set(QStringLiteral("callerId"), QString());
        return;
    }
    KWO_LOG(0) << "Call";
    json.set(QStringLiteral("type"), QStringLiteral("call"));
    json.set(QStringLiteral("vhId"), own->getVarnholtUserId());
    // With no call object the direction falls back to outgoing.
    const QString direction =
        call && call->isIncoming() ? QStringLiteral("callIncoming") : QStringLiteral("callOutgoing");
    QString subtype;
    // Three cases: the call went away, it began, or it was there before and after. For example, an
    // old state with the call bit and a new one without it gives "callEnded".
    if (had && !has) {
        subtype = QStringLiteral("callEnded");
    } else if (!had && has) {
        subtype = direction;
    } else {
        // For a continuing call the call state decides: 8 gives "callHold", 10 gives "callUnHold",
        // and 5 gives the direction. A missing call object counts as -1 and so gives the direction
        // as well.
        const int state = call ? call->getCallState() : -1;
        subtype = state >= 7 && state <= 9 ? QStringLiteral("callHold")
                  : state == 10            ? QStringLiteral("callUnHold")
                                           : direction;
    }
    json.set(QStringLiteral("subtype"), subtype);
    // With an active chat the same numbers are written under the profiles by updateJsonForChatCtx,
    // so the copies at the root are for calls without a chat.
    if (!session->chatActive())
        writePhoneKeys(json, own, contact, false);
    json.set(QStringLiteral("remote_Number"), call ? call->getPhoneNumber() : QString());
    json.set(QStringLiteral("callerId"), call ? call->getRemoteDisplayName() : QString());
}

// Writes the share part. It must run after the chat and call parts, because its type and subtype
// are meant to stand when several are active at once.
void updateJsonForShareCtx(JsonBuilder& json, const CommunicationSession* session, uint oldState, uint newState,
                           bool incoming, const IContact* own, const IContact* contact)
{
    const bool had = oldState & CommunicationSession::Share;
    const bool has = newState & CommunicationSession::Share;
    // As with calls, this clears the share's own keys and keeps the type and subtype that the
    // earlier parts wrote.
    if (!had && !has) {
        KWO_LOG(0) << "No share.";
        for (const char* key : {"userJid", "userName", "srcId", "srcName", "shareRoomId"})
            json.set(QLatin1String(key), QString());
        return;
    }
    KWO_LOG(0) << "Share";
    json.set(QStringLiteral("type"), QStringLiteral("share"));
    json.set(QStringLiteral("vhId"), own->getVarnholtUserId());
    QString subtype;
    // A share present in both states is an update, and one present only in the old state has
    // ended. For a new share the incoming flag chooses between received and started.
    if (had)
        subtype = has ? QStringLiteral("shareUpdate") : QStringLiteral("shareEnd");
    else
        subtype = incoming ? QStringLiteral("shareReceived") : QStringLiteral("shareStarted");
    json.set(QStringLiteral("subtype"), subtype);
    json.set(QStringLiteral("userJid"), own->getJid());
    json.set(QStringLiteral("userName"), nameOf(own));
    json.set(QStringLiteral("srcId"), contact ? contact->getJid() : QString());
    json.set(QStringLiteral("srcName"), nameOf(contact));
    // The cast gives null when there is no share or when it is of another kind, so only a Brix
    // share supplies a room id.
    if (auto* brix = qobject_cast<Zelq::Share::ShareBrix*>(session->getShare()))
        json.set(QStringLiteral("shareRoomId"), brix->getShareId());
}

// Describes one remote participant of a group. The participant must have a contact, which is used
// without a test; updateJsonForParticipants filters out those without one.
QJsonObject participantObject(const Zelq::Data::CommsSessionParticipant* participant, const QString& ownVhId,
                              const Zelq::MediaEngine::CallBasePtr* call)
{
    const IContact* contact = participant->getContact();
    QJsonObject buddy{{QStringLiteral("jid"), contact->getJid()},
                      {QStringLiteral("name"), nameOf(contact)},
                      {QStringLiteral("email"), text(contact, Properties::Email)},
                      {QStringLiteral("remote_sip"), text(contact, Properties::SipAddress)},
                      {QStringLiteral("avatar"), QString()}};
    // Inserting an existing key replaces its value, so with two mobile numbers the later one is
    // kept.
    for (const auto& entry : contact->getPhoneEntries()) {
        if (entry.first == Properties::MobilePhone)
            buddy.insert(QStringLiteral("remote_phone_mobile"), entry.second);
        else if (entry.first == Properties::WorkPhone)
            buddy.insert(QStringLiteral("remote_phone_work"), entry.second);
        else if (entry.first == Properties::HomePhone)
            buddy.insert(QStringLiteral("remote_phone_personal"), entry.second);
    }
    const int role = participant->getCallParticipantRole();
    KWO_LOG(2) << "Call role: " << role << "; call: " << (call ? call->getId() : -1);
    QString number;
    // The call's number is given only to participants in role 2 or 3, and only while there is a
    // call. Everyone else gets an empty number, so the keys are present for all.
    if (call && (role == 2 || role == 3)) {
        KWO_LOG(2) << "Ongoing call and in role.";
        number = call->getPhoneNumber();
    } else {
        KWO_LOG(2) << "No call or in role.";
    }
    buddy.insert(QStringLiteral("phone"), number);
    buddy.insert(QStringLiteral("remote_Number"), number);
    buddy.insert(QStringLiteral("addr"), QJsonObject{{QStringLiteral("street"), text(contact, Properties::Street)},
                                                     {QStringLiteral("city"), text(contact, Properties::City)},
                                                     {QStringLiteral("state"), QString()},
                                                     {QStringLiteral("country"), text(contact, Properties::Country)},
                                                     {QStringLiteral("postal"), text(contact, Properties::PostalCode)}});
    // Two ids sit side by side here: vhId is the local user's and contextVhId the participant's.
    return QJsonObject{{QStringLiteral("contextId"), contextIdOf(contact)},
                       {QStringLiteral("vhId"), ownVhId},
                       {QStringLiteral("contextVhId"), contact->getVarnholtUserId()},
                       {kBuddy, buddy}};
}

// Returns the participants model to follow while the group document is new.
Zelq::Models::CommsSessionParticipants* updateJsonForParticipants(JsonBuilder& json, CommunicationSession* session,
                                                                  const IContact* own)
{
    QJsonArray participants;
    // The model is returned even when its participants are not listed, so the caller can still
    // follow its count.
    Zelq::Models::CommsSessionParticipants* model = session->getParticipants();
    // A conversation of the cloud messaging service keeps its participants to itself.
    if (model && !session->isPluvoSession()) {
        // The const copy keeps the range loop from detaching the list.
        const auto list = model->getParticipants();
        for (const Zelq::Data::CommsSessionParticipant* participant : list) {
            // The local user is left out because the document describes them under their own
            // profile. From four entries, one of them the user and one without a contact, two
            // objects are written.
            if (!participant || participant->isOwnParticipant() || !participant->getContact())
                continue;
            participants.append(participantObject(participant, own->getVarnholtUserId(), session->getCall()));
        }
    }
    // Written even when the list is empty, so that people who have left do not remain in the
    // document.
    json.set(QStringLiteral("participants"), participants.toVariantList());
    return model;
}

// A missing key gives an empty string, which the callers treat as neither "initial" nor "update".
QString subtypeOf(const QVariantMap& root) { return root.value(QStringLiteral("subtype")).toString(); }
} // namespace

QString CommunicationSessionUiData::getContextualJson() const
{
    // A one-to-one conversation without a contact has nobody to describe, so it gives empty text,
    // as a missing session does. A group needs no contact.
    if (!d->m_Session || (!d->m_Session->getContact() && !d->m_Session->isGroup()))
        return QString();
    const QString json = JsonBuilder::toString(d->m_VestoJsonRoot, false);
    // The document holds personal data: its size and hash are enough to follow it.
    KWO_LOG(2) << "Returning JSON for Vesto webview: " << json.size() << " characters, "
               << Zelq::Utils::toHashedHex(json);
    return json;
}

// Lays out the document with empty values and lets vestoJsonModified fill them in. It can be
// called repeatedly: if the document exists, it is kept, and the notify flag just decides whether
// it is announced again. On the first build the flag has no effect, because vestoJsonModified
// announces the changes itself.
void CommunicationSessionUiData::initializeVestoJson(bool notify)
{
    if (!d->m_VestoJsonRoot.isEmpty()) {
        if (notify)
            emit contextualJsonChanged();
        return;
    }
    GUARD_RETURN(d->m_Session);
    KWO_LOG(2) << "Initializing vesto json for " << this;
    // Unique: a rebuilt document must not answer one change twice.
    CHECKED_CONNECT(d->m_Session.data(), &CommunicationSession::contactChanged, this,
                    &CommunicationSessionUiData::onVestoContactChanged, Qt::UniqueConnection);
    // An empty pointer stands in when there is no session manager, so the own contact below is
    // then null and is not watched.
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        d->m_SessionManager ? d->m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    if (Zelq::Utils::SharedPointer<IContact> own = contacts ? contacts->ownContact() : nullptr)
        CHECKED_CONNECT(own.Ptr(), &IContact::modified, this, &CommunicationSessionUiData::onVestoOwnContactModified,
                        Qt::UniqueConnection);

    JsonBuilder json(&d->m_VestoJsonRoot);
    // A group gets no remote profile at the root, since its people go into the participants list.
    if (d->m_Session->isGroup()) {
        json.set(QStringLiteral("type"),
                 d->m_Session->isMyRoomSession() ? QStringLiteral("myRoom") : QStringLiteral("groupChat"));
    } else {
        json.set(QStringLiteral("type"), QStringLiteral("gadget"));
        json.set(QStringLiteral("subtype"), QStringLiteral("expanded"));
        writeEmptyProfile(json, kBuddy);
    }
    json.set(QStringList{kUser, QStringLiteral("name")}, QString());
    writeEmptyProfile(json, kUser);
    // False, so that the new document is announced as changed content and does not cause a reload.
    vestoJsonModified(false);
}

void CommunicationSessionUiData::onVestoContactChanged()
{
    KWO_LOG(0) << "Manage vesto json, contact changed.";
    // With the pane open the portal is reloaded; with it closed a change is only announced.
    vestoJsonModified(d->m_VestoVisible);
}

void CommunicationSessionUiData::onVestoOwnContactModified()
{
    KWO_LOG(0) << "Manage vesto json, own contact modified.";
    vestoJsonModified(d->m_VestoVisible);
}

// Rewrites the document from the session's present state. With notify set the component is
// reloaded, otherwise a change in the content is announced.
void CommunicationSessionUiData::vestoJsonModified(bool notify)
{
    KWO_TRACE_SCOPE();
    GUARD_RETURN(d->m_Session);
    const uint state = d->m_Session->getState();
    // With no session state and the card in this mode there is nothing to describe, and the
    // document is left as it is.
    if (state == CommunicationSession::None && getContactCardMode() == kContactCardModeHidden)
        return;
    IContact* contact = d->m_Session->getContact();
    // A one-to-one conversation that has lost its contact cannot be described, so its document is
    // dropped and the portal is disabled.
    if (!d->m_Session->isGroup() && !contact) {
        sessionChangedVestoJsonNotNeeded();
        return;
    }
    if (d->m_VestoJsonRoot.isEmpty())
        KWO_LOG(4) << "!m_VestoJsonRoot.isEmpty()"
                   << " failed";
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        d->m_SessionManager ? d->m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    Zelq::Utils::SharedPointer<IContact> ownContact = contacts ? contacts->ownContact() : nullptr;
    // The helpers use the own contact without testing it, so it has to exist before anything is
    // written.
    GUARD_RETURN(ownContact);
    IContact* own = ownContact.Ptr();

    JsonBuilder json(&d->m_VestoJsonRoot);
    json.set(QStringLiteral("vhId"), own->getVarnholtUserId());
    json.set(QStringList{kUser, QStringLiteral("email")}, text(own, Properties::Email));
    json.set(QStringList{kUser, QStringLiteral("jid")}, own->getJid());
    if (!d->m_Session->isMyRoomSession() && !d->m_Session->isGroup()) {
        json.set(QStringLiteral("contextId"), contextIdOf(contact));
        json.set(QStringList{kBuddy, QStringLiteral("jid")}, contact->getJid());
        json.set(QStringList{kBuddy, QStringLiteral("name")}, contact->getDisplayName());
        json.set(QStringList{kBuddy, QStringLiteral("phone")}, contact->getNumber());
        json.set(QStringList{kBuddy, QStringLiteral("email")}, text(contact, Properties::Email));
        // The order chat, call, share matters because each part may overwrite the type and subtype
        // of the one before. The old state is given as 0, so whatever is active now is described
        // as just begun, never as ended or updated.
        updateJsonForChatCtx(json, 0, state, own, contact);
        updateJsonForCallCtx(json, d->m_Session, 0, state, own, contact);
        updateJsonForShareCtx(json, d->m_Session, 0, state, false, own, contact);
    } else {
        json.set(QStringLiteral("contextId"), getVestoGroupContextId());
        json.set(QStringLiteral("type"),
                 d->m_Session->isMyRoomSession() ? QStringLiteral("myRoom") : QStringLiteral("groupChat"));
        json.set(QStringList{kUser, QStringLiteral("name")}, nameOf(own));
        // Read before it is overwritten. The first pass turns an empty subtype into "initial", and
        // each later pass gives "update".
        const QString subtype = subtypeOf(d->m_VestoJsonRoot);
        json.set(QStringLiteral("subtype"), subtype == QLatin1String("initial") || subtype == QLatin1String("update")
                                                ? QStringLiteral("update")
                                                : QStringLiteral("initial"));
        KWO_LOG(2) << "Json modified.";
        Zelq::Models::CommsSessionParticipants* model = updateJsonForParticipants(json, d->m_Session, own);
        // Connected when the group document is first filled. Later passes have the subtype
        // "update" and skip this.
        if (model && subtypeOf(d->m_VestoJsonRoot) == QLatin1String("initial"))
            UNIQUE_CONNECT(model, &Zelq::Models::CommsSessionParticipants::participantsCountChanged, this,
                           &CommunicationSessionUiData::handleParticipantsChanged);
    }
    // A reload is requested even if the document stayed the same, while the quieter signal needs a
    // real change.
    if (notify)
        emit reloadComponent();
    else if (json.hasChanges())
        emit contextualJsonChanged();
}

// Applies one change of session state and reports whether the document changed. It sends no change
// signal for what it writes, so the caller has to announce the result. Unlike vestoJsonModified it
// knows the old state, so it can tell a started call or share from an ended or continuing one.
bool CommunicationSessionUiData::updateJsonFromSessionStateChanged(CommunicationSession* session, uint oldState,
                                                                   uint newState, bool incoming)
{
    KWO_LOG(0) << "Old: " << oldState << " New: " << newState << " Incoming: " << incoming;
    // Before initializeVestoJson has run there is no layout to update, and the first build reads
    // the current state anyway.
    if (d->m_VestoJsonRoot.isEmpty()) {
        KWO_LOG(3) << "Vesto json not ready yet.";
        return false;
    }
    GUARD_RETURN_VALUE(session, false);
    IContact* contact = session->getContact();
    // The new state decides whether this is a group, because the change being handled may be the
    // one that makes it a group.
    if (!(newState & CommunicationSession::Group) && !contact) {
        sessionChangedVestoJsonNotNeeded();
        return false;
    }
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        d->m_SessionManager ? d->m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    Zelq::Utils::SharedPointer<IContact> ownContact = contacts ? contacts->ownContact() : nullptr;
    GUARD_RETURN_VALUE(ownContact, false);
    IContact* own = ownContact.Ptr();

    JsonBuilder json(&d->m_VestoJsonRoot);
    if (newState & CommunicationSession::Group) {
        // A conversation that has just become a group starts as "initial", unless the document
        // already says "update". Once the old state has the group bit too, it is "update".
        const bool update = (oldState & CommunicationSession::Group)
                            || subtypeOf(d->m_VestoJsonRoot) == QLatin1String("update");
        json.set(QStringLiteral("subtype"), update ? QStringLiteral("update") : QStringLiteral("initial"));
        KWO_LOG(2) << "State updated.";
        Zelq::Models::CommsSessionParticipants* model = updateJsonForParticipants(json, session, own);
        if (model && subtypeOf(d->m_VestoJsonRoot) == QLatin1String("initial"))
            UNIQUE_CONNECT(model, &Zelq::Models::CommsSessionParticipants::participantsCountChanged, this,
                           &CommunicationSessionUiData::handleParticipantsChanged);
    } else {
        // Same order as in vestoJsonModified, so that an active share has the last word on the
        // type, then a call, then the chat.
        updateJsonForChatCtx(json, oldState, newState, own, contact);
        updateJsonForCallCtx(json, session, oldState, newState, own, contact);
        updateJsonForShareCtx(json, session, oldState, newState, incoming, own, contact);
    }
    KWO_LOG(2) << "Json changed: " << json.hasChanges();
    return json.hasChanges();
}

// Identifies a group by its chat room. Without a group session or a chat there is no id, and the
// text is empty.
QString CommunicationSessionUiData::getVestoGroupContextId() const
{
    Zelq::Controllers::ChatInterface* chat = d->m_Session && d->m_Session->isGroup() ? d->m_Session->getChatInterface() : nullptr;
    if (!chat) {
        KWO_LOG(3) << "No context id available.";
        return QString();
    }
    QString id = chat->getRoomJid();
    // Only the part before the @ is used: a room "team@host" becomes "team". An id without an @ is
    // returned as it is.
    if (id.contains(QLatin1Char('@'))) {
        id = QXmppUtils::jidToUser(id);
        KWO_LOG(1) << "Use w/out domain: " << id;
    }
    return id;
}

void CommunicationSessionUiData::watchVestoEnabledSetting()
{
    // Given this object as parent, the watcher lives as long as the conversation's data. The
    // default of true matches the one in updateVestoEnabled.
    auto* setting = new Zelq::Utils::SettingsValueBool(1, Zelq::Setting::SettingKey(Zelq::Setting::WebPortalEnabled),
                                                       true, nullptr, this);
    d->m_VestoEnabledSetting = setting;
    CHECKED_CONNECT(setting, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &CommunicationSessionUiData::setVestoEnabled);
}

// Reads the portal setting once the conversation qualifies. It can be called before the loader or
// session exists and then does nothing.
void CommunicationSessionUiData::updateVestoEnabled()
{
    if (!d->m_VestoUrlLoader || !d->m_Session)
        return;
    const bool group = d->m_Session->isGroup();
    // A one-to-one conversation needs a contact other than the user. A group needs a contact or an
    // active chat.
    const bool eligible = (d->m_Session->getContact() && (!d->m_Session->isOwnContactSession() || group))
                          || (group && d->m_Session->chatActive());
    // Not qualifying leaves the present state alone; it does not switch the portal off.
    if (!eligible)
        return;
    KWO_LOG(2) << "Enable vesto.";
    setVestoEnabled(
        Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(Zelq::Setting::WebPortalEnabled), true).toBool());
}

void CommunicationSessionUiData::setVestoEnabled(bool enable)
{
    KWO_TRACE_SCOPE();
    // Enabling needs a session, but disabling works without one, so the portal can still be shut
    // when the session is gone.
    if (enable == d->m_VestoEnabled || (enable && !d->m_Session))
        return;
    KWO_LOG(1) << "Handling change for vesto enabled state: " << enable;
    // Set before the signal, so that a listener that reads the state back sees the new value.
    d->m_VestoEnabled = enable;
    emit vestoEnabledChanged(enable);
    // When enabled, the pane returns to the visibility stored for the user, which is true if
    // nothing was stored. When disabled, the setting is not read and the pane is hidden.
    const bool visible =
        enable
        && Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
               .value(Zelq::Setting::SettingKey(Zelq::Setting::PortalPaneVisible), true)
               .toBool();
    // False keeps the stored choice untouched. Otherwise disabling the portal would save the pane
    // as hidden, and it would stay hidden when enabled again.
    setVestoVisible(visible, false);
}

// Opens or closes the pane. modifySettings should be true only when the change is to be remembered
// as the user's choice; a repeated value does nothing and is not stored either.
void CommunicationSessionUiData::setVestoVisible(bool visible, bool modifySettings)
{
    if (visible == d->m_VestoVisible)
        return;
    d->m_VestoVisible = visible;
    if (modifySettings)
        Zelq::Setting::Settings(0, d->m_SessionManager ? d->m_SessionManager->userLocalData() : nullptr)
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::PortalPaneVisible), visible);
    emit vestoVisibleChanged(visible);
    if (visible) {
        // One right-pane view at a time.
        setInfoPaneView(CommsUIDefs::None, true);
        setRightPaneChatVisible(false);
    }
}

// Drops the document and switches the portal off, which also hides the pane without changing the
// stored choice. The contact connections stay, and a later initializeVestoJson can build a new
// document.
void CommunicationSessionUiData::sessionChangedVestoJsonNotNeeded()
{
    KWO_LOG(2) << "releasing vesto json root for " << this;
    d->m_VestoJsonRoot = QVariantMap();
    setVestoEnabled(false);
}

} // namespace Utils
