// The simulated account: seed keys to typed values, operations to the snapshot, lookups
// kept in step, and faulty seeds falling back to the minimal account.
#include "log_capture.h"

#include "Simulation/SeedFormat.h"
#include "Simulation/SeedSchema.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Zelq::Simulation;

namespace {

// A small account with one of each kind of entry.
QJsonObject fixtureSeed()
{
    // Other tests lean on details of this seed. The ids c1 to c3, h1 and h2, m1 and m2 fix the ids
    // the model makes next (c4, h3, m3). Contact c2 leaves out presence and groups so that
    // defaults can be read from it. History entry h1 has a fixed time while h2 has an age in
    // seconds. A new entry here changes the counts and made ids expected further down.
    return QJsonDocument::fromJson(R"({
      "account": {"user": "dana@kestrov.invalid", "displayName": "Dana Fixture", "jid": "dana@kestrov.invalid",
                  "sipUri": "sip:dana@kestrov.invalid", "numbers": ["+1 555 0300"], "presence": 7,
                  "statusText": "Away", "superStatus": "SP", "location": "Lab"},
      "password": "open sesame",
      "variant": "ucaas",
      "runModeDefault": 2,
      "timing": {"signInStep": 5},
      "configuration": {"125": true, "519": 3, "430": "exit"},
      "groups": [{"id": 1, "name": "Lab"}, {"id": 16777204, "name": "Favorites"}],
      "contacts": [
        {"id": "c1", "jid": "Eli.Wren@kestrov.invalid", "displayName": "Eli Wren", "firstName": "Eli",
         "lastName": "Wren", "groups": [1], "favorite": true, "presence": 12,
         "properties": {"20": "+1 555 0301", "21": "+1 555 0302"}},
        {"id": "c2", "jid": "fay.holt@kestrov.invalid", "displayName": "Fay Holt"},
        {"id": "c3", "jid": "gus.lark@kestrov.invalid", "displayName": "Gus Lark", "presence": 19,
         "subscribed": false}
      ],
      "history": [
        {"id": "h1", "type": 0, "party": "c1", "direction": 1, "missed": true, "time": "2024-03-01T09:30:00Z"},
        {"id": "h2", "type": 1, "party": "c2", "direction": 0, "ago": 3600, "durationSeconds": 60, "mediaKind": 1}
      ],
      "voicemail": [{"id": "v1", "from": "fay.holt@kestrov.invalid", "time": "2024-03-02T10:00:00Z",
                     "seconds": 12, "read": true, "media": ":/zelq/simulation/media/voicemail-1.wav"}],
      "rooms": [{"jid": "lab@conference.kestrov.invalid", "name": "Lab", "subject": "Tests",
                 "owner": "dana@kestrov.invalid", "members": ["dana@kestrov.invalid", "fay.holt@kestrov.invalid"]}],
      "chats": [{"id": "fay.holt@kestrov.invalid", "type": 0,
                 "participants": ["dana@kestrov.invalid", "fay.holt@kestrov.invalid"],
                 "messages": [{"id": "m1", "from": "fay.holt@kestrov.invalid", "text": "Hello",
                               "time": "2024-03-02T11:00:00Z"},
                              {"id": "m2", "from": "dana@kestrov.invalid", "text": "Hi", "parentId": "m1",
                               "edited": true, "time": "2024-03-02T11:01:00Z"}]}],
      "blf": {"pickupCode": "*98", "lines": [{"contact": "c3", "state": 5}]}
    })").object();
}

// A file that can't be opened and one that doesn't parse both come back as an empty object,
// because a null document has no object. Callers notice the failure through the comparison or the
// validation that follows.
QJsonObject readSeedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The text must end in Z to be read as UTC. QDateTime compares points in time, so the expected
// values hold in whatever time zone the test runs.
QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// Keeps the snapshot's order, so comparing the result checks the order of the contacts as well as
// their presence. A contact without an id shows up as an empty string instead of being skipped.
QStringList contactIds(const QVariantMap& snapshot)
{
    QStringList ids;
    for (const QVariant& contact : snapshot.value("contacts").toList())
        ids << contact.toMap().value("id").toString();
    return ids;
}

} // namespace

