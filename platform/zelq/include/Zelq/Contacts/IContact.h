#pragma once

#include <Zelq/Actions/Source.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Presence/PresenceData.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Zelq {
namespace Contacts {

// One contact, directory hit or ad-hoc party; the source of its own actions.
class IContact : public Actions::Source
{
    Q_OBJECT
public:
    explicit IContact(QObject* parent = nullptr);

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return Contact; }

    // QObject's own property access stays visible beside the contact properties.
    using QObject::property;
    using QObject::setProperty;
    // 0 is the own contact; the contact list numbers the others from 1.
    int getId() const { return m_Id; }
    // Emits idChanged when it changed.
    void setId(int id);
    QString getJid() const;
    // The display name, else the JID.
    QString getDisplayName() const;
    // The name as given, in its own word order: the display name, else first and last
    // name; empty when the contact has none.
    QString getUnsortedName() const;
    QVariant getProperty(Properties::Key key) const;
    void setProperty(Properties::Key key, const QVariant& value);

    // 0 none, 1 the room bridge, 2 the cloud meeting service.
    int getMeetingPlatform() const;
    void setMeetingPlatform(int platform);
    // The personal-room address on the cloud meeting service.
    QString getPluvoMyPersonalRoomUrl() const;
    void setPluvoMyPersonalRoomUrl(const QString& url);

    // Whether contacts sort by their Japanese reading, for the whole process. Initialised
    // from a language; later updates follow the user-interface language (application
    // setting 62).
    static void initializeFuriganaSelected(const QString& language);
    static void updateFuriganaSelected();
    static bool isFuriganaSelected();

    // The contact's presence, a child of it.
    Presence::PresenceData* presence()
    {
        if (!m_Presence)
            m_Presence = new Presence::PresenceData(this);
        return m_Presence;
    }

    // The list's identifier (0 the own contact, -1 none yet).
    // The chat (XMPP) address.
    QString getImAddress() const { return getJid(); }
    // For log lines: the display name and the address.
    QString getLogText() const;
    // The telephony platform's user identifier (property 47).
    QString getVarnholtUserId() const;
    // The numbers the contact has, as (property type, number), work, mobile, home,
    // extension, pager, conference.
    QList<QPair<Properties::Key, QString>> getPhoneEntries() const;
    // Merges properties into the contact; attributes and source are not kept here.
    void merge(const QMap<Properties::Key, QVariant>& properties,
               const QMap<Properties::Key, QVariant>& attributes, QObject* source);
    // Marks the contact as matched by a search text; empty clears the mark.
    void setHitString(const QString& text);
    QString getHitString() const { return m_HitString; }

