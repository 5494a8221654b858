// Interim account model: keeps the seed's sections and the contacts and chats the
// simulation changes. (Replaced by the full model with schema validation.)
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>

#include "Simulation/Parts.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUuid>

namespace Zelq {
namespace Simulation {

struct AccountModel::Data
{
    QJsonObject seed;
    OwnAccount account;
    QString password;
    QVector<ContactRecord> contacts;
    QVector<GroupRecord> groups;
    QVector<HistoryRecord> history;
    QVector<VoicemailRecord> voicemail;
    QVector<RoomRecord> rooms;
    QVector<ChatRecord> chats;
};

namespace {
QDateTime nowOrCurrent()
{
    Clock* c = clock();
    return c ? c->now() : QDateTime::currentDateTime();
}
QString newId(const char* prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(12);
}
} // namespace

AccountModel::AccountModel(QObject* parent) : QObject(parent), d(new Data) {}
AccountModel::~AccountModel() { delete d; }

QJsonObject AccountModel::minimalSeed()
{
    return QJsonObject{{QStringLiteral("account"),
                        QJsonObject{{QStringLiteral("user"), QStringLiteral("alice@kestrov.invalid")},
                                    {QStringLiteral("displayName"), QStringLiteral("Alice Example")}}},
                       {QStringLiteral("password"), QStringLiteral("secret")}};
}

bool AccountModel::load(const QJsonObject& seed, const QString&)
{
    *d = Data();
    d->seed = seed;
    const QJsonObject account = seed.value(QStringLiteral("account")).toObject();
    d->account.user = account.value(QStringLiteral("user")).toString();
    d->account.displayName = account.value(QStringLiteral("displayName")).toString();
    d->account.jid = account.value(QStringLiteral("jid")).toString(d->account.user);
    d->password = seed.value(QStringLiteral("password")).toString();
    for (const QJsonValue& v : seed.value(QStringLiteral("contacts")).toArray())
        addContact(v.toObject().toVariantMap());
    emit reloaded();
    return true;
}

QVariantMap AccountModel::snapshot() const
{
    QVariantMap map = d->seed.toVariantMap();
    QVariantList contacts;
    for (const ContactRecord& c : d->contacts)
        contacts.append(QVariantMap{{QStringLiteral("id"), c.id},
                                    {QStringLiteral("jid"), c.jid},
                                    {QStringLiteral("displayName"), c.displayName},
                                    {QStringLiteral("presence"), c.presence},
                                    {QStringLiteral("statusText"), c.statusText}});
    map.insert(QStringLiteral("contacts"), contacts);
    QVariantList chats;
    for (const ChatRecord& chat : d->chats) {
        QVariantList messages;
        for (const ChatMessageRecord& m : chat.messages)
            messages.append(QVariantMap{{QStringLiteral("id"), m.id},
                                        {QStringLiteral("from"), m.from},
                                        {QStringLiteral("text"), m.text}});
        chats.append(QVariantMap{{QStringLiteral("id"), chat.id},
                                 {QStringLiteral("type"), chat.type},
                                 {QStringLiteral("messages"), messages}});
    }
    map.insert(QStringLiteral("chats"), chats);
    QVariantMap account = map.value(QStringLiteral("account")).toMap();
    account.insert(QStringLiteral("presence"), d->account.presence);
    account.insert(QStringLiteral("statusText"), d->account.statusText);
    account.insert(QStringLiteral("superStatus"), d->account.superStatus);
    map.insert(QStringLiteral("account"), account);
    map.remove(QStringLiteral("password"));
    return map;
}

const OwnAccount& AccountModel::account() const { return d->account; }

bool AccountModel::checkPassword(const QString& typed) const
{
    const QByteArray a = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(d->password.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString AccountModel::variant() const
{
    return d->seed.value(QStringLiteral("variant")).toString(QStringLiteral("desktop"));
}
int AccountModel::runModeDefault() const
{
    return d->seed.value(QStringLiteral("runModeDefault")).toInt(0);
}
QJsonObject AccountModel::timing() const { return d->seed.value(QStringLiteral("timing")).toObject(); }

QMap<int, QVariant> AccountModel::configuration() const
{
    QMap<int, QVariant> values;
    const QJsonObject config = d->seed.value(QStringLiteral("configuration")).toObject();
    for (auto it = config.begin(); it != config.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (isNumber)
            values.insert(key, it.value().toVariant());
    }
    return values;
}

QJsonValue AccountModel::section(const QString& key) const { return d->seed.value(key); }

const QVector<ContactRecord>& AccountModel::contacts() const { return d->contacts; }

const ContactRecord* AccountModel::contact(const QString& idOrJid) const
{
    for (const ContactRecord& c : d->contacts)
        if (c.id == idOrJid || c.jid.compare(idOrJid, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString AccountModel::addContact(const QVariantMap& values)
{
    const QString jid = values.value(QStringLiteral("jid")).toString();
    if (jid.isEmpty() || contact(jid))
        return {};
    ContactRecord c;
    c.id = values.value(QStringLiteral("id")).toString();
    if (c.id.isEmpty())
        c.id = newId("c-");
    c.jid = jid;
    c.displayName = values.value(QStringLiteral("displayName")).toString();
    c.presence = values.value(QStringLiteral("presence"), 2).toInt();
    c.statusText = values.value(QStringLiteral("statusText")).toString();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (isNumber)
            c.properties.insert(key, it.value());
    }
    d->contacts.append(c);
    emit contactAdded(c.id);
    return c.id;
}

bool AccountModel::removeContact(const QString& idOrJid)
{
    const ContactRecord* c = contact(idOrJid);
    if (!c)
        return false;
    const QString id = c->id;
    d->contacts.removeAt(int(c - d->contacts.constData()));
    emit contactRemoved(id);
    return true;
}

bool AccountModel::setPresence(const QString& idOrJid, int state, const QString& statusText)
{
    auto* c = const_cast<ContactRecord*>(contact(idOrJid));
    if (!c)
        return false;
    c->presence = state;
    c->statusText = statusText;
    emit presenceChanged(c->id);
    return true;
}

void AccountModel::setOwnPresence(int state, const QString& statusText)
{
    d->account.presence = state;
    d->account.statusText = statusText;
    emit ownPresenceChanged();
}

void AccountModel::setSuperStatus(const QString& source)
{
    d->account.superStatus = source;
    emit ownPresenceChanged();
}

const QVector<GroupRecord>& AccountModel::groups() const { return d->groups; }
const QVector<HistoryRecord>& AccountModel::history() const { return d->history; }

QString AccountModel::addHistoryEntry(const QVariantMap& values)
{
    HistoryRecord h;
    h.id = newId("h-");
    h.type = values.value(QStringLiteral("type")).toInt();
    h.party = values.value(QStringLiteral("party")).toString();
    h.direction = values.value(QStringLiteral("direction"), 1).toInt();
    h.missed = values.value(QStringLiteral("missed")).toBool();
    h.time = values.value(QStringLiteral("time")).toDateTime();
    if (!h.time.isValid())
        h.time = nowOrCurrent();
    d->history.append(h);
    emit historyAdded(h.id);
    return h.id;
}

const QVector<VoicemailRecord>& AccountModel::voicemail() const { return d->voicemail; }

QString AccountModel::addVoicemail(const QString& from, int seconds, bool read)
{
    VoicemailRecord v{newId("v-"), from, nowOrCurrent(), seconds, read, QString()};
    d->voicemail.append(v);
    emit voicemailAdded(v.id);
    return v.id;
}

const QVector<RoomRecord>& AccountModel::rooms() const { return d->rooms; }

const RoomRecord* AccountModel::room(const QString& jid) const
{
    for (const RoomRecord& r : d->rooms)
        if (r.jid.compare(jid, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

const QVector<ChatRecord>& AccountModel::chats() const { return d->chats; }

const ChatRecord* AccountModel::chat(const QString& id) const
{
    for (const ChatRecord& c : d->chats)
        if (c.id.compare(id, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void AccountModel::ensureChat(const QString& id, int type, const QStringList& participants)
{
    if (chat(id))
        return;
    ChatRecord c;
    c.id = id;
    c.type = type;
    c.participants = participants;
    d->chats.append(c);
    emit chatAdded(id);
}

QString AccountModel::appendMessage(const QString& chatId, const ChatMessageRecord& message)
{
    ensureChat(chatId, 0, {chatId});
    auto* c = const_cast<ChatRecord*>(chat(chatId));
    ChatMessageRecord m = message;
    if (m.id.isEmpty())
        m.id = newId("m-");
    if (!m.time.isValid())
        m.time = nowOrCurrent();
    c->messages.append(m);
    emit messageAppended(c->id, m.id);
    return m.id;
}

} // namespace Simulation
} // namespace Zelq
