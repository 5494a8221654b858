/*
 * Converts an account seed between JSON and the AccountData model. Bytes go through parse, which
 * accepts only a JSON object, then through read, which fills the records one by one and builds the
 * id and JID lookups beside them; write turns the model back into an object that read accepts.
 * Readers give a missing field its default and many writers leave defaults out, so the two sides
 * of a record have to change together. Passwords are read but not written. Times may be relative
 * in a seed and are written as absolute UTC.
 */
#include "SeedFormat.h"
#include <Zelq/Utils/JsonReader.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Resources of a static library must be registered by hand.
static void initSeedResources() { Q_INIT_RESOURCE(zelq); }

namespace Zelq {
namespace Simulation {
namespace SeedFormat {

namespace {

// A hundred years, as the schema allows.
constexpr double kMaxAgo = 3153600000.0;

// A missing key and a value that is not a string both give empty text, so callers that must tell
// absent from empty ask contains() first.
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
// The fallback also stands in for a value of the wrong kind or one that is not whole: with
// fallback 0, both "3" and 2.5 give 0.
int number(const QJsonObject& o, const char* key, int fallback)
{
    return o.value(QLatin1String(key)).toInt(fallback);
}
// Only a JSON true counts; a missing key, 1 or "true" reads as false. A field whose default is
// true therefore can't use this helper.
bool flag(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toBool(); }

// Anything but an array gives an empty list. An element that is not a string becomes empty text
// instead of being skipped, so positions match the seed.
QStringList texts(const QJsonValue& value)
{
    QStringList out;
    const QJsonArray array = value.toArray();
    out.reserve(array.size());
    for (const QJsonValue& one : array)
        out << one.toString();
    return out;
}

// Leaving out empty text loses nothing for fields read with text(), which gives empty for a
// missing key. A field with another default needs insert, or an empty value would come back as
// that default.
void putText(QJsonObject& o, const char* key, const QString& value)
{
    if (!value.isEmpty())
        o.insert(QLatin1String(key), value);
}

OwnAccount readAccount(const QJsonObject& o)
{
    OwnAccount account;
    account.user = text(o, "user");
    account.displayName = text(o, "displayName");
    // The user name steps in only when the key is absent: a seed with just user "anna" gets the
    // JID "anna", while a "jid" that is present is taken as it stands.
    account.jid = o.contains(QLatin1String("jid")) ? text(o, "jid") : account.user;
    account.sipUri = text(o, "sipUri");
    account.numbers = texts(o.value(QLatin1String("numbers")));
    account.avatar = text(o, "avatar");
    // The record's own initial value is the fallback, so the default stays defined in one place,
    // the struct.
    account.presence = number(o, "presence", account.presence);
    account.statusText = text(o, "statusText");
    account.superStatus = text(o, "superStatus");
    account.location = text(o, "location");
    account.extension = text(o, "extension");
    // A missing "codes" object reads as an empty one, so both codes then keep the defaults that
    // OwnAccount was built with.
    const QJsonObject codes = o.value(QLatin1String("codes")).toObject();
    if (codes.contains(QLatin1String("retrieveCallPark")))
        account.retrieveCallParkCode = text(codes, "retrieveCallPark");
    if (codes.contains(QLatin1String("callPull")))
        account.callPullCode = text(codes, "callPull");
    return account;
}

QJsonObject writeAccount(const OwnAccount& a)
{
    QJsonObject o;
    o.insert(QLatin1String("user"), a.user);
    putText(o, "displayName", a.displayName);
    // A JID equal to the user name was the default, not a seed value.
    if (a.jid != a.user)
        putText(o, "jid", a.jid);
    putText(o, "sipUri", a.sipUri);
    if (!a.numbers.isEmpty())
        o.insert(QLatin1String("numbers"), QJsonArray::fromStringList(a.numbers));
    putText(o, "avatar", a.avatar);
    o.insert(QLatin1String("presence"), a.presence);
    putText(o, "statusText", a.statusText);
    putText(o, "superStatus", a.superStatus);
    putText(o, "location", a.location);
    putText(o, "extension", a.extension);
    // Codes equal to the defaults were not seed values.
    const OwnAccount defaults;
    QJsonObject codes;
    // Written with insert and not putText, so a code set to empty text over a non-empty default is
    // kept; left out, it would read back as the default.
    if (a.retrieveCallParkCode != defaults.retrieveCallParkCode)
        codes.insert(QLatin1String("retrieveCallPark"), a.retrieveCallParkCode);
    if (a.callPullCode != defaults.callPullCode)
        codes.insert(QLatin1String("callPull"), a.callPullCode);
    if (!codes.isEmpty())
        o.insert(QLatin1String("codes"), codes);
    return o;
}

ContactRecord readContact(const QJsonObject& o)
{
    ContactRecord c;
    c.id = text(o, "id");
    c.jid = text(o, "jid");
    c.displayName = text(o, "displayName");
    c.firstName = text(o, "firstName");
    c.lastName = text(o, "lastName");
    c.sipUri = text(o, "sipUri");
    c.avatar = text(o, "avatar");
    // The numbers are taken as given and not checked against the seed's groups; an element that is
    // not a whole number becomes 0.
    for (const QJsonValue& group : o.value(QLatin1String("groups")).toArray())
        c.groups << group.toInt();
    c.favorite = flag(o, "favorite");
    // Absent means subscribed, so flag() with its false default would not do here.
    c.subscribed = o.value(QLatin1String("subscribed")).toBool(true);
    c.presence = number(o, "presence", c.presence);
    c.statusText = text(o, "statusText");
    const QJsonObject properties = o.value(QLatin1String("properties")).toObject();
    // JSON object keys are always text, so the property number is converted here and turned back
    // in writeContact: "12" becomes 12 and then "12" again.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        c.properties.insert(it.key().toInt(), it.value().toVariant());
    return c;
}

QJsonObject writeContact(const ContactRecord& c)
{
    QJsonObject o;
    o.insert(QLatin1String("id"), c.id);
    o.insert(QLatin1String("jid"), c.jid);
    putText(o, "displayName", c.displayName);
    putText(o, "firstName", c.firstName);
    putText(o, "lastName", c.lastName);
    putText(o, "sipUri", c.sipUri);
    putText(o, "avatar", c.avatar);
    QJsonArray groups;
    for (int group : c.groups)
        groups.append(group);
    o.insert(QLatin1String("groups"), groups);
    o.insert(QLatin1String("favorite"), c.favorite);
    // Written where it differs from the default, as seeds leave it out.
    if (!c.subscribed)
        o.insert(QLatin1String("subscribed"), false);
    o.insert(QLatin1String("presence"), c.presence);
    putText(o, "statusText", c.statusText);
    if (!c.properties.isEmpty()) {
        QJsonObject properties;
        for (auto it = c.properties.cbegin(); it != c.properties.cend(); ++it)
            properties.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
        o.insert(QLatin1String("properties"), properties);
    }
    return o;
}

// All entries of one read get the same now, so relative times keep their spacing: "ago" 60 and
// "ago" 180 end up exactly 120 seconds apart.
HistoryRecord readHistory(const QJsonObject& o, const QDateTime& now)
{
    HistoryRecord h;
    h.id = text(o, "id");
    h.type = number(o, "type", h.type);
    h.party = text(o, "party");
    h.direction = number(o, "direction", h.direction);
    h.missed = flag(o, "missed");
    h.time = readTime(o, now);
    h.durationSeconds = number(o, "durationSeconds", 0);
    h.mediaKind = number(o, "mediaKind", 0);
    h.text = text(o, "text");
    h.name = text(o, "name");
    return h;
}

QJsonObject writeHistory(const HistoryRecord& h)
{
    QJsonObject o;
    o.insert(QLatin1String("id"), h.id);
    o.insert(QLatin1String("type"), h.type);
    putText(o, "party", h.party);
    o.insert(QLatin1String("direction"), h.direction);
    o.insert(QLatin1String("missed"), h.missed);
    // An entry seeded with "ago" is written as a fixed time, so reading the result later doesn't
    // move it along with the clock.
    o.insert(QLatin1String("time"), timeText(h.time));
    o.insert(QLatin1String("durationSeconds"), h.durationSeconds);
    o.insert(QLatin1String("mediaKind"), h.mediaKind);
    putText(o, "text", h.text);
    putText(o, "name", h.name);
    return o;
}

VoicemailRecord readVoicemail(const QJsonObject& o, const QDateTime& now)
{
    VoicemailRecord v;
    v.id = text(o, "id");
    v.from = text(o, "from");
    v.time = readTime(o, now);
    v.seconds = number(o, "seconds", 0);
    v.read = flag(o, "read");
    v.media = text(o, "media");
    return v;
}

QJsonObject writeVoicemail(const VoicemailRecord& v)
{
    QJsonObject o;
    o.insert(QLatin1String("id"), v.id);
    putText(o, "from", v.from);
    o.insert(QLatin1String("time"), timeText(v.time));
    o.insert(QLatin1String("seconds"), v.seconds);
    o.insert(QLatin1String("read"), v.read);
    putText(o, "media", v.media);
    return o;
}

RoomRecord readRoom(const QJsonObject& o)
{
    // The values are matched to RoomRecord by position. The first four are all strings, so a
    // changed order would still compile and put them in the wrong fields.
    return {text(o, "jid"), text(o, "name"), text(o, "subject"), text(o, "owner"),
            texts(o.value(QLatin1String("members"))), text(o, "password")};
}

QJsonObject writeRoom(const RoomRecord& r)
{
    QJsonObject o;
    o.insert(QLatin1String("jid"), r.jid);
    putText(o, "name", r.name);
    putText(o, "subject", r.subject);
    putText(o, "owner", r.owner);
    o.insert(QLatin1String("members"), QJsonArray::fromStringList(r.members));
    // The password stays out, as the account's does.
    return o;
}

ChatMessageRecord readMessage(const QJsonObject& o, const QDateTime& now)
{
    ChatMessageRecord m;
    m.id = text(o, "id");
    m.from = text(o, "from");
    m.text = text(o, "text");
    m.time = readTime(o, now);
    m.parentId = text(o, "parentId");
    m.edited = flag(o, "edited");
    m.encrypted = flag(o, "encrypted");
    return m;
}

QJsonObject writeMessage(const ChatMessageRecord& m)
{
    QJsonObject o;
    o.insert(QLatin1String("id"), m.id);
    putText(o, "from", m.from);
    // Inserted even when empty, so the key is present for every message, unlike the sender and the
    // parent id.
    o.insert(QLatin1String("text"), m.text);
    o.insert(QLatin1String("time"), timeText(m.time));
    putText(o, "parentId", m.parentId);
    // Both marks are written only when set, since flag() reads a missing key as false.
    if (m.edited)
        o.insert(QLatin1String("edited"), true);
    if (m.encrypted)
        o.insert(QLatin1String("encrypted"), true);
    return o;
}

// Has no reader function of its own: read builds chats in place, because message ids are checked
// for repeats across all chats.
QJsonObject writeChat(const ChatRecord& c)
{
    QJsonObject o;
    o.insert(QLatin1String("id"), c.id);
    o.insert(QLatin1String("type"), c.type);
    o.insert(QLatin1String("participants"), QJsonArray::fromStringList(c.participants));
    QJsonArray messages;
    for (const ChatMessageRecord& m : c.messages)
        messages.append(writeMessage(m));
    o.insert(QLatin1String("messages"), messages);
    return o;
}

// A list that is missing or not an array comes back empty, so loops over it run zero times and
// each list in a seed is optional.
QJsonArray arrayOf(const QJsonObject& seed, const char* key) { return seed.value(QLatin1String(key)).toArray(); }

// Raises the counter to n for an id "<prefix><n>", so made ids never reuse an id that
// was in the seed, even after that entry is removed.
void countPast(const QString& id, QChar prefix, int* counter)
{
    // With prefix 'c' and the counter at 4, "c17" raises it to 17, while "c3" and "h20" leave it
    // alone.
    if (!id.startsWith(prefix))
        return;
    bool isNumber = false;
    // The conversion fails for a bare prefix, for other characters as in "c12x" and for a number
    // too large for int; such ids don't touch the counter.
    const int n = id.midRef(1).toInt(&isNumber);
    if (isNumber && n > *counter)
        *counter = n;
}

} // namespace

// These top-level keys are carried as raw JSON: read copies them into the model's sections and
// write puts them back unchanged. A key that is neither listed here nor read by name is dropped by
// read, so a new section must be added to this list.
const QStringList& sectionKeys()
{
    static const QStringList keys = {
        QStringLiteral("directory"), QStringLiteral("callServices"), QStringLiteral("simultaneousRing"),
        QStringLiteral("anywhere"), QStringLiteral("voicemailSettings"), QStringLiteral("presenceRules"),
        QStringLiteral("callCenter"), QStringLiteral("blf"), QStringLiteral("executives"),
        QStringLiteral("myRoom"), QStringLiteral("redSky"), QStringLiteral("updates"),
        QStringLiteral("devices"), QStringLiteral("idps"), QStringLiteral("regions"),
        QStringLiteral("branding"), QStringLiteral("smartCard"), QStringLiteral("features"),
        QStringLiteral("callRecording")};
    return keys;
}

// Sets *seed only on success and *error only on failure, so neither should be used for the other
// case. Both pointers must be valid.
bool parse(const QByteArray& bytes, QJsonObject* seed, QString* error)
{
    Utils::JsonReader::Error parseError;
    const QJsonDocument document = Utils::JsonReader::read(bytes, &parseError);
    if (!parseError.text.isEmpty()) {
        *error = QStringLiteral("not JSON (%1 at offset %2)").arg(parseError.text).arg(parseError.offset);
        return false;
    }
    // Well-formed JSON can still be an array, which has no keys to read a seed from.
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    *seed = document.object();
    return true;
}

// The schema is loaded on the first call and kept for the life of the process. A failed open is
// kept too, as an empty object, and is not tried again.
QJsonObject shippedSchema()
{
    static const QJsonObject schema = [] {
        // Has to run before the file is opened, or the ":/" path may not be found. It is a
        // function outside the namespaces because Q_INIT_RESOURCE can't be used inside one.
        initSeedResources();
        QFile file(QStringLiteral(":/zelq/simulation/seed.schema.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return schema;
}

// A numeric "ago", in seconds before now, wins over "time". Without either, or with a "time" that
// can't be parsed, the entry gets now, so the result is valid whenever now is.
QDateTime readTime(const QJsonObject& entry, const QDateTime& now)
{
    const QJsonValue ago = entry.value(QLatin1String("ago"));
    // The bounds turn a negative age into 0, so "ago" never gives a future time, and keep the cast
    // to qint64 in range. The cast drops fractions: 90.7 goes back 90 seconds.
    if (ago.isDouble())
        return now.addSecs(-qint64(qBound(0.0, ago.toDouble(), kMaxAgo)));
    const QDateTime time = QDateTime::fromString(text(entry, "time"), Qt::ISODateWithMs);
    return time.isValid() ? time : now;
}

// Converting to UTC first makes the text independent of the machine's zone: 12:00 at +02:00 is
// written as 10:00:00.000Z, which readTime reads as the same moment.
QString timeText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// Doesn't reject a seed: odd values fall back to defaults, and of entries with the same key the
// first is kept and each later one is dropped with a line in problems. That list is added to, not
// cleared, and must be a valid pointer.
AccountData read(const QJsonObject& seed, const QDateTime& localNow, QStringList* problems)
{
    // Arithmetic on local times asks the time-zone rules on every step; UTC does not.
    const QDateTime now = localNow.toUTC();
    AccountData data;
    data.account = readAccount(seed.value(QLatin1String("account")).toObject());
    data.password = text(seed, "password");
    // Passing the current value as the default keeps AccountData's own variant when the seed names
    // none.
    data.variant = seed.value(QLatin1String("variant")).toString(data.variant);
    data.runModeDefault = number(seed, "runModeDefault", 0);
    data.timing = seed.value(QLatin1String("timing")).toObject();
    const QJsonObject configuration = seed.value(QLatin1String("configuration")).toObject();
    for (auto it = configuration.begin(); it != configuration.end(); ++it)
        data.configuration.insert(it.key().toInt(), it.value().toVariant());
    // Only keys that are present are copied, so an absent section stays absent and write doesn't
    // add it as null.
    for (const QString& key : sectionKeys())
        if (seed.contains(key))
            data.sections.insert(key, seed.value(key));

    const QJsonArray contacts = arrayOf(seed, "contacts");
    data.contacts.reserve(contacts.size());
    data.contactById.reserve(contacts.size());
    data.contactByJid.reserve(contacts.size());
    // Seed ids first, so a made id never takes one that a later entry names.
    QSet<QString> seedIds;
    for (const QJsonValue& value : contacts) {
        seedIds.insert(text(value.toObject(), "id"));
        // Ids of repeated contacts count as well, as this pass runs before any are dropped. With a
        // nameless contact followed by "c5", the counter is already 5 when the first one needs an
        // id.
        countPast(text(value.toObject(), "id"), QLatin1Char('c'), &data.lastContactId);
    }
    for (const QJsonValue& value : contacts) {
        ContactRecord contact = readContact(value.toObject());
        const QString jidKey = AccountData::jidKey(contact.jid);
        // Both keys are checked before anything is stored, so a dropped contact leaves no trace in
        // either lookup. Several contacts without an id pass the id check, because each gets a
        // made id before it is stored.
        if (data.contactByJid.contains(jidKey) || data.contactById.contains(contact.id)) {
            problems->append(QStringLiteral("contact %1 (%2) repeats an earlier one").arg(contact.id, contact.jid));
            continue;
        }
        if (contact.id.isEmpty())
            contact.id = AccountData::freshId(QLatin1Char('c'), &data.lastContactId, [&](const QString& id) {
                // seedIds covers ids that later entries will bring, contactById those already
                // stored, made ones included.
                return seedIds.contains(id) || data.contactById.contains(id);
            });
        // The size before the append is the position the contact is about to take: 0 for the
        // first, 1 for the second. Both inserts must therefore come before the append, which also
        // moves the contact away. Removing or reordering contacts later makes these positions
        // stale.
        data.contactById.insert(contact.id, data.contacts.size());
        data.contactByJid.insert(jidKey, data.contacts.size());
        data.contacts.append(std::move(contact));
    }

    QSet<int> groupIds;
    for (const QJsonValue& value : arrayOf(seed, "groups")) {
        const QJsonObject o = value.toObject();
        const GroupRecord group{number(o, "id", 0), text(o, "name")};
        // A group without an id counts as group 0, so a second one like it is reported as a
        // repeat.
        if (groupIds.contains(group.id)) {
            problems->append(QStringLiteral("group %1 repeats an earlier one").arg(group.id));
            continue;
        }
        groupIds.insert(group.id);
        data.groups.append(group);
    }

    const QJsonArray history = arrayOf(seed, "history");
    data.history.reserve(history.size());
    data.historyIds.reserve(history.size());
    for (const QJsonValue& value : history) {
        HistoryRecord entry = readHistory(value.toObject(), now);
        // Ids are not made up here as they are for contacts: an entry without one is held under
        // empty text, and a second such entry is a repeat.
        if (data.historyIds.contains(entry.id)) {
            problems->append(QStringLiteral("history entry %1 repeats an earlier one").arg(entry.id));
            continue;
        }
        data.historyIds.insert(entry.id);
        // Must come before the move below, which may leave the entry's id empty.
        countPast(entry.id, QLatin1Char('h'), &data.lastHistoryId);
        data.history.append(std::move(entry));
    }

    for (const QJsonValue& value : arrayOf(seed, "voicemail")) {
        VoicemailRecord message = readVoicemail(value.toObject(), now);
        if (data.voicemailIds.contains(message.id)) {
            problems->append(QStringLiteral("voicemail %1 repeats an earlier one").arg(message.id));
            continue;
        }
        data.voicemailIds.insert(message.id);
        countPast(message.id, QLatin1Char('v'), &data.lastVoicemailId);
        data.voicemail.append(std::move(message));
    }

    for (const QJsonValue& value : arrayOf(seed, "rooms")) {
        RoomRecord room = readRoom(value.toObject());
        // Rooms are told apart by the key jidKey makes, not by the JID as spelled, so lookups in
        // roomByJid have to use the same key. The record keeps the seed's spelling.
        const QString key = AccountData::jidKey(room.jid);
        if (data.roomByJid.contains(key)) {
            problems->append(QStringLiteral("room %1 repeats an earlier one").arg(room.jid));
            continue;
        }
        data.roomByJid.insert(key, data.rooms.size());
        data.rooms.append(std::move(room));
    }

    for (const QJsonValue& value : arrayOf(seed, "chats")) {
        const QJsonObject o = value.toObject();
        ChatRecord chat;
        chat.id = text(o, "id");
        // Checked before the messages are read, so the messages of a dropped chat don't claim ids
        // that a later chat may use.
        if (data.chatById.contains(chat.id)) {
            problems->append(QStringLiteral("chat %1 repeats an earlier one").arg(chat.id));
            continue;
        }
        chat.type = number(o, "type", 0);
        chat.participants = texts(o.value(QLatin1String("participants")));
        const QJsonArray messages = o.value(QLatin1String("messages")).toArray();
        chat.messages.reserve(messages.size());
        for (const QJsonValue& m : messages) {
            ChatMessageRecord message = readMessage(m.toObject(), now);
            // The id set spans all chats: if "m7" is in the first chat and again in the second,
            // the second chat loses that message but is itself kept.
            if (data.messageIds.contains(message.id)) {
                problems->append(QStringLiteral("message %1 repeats an earlier one").arg(message.id));
                continue;
            }
            data.messageIds.insert(message.id);
            countPast(message.id, QLatin1Char('m'), &data.lastMessageId);
            chat.messages.append(std::move(message));
        }
        // Stored as a position, like the contacts, so it has to be taken before the chat is
        // appended.
        data.chatById.insert(chat.id, data.chats.size());
        data.chats.append(std::move(chat));
    }
    return data;
}

// The inverse of read, except for the passwords. The lookups and id counters are not written
// either, since read builds them again from the entries.
QJsonObject write(const AccountData& data)
{
    // Starting from a copy of the raw sections leaves the model untouched. The inserts below
    // replace any value under the same key, so a section must not share a name with one of them.
    QJsonObject seed = data.sections;
    seed.insert(QLatin1String("account"), writeAccount(data.account));
    seed.insert(QLatin1String("variant"), data.variant);
    seed.insert(QLatin1String("runModeDefault"), data.runModeDefault);
    seed.insert(QLatin1String("timing"), data.timing);
    QJsonObject configuration;
    // Numbers become text keys again, as JSON requires, which read turns back with toInt.
    for (auto it = data.configuration.cbegin(); it != data.configuration.cend(); ++it)
        configuration.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
    seed.insert(QLatin1String("configuration"), configuration);

    QJsonArray contacts;
    // Model order is kept in this and the other lists, so the positions read computes next time
    // match those of the model.
    for (const ContactRecord& c : data.contacts)
        contacts.append(writeContact(c));
    seed.insert(QLatin1String("contacts"), contacts);
    QJsonArray groups;
    for (const GroupRecord& g : data.groups)
        groups.append(QJsonObject{{QStringLiteral("id"), g.id}, {QStringLiteral("name"), g.name}});
    seed.insert(QLatin1String("groups"), groups);
    QJsonArray history;
    for (const HistoryRecord& h : data.history)
        history.append(writeHistory(h));
    seed.insert(QLatin1String("history"), history);
    QJsonArray voicemail;
    for (const VoicemailRecord& v : data.voicemail)
        voicemail.append(writeVoicemail(v));
    seed.insert(QLatin1String("voicemail"), voicemail);
    QJsonArray rooms;
    for (const RoomRecord& r : data.rooms)
        rooms.append(writeRoom(r));
    seed.insert(QLatin1String("rooms"), rooms);
    QJsonArray chats;
    for (const ChatRecord& c : data.chats)
        chats.append(writeChat(c));
    seed.insert(QLatin1String("chats"), chats);
    return seed;
}

} // namespace SeedFormat
} // namespace Simulation
} // namespace Zelq