    // Favourite and presence subscription decide which of their entries the contact's
    // actions offer: a change of either emits actionsChanged.
    bool isFavorite() const { return m_Favorite; }
    // Set by the contact list.
    void setFavorite(bool favorite);
    bool isSubscribed() const { return m_Subscribed; }
    void setSubscribed(bool subscribed);
    // Presence subscription; each is recorded as "contact.<operation>" and answers the
    // contact's pending presence request.
    void subscribe();
    void unsubscribe();
    // Keyed flags, recorded as "contact.setKeyed"; key 2 set true dismisses the contact's
    // pending presence request.
    void setKeyed(int key, const QVariant& value);
    // Found outside the contact list (a directory or history party), and not stored.
    bool isOutsideList() const { return m_OutsideList; }
    void setOutsideList(bool outside)
    {
        const bool before = isTemporary();
        m_OutsideList = outside;
        if (before != isTemporary())
            emit temporaryChanged();
    }
    bool isNotStored() const { return m_NotStored; }
    void setNotStored(bool notStored)
    {
        const bool before = isTemporary();
        m_NotStored = notStored;
        if (before != isTemporary())
            emit temporaryChanged();
    }
    // The service hides the person's profile: menus offer neither viewing nor adding it.
    bool isProfileHidden() const { return m_ProfileHidden; }
    void setProfileHidden(bool hidden) { m_ProfileHidden = hidden; }
    // Made for a contact card to be filled in and added as a new contact.
    bool isNewContact() const { return m_NewContact; }
    // The contact's data may be copied into a new contact and changed there: not for a person
    // whose profile the service hides.
    virtual bool allowsChange() const { return !m_ProfileHidden; }
    // The chat service names the contact (by its chat address) where no display name does.
    bool hasServiceName() const { return !getImAddress().isEmpty(); }
    // Known to the cloud service alone: a cloud identifier and no chat address.
    bool isPluvoOnlyContact() const { return !getPluvoGuid().isEmpty() && getImAddress().isEmpty(); }
    void setNewContact(bool newContact) { m_NewContact = newContact; }
    // Not (yet) a contact of the list: a contact card offers adding it rather than editing.
    Q_PROPERTY(bool isTemporary READ isTemporary NOTIFY temporaryChanged)
    // The own contact's personal room, for the views that offer it.
    Q_PROPERTY(int meetingPlatform READ getMeetingPlatform NOTIFY meetingPlatformChanged)
    Q_PROPERTY(QString pluvoMyPersonalRoomUrl READ getPluvoMyPersonalRoomUrl NOTIFY pluvoMyPersonalRoomUrlChanged)
    bool isTemporary() const { return m_OutsideList || m_NotStored; }
signals:
    void temporaryChanged();

public:
    // Group membership by group id (property 3); each change is recorded.
    QList<int> getGroupIds() const;
    void addToGroup(int groupId);
    void removeFromGroup(int groupId);
    // Identity and names as the list views use them.
    // The name as stored, without a fallback.
    QString getName() const;
    // The text the contact is ordered by.
    QString getSortKey() const;
    QString getShortName() const;
    QString getSecondName() const;
    QString getThirdName() const;
    // The property key of the number a call goes to (20 to 24, 49), 0 without a number.
    int getCallNumberKind() const;
    Presence::PresenceData* getPresence() { return presence(); }

signals:
    void meetingPlatformChanged();
    void pluvoMyPersonalRoomUrlChanged(const QString& url);
    void modified();
    // The contact's details (its vCard) changed: a property was set or merged.
    void vCardUpdated();
    void groupIdsChanged();

private:
    // The list fills a contact it builds from the account in one step.
    friend class Contacts;

    int m_Id = 0;
    bool m_Favorite = false;
    bool m_Subscribed = false;
    bool m_OutsideList = false;
    bool m_NotStored = false;
    bool m_ProfileHidden = false;
    bool m_NewContact = false;
    QString m_HitString;

    int m_MeetingPlatform = 0;
    QMap<int, QVariant> m_Properties;
    // What getDisplayName gives, made again whenever what it reads changes: a search matches
    // it for every contact of the list.
    QString m_DisplayName;
    void updateDisplayName();
    QString m_PluvoMyPersonalRoomUrl;
    Presence::PresenceData* m_Presence = nullptr;

public:
    // A typed number or address standing in for a party, never stored.
    bool isAdHoc() const { return m_AdHoc; }
    void setAdHoc(bool adHoc) { m_AdHoc = adHoc; }
    // Presence of a contact outside the list is watched only on request (directory results).
    bool isPresenceWatched() const { return m_PresenceWatched; }
    void setPresenceWatching(bool watching) { m_PresenceWatched = watching; }

private:
    bool m_AdHoc = false;
    bool m_PresenceWatched = false;

    // Names a call shows and the number an ad-hoc party stands for.
public:
    // The name calls show: the display name, else the number, else the JID.
    QString getCallDisplayName() const;
    // The number calls to the contact go to (its work number).
    QString getNumber() const;
    // Sets the work number; an ad-hoc contact's call name follows (callDisplayNameChanged).
    void setNumber(const QString& number);

signals:
    // The display, first or last name changed.
    void nameChanged();
    void idChanged();
    void callDisplayNameChanged();

    // Personal room and directory synchronisation.
public:
    // The personal room's dial-in number (property 49); the variant with an argument takes
    // the configuration's hide-moderator-code value, which the stored number does not need.
    QString getRoomNumber() const;
    QString getRoomNumber(const QString& hideModeratorCode) const;
    QString getConferenceId() const;
    QString getSecurityCode() const;
    QString getModeratorCode() const;
    // A party known only by a phone number (no chat address), made for a call.
    bool isCallOnly() const { return m_CallOnly; }
    void setCallOnly(bool callOnly) { m_CallOnly = callOnly; }
    // The directory must not overwrite this contact.
    bool isForbiddenToSync() const { return m_ForbiddenToSync; }
    void setForbiddenToSync(bool forbidden) { m_ForbiddenToSync = forbidden; }