// All tests work on the one model, which init() loads afresh before each test function and each
// data row, so changes made by one never reach the next. A QSignalSpy created inside a test starts
// after that load and doesn't count its signal.
class TestAccountModel : public QObject
{
    Q_OBJECT

private:
    AccountModel m_Model;

private slots:
    // If this load fails, Qt Test skips the test function, so the tests can take the fixture's
    // entries for granted. The second argument is the name under which log lines mention the seed,
    // as repeatedEntriesAreLeftOut() shows with "repeats".
    void init() { QVERIFY(m_Model.load(fixtureSeed(), "fixture")); }

    void seedKeysBecomeValues()
    {
        // The reference, like the contact and chat pointers below, points into the model. It may
        // be held here because nothing in this test changes the model.
        const OwnAccount& own = m_Model.account();
        QCOMPARE(own.user, QString("dana@kestrov.invalid"));
        QCOMPARE(own.displayName, QString("Dana Fixture"));
        QCOMPARE(own.sipUri, QString("sip:dana@kestrov.invalid"));
        QCOMPARE(own.numbers, QStringList{"+1 555 0300"});
        QCOMPARE(own.presence, 7);
        QCOMPARE(own.superStatus, QString("SP"));
        QCOMPARE(own.location, QString("Lab"));
        QCOMPARE(m_Model.variant(), QString("ucaas"));
        QCOMPARE(m_Model.runModeDefault(), 2);
        QCOMPARE(m_Model.timing().value("signInStep").toInt(), 5);
        // JSON object keys are strings, so "125" in the seed has to arrive as the number 125. The
        // values keep their own type: a boolean, a number and a string.
        const QMap<int, QVariant> config = m_Model.configuration();
        QCOMPARE(config.value(125), QVariant(true));
        QCOMPARE(config.value(519).toInt(), 3);
        QCOMPARE(config.value(430).toString(), QString("exit"));
        // section() hands out the raw JSON of a part of the seed. It is undefined for a key the
        // seed lacks, such as redSky, and also for contacts, which the seed does have but which
        // are read through contacts().
        QCOMPARE(m_Model.section("blf").toObject().value("pickupCode").toString(), QString("*98"));
        QVERIFY(m_Model.section("redSky").isUndefined());
        QVERIFY(m_Model.section("contacts").isUndefined());

        QCOMPARE(m_Model.contacts().size(), 3);
        const ContactRecord* eli = m_Model.contact("eli.wren@KESTROV.invalid");
        QVERIFY(eli);
        QCOMPARE(eli->id, QString("c1"));
        QCOMPARE(eli->groups, QList<int>{1});
        QVERIFY(eli->favorite);
        // The presence subscription holds unless the seed says otherwise.
        QVERIFY(eli->subscribed);
        QVERIFY(!m_Model.contact("c3")->subscribed);
        // The property keys go through the same change as the configuration keys, from the string
        // "20" in the seed to the number 20.
        QCOMPARE(eli->properties.value(20).toString(), QString("+1 555 0301"));
        QCOMPARE(eli->properties.value(21).toString(), QString("+1 555 0302"));
        QCOMPARE(m_Model.contact("c2")->presence, 2);   // offline unless the seed says otherwise
        QCOMPARE(m_Model.groups().size(), 2);
        QCOMPARE(m_Model.groups().at(1).id, 16777204);

        QCOMPARE(m_Model.history().size(), 2);
        const HistoryRecord& missed = m_Model.history().at(0);
        QVERIFY(missed.missed);
        QCOMPARE(missed.direction, 1);
        QCOMPARE(missed.time, utc("2024-03-01T09:30:00Z"));
        QCOMPARE(m_Model.history().at(1).mediaKind, 1);
        QCOMPARE(m_Model.voicemail().at(0).seconds, 12);
        QVERIFY(m_Model.voicemail().at(0).read);
        // Rooms are also found by JID in any case, here with the first part in capitals.
        QCOMPARE(m_Model.room("LAB@conference.kestrov.invalid")->members.size(), 2);
        const ChatRecord* chat = m_Model.chat("fay.holt@kestrov.invalid");
        QVERIFY(chat);
        QCOMPARE(chat->messages.size(), 2);
        QCOMPARE(chat->messages.at(1).parentId, QString("m1"));
        QVERIFY(chat->messages.at(1).edited);
    }

