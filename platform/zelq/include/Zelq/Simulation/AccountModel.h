#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace Zelq {
namespace Simulation {

// The signed-in user of the simulated account.
struct OwnAccount
{
    QString user;          // sign-in user name
    QString displayName;
    QString jid;
    QString sipUri;
    QStringList numbers;
    QString avatar;        // resource path or empty (initials are drawn)
    int presence = 12;     // Presence::PresenceState::IMPState
    QString statusText;
    QString superStatus;   // "" none, "SP", "PA"
    QString location;
    QString extension;     // the own extension number (own contact detail 23)
    // Feature codes of the call services (seed "codes": "retrieveCallPark", "callPull").
    QString retrieveCallParkCode = QStringLiteral("*88");
    QString callPullCode = QStringLiteral("*11");
};

struct ContactRecord
{
    QString id;            // stable seed id ("c1"), or made by addContact
    QString jid;
    QString displayName;
    QString firstName;
    QString lastName;
    QString sipUri;
    QString avatar;
    QList<int> groups;     // group ids
    bool favorite = false;
    bool subscribed = true; // the user watches the contact's presence
    int presence = 2;      // IMPState; 2 offline
    QString statusText;
    // Further contact properties by their Contacts::Properties::Key number
    // (20 work phone, 21 mobile, 22 home, 23 extension, 57 room chat id, ...).
    QMap<int, QVariant> properties;
};

struct GroupRecord
{
    int id = 0;
    QString name;
};

struct HistoryRecord
{
    QString id;
    int type = 0;          // Models::TimelineEntry type: 0 call, 1 chat, 2 voicemail, 9 multi-contact chat
    QString party;         // contact id, JID or number
    int direction = 1;     // 1 incoming, 0 outgoing
    bool missed = false;
    QDateTime time;
    int durationSeconds = 0;
    int mediaKind = 0;     // 0 audio, 1 video
    QString text;          // a chat's last message
    QString name;          // the party's name where no contact gives one (a room's)
};

struct VoicemailRecord
{
    QString id;
    QString from;
    QDateTime time;
    int seconds = 0;
    bool read = false;
    QString media;         // resource path of the message's audio
    bool fax = false;      // a fax rather than a recording
    int mediaState = -1;   // what the server says of the media; -1 lets the entry decide
};

struct RoomRecord
{
    QString jid;
    QString name;
    QString subject;
    QString owner;         // JID
    QStringList members;   // JIDs
    // Needed to enter the room; empty: none. Not written back by snapshot().
    QString password;
};

struct ChatMessageRecord
{
    QString id;
    QString from;          // JID; the own JID for sent messages
    QString text;
    QDateTime time;
    QString parentId;
    bool edited = false;
    bool encrypted = false;
    bool flagged = false;
    bool sharedContent = false;
};

struct ChatRecord
{
    QString id;            // the conversation: the peer's JID or the room's JID
    int type = 0;          // Controllers::ChatType::Value
    QStringList participants;
    QVector<ChatMessageRecord> messages;
};

// The in-memory model of the simulated account, loaded from a seed. It outlives sessions:
// a change made while signed in is still there after sign-out and sign-in, until the
// control object's reset() loads the seed again.
class AccountModel : public QObject
{
    Q_OBJECT
public:
    explicit AccountModel(QObject* parent = nullptr);
    ~AccountModel() override;

    // Validates the seed against the schema (":/zelq/simulation/seed.schema.json") and loads
    // it. A seed that does not validate logs one line naming the seed and the first fault,
    // loads minimalSeed() instead and returns false. The program's own seed (shipped), which
    // its tests validate against the schema, is not validated again at each start.
    bool load(const QJsonObject& seed, const QString& seedName = QString(), bool shipped = false);
    // One account, no contacts, every optional feature off.
    static QJsonObject minimalSeed();
    // Reads the seed file and loads it as load() does; a file that cannot be read or is not
    // a JSON object logs one line and loads minimalSeed().
    bool loadFile(const QString& path);

    // The whole model as JSON (the seed's shape, with the changes made since it loaded).
    QVariantMap snapshot() const;

    const OwnAccount& account() const;
    // Compared in constant time; an empty seed password accepts only an empty one.
    bool checkPassword(const QString& typed) const;

    QString variant() const;
    int runModeDefault() const;
    QJsonObject timing() const;
    QMap<int, QVariant> configuration() const;
    // Sections that later parts read as they are: "directory", "callServices",
    // "simultaneousRing", "anywhere", "voicemailSettings", "presenceRules", "callCenter",
    // "blf", "executives", "myRoom", "redSky", "updates", "devices", "idps", "regions",
    // "branding", "smartCard".
    QJsonValue section(const QString& key) const;
    // The call-service sections ("callServices", "simultaneousRing", "anywhere",
    // "voicemailSettings", "presenceRules") as the server now holds them, kept until the next load; an undefined value puts the seed's back. Any
    // other key: one log line, false.
    bool storeSection(const QString& key, const QJsonValue& value);
    // One service of "callServices" (by its type) changed: "active" and the "values" keys
    // given ("number", "rings"); the service is assigned from then on.
    void storeCallService(int type, const QVariantMap& changed);