    // Left out when actions run on the selected contacts (removal): the list's own record is.
    virtual bool isExcluded() const { return m_Excluded; }
    // The contact names somebody: a name, a chat or cloud address, or a number.
    bool isValid() const;

private:
    bool m_CallOnly = false;
    bool m_ForbiddenToSync = false;
    // Set by the list on its own record.
    bool m_Excluded = false;

    // Busy-lamp field: the state of a monitored line, transfers and directory names.
    Q_PROPERTY(int blfState READ getBlfState NOTIFY blfStateChanged)
    Q_PROPERTY(QString blfDisplayName READ getDisplayName NOTIFY nameChanged)
    Q_PROPERTY(int blfContactId READ getId NOTIFY idChanged)
    // What the contact lists and the own card show.
    Q_PROPERTY(QString displayName READ getDisplayName WRITE rename NOTIFY nameChanged)
    // The name menus show for the contact.
    Q_PROPERTY(QString name READ getDisplayName NOTIFY nameChanged)
    Q_PROPERTY(QString unsortedName READ getUnsortedName NOTIFY nameChanged)
    Q_PROPERTY(int contactId READ getId NOTIFY idChanged)
    Q_PROPERTY(QObject* presenceData READ getPresenceObject CONSTANT)
public:
    QObject* getPresenceObject() { return presence(); }
    // 1 offline, 2 available, 3 ringing, 5 in a call; 0 for a line nobody monitors.
    int getBlfState() const { return m_BlfState; }
    // Simulation: the line's state; blfStateChanged follows a change.
    void setBlfState(int state);
    // The number transfers to the contact go to without a monitored number: its first
    // phone number (work, mobile, home, extension, pager, conference).
    QString getDefaultNumber() const;
    // First and last name (properties 5 and 7); a non-empty pair becomes the display name.
    void setFirstName(const QString& name);
    void setLastName(const QString& name);

signals:
    void blfStateChanged();

private:
    void composeDisplayName();

    int m_BlfState = 0;

    // Caller names: the contact the core makes for a call from an address no stored contact has.
public:
    bool isMadeForCall() const { return m_MadeForCall; }
    void setMadeForCall(bool madeForCall) { m_MadeForCall = madeForCall; }
    // The caller's name becomes the contact's own name (display name property).
    void rename(const QString& name);
    // A withheld caller's placeholder ("Unknown") is shown but is nobody's name: getName()
    // stays empty, so a later real name still replaces it and nothing stores it as a person.
    void setDisplayNameForCall(const QString& name);
    QString getDisplayNameForCall() const { return m_DisplayNameForCall; }

private:
    bool m_MadeForCall = false;
    QString m_DisplayNameForCall;

    // Search hits.
public:
    // Takes the properties of a hit; false, and nothing taken, for a map that names nobody
    // (no name, address, cloud identifier or number).
    bool setProperties(const QMap<Properties::Key, QVariant>& properties,
                       const QMap<Properties::Key, QVariant>& attributes, bool notify);
    // The hit can chat: it has a cloud identifier or a chat address.
    void enableImCapabilities() { m_ImCapable = true; }
    bool isImCapable() const { return m_ImCapable; }
    // The cloud service's identifier (property 78).
    QString getPluvoGuid() const { return getProperty(Properties::PluvoGuid).toString(); }

private:
    bool m_ImCapable = false;

