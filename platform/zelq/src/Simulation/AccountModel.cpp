/*
 * Keeps one simulated account in memory, filled from a JSON seed and then read and changed through
 * the methods here. A rejected seed gives way to the minimal one, so a failed load still leaves an
 * account to work with. Contacts, rooms and chats are found through indexes that hold vector
 * positions; a method that adds or removes such a record brings vector and index in step before it
 * signals the change. References and pointers handed out lead into this data and hold just until
 * the next change or load.
 */
#include <Zelq/Simulation/AccountModel.h>

#include "AccountData.h"
#include "SeedFormat.h"
#include "SeedSchema.h"

#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>

namespace Zelq {
namespace Simulation {

namespace {

// Presence numbers run from 0 to 33; the setters refuse others, and addContact() ignores them.
bool isPresence(int state) { return state >= 0 && state <= 33; }

} // namespace

// Both members are replaced together at each load, so that storeSection() falls back to the
// sections of the seed now in use.
struct AccountModel::Data
{
    AccountData account;
    // The sections as the seed gave them, for storeSection()'s way back.
    QJsonObject seededSections;
};

AccountModel::AccountModel(QObject* parent) : QObject(parent), d(new Data)
{
    // Problems found in the built-in seed are collected because read() takes the list, but they
    // are not logged here.
    QStringList problems;
    d->account = SeedFormat::read(minimalSeed(), Utils::now(), &problems);
    d->seededSections = d->account.sections;
}

AccountModel::~AccountModel() { delete d; }

QJsonObject AccountModel::minimalSeed()
{
    return QJsonObject{
        {QStringLiteral("account"),
         QJsonObject{{QStringLiteral("user"), QStringLiteral("alice@kestrov.invalid")},
                     {QStringLiteral("displayName"), QStringLiteral("Alice Example")}}},
        {QStringLiteral("password"), QStringLiteral("secret")},
        {QStringLiteral("variant"), QStringLiteral("desktop")},
    };
}

// Replaces the whole account with the seed, or with the minimal seed when it is not valid, and
// emits reloaded() in both cases. The result tells which of the two is in use.
bool AccountModel::load(const QJsonObject& seed, const QString& seedName, bool shipped)
{
    const QString name = seedName.isEmpty() ? QStringLiteral("(unnamed)") : seedName;
    QString fault;
    // A shipped seed skips the schema check unless it is empty; other seeds must pass it, and they
    // are rejected too when the schema itself cannot be had.
    bool valid = shipped && !seed.isEmpty();
    if (!valid) {
        const QJsonObject schema = SeedFormat::shippedSchema();
        valid = !schema.isEmpty();
        if (!valid)
            fault = QStringLiteral("the seed schema is missing");
        else
            valid = SeedSchema::validate(seed, schema, &fault);
    }
    if (!valid)
        KWO_LOG(4) << "Zelq: seed " << name << " rejected: " << fault << "; using the minimal seed";

    // Problems in single entries do not reject the seed: they are logged and the rest is kept.
    QStringList problems;
    d->account = SeedFormat::read(valid ? seed : minimalSeed(), Utils::now(), &problems);
    d->seededSections = d->account.sections;
    for (const QString& problem : qAsConst(problems))
        KWO_LOG(4) << "Zelq: seed " << name << ": " << problem << "; left out";
    emit reloaded();
    return valid;
}

bool AccountModel::loadFile(const QString& path)
{
    QFile file(path);
    QJsonObject seed;
    QString fault;
    if (!file.open(QIODevice::ReadOnly))
        fault = file.errorString();
    else
        SeedFormat::parse(file.readAll(), &seed, &fault);
    // An empty fault text is the sign of success for opening and parsing. The seed then goes
    // through load() as not shipped, so a file is checked against the schema.
    if (fault.isEmpty())
        return load(seed, path);
    // The same fallback as in load(), repeated here because there is no seed object to hand over.
    KWO_LOG(4) << "Zelq: seed " << path << " rejected: " << fault << "; using the minimal seed";
    QStringList problems;
    d->account = SeedFormat::read(minimalSeed(), Utils::now(), &problems);
    d->seededSections = d->account.sections;
    emit reloaded();
    return false;
}

QVariantMap AccountModel::snapshot() const { return SeedFormat::write(d->account).toVariantMap(); }

const OwnAccount& AccountModel::account() const { return d->account.account; }

namespace {
// Digests first, so the comparison takes as long whatever the lengths are.
bool sameSecret(const QString& expectedText, const QString& typed)
{
    const QByteArray expected = QCryptographicHash::hash(expectedText.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray given = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    unsigned char difference = 0;
    // Both digests are 32 bytes, so one index fits both. Differences are gathered with OR instead
    // of leaving at the first one, so the time does not show where they part.
    for (int i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected.at(i) ^ given.at(i));
    return difference == 0;
}
} // namespace

bool AccountModel::checkPassword(const QString& typed) const { return sameSecret(d->account.password, typed); }

QString AccountModel::variant() const { return d->account.variant; }
int AccountModel::runModeDefault() const { return d->account.runModeDefault; }
QJsonObject AccountModel::timing() const { return d->account.timing; }
QMap<int, QVariant> AccountModel::configuration() const { return d->account.configuration; }

QJsonValue AccountModel::section(const QString& key) const
{
    // Undefined stands both for a key that is no section and for a section the account does not
    // have.
    return SeedFormat::sectionKeys().contains(key) ? d->account.sections.value(key) : QJsonValue(QJsonValue::Undefined);
}

bool AccountModel::storeSection(const QString& key, const QJsonValue& value)
{
    static const QStringList kept{QStringLiteral("callServices"), QStringLiteral("simultaneousRing"),
                                  QStringLiteral("anywhere"), QStringLiteral("voicemailSettings"),
                                  QStringLiteral("presenceRules")};
    if (!kept.contains(key)) {
        KWO_LOG(4) << "Zelq: storeSection: the section " << key << " is not kept";
        return false;
    }
    // An undefined value means back to the seed: the seeded section returns, or the key goes away
    // if the seed had none. A JSON null is not undefined and is stored as it is.
    const QJsonValue stored = value.isUndefined() ? d->seededSections.value(key) : value;
    if (stored.isUndefined())
        d->account.sections.remove(key);
    else
        d->account.sections.insert(key, stored);
    return true;
}

// Merges changes into one call service and leaves its other values alone. For type 3, an "active"
// of true and a "number" of "100" give the entry "3" with assigned and active true and the number
// under "values".
void AccountModel::storeCallService(int type, const QVariantMap& changed)
{
    QJsonObject services = section(QStringLiteral("callServices")).toObject();
    const QString key = QString::number(type);
    QJsonObject service = services.value(key).toObject();
    QJsonObject values = service.value(QStringLiteral("values")).toObject();
    service.insert(QStringLiteral("assigned"), true);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (it.key() == QLatin1String("active"))
            service.insert(it.key(), it.value().toBool());
        else
            values.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    if (!values.isEmpty())
        service.insert(QStringLiteral("values"), values);
    // QJsonObject works on copies, so each level must be put back into the one above it: values
    // into service, service into services, services into the section.
    services.insert(key, service);
    storeSection(QStringLiteral("callServices"), services);
}

const QVector<ContactRecord>& AccountModel::contacts() const { return d->account.contacts; }

const ContactRecord* AccountModel::contact(const QString& idOrJid) const
{
    const AccountData& a = d->account;
    // By id first: the JID's key is made only when no id matches.
    auto byId = a.contactById.constFind(idOrJid);
    // The -1 default marks a miss, as 0 is a valid position. The pointer returned leads into the
    // vector and must not be kept across adding or removing contacts.
    const int index = byId != a.contactById.cend() ? byId.value()
                                                   : a.contactByJid.value(AccountData::jidKey(idOrJid), -1);
    return index < 0 ? nullptr : &a.contacts.at(index);
}

// Returns the new contact's id, or an empty string when the JID is missing or when the JID or the
// given id is taken. Nothing is changed before these checks are passed.
QString AccountModel::addContact(const QVariantMap& values)
{
    AccountData& a = d->account;
    ContactRecord c;
    c.jid = values.value(QStringLiteral("jid")).toString().trimmed();
    // JIDs are compared in lower case, so two contacts cannot differ in letter case alone.
    if (c.jid.isEmpty() || a.contactByJid.contains(AccountData::jidKey(c.jid))) {
        KWO_LOG(4) << "Zelq: addContact: no JID or the JID " << c.jid << " is taken";
        return QString();
    }
    c.id = values.value(QStringLiteral("id")).toString();
    if (!c.id.isEmpty() && a.contactById.contains(c.id)) {
        KWO_LOG(4) << "Zelq: addContact: the id " << c.id << " is taken";
        return QString();
    }
    // The counter moves on past ids in use: with lastContactId at 4 and "c5" taken by a seeded
    // contact, the new id is "c6".
    if (c.id.isEmpty())
        c.id = AccountData::freshId(QLatin1Char('c'), &a.lastContactId,
                                    [&a](const QString& id) { return a.contactById.contains(id); });
    c.displayName = values.value(QStringLiteral("displayName")).toString();
    c.firstName = values.value(QStringLiteral("firstName")).toString();
    c.lastName = values.value(QStringLiteral("lastName")).toString();
    c.sipUri = values.value(QStringLiteral("sipUri")).toString();
    c.avatar = values.value(QStringLiteral("avatar")).toString();
    for (const QVariant& group : values.value(QStringLiteral("groups")).toList())
        c.groups << group.toInt();
    c.favorite = values.value(QStringLiteral("favorite")).toBool();
    // A contact counts as subscribed unless the caller says otherwise.
    c.subscribed = values.value(QStringLiteral("subscribed"), true).toBool();
    const int presence = values.value(QStringLiteral("presence"), c.presence).toInt();
    // A number out of range leaves the record's default presence and does not stop the adding.
    if (isPresence(presence))
        c.presence = presence;
    c.statusText = values.value(QStringLiteral("statusText")).toString();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Keys that read as whole numbers are contact properties: "12" is stored under 12, while
        // "jid" fails the conversion and is passed over.
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (isNumber)
            c.properties.insert(key, it.value());
    }
    // The size before the append is the new record's position, so both index lines must come
    // before it: with three contacts the fourth gets 3.
    a.contactById.insert(c.id, a.contacts.size());
    a.contactByJid.insert(AccountData::jidKey(c.jid), a.contacts.size());
    a.contacts.append(c);
    emit contactAdded(c.id);
    return c.id;
}

bool AccountModel::removeContact(const QString& idOrJid)
{
    AccountData& a = d->account;
    const ContactRecord* found = contact(idOrJid);
    if (!found)
        return false;
    const int index = int(found - a.contacts.constData());
    // Copied because the record is gone by the time the signal needs its id; the index entries too
    // are removed while the record can still be read.
    const QString id = found->id;
    a.contactById.remove(id);
    a.contactByJid.remove(AccountData::jidKey(found->jid));
    a.contacts.remove(index);
    // Later contacts have moved down by one. After removing position 1 of 4, those once at 2 and 3
    // are entered again as 1 and 2.
    a.reindexContacts(index);
    emit contactRemoved(id);
    return true;
}

void AccountModel::setPresences(const QStringList& idsOrJids, int state, const QString& statusText)
{
    // The pair of presenceBurst() signals encloses the single changes, so listeners can gather
    // them. It is sent for an empty list too, and an unknown contact is logged without ending the
    // run.
    emit presenceBurst(true);
    for (const QString& contact : idsOrJids)
        setPresence(contact, state, statusText);
    emit presenceBurst(false);
}

bool AccountModel::setPresence(const QString& idOrJid, int state, const QString& statusText)
{
    const ContactRecord* found = contact(idOrJid);
    if (!found || !isPresence(state)) {
        KWO_LOG(4) << "Zelq: setPresence: no contact " << idOrJid << " or no presence " << state;
        return false;
    }
    // contact() gives a const pointer, so the record is reached again by its position. The
    // non-const access may detach the vector's shared data, so the old pointer is not used after
    // this.
    ContactRecord& c = d->account.contacts[int(found - d->account.contacts.constData())];
    // An unchanged presence is a success, but sends no signal.
    if (c.presence == state && c.statusText == statusText)
        return true;
    c.presence = state;
    c.statusText = statusText;
    emit presenceChanged(c.id);
    return true;
}

void AccountModel::setOwnPresence(int state, const QString& statusText)
{
    OwnAccount& own = d->account.account;
    if (!isPresence(state)) {
        KWO_LOG(4) << "Zelq: setOwnPresence: no presence " << state;
        return;
    }
    // Both presence and text must match to count as unchanged; a new text alone is still
    // signalled.
    if (own.presence == state && own.statusText == statusText)
        return;
    own.presence = state;
    own.statusText = statusText;
    emit ownPresenceChanged();
}

// Emits nothing, so whoever sets the avatar must tell its viewers.
void AccountModel::setOwnAvatar(const QString& avatar) { d->account.account.avatar = avatar; }

void AccountModel::setSuperStatus(const QString& source)
{
    OwnAccount& own = d->account.account;
    // An empty source is valid and clears the status. A change is announced through
    // ownPresenceChanged(), as there is no signal of its own here.
    if (!source.isEmpty() && source != QLatin1String("SP") && source != QLatin1String("PA")) {
        KWO_LOG(4) << "Zelq: setSuperStatus: unknown source " << source;
        return;
    }
    if (own.superStatus == source)
        return;
    own.superStatus = source;
    emit ownPresenceChanged();
}

const QVector<GroupRecord>& AccountModel::groups() const { return d->account.groups; }
const QVector<HistoryRecord>& AccountModel::history() const { return d->account.history; }

QString AccountModel::addHistoryEntry(const QVariantMap& values)
{
    AccountData& a = d->account;
    HistoryRecord h;
    h.id = values.value(QStringLiteral("id")).toString();
    // A given id must be free; an empty one is replaced by a made id such as "h3".
    if (!h.id.isEmpty() && a.historyIds.contains(h.id)) {
        KWO_LOG(4) << "Zelq: addHistoryEntry: the id " << h.id << " is taken";
        return QString();
    }
    if (h.id.isEmpty())
        h.id = AccountData::freshId(QLatin1Char('h'), &a.lastHistoryId,
                                    [&a](const QString& id) { return a.historyIds.contains(id); });
    h.type = values.value(QStringLiteral("type"), h.type).toInt();
    h.party = values.value(QStringLiteral("party")).toString();
    h.direction = values.value(QStringLiteral("direction"), h.direction).toInt();
    h.missed = values.value(QStringLiteral("missed")).toBool();
    const QVariant time = values.value(QStringLiteral("time"));
    // A missing or unreadable time becomes the present time, so the entry has a valid one for
    // noteChatMessage() to compare.
    h.time = time.toDateTime().isValid() ? time.toDateTime() : Utils::now();
    h.durationSeconds = values.value(QStringLiteral("durationSeconds")).toInt();
    h.mediaKind = values.value(QStringLiteral("mediaKind")).toInt();
    h.text = values.value(QStringLiteral("text")).toString();
    h.name = values.value(QStringLiteral("name")).toString();
    a.historyIds.insert(h.id);
    a.history.append(h);
    emit historyAdded(h.id);
    return h.id;
}

// Gives the positions in the history of a conversation's chat entries. They are good until the
// history vector changes.
QVector<int> AccountModel::chatHistoryOf(const QString& conversation) const
{
    QVector<int> found;
    const AccountData& a = d->account;
    for (int i = 0; i < a.history.size(); ++i) {
        const HistoryRecord& h = a.history.at(i);
        // Types 1 and 9 are the ones noteChatMessage() makes, 9 for a room and 1 otherwise.
        if (h.type != 1 && h.type != 9)
            continue;
        // The party may be a contact's id or a plain address: "c12" is turned into that contact's
        // JID before comparing, an unknown party is compared as it stands.
        const ContactRecord* known = contact(h.party);
        const QString& address = known ? known->jid : h.party;
        if (address.compare(conversation, Qt::CaseInsensitive) == 0)
            found << i;
    }
    return found;
}

// Folds a message into the conversation's newest chat entry, or adds an entry when there is none,
// so the history has one moving line per chat and not one per message. Returns the id of that
// entry.
QString AccountModel::noteChatMessage(const QString& conversation, const ChatMessageRecord& message, bool incoming)
{
    AccountData& a = d->account;
    const QDateTime time = message.time.isValid() ? message.time : Utils::now();
    int newest = -1;
    // With equal times the later position wins, because the comparison is "at least as new".
    for (int i : chatHistoryOf(conversation))
        if (newest < 0 || a.history.at(i).time >= a.history.at(newest).time)
            newest = i;
    if (newest < 0) {
        const ContactRecord* known = contact(conversation);
        // A known contact is noted by id and others by address; chatHistoryOf() finds both forms
        // again.
        return addHistoryEntry({{QStringLiteral("type"), room(conversation) ? 9 : 1},
                                {QStringLiteral("party"), known ? known->id : conversation},
                                {QStringLiteral("direction"), incoming ? 1 : 0},
                                {QStringLiteral("missed"), incoming},
                                {QStringLiteral("time"), time},
                                {QStringLiteral("text"), message.text}});
    }
    HistoryRecord& h = a.history[newest];
    // A message that arrives late does not move the entry back: an entry of 10:05 stays there when
    // a message of 10:00 comes, though its text is taken.
    h.time = qMax(h.time, time);
    h.text = message.text;
    h.direction = incoming ? 1 : 0;
    // Once missed, the entry stays so until markChatRead(); an outgoing message does not clear it.
    h.missed = h.missed || incoming;
    emit historyChanged(h.id);
    return h.id;
}

void AccountModel::markChatRead(const QString& conversation, const QDateTime& time)
{
    AccountData& a = d->account;
    for (int i : chatHistoryOf(conversation)) {
        HistoryRecord& h = a.history[i];
        // Entries newer than the given time stay missed, so a message that came after the reading
        // is not lost from view.
        if (!h.missed || h.time > time)
            continue;
        h.missed = false;
        emit historyChanged(h.id);
    }
}

const QVector<VoicemailRecord>& AccountModel::voicemail() const { return d->account.voicemail; }

QString AccountModel::addVoicemail(const QString& from, int seconds, bool read, bool fax)
{
    AccountData& a = d->account;
    VoicemailRecord v;
    v.id = AccountData::freshId(QLatin1Char('v'), &a.lastVoicemailId,
                                [&a](const QString& id) { return a.voicemailIds.contains(id); });
    v.from = from;
    v.time = Utils::now();
    // A negative length is stored as 0.
    v.seconds = qMax(0, seconds);
    v.read = read;
    v.fax = fax;
    a.voicemailIds.insert(v.id);
    a.voicemail.append(v);
    emit voicemailAdded(v.id);
    return v.id;
}

// Sends no signal; the result is false when no voicemail has the id.
bool AccountModel::setVoicemailRead(const QString& id, bool read)
{
    for (VoicemailRecord& v : d->account.voicemail) {
        if (v.id == id) {
            v.read = read;
            return true;
        }
    }
    return false;
}

int AccountModel::voicemailMediaState(const QString& id) const
{
    for (const VoicemailRecord& v : d->account.voicemail)
        if (v.id == id)
            return v.mediaState;
    // No voicemail with that id; callers must tell this from a stored state.
    return -1;
}

bool AccountModel::setVoicemailMediaState(const QString& id, int state)
{
    for (VoicemailRecord& v : d->account.voicemail) {
        if (v.id == id) {
            v.mediaState = state;
            return true;
        }
    }
    return false;
}

bool AccountModel::removeVoicemail(const QString& id)
{
    AccountData& a = d->account;
    for (int i = 0; i < a.voicemail.size(); ++i) {
        if (a.voicemail.at(i).id == id) {
            a.voicemail.removeAt(i);
            // The id becomes free again here, unlike a message's, but the counter behind made ids
            // does not go back.
            a.voicemailIds.remove(id);
            return true;
        }
    }
    return false;
}

const QVector<RoomRecord>& AccountModel::rooms() const { return d->account.rooms; }

const RoomRecord* AccountModel::room(const QString& jid) const
{
    const auto it = d->account.roomByJid.constFind(AccountData::jidKey(jid));
    // The pointer leads into the rooms vector and is no longer good once a room is removed or a
    // seed loaded.
    return it == d->account.roomByJid.constEnd() ? nullptr : &d->account.rooms.at(it.value());
}

bool AccountModel::checkRoomPassword(const QString& jid, const QString& typed) const
{
    const RoomRecord* record = room(jid);
    // With no password to compare, any text is accepted, and the same answer is given for a JID
    // that has no room.
    if (!record || record->password.isEmpty())
        return true;
    return sameSecret(record->password, typed);
}

bool AccountModel::removeRoom(const QString& jid)
{
    AccountData& a = d->account;
    const auto it = a.roomByJid.constFind(AccountData::jidKey(jid));
    if (it == a.roomByJid.constEnd())
        return false;
    // Copied before the removal, since roomRemoved() reports the JID as the room wrote it, not as
    // the caller typed it.
    const QString removed = a.rooms.at(it.value()).jid;
    a.rooms.removeAt(it.value());
    // Positions after the removed room have shifted, so the index is built again from the start.
    // The iterator is invalid from here on.
    a.roomByJid.clear();
    for (int i = 0; i < a.rooms.size(); ++i)
        a.roomByJid.insert(AccountData::jidKey(a.rooms.at(i).jid), i);
    emit roomRemoved(removed);
    return true;
}

bool AccountModel::updateRoom(const QString& jid, const QString& name, bool passwordProtected)
{
    AccountData& a = d->account;
    const auto it = a.roomByJid.constFind(AccountData::jidKey(jid));
    if (it == a.roomByJid.constEnd())
        return false;
    RoomRecord& room = a.rooms[it.value()];
    // A blank name means keep the present one, and spaces around a name are dropped before
    // comparing.
    const bool renamed = !name.trimmed().isEmpty() && room.name != name.trimmed();
    if (renamed)
        room.name = name.trimmed();
    // Turning protection off deletes the password; passing true leaves what is stored and sets
    // nothing new.
    if (!passwordProtected)
        room.password.clear();
    // Just a new name is signalled; a cleared password is not.
    if (renamed)
        emit roomRenamed(room.jid);
    return true;
}

const QVector<ChatRecord>& AccountModel::chats() const { return d->account.chats; }

const ChatRecord* AccountModel::chat(const QString& id) const
{
    const auto it = d->account.chatById.constFind(id);
    return it == d->account.chatById.constEnd() ? nullptr : &d->account.chats.at(it.value());
}

void AccountModel::ensureChat(const QString& id, int type, const QStringList& participants)
{
    AccountData& a = d->account;
    if (id.isEmpty()) {
        KWO_LOG(4) << "Zelq: ensureChat: no conversation id";
        return;
    }
    // An existing chat keeps its type and participants, whatever is passed now.
    if (a.chatById.contains(id))
        return;
    ChatRecord c;
    c.id = id;
    c.type = type;
    c.participants = participants;
    a.chatById.insert(id, a.chats.size());
    a.chats.append(c);
    emit chatAdded(id);
}

QString AccountModel::appendMessage(const QString& chatId, const ChatMessageRecord& message)
{
    AccountData& a = d->account;
    // Checked before ensureChat(), so a refused message does not leave an empty chat behind.
    if (chatId.isEmpty() || (!message.id.isEmpty() && a.messageIds.contains(message.id))) {
        KWO_LOG(4) << "Zelq: appendMessage: no conversation id or the message id " << message.id << " is taken";
        return QString();
    }
    // A room's messages make a group chat of its members, as the server keeps them.
    if (const RoomRecord* record = room(chatId))
        ensureChat(chatId, 1, record->members);
    else
        ensureChat(chatId, 0, {chatId});
    // Worked on as a copy, because a missing id or time is filled in here and the caller's record
    // stays as it was.
    ChatMessageRecord m = message;
    if (m.id.isEmpty())
        m.id = AccountData::freshId(QLatin1Char('m'), &a.lastMessageId,
                                    [&a](const QString& id) { return a.messageIds.contains(id); });
    if (!m.time.isValid())
        m.time = Utils::now();
    a.messageIds.insert(m.id);
    // ensureChat() has made sure that the id is in the index; without it value() would give 0 and
    // the message would land in the first chat.
    a.chats[a.chatById.value(chatId)].messages.append(m);
    emit messageAppended(chatId, m.id);
    return m.id;
}

void AccountModel::clearMessages(const QString& chatId)
{
    AccountData& a = d->account;
    if (!a.chatById.contains(chatId))
        return;
    ChatRecord& chat = a.chats[a.chatById.value(chatId)];
    // Ids stay taken, so a later message never reuses a deleted one's id.
    chat.messages.clear();
    // The chat itself stays in the list, and the signal is sent even if it held no messages.
    emit messagesCleared(chatId);
}

namespace {
// Searches from the front and gives -1 when the chat has no such message, so callers must check
// before using the position.
int indexOfStoredMessage(const ChatRecord& chat, const QString& messageId)
{
    for (int i = 0; i < chat.messages.size(); ++i)
        if (chat.messages.at(i).id == messageId)
            return i;
    return -1;
}
} // namespace

bool AccountModel::toggleMessageFlag(const QString& chatId, const QString& messageId)
{
    AccountData& a = d->account;
    if (!a.chatById.contains(chatId))
        return false;
    ChatRecord& chat = a.chats[a.chatById.value(chatId)];
    const int at = indexOfStoredMessage(chat, messageId);
    if (at < 0)
        return false;
    // Switches the flag from its stored value, so two calls bring back the first state.
    chat.messages[at].flagged = !chat.messages.at(at).flagged;
    emit messageChanged(chatId, messageId);
    return true;
}

bool AccountModel::removeMessage(const QString& chatId, const QString& messageId)
{
    AccountData& a = d->account;
    if (!a.chatById.contains(chatId))
        return false;
    ChatRecord& chat = a.chats[a.chatById.value(chatId)];
    const int at = indexOfStoredMessage(chat, messageId);
    if (at < 0)
        return false;
    // Sent while the message is still at this position, so listeners can read it and prepare. They
    // must not change the chat's messages here, as the removal below uses the same position.
    emit messageRemoving(chatId, at);
    // The id stays taken, as after clearMessages.
    chat.messages.remove(at);
    emit messageRemoved(chatId, at);
    return true;
}

bool AccountModel::editMessage(const QString& chatId, const QString& messageId, const QString& text)
{
    AccountData& a = d->account;
    if (!a.chatById.contains(chatId))
        return false;
    ChatRecord& chat = a.chats[a.chatById.value(chatId)];
    const int at = indexOfStoredMessage(chat, messageId);
    // Just the account's own messages can be edited; the sender is compared without regard to
    // letter case.
    if (at < 0 || chat.messages.at(at).from.compare(a.account.jid, Qt::CaseInsensitive) != 0)
        return false;
    chat.messages[at].text = text;
    // Marked as edited even when the new text equals the old one.
    chat.messages[at].edited = true;
    emit messageChanged(chatId, messageId);
    return true;
}

} // namespace Simulation
} // namespace Zelq