    // Contacts: by id or JID (JIDs compare without case). O(1) lookups.
    const QVector<ContactRecord>& contacts() const;
    const ContactRecord* contact(const QString& idOrJid) const;
    // Keys: "id" (optional), "jid", "displayName", "firstName", "lastName", "sipUri",
    // "groups" (ids), "favorite", "subscribed" (true when left out), "presence", "statusText",
    // and property numbers as keys.
    // Returns the contact's id; empty (and nothing added) without a JID or when the JID exists.
    QString addContact(const QVariantMap& values);
    bool removeContact(const QString& idOrJid);
    bool setPresence(const QString& idOrJid, int state, const QString& statusText);
    // Presence changes of several contacts, bracketed by presenceBurst.
    void setPresences(const QStringList& idsOrJids, int state, const QString& statusText);
    void setOwnPresence(int state, const QString& statusText);
    // The own picture the server keeps (a resource path; empty: none).
    void setOwnAvatar(const QString& avatar);
    void setSuperStatus(const QString& source);

    const QVector<GroupRecord>& groups() const;
    const QVector<HistoryRecord>& history() const;
    // Keys as HistoryRecord's members; a missing time is Clock::now(). Returns the id.
    QString addHistoryEntry(const QVariantMap& values);
    // A message arrived in the conversation: its newest chat entry takes the message's time and
    // text and, when incoming, turns unread (historyChanged); a conversation without one gets
    // a new entry (historyAdded). Returns the entry's id.
    QString noteChatMessage(const QString& conversation, const ChatMessageRecord& message, bool incoming);
    // The user has read the conversation up to time: its unread chat entries no newer turn read.
    void markChatRead(const QString& conversation, const QDateTime& time);
    // The chat entries of the conversation (a JID, lower case compared), by position.
    QVector<int> chatHistoryOf(const QString& conversation) const;
    const QVector<VoicemailRecord>& voicemail() const;
    QString addVoicemail(const QString& from, int seconds, bool read, bool fax = false);
    // False for an unknown id.
    bool setVoicemailRead(const QString& id, bool read);
    // -1 for an unknown id or one the server says nothing of.
    int voicemailMediaState(const QString& id) const;
    bool setVoicemailMediaState(const QString& id, int state);
    bool removeVoicemail(const QString& id);
    const QVector<RoomRecord>& rooms() const;
    const RoomRecord* room(const QString& jid) const;
    // Compared in constant time; a room without a password (or no such room) takes any.
    bool checkRoomPassword(const QString& jid, const QString& typed) const;
    // False for an unknown room.
    bool removeRoom(const QString& jid);
    // The owner saved the room's form: a non-empty name replaces the room's, and a room no
    // longer password-protected drops its password. False for an unknown room.
    bool updateRoom(const QString& jid, const QString& name, bool passwordProtected);

    // Chats by conversation id; ensureChat makes an empty one of the given type when missing.
    const QVector<ChatRecord>& chats() const;
    const ChatRecord* chat(const QString& id) const;
    void ensureChat(const QString& id, int type, const QStringList& participants);
    // Appends to the conversation (made as a one-to-one chat when missing); a message
    // without an id gets one, without a time gets Clock::now(). Returns the message id.
    QString appendMessage(const QString& chatId, const ChatMessageRecord& message);
    // Removes every message of the conversation; the conversation itself stays.
    void clearMessages(const QString& chatId);
    // Flips the message's flag; false when the conversation has no such message.
    bool toggleMessageFlag(const QString& chatId, const QString& messageId);
    // Removes one message; false when the conversation has no such message.
    bool removeMessage(const QString& chatId, const QString& messageId);
    // Replaces the text of one of the user's own messages and marks it edited; false when the
    // conversation has no such message or another participant sent it.
    bool editMessage(const QString& chatId, const QString& messageId, const QString& text);

signals:
    void reloaded();
    void contactAdded(const QString& id);
    void contactRemoved(const QString& id);
    void presenceChanged(const QString& id);
    void ownPresenceChanged();
    void historyAdded(const QString& id);
    void historyChanged(const QString& id);
    void voicemailAdded(const QString& id);
    void chatAdded(const QString& id);
    void roomRemoved(const QString& jid);
    void roomRenamed(const QString& jid);
    void messageAppended(const QString& chatId, const QString& messageId);
    void messagesCleared(const QString& chatId);
    void messageChanged(const QString& chatId, const QString& messageId);
    // Around the removal of the message at that position of the conversation.
    void messageRemoving(const QString& chatId, int index);
    void messageRemoved(const QString& chatId, int index);

private:
    struct Data;
    Data* d;

    // Alerting (the people part's setPresences).
signals:
    // Brackets presence changes that the contact list reports as one data change.
    void presenceBurst(bool started);
};

} // namespace Simulation
} // namespace Zelq