    // Entry h2 is 3600 seconds old, counted from the moment of loading. That moment is only known
    // to lie between two clock readings: a load between 12:00:00 and 12:00:01 must give a time
    // between 11:00:00 and 11:00:01. The load in init() came before the first reading, so the seed
    // is loaded again between the two.
    void relativeTimesCountBackFromLoading()
    {
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(m_Model.load(fixtureSeed()));
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime time = m_Model.history().at(1).time;
        QVERIFY(time >= before.addSecs(-3600) && time <= after.addSecs(-3600));
    }

    // The typed password has to match exactly, including case and trailing spaces. An empty
    // password in the seed is no wildcard: it accepts an empty entry and refuses "x".
    void checkPassword_data()
    {
        QTest::addColumn<QString>("seedPassword");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "open sesame" << "open sesame" << true;
        QTest::newRow("case") << "open sesame" << "Open sesame" << false;
        QTest::newRow("prefix") << "open sesame" << "open" << false;
        QTest::newRow("longer") << "open sesame" << "open sesame " << false;
        QTest::newRow("empty typed") << "open sesame" << "" << false;
        QTest::newRow("empty both") << "" << "" << true;
        QTest::newRow("empty seed") << "" << "x" << false;
    }

    void checkPassword()
    {
        QFETCH(QString, seedPassword);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QJsonObject seed = fixtureSeed();
        seed["password"] = seedPassword;
        // Loading replaces the password that init() loaded, so each row is judged by its own seed
        // password alone.
        QVERIFY(m_Model.load(seed));
        QCOMPARE(m_Model.checkPassword(typed), accepted);
    }

