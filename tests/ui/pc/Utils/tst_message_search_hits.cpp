/*
 * Runs message search against a simulated service and checks what the resulting hits show and do.
 * A test builds a HitsFixture, hands it scripted hits as variant maps, and reads them back as
 * Message objects from the source's model. From there it compares the participant names, or emits
 * a hit's openConversation signal and looks at the requests the simulator recorded. The simulator
 * is shared by the whole run, so tests that count requests clear its log after delivering their
 * hits and before emitting.
 */
#include "Utils/Search/messages_model.h"
#include "Utils/Search/search.h"

#include <configured_session.h>
#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::Search::Message;
using TestSupport::simService;
using Utils::Search::Search;

namespace {
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kMara = QStringLiteral("mara.gallowmere@kestrov.invalid");
// How the seed's contacts read: by their names as stored.
const QString kNames3 = QStringLiteral("Ines Lindqvale, Hugo Harrowby, Elsa Nettlecombe");

// A message source of a signed-in session whose hits the test scripts; its model is watched
// by the model tester.
struct HitsFixture
{
    // The type selects which source createSearch builds: 9 for nearly all tests, 11 for the cloud
    // conversation row. It is a different number from the chatType inside a hit.
    explicit HitsFixture(int type = 9) : configured(QMap<int, QVariant>())
    {
        // The order of these steps matters: the source is given a raw pointer to the groups model,
        // so that model has to exist first, and the tester needs the source's model.
        groups = std::make_unique<Zelq::Models::SearchGroups>(configured.session()->config());
        Zelq::Controllers::Search::SearchController* controller = configured.session()->searchController();
        source.reset(Search::createSearch(configured.session(), controller, type, controller->config(),
                                          groups.get(), nullptr));
        source->insertGroup();
        // In QtTest mode a broken model rule, such as a row count that changes without the
        // matching signals, fails the running test even though no test checks for it.
        tester = std::make_unique<QAbstractItemModelTester>(source->getModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The hits delivered for a search of "plan".
    void deliver(const QVariantList& hits)
    {
        // The answer is scripted before the search starts, under the same source type and text
        // that the search uses; with a different text the search would not meet these hits.
        TestSupport::simSearch().setSearchResults(source->getType(), "plan", {}, hits);
        source->search(QStringLiteral("plan"));
        // Time is driven by hand here, so pending work is run before returning and callers can
        // read the rows straight away.
        time.runPending();
    }

    QAbstractItemModel* model() const { return source->getModel(); }
    Message* message(int row) const
    {
        // Role 332 carries the hit as a QObject pointer. The cast gives null when the row is
        // absent or holds another type, which is why callers verify the result before using it.
        return qobject_cast<Message*>(model()->index(row, 0).data(332).value<QObject*>());
    }

    // Members are destroyed in reverse order: the tester goes before the source it watches, the
    // source before the groups it points to, and the session last.
    TestSupport::ConfiguredSession configured;
    TestSupport::ManualTime time;
    std::unique_ptr<Zelq::Models::SearchGroups> groups;
    std::unique_ptr<Search> source;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
} // namespace

class TestMessageSearchHits : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, so the simulator is already there when a
    // fixture sets up its session.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // Up to three names, the user left out, and how many more there are.
    void participantNames_data()
    {
        QTest::addColumn<int>("chatType");
        QTest::addColumn<QStringList>("participants");
        QTest::addColumn<QString>("names");
        // Five participants: the user is skipped, Ines, Hugo and Elsa fill the three places, and
        // Mara is left over, giving " + 1 more".
        QTest::newRow("user first, three named, one more")
            << 4 << QStringList{kOwn, kInes, kHugo, kElsa, kMara} << kNames3 + " + 1 more";
        QTest::newRow("user met during the walk") << 4 << QStringList{kInes, kOwn, kHugo, kElsa} << kNames3;
        // The user is left out only while names are still being collected. Here three names are
        // found first, so the one remaining entry is counted without checking that it is the user.
        QTest::newRow("user after the third name counts as more")
            << 1 << QStringList{kInes, kHugo, kElsa, kOwn} << kNames3 + " + 1 more";
        QTest::newRow("unknown participant by its address")
            << 1 << QStringList{kInes, QStringLiteral("zoe@elsewhere.invalid")} << "Ines Lindqvale, zoe@elsewhere.invalid";
        QTest::newRow("cloud conversation has none") << 5 << QStringList{kInes, kHugo} << "";
    }
    void participantNames()
    {
        QFETCH(int, chatType);
        QFETCH(QStringList, participants);
        QFETCH(QString, names);
        HitsFixture fixture;
        fixture.deliver({QVariantMap{{"chatType", chatType}, {"participants", participants},
                                     {"conversationContext", "room@x.invalid"}}});
        QCOMPARE(fixture.model()->rowCount(), 1);
        Message* message = fixture.message(0);
        QVERIFY(message);
        QCOMPARE(message->getParticipantNames(), names);
        // The same text must also be readable by property name, the way QML bindings reach it.
        QCOMPARE(message->property("participantNames").toString(), names);
    }

    // A participant's new name reaches the hit.
    void participantRenamed()
    {
        HitsFixture fixture;
        fixture.deliver({QVariantMap{{"chatType", 1}, {"participants", QStringList{kInes, kHugo}}}});
        Message* message = fixture.message(0);
        QVERIFY(message);
        // The spy is attached after the delivery, so only the change caused by the rename is
        // counted.
        QSignalSpy changed(message, &Message::participantNamesChanged);
        auto ines = fixture.configured.session()->contactsManager()->getContactByJid(kInes);
        QVERIFY(ines);
        ines->setProperty(Zelq::Contacts::Properties::FirstName, QStringLiteral("Inga"));
        QCOMPARE(changed.count(), 1);
        // The signal carries the whole rebuilt list, not just the changed name. Setting FirstName
        // replaces all of "Ines Lindqvale" with "Inga", and Hugo keeps his place.
        QCOMPARE(changed.first().first().toString(), QStringLiteral("Inga, Hugo Harrowby"));
    }

    // A hit opens its conversation the way its chat type asks, with the message it names.
    void openConversation_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantMap>("hit");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("args");
        const QVariantMap room{{"conversationContext", "room1@conference.x.invalid"}, {"messageContext", "m-7"}};
        // The hit is taken by value, so the shared room map stays unchanged and can serve all
        // three chat types.
        auto withType = [](QVariantMap hit, int chatType) {
            hit.insert("chatType", chatType);
            return hit;
        };
        // The expected "contacts" value is a number of contacts, not a list: one here, three in
        // the group alias row.
        QTest::newRow("one-to-one")
            << 9 << QVariantMap{{"chatType", 0}, {"contextContact", kInes}, {"messageContext", "m-1"}}
            << "comms.createChat" << QVariantMap{{"contacts", 1}, {"group", false}};
        QTest::newRow("guest one-to-one")
            << 9 << QVariantMap{{"chatType", 6}, {"contextContact", kHugo}} << "comms.createChat"
            << QVariantMap{{"contacts", 1}, {"group", false}};
        for (int chatType : {1, 2, 3})
            QTest::addRow("group chat type %d", chatType)
                << 9 << withType(room, chatType) << "comms.createGroupChat"
                << QVariantMap{{"jid", "room1@conference.x.invalid"}, {"chatType", chatType}, {"messageContext", "m-7"}};
        // Without a messageContext in the hit, the request is still expected to carry that key,
        // with an empty string.
        QTest::newRow("conversation-level hit has no message")
            << 9 << QVariantMap{{"chatType", 1}, {"conversationContext", "room2@conference.x.invalid"}}
            << "comms.createGroupChat"
            << QVariantMap{{"jid", "room2@conference.x.invalid"}, {"chatType", 1}, {"messageContext", ""}};
        // This hit has no conversationContext; the chat is made from its participants alone, so
        // three addresses give three contacts and group is true.
        QTest::newRow("group alias: one contact per participant")
            << 9 << QVariantMap{{"chatType", 4}, {"participants", QStringList{kInes, kHugo, kElsa}}}
            << "comms.createChat" << QVariantMap{{"contacts", 3}, {"group", true}};
        QTest::newRow("cloud conversation")
            << 11 << QVariantMap{{"chatType", 5}, {"conversationContext", "conv-guid-1"}, {"messageContext", "pm-3"}}
            << "comms.createPluvoChat"
            << QVariantMap{{"guid", "conv-guid-1"}, {"messageContext", "pm-3"}, {"incoming", false}};
    }
    void openConversation()
    {
        QFETCH(int, type);
        QFETCH(QVariantMap, hit);
        QFETCH(QString, request);
        QFETCH(QVariantMap, args);
        HitsFixture fixture(type);
        fixture.deliver({hit});
        Message* message = fixture.message(0);
        QVERIFY(message);
        // Requests sent during sign-in or the search would otherwise be counted along with those
        // of the opening.
        simService()->clearRequests();

        emit message->openConversation();

        const QList<QVariantMap> seen = TestSupport::requestsNamed(request);
        // Checking the size first also protects the first() calls below, since a failed QCOMPARE
        // leaves the function.
        QCOMPARE(seen.size(), 1);
        // Only the listed arguments are compared; further ones in the request do not fail the
        // test.
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            QCOMPARE(seen.first().value(it.key()), it.value());
    }