    // The details a contact card shows and edits, as plain texts; a write stores the text as
    // it is (first and last name do not compose the display name here).
    Q_PROPERTY(QString firstName READ cardFirstName WRITE setCardFirstName NOTIFY nameChanged)
    Q_PROPERTY(QString lastName READ cardLastName WRITE setCardLastName NOTIFY nameChanged)
    Q_PROPERTY(QString workPhone READ cardWorkPhone WRITE setCardWorkPhone NOTIFY detailsChanged)
    Q_PROPERTY(QString extensionNumber READ cardExtensionNumber WRITE setCardExtensionNumber NOTIFY detailsChanged)
    Q_PROPERTY(QString mobilePhone READ cardMobilePhone WRITE setCardMobilePhone NOTIFY detailsChanged)
    Q_PROPERTY(QString homePhone READ cardHomePhone WRITE setCardHomePhone NOTIFY detailsChanged)
    Q_PROPERTY(QString street READ cardStreet WRITE setCardStreet NOTIFY detailsChanged)
    Q_PROPERTY(QString city READ cardCity WRITE setCardCity NOTIFY detailsChanged)
    Q_PROPERTY(QString postalCode READ cardPostalCode WRITE setCardPostalCode NOTIFY detailsChanged)
    Q_PROPERTY(QString country READ cardCountry WRITE setCardCountry NOTIFY detailsChanged)
    Q_PROPERTY(QString email READ cardEmail WRITE setCardEmail NOTIFY detailsChanged)
    Q_PROPERTY(QString jid READ cardJid WRITE setCardJid NOTIFY detailsChanged)
    Q_PROPERTY(QString conferenceNumber READ cardConferenceNumber WRITE setCardConferenceNumber NOTIFY detailsChanged)
    Q_PROPERTY(QString conferencePin1 READ cardConferencePin1 WRITE setCardConferencePin1 NOTIFY detailsChanged)
    Q_PROPERTY(QString conferencePin2 READ cardConferencePin2 WRITE setCardConferencePin2 NOTIFY detailsChanged)
    Q_PROPERTY(QString webAddress READ cardWebAddress WRITE setCardWebAddress NOTIFY detailsChanged)
    Q_PROPERTY(QString title READ cardTitle WRITE setCardTitle NOTIFY detailsChanged)
    Q_PROPERTY(QString department READ cardDepartment WRITE setCardDepartment NOTIFY detailsChanged)
    Q_PROPERTY(QString hiraganaFirstName READ cardHiraganaFirstName WRITE setCardHiraganaFirstName NOTIFY detailsChanged)
    Q_PROPERTY(QString hiraganaLastName READ cardHiraganaLastName WRITE setCardHiraganaLastName NOTIFY detailsChanged)
    Q_PROPERTY(QString region READ cardRegion WRITE setCardRegion NOTIFY detailsChanged)
    Q_PROPERTY(QString location READ cardLocation WRITE setCardLocation NOTIFY detailsChanged)
    Q_PROPERTY(QString yahooID READ cardYahooID WRITE setCardYahooID NOTIFY detailsChanged)
    Q_PROPERTY(QString pager READ cardPager WRITE setCardPager NOTIFY detailsChanged)
    Q_PROPERTY(QString vhUserID READ cardVhUserID WRITE setCardVhUserID NOTIFY detailsChanged)
    Q_PROPERTY(QString groupID READ cardGroupID WRITE setCardGroupID NOTIFY detailsChanged)
    Q_PROPERTY(QString pluvoEmail READ cardPluvoEmail WRITE setCardPluvoEmail NOTIFY detailsChanged)
    // Also what the chat input's mentions and the search hits read.
    Q_PROPERTY(QString pluvoGuid READ cardPluvoGuid WRITE setCardPluvoGuid NOTIFY detailsChanged)
public:
    QString cardFirstName() const { return getProperty(Properties::FirstName).toString(); }
    void setCardFirstName(const QString& text) { setProperty(Properties::FirstName, text); }
    QString cardLastName() const { return getProperty(Properties::LastName).toString(); }
    void setCardLastName(const QString& text) { setProperty(Properties::LastName, text); }
    QString cardWorkPhone() const { return getProperty(Properties::WorkPhone).toString(); }
    void setCardWorkPhone(const QString& text) { setProperty(Properties::WorkPhone, text); }
    QString cardExtensionNumber() const { return getProperty(Properties::Extension).toString(); }
    void setCardExtensionNumber(const QString& text) { setProperty(Properties::Extension, text); }
    QString cardMobilePhone() const { return getProperty(Properties::MobilePhone).toString(); }
    void setCardMobilePhone(const QString& text) { setProperty(Properties::MobilePhone, text); }
    QString cardHomePhone() const { return getProperty(Properties::HomePhone).toString(); }
    void setCardHomePhone(const QString& text) { setProperty(Properties::HomePhone, text); }
    QString cardStreet() const { return getProperty(Properties::Street).toString(); }
    void setCardStreet(const QString& text) { setProperty(Properties::Street, text); }
    QString cardCity() const { return getProperty(Properties::City).toString(); }
    void setCardCity(const QString& text) { setProperty(Properties::City, text); }
    QString cardPostalCode() const { return getProperty(Properties::PostalCode).toString(); }
    void setCardPostalCode(const QString& text) { setProperty(Properties::PostalCode, text); }
    QString cardCountry() const { return getProperty(Properties::Country).toString(); }
    void setCardCountry(const QString& text) { setProperty(Properties::Country, text); }
    QString cardEmail() const { return getProperty(Properties::Email).toString(); }
    void setCardEmail(const QString& text) { setProperty(Properties::Email, text); }
    QString cardJid() const { return getProperty(Properties::Jid).toString(); }
    void setCardJid(const QString& text) { setProperty(Properties::Jid, text); }
    QString cardConferenceNumber() const { return getProperty(Properties::ConferenceNumber).toString(); }
    void setCardConferenceNumber(const QString& text) { setProperty(Properties::ConferenceNumber, text); }
    QString cardConferencePin1() const { return getProperty(Properties::ConferencePin1).toString(); }
    void setCardConferencePin1(const QString& text) { setProperty(Properties::ConferencePin1, text); }
    QString cardConferencePin2() const { return getProperty(Properties::ConferencePin2).toString(); }
    void setCardConferencePin2(const QString& text) { setProperty(Properties::ConferencePin2, text); }
    QString cardWebAddress() const { return getProperty(Properties::WebAddress).toString(); }
    void setCardWebAddress(const QString& text) { setProperty(Properties::WebAddress, text); }
    QString cardTitle() const { return getProperty(Properties::Title).toString(); }
    void setCardTitle(const QString& text) { setProperty(Properties::Title, text); }
    QString cardDepartment() const { return getProperty(Properties::Department).toString(); }
    void setCardDepartment(const QString& text) { setProperty(Properties::Department, text); }
    QString cardHiraganaFirstName() const { return getProperty(Properties::HiraganaFirstName).toString(); }
    void setCardHiraganaFirstName(const QString& text) { setProperty(Properties::HiraganaFirstName, text); }
    QString cardHiraganaLastName() const { return getProperty(Properties::HiraganaLastName).toString(); }
    void setCardHiraganaLastName(const QString& text) { setProperty(Properties::HiraganaLastName, text); }
    QString cardRegion() const { return getProperty(Properties::Region).toString(); }
    void setCardRegion(const QString& text) { setProperty(Properties::Region, text); }
    QString cardLocation() const { return getProperty(Properties::Location).toString(); }
    void setCardLocation(const QString& text) { setProperty(Properties::Location, text); }
    QString cardYahooID() const { return getProperty(Properties::YahooId).toString(); }
    void setCardYahooID(const QString& text) { setProperty(Properties::YahooId, text); }
    QString cardPager() const { return getProperty(Properties::Pager).toString(); }
    void setCardPager(const QString& text) { setProperty(Properties::Pager, text); }
    QString cardVhUserID() const { return getProperty(Properties::VarnholtUserId).toString(); }
    void setCardVhUserID(const QString& text) { setProperty(Properties::VarnholtUserId, text); }
    QString cardGroupID() const { return getProperty(Properties::GroupId).toString(); }
    void setCardGroupID(const QString& text) { setProperty(Properties::GroupId, text); }
    QString cardPluvoEmail() const { return getProperty(Properties::PluvoEmail).toString(); }
    void setCardPluvoEmail(const QString& text) { setProperty(Properties::PluvoEmail, text); }
    QString cardPluvoGuid() const { return getProperty(Properties::PluvoGuid).toString(); }
    void setCardPluvoGuid(const QString& text) { setProperty(Properties::PluvoGuid, text); }

signals:
    // A property other than a name changed (names: nameChanged).
    void detailsChanged();
};

} // namespace Contacts
} // namespace Zelq