    // A room's password is checked as the account's is, and never leaves through a snapshot.
    void roomPasswords_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "lab@conference.kestrov.invalid" << "amber" << true;
        QTest::newRow("room in other case") << "LAB@conference.kestrov.invalid" << "amber" << true;
        QTest::newRow("wrong") << "lab@conference.kestrov.invalid" << "Amber" << false;
        QTest::newRow("empty") << "lab@conference.kestrov.invalid" << "" << false;
        QTest::newRow("room without password") << "den@conference.kestrov.invalid" << "anything" << true;
    }

    // The fixture's only room has no password, so the test gives it one and adds a second room
    // without. A room without a password accepts whatever is typed.
    void roomPasswords()
    {
        QFETCH(QString, room);
        QFETCH(QString, typed);
        QJsonObject seed = fixtureSeed();
        QJsonArray rooms = seed["rooms"].toArray();
        QJsonObject lab = rooms.at(0).toObject();
        lab["password"] = "amber";
        // The JSON getters return copies, so the changed room has to be written back into the
        // array and the array back into the seed. Without both steps the model would load the
        // unchanged fixture.
        rooms[0] = lab;
        rooms.append(QJsonObject{{"jid", "den@conference.kestrov.invalid"}, {"name", "Den"}});
        seed["rooms"] = rooms;
        QVERIFY(m_Model.load(seed));
        // QTEST compares with the "accepted" column itself, which is why that column isn't fetched
        // above.
        QTEST(m_Model.checkRoomPassword(room, typed), "accepted");
        // The search covers the text of the whole snapshot, so the password would be found under
        // any key and at any depth. This works because "amber" occurs nowhere else in the seed.
        const QString snapshot = QString::fromUtf8(QJsonDocument::fromVariant(m_Model.snapshot()).toJson());
        QVERIFY(!snapshot.contains("amber"));
    }

    void removeRoom()
    {
        QJsonObject seed = fixtureSeed();
        QJsonArray rooms = seed["rooms"].toArray();
        // The second room sits behind the one to be removed, so its position moves from 1 to 0. A
        // lookup that remembered the old position would miss it.
        rooms.append(QJsonObject{{"jid", "den@conference.kestrov.invalid"}, {"name", "Den"}});
        seed["rooms"] = rooms;
        QVERIFY(m_Model.load(seed));
        QSignalSpy removed(&m_Model, &AccountModel::roomRemoved);
        QVERIFY(m_Model.removeRoom("LAB@conference.kestrov.invalid"));
        QCOMPARE(removed.size(), 1);
        // The signal carries the JID as the seed spells it, not as the caller typed it.
        QCOMPARE(removed.at(0).at(0).toString(), QString("lab@conference.kestrov.invalid"));
        QVERIFY(!m_Model.room("lab@conference.kestrov.invalid"));
        // The lookup of the room behind it stays in step.
        QCOMPARE(m_Model.room("den@conference.kestrov.invalid")->name, QString("Den"));
        // Removing a room that is already gone returns false and stays silent, so the number of
        // signals doesn't move.
        QVERIFY(!m_Model.removeRoom("lab@conference.kestrov.invalid"));
        QCOMPARE(removed.size(), 1);
    }

    void addAndRemoveContacts()
    {
        QSignalSpy added(&m_Model, &AccountModel::contactAdded);
        QSignalSpy removed(&m_Model, &AccountModel::contactRemoved);
        // The values use the same keys as a contact in the seed, except that a property is given
        // by its number at the top level: "20" ends up in the contact's properties under 20.
        const QString id = m_Model.addContact({{"jid", "hal.moss@kestrov.invalid"}, {"displayName", "Hal Moss"},
                                               {"groups", QVariantList{1}}, {"favorite", true},
                                               {"subscribed", false}, {"presence", 12}, {"20", "+1 555 0310"}});
        QCOMPARE(id, QString("c4"));   // made ids pass the seed's own
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).at(0).toString(), id);
        QCOMPARE(m_Model.contact("HAL.MOSS@kestrov.invalid")->properties.value(20).toString(),
                 QString("+1 555 0310"));

        QVERIFY(m_Model.removeContact("c2"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(0).toString(), QString("c2"));
        // Both ways to find the contact have to go with it. If either the id or the JID stayed in
        // a lookup, it would lead to a record that is no longer there or to another contact.
        QVERIFY(!m_Model.contact("c2"));
        QVERIFY(!m_Model.contact("fay.holt@kestrov.invalid"));
        QVERIFY(!m_Model.removeContact("c2"));
        QCOMPARE(removed.size(), 1);

        const QVariantMap snapshot = m_Model.snapshot();
        // Removal closes the gap and keeps the order of the rest, while a new contact goes to the
        // end. That is why Hal is read at position 2 below.
        QCOMPARE(contactIds(snapshot), (QStringList{"c1", "c3", "c4"}));
        const QVariantMap hal = snapshot.value("contacts").toList().at(2).toMap();
        QCOMPARE(hal.value("jid").toString(), QString("hal.moss@kestrov.invalid"));
        QCOMPARE(hal.value("groups").toList(), QVariantList{1});
        QCOMPARE(hal.value("favorite").toBool(), true);
        QCOMPARE(hal.value("subscribed"), QVariant(false));
        // In the snapshot the property numbers are strings again, as they are in a seed.
        QCOMPARE(hal.value("properties").toMap().value("20").toString(), QString("+1 555 0310"));
    }

    // Every lookup finds the record it names after entries before it went away.
    void lookupsStayInStep()
    {
        // Removes the first contact, so that the positions of all the later ones shift. The
        // removal is asked for by JID, which works as it does with an id.
        QVERIFY(m_Model.removeContact("eli.wren@kestrov.invalid"));
        // A made id never reuses a seed id, not even a removed one.
        QCOMPARE(m_Model.addContact({{"jid", "ivy.pell@kestrov.invalid"}}), QString("c4"));
        QVERIFY(m_Model.removeContact("c3"));
        // An id given by the caller may be one that was removed earlier; only ids in use are
        // refused. The JID is free again as well, and this contact now stands last although its
        // namesake stood first.
        QCOMPARE(m_Model.addContact({{"jid", "Eli.Wren@kestrov.invalid"}, {"id", "c1"}}), QString("c1"));
        for (const ContactRecord& contact : m_Model.contacts()) {
            // Compares addresses, not contents, so a lookup that lands on a different record fails
            // even if the two look alike. This relies on contacts() and contact() referring to the
            // same stored records.
            QCOMPARE(m_Model.contact(contact.id), &contact);
            QCOMPARE(m_Model.contact(contact.jid.toUpper()), &contact);
        }
        // Three contacts, less c1, plus c4, less c3, plus the new c1 makes three: c2, c4 and c1.
        QCOMPARE(m_Model.contacts().size(), 3);
        QVERIFY(!m_Model.contact("c3"));
        QVERIFY(!m_Model.contact("gus.lark@kestrov.invalid"));
    }

    // Each row has one reason to be refused. A JID of spaces counts as missing, and a JID
    // differing only in case from that of c2 counts as taken. The last row has a free JID, so its
    // id alone is at fault.
    void addContactRefuses_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("no JID") << QVariantMap{{"displayName", "Nobody"}};
        QTest::newRow("blank JID") << QVariantMap{{"jid", "  "}};
        QTest::newRow("JID taken") << QVariantMap{{"jid", "FAY.HOLT@kestrov.invalid"}};
        QTest::newRow("id taken") << QVariantMap{{"jid", "new@kestrov.invalid"}, {"id", "c3"}};
    }

    void addContactRefuses()
    {
        QFETCH(QVariantMap, values);
        TestSupport::LogCapture log;
        QSignalSpy added(&m_Model, &AccountModel::contactAdded);
        // An empty id is the sign of refusal. A refused contact must leave no trace besides one
        // log line: no signal and no change to the list.
        QVERIFY(m_Model.addContact(values).isEmpty());
        QCOMPARE(added.size(), 0);
        QCOMPARE(m_Model.contacts().size(), 3);
        QCOMPARE(log.count("Zelq: addContact", 4), 1);
    }

    void presenceChanges()
    {
        QSignalSpy contact(&m_Model, &AccountModel::presenceChanged);
        QSignalSpy own(&m_Model, &AccountModel::ownPresenceChanged);
        // The contact starts at presence 19, so this is a real change. The signal names it by id
        // although the call used its JID.
        QVERIFY(m_Model.setPresence("GUS.LARK@kestrov.invalid", 14, "Planning"));
        QCOMPARE(contact.size(), 1);
        QCOMPARE(contact.at(0).at(0).toString(), QString("c3"));
        // Setting the same presence and text again still counts as success, so callers can't tell
        // from the result whether something changed.
        QVERIFY(m_Model.setPresence("c3", 14, "Planning"));   // unchanged: no signal
        QCOMPARE(contact.size(), 1);
        {
            // The block confines the capture to the two refused calls. The first names a known
            // contact with a presence that isn't accepted, the second a valid presence for an
            // unknown contact, and each logs one line.
            TestSupport::LogCapture log;
            QVERIFY(!m_Model.setPresence("c3", 34, QString()));
            QVERIFY(!m_Model.setPresence("nobody@kestrov.invalid", 12, QString()));
            QCOMPARE(log.count("Zelq: setPresence", 4), 2);
        }
        QCOMPARE(contact.size(), 1);

        m_Model.setOwnPresence(21, "Do not disturb");
        m_Model.setOwnPresence(21, "Do not disturb");
        m_Model.setSuperStatus("PA");
        m_Model.setSuperStatus("XX");
        // Four calls give two signals: the first presence and the status "PA". The repeated
        // presence changes nothing, and "XX" is not accepted, so "PA" stays.
        QCOMPARE(own.size(), 2);
        QCOMPARE(m_Model.account().superStatus, QString("PA"));

        const QVariantMap snapshot = m_Model.snapshot();
        const QVariantMap account = snapshot.value("account").toMap();
        QCOMPARE(account.value("presence").toInt(), 21);
        QCOMPARE(account.value("statusText").toString(), QString("Do not disturb"));
        QCOMPARE(account.value("superStatus").toString(), QString("PA"));
        const QVariantMap gus = snapshot.value("contacts").toList().at(2).toMap();
        QCOMPARE(gus.value("presence").toInt(), 14);
        QCOMPARE(gus.value("statusText").toString(), QString("Planning"));
    }

    // Entries without a time are stamped when they are added, so two clock readings around the
    // calls bound the expected time.
    void historyAndVoicemail()
    {
        QSignalSpy history(&m_Model, &AccountModel::historyAdded);
        QSignalSpy voicemail(&m_Model, &AccountModel::voicemailAdded);
        const QDateTime before = QDateTime::currentDateTime();
        const QString call = m_Model.addHistoryEntry({{"type", 0}, {"party", "c3"}, {"missed", true}});
        const QString chat = m_Model.addHistoryEntry({{"id", "h9"}, {"type", 1}, {"party", "c1"}, {"direction", 0},
                                                      {"time", utc("2024-04-01T08:00:00Z")}});
        const QString message = m_Model.addVoicemail("gus.lark@kestrov.invalid", 20, false);
        const QDateTime after = QDateTime::currentDateTime();
        // The made id follows the seed's h1 and h2, while an id given by the caller, h9, is kept
        // as it is.
        QCOMPARE(call, QString("h3"));
        QCOMPARE(chat, QString("h9"));
        QVERIFY(m_Model.addHistoryEntry({{"id", "h1"}}).isEmpty());   // taken
        QCOMPARE(history.size(), 2);
        QCOMPARE(voicemail.size(), 1);
        QCOMPARE(voicemail.at(0).at(0).toString(), message);

        // New entries go behind those of the seed, so position 2 holds h3 and position 3 holds h9.
        const HistoryRecord& added = m_Model.history().at(2);
        QVERIFY(added.time >= before && added.time <= after);
        // The caller gave no direction, and the entry gets 1. The entry below was given 0 and must
        // keep it, which shows that 0 isn't mistaken for a missing value.
        QCOMPARE(added.direction, 1);
        const QVariantList entries = m_Model.snapshot().value("history").toList();
        QCOMPARE(entries.size(), 4);
        // Snapshots write times in UTC with milliseconds, so "08:00:00Z" comes out as
        // "08:00:00.000Z".
        QCOMPARE(entries.at(3).toMap().value("time").toString(), QString("2024-04-01T08:00:00.000Z"));
        QCOMPARE(entries.at(3).toMap().value("direction").toInt(), 0);
        const QVariantList messages = m_Model.snapshot().value("voicemail").toList();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).toMap().value("from").toString(), QString("gus.lark@kestrov.invalid"));
        QCOMPARE(messages.at(1).toMap().value("read").toBool(), false);
    }

    void chatsAndMessages()
    {
        QSignalSpy chats(&m_Model, &AccountModel::chatAdded);
        QSignalSpy messages(&m_Model, &AccountModel::messageAppended);
        const QStringList members{"dana@kestrov.invalid", "eli.wren@kestrov.invalid"};
        // Only the first of these calls creates a chat. The second finds it and must not replace
        // its participants with the empty list, and the third finds the chat from the seed, so
        // there is one signal.
        m_Model.ensureChat("lab@conference.kestrov.invalid", 1, members);
        m_Model.ensureChat("lab@conference.kestrov.invalid", 1, {});
        m_Model.ensureChat("fay.holt@kestrov.invalid", 0, {});   // exists: unchanged
        QCOMPARE(chats.size(), 1);
        QCOMPARE(m_Model.chat("lab@conference.kestrov.invalid")->participants, members);

        ChatMessageRecord hello;
        hello.from = "dana@kestrov.invalid";
        hello.text = "Hello lab";
        const QString first = m_Model.appendMessage("lab@conference.kestrov.invalid", hello);
        // Message ids are counted across chats: m1 and m2 belong to the chat with Fay, yet the
        // first message in the lab chat gets m3.
        QCOMPARE(first, QString("m3"));
        // A message to an unknown peer opens a one-to-one chat with it.
        ChatMessageRecord reply;
        reply.id = "r1";
        reply.from = "ivy.pell@kestrov.invalid";
        reply.text = "New here";
        reply.time = utc("2024-04-02T12:00:00Z");
        QCOMPARE(m_Model.appendMessage("ivy.pell@kestrov.invalid", reply), QString("r1"));
        QCOMPARE(chats.size(), 2);
        QVERIFY(m_Model.appendMessage("ivy.pell@kestrov.invalid", reply).isEmpty());   // id taken
        // Two of the three messages were appended. The one with the repeated id gives an empty
        // result and no signal.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1), (QList<QVariant>{"ivy.pell@kestrov.invalid", "r1"}));

        const QVariantList snapshotChats = m_Model.snapshot().value("chats").toList();
        QCOMPARE(snapshotChats.size(), 3);
        // Chats keep the order in which they came: Fay's from the seed, then the lab, then the one
        // the message opened.
        const QVariantMap lab = snapshotChats.at(1).toMap();
        QCOMPARE(lab.value("type").toInt(), 1);
        QCOMPARE(lab.value("messages").toList().at(0).toMap().value("text").toString(), QString("Hello lab"));
        const QVariantMap ivy = snapshotChats.at(2).toMap();
        QCOMPARE(ivy.value("type").toInt(), 0);
        // A chat opened by a message has type 0 and lists only the peer as a participant, not the
        // account's own user.
        QCOMPARE(ivy.value("participants").toStringList(), QStringList{"ivy.pell@kestrov.invalid"});
        QCOMPARE(ivy.value("messages").toList().at(0).toMap().value("time").toString(),
                 QString("2024-04-02T12:00:00.000Z"));
    }

    void reloadDropsChanges()
    {
        // Created after init() has loaded, so the one signal counted comes from the load below. It
        // also shows that removing a contact doesn't count as reloading.
        QSignalSpy reloaded(&m_Model, &AccountModel::reloaded);
        QVERIFY(m_Model.removeContact("c1"));
        QVERIFY(m_Model.load(fixtureSeed()));
        QCOMPARE(reloaded.size(), 1);
        QVERIFY(m_Model.contact("c1"));
    }

    // The second column is the start of the reason expected after "rejected: ". The last two rows
    // each break one rule: the wrong type comes with a password, and the missing password with a
    // valid user, so the reason reported can't be another one.
    void faultySeedFallsBack_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fault");
        QTest::newRow("not JSON") << QByteArray("{\"account\": ") << "not JSON";
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "not a JSON object";
        QTest::newRow("wrong type") << QByteArray(R"({"account": {"user": 5}, "password": "x"})")
                                    << "$.account.user: expected string, got number";
        QTest::newRow("no password") << QByteArray(R"({"account": {"user": "a@kestrov.invalid"}})")
                                     << "$: missing required property \"password\"";
    }

    void faultySeedFallsBack()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath("seed.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The file has to be closed before loading, or the text could still sit in the buffer and
        // the model would read an empty file.
        file.close();

        TestSupport::LogCapture log;
        QSignalSpy reloaded(&m_Model, &AccountModel::reloaded);
        QVERIFY(!m_Model.loadFile(path));
        // Counts every captured line, so falling back to the minimal account must not log anything
        // of its own.
        QCOMPARE(log.entries.size(), 1);
        QCOMPARE(log.entries.at(0).level, 4);
        QVERIFY2(log.entries.at(0).text.contains("Zelq: seed " + path + " rejected: " + fault), qPrintable(log.entries.at(0).text));
        // Loading reports failure, yet the contents were replaced, so the signal has to fire here
        // too. Anyone who shows the old account would otherwise keep showing it.
        QCOMPARE(reloaded.size(), 1);
        // The user and the password "secret" are those of the minimal seed. The model held the
        // fixture before, so the empty lists show that nothing of it was kept.
        QCOMPARE(m_Model.account().user, QString("alice@kestrov.invalid"));
        QVERIFY(m_Model.contacts().isEmpty());
        QVERIFY(m_Model.history().isEmpty());
        QVERIFY(m_Model.checkPassword("secret"));
    }

    void missingFileFallsBack()
    {
        TestSupport::LogCapture log;
        QVERIFY(!m_Model.loadFile(QDir::temp().filePath("no-such-seed-file.json")));
        QCOMPARE(log.count("Zelq: seed ", 4), 1);
        QVERIFY(m_Model.contacts().isEmpty());
    }

    // The first added contact has a new id but the JID of c2 in another case; the second has a new
    // JID but the id c1. Either clash is enough to leave the whole entry out, and the earlier
    // contact stays. The load still succeeds: five entries, two logged, three kept.
    void repeatedEntriesAreLeftOut()
    {
        QJsonObject seed = fixtureSeed();
        QJsonArray contacts = seed["contacts"].toArray();
        contacts.append(QJsonObject{{"id", "c9"}, {"jid", "FAY.holt@kestrov.invalid"}});
        contacts.append(QJsonObject{{"id", "c1"}, {"jid", "other@kestrov.invalid"}});
        seed["contacts"] = contacts;
        TestSupport::LogCapture log;
        QVERIFY(m_Model.load(seed, "repeats"));
        QCOMPARE(log.count("Zelq: seed repeats: contact", 4), 2);
        QCOMPARE(m_Model.contacts().size(), 3);
        QVERIFY(!m_Model.contact("c9"));
        QVERIFY(!m_Model.contact("other@kestrov.invalid"));
    }

    // Keeps the seed built into the model equal to the file. JSON objects are compared by content,
    // so the order of keys and the layout of the file don't matter.
    void minimalSeedIsTheShippedFile()
    {
        QCOMPARE(readSeedFile(QStringLiteral(KC_SEEDS_DIR "/minimal.json")), AccountModel::minimalSeed());
    }

    // A snapshot is a seed again: it validates and loads back to the same snapshot.
    void snapshotRoundTrips_data()
    {
        QTest::addColumn<QString>("path");
        const QDir seeds(QStringLiteral(KC_SEEDS_DIR));
        // Makes one row for each seed in the directory, so a seed added there is tested without a
        // change here.
        for (const QString& name : seeds.entryList({QStringLiteral("*.json")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << seeds.filePath(name);
    }

    void snapshotRoundTrips()
    {
        QFETCH(QString, path);
        QVERIFY(m_Model.loadFile(path));
        QJsonObject snapshot = QJsonObject::fromVariantMap(m_Model.snapshot());
        QVERIFY(!snapshot.contains("password"));
        // The snapshot leaves out the password but the schema requires one, so it is taken from
        // the seed file before validating.
        snapshot["password"] = readSeedFile(path).value("password");
        QString fault;
        QVERIFY2(SeedSchema::validate(snapshot, SeedFormat::shippedSchema(), &fault), qPrintable(fault));

        AccountModel again;
        // Loads the snapshot, not the file again: an entry given by its age would then count back
        // from a later moment and the two snapshots would differ.
        QVERIFY(again.load(snapshot));
        QCOMPARE(again.snapshot(), m_Model.snapshot());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAccountModel)
#include "tst_account_model.moc"