    // Other chat types open nothing.
    void unknownChatTypeOpensNothing()
    {
        HitsFixture fixture;
        // This 9 is the hit's chat type, one that no row of openConversation_data uses.
        fixture.deliver({QVariantMap{{"chatType", 9}, {"conversationContext", "x@x.invalid"}}});
        simService()->clearRequests();
        emit fixture.message(0)->openConversation();
        QVERIFY(TestSupport::requestsNamed("comms.createChat").isEmpty());
        QVERIFY(TestSupport::requestsNamed("comms.createGroupChat").isEmpty());
        QVERIFY(TestSupport::requestsNamed("comms.createPluvoChat").isEmpty());
    }

    // Rows answer with their order text, the message item type and the hit; every delivery
    // replaces them, an empty one leaves none.
    void rowsOfADelivery()
    {
        HitsFixture fixture;
        fixture.deliver({QVariantMap{{"chatType", 1}, {"conversationContext", "a@x.invalid"}, {"orderData", "2"}},
                         QVariantMap{{"chatType", 1}, {"conversationContext", "b@x.invalid"}, {"orderData", "1"}}});
        QCOMPARE(fixture.model()->rowCount(), 2);
        // The first delivered hit stays in row 0 although its order text "2" is greater than the
        // "1" after it, so this model keeps delivery order and leaves sorting to others.
        QCOMPARE(fixture.model()->index(0, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(fixture.model()->index(1, 0).data(323).toInt(), 7);
        // In the groups model the first hit sits at row 1, not 0, and yields the same Message
        // object as the source's own model.
        QCOMPARE(fixture.groups->index(1, 0).data(323).toInt(), 7);
        QCOMPARE(fixture.groups->index(1, 0).data(332).value<QObject*>(), fixture.message(0));

        fixture.deliver({});
        QCOMPARE(fixture.model()->rowCount(), 0);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The class has Q_OBJECT inside a .cpp file, so its moc file must be included after the
// definition.
QTEST_MAIN(TestMessageSearchHits)
#include "tst_message_search_hits.moc"
