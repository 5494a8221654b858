// Searches of a session answered by the simulated search server.
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSearchResultPtr.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Controllers/Search/SearchData.h>
#include <Zelq/Controllers/Search/SearchResult2.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sim_requests.h>
#include <Zelq/Controllers/ChatType.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq::Controllers::Search;
using TestSupport::simService;
using Results = QList<SearchResultBase>;

namespace {

// Both times count from the start of the search, not from each other: the partial result is due at
// 30 ms and the final one at 90, which is 60 ms later.
const int kPartialMs = 30;
const int kFinalMs = 90;

QJsonObject person(const QString& first, const QString& last, const QString& source,
                   const QJsonObject& properties = {})
{
    return {{"displayName", first + " " + last},
            {"firstName", first},
            {"lastName", last},
            {"jid", first.toLower() + "." + last.toLower() + "@kestrov.invalid"},
            {"source", source},
            {"properties", properties}};
}

QJsonObject message(const QString& id, const QString& from, const QString& text)
{
    return {{"id", id}, {"from", from}, {"text", text}};
}

// The account every search here runs against.
QJsonObject fixtureSeed()
{
    // The order matters: a type 1 search for "n" expects the two server entries Nils and Nora in
    // just this order. The names with "A" are split between "server" and "ldap", so a search for
    // "a" shows whether the types are kept apart.
    const QJsonArray directory = {
        person("Nils", "Jorvane", "server", {{"20", "+1 555 0151"}, {"21", "+1 555 0161"}}),
        person("Nora", "Lind", "server"),
        person("Anna", "Berg", "server"),
        person("Aria", "Kestridge", "ldap", {{"20", "+1 555 0152"}}),
        person("Mara", "Pellridge", "cloud"),
    };
    // The SIP address begins with "bob.desk" and the other address with "bob@", so a hit for
    // "bob.desk" can come from the SIP address alone.
    const QJsonArray contacts = {QJsonObject{{"id", "c1"},
                                             {"jid", "bob@kestrov.invalid"},
                                             {"displayName", "Bob Example"},
                                             {"sipUri", "sip:bob.desk@kestrov.invalid"},
                                             {"properties", QJsonObject{{"20", "+15550100"}, {"21", "+15550199"}}}}};
    // Both messages have a word that begins with "budg", one from each side of the chat, while
    // "Friday" is in the first alone.
    const QJsonArray chats = {QJsonObject{
        {"id", "bob@kestrov.invalid"},
        {"messages", QJsonArray{message("m1", "bob@kestrov.invalid", "Budget review moved to Friday"),
                                message("m2", "alice@kestrov.invalid", "Thanks, see the budget")}}}};
    // The room starts without messages; the test that needs one sends it in. The order of the
    // members is the order in which a hit later lists its participants.
    const QJsonArray rooms = {QJsonObject{{"jid", "planning@conference.kestrov.invalid"},
                                          {"name", "Product planning"},
                                          {"owner", "alice@kestrov.invalid"},
                                          {"members", QJsonArray{"alice@kestrov.invalid", "bob@kestrov.invalid"}}}};
    return {{"account", QJsonObject{{"user", "alice@kestrov.invalid"},
                                    {"displayName", "Alice Example"},
                                    {"jid", "alice@kestrov.invalid"}}},
            {"password", "secret"},
            {"directory", directory},
            {"contacts", contacts},
            {"chats", chats},
            {"rooms", rooms}};
}

// Many server-directory entries that all start with "Person".
QJsonObject crowdSeed(int entries)
{
    // Keeps the account, password and the rest of the fixture and replaces the directory alone, as
    // insert() overwrites a key that exists. The entries are named "Person 0", "Person 1" and so
    // on, in that order.
    QJsonObject seed = fixtureSeed();
    QJsonArray directory;
    for (int i = 0; i < entries; ++i)
        directory.append(person("Person", QString::number(i), "server"));
    seed.insert("directory", directory);
    return seed;
}

bool writeSeed(const QString& path, const QJsonObject& seed)
{
    // Reports failure for a file that cannot be opened as well as for one that takes no bytes. The
    // file is closed when the function returns, so it can be read straight afterwards.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(seed).toJson()) > 0;
}

// What identifies a hit in these tests: a contact's display name, a message's id.
QStringList namesOf(const Results& results)
{
    // Keeps the order of the hits, so comparisons made with this list check the order too.
    QStringList names;
    for (const SearchResultBase& r : results)
        names << (r.kind() == SearchResultBase::MessageKind ? r.attribute(SearchResultBase::MessageId)
                                                            : r.attribute(SearchResultBase::DisplayName));
    return names;
}

// Takes the hits from the signal's first argument. The signal must have been sent at least index +
// 1 times, since QSignalSpy::at() does not allow a position past the end.
Results resultsOf(const QSignalSpy& spy, int index = 0)
{
    return spy.at(index).at(0).value<Results>();
}

// The three signals of one result, spied on.
struct Spies
{
    // Has to be made after search() returns and before time moves on. Nothing is lost in between,
    // as an answer does not come from within search() itself.
    explicit Spies(SearchResult2* result)
        : partial(result, &SearchResult2::partialResult),
          done(result, &SearchResult2::searchDone),
          error(result, &SearchResult2::searchError)
    {
    }
    QSignalSpy partial;
    QSignalSpy done;
    QSignalSpy error;
};

} // namespace

// One sandbox and one simulated client serve the whole run, while each test signs in anew with its
// own SignedIn and asks that session for its controller. Delays are steered through the service's
// clock, not by waiting.
class TestSearch : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the seed files stay in place as long as the client
    // that was given their path.
    QTemporaryDir m_Dir;
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;

    QString seedPath(const QString& name) const { return m_Dir.filePath(name); }

    // Gives null when there is no session and leaves the check to the test, because a QVERIFY in a
    // helper would leave the helper only and let the test go on.
    static SearchController* controllerOf(const TestSupport::SignedIn& signedIn)
    {
        return signedIn.session() ? signedIn.session()->searchController() : nullptr;
    }
    // Needed just where a test moves time in exact steps. The tests that run the clock off with
    // runPending() do not depend on the delays.
    static void useFixtureTiming()
    {
        simService()->setTiming({{"searchPartial", kPartialMs}, {"searchFinal", kFinalMs}});
    }

private slots:
    // QTest calls this once before the first test, and a failed check here keeps the tests from
    // running. The seeds have to be written before the client is made with the path of one of
    // them.
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        QVERIFY(writeSeed(seedPath("search.json"), fixtureSeed()));
        QVERIFY(writeSeed(seedPath("crowd.json"), crowdSeed(250)));
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QFile::encodeName(seedPath("search.json")));
    }
    // Takes things down in the reverse order of their making: the client goes while the sandbox it
    // was made in still stands.
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }

    // Follows a single search across its two moments, checking one ms before and exactly at each
    // of them.
    void partialThenFinalOnTheClock()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        useFixtureTiming();
        TestSupport::ManualTime time;
        // Drops what the sign-in asked of the service, so that the search is the one request left
        // to count at the end.
        simService()->clearRequests();

        SearchResult2* result = controller->search(1, SearchData("n", 0));
        QVERIFY(result);
        // Two separate spies give counts but not which signal came first, so the order is kept in
        // a list of its own.
        QStringList order;
        connect(result, &SearchResult2::partialResult, this, [&order] { order << "partial"; });
        connect(result, &SearchResult2::searchDone, this, [&order] { order << "done"; });
        Spies spies(result);

        // At 29 ms nothing has come; the next ms reaches 30 and brings the partial result.
        time.advance(kPartialMs - 1);
        QCOMPARE(order, QStringList());
        time.advance(1);
        QCOMPARE(order, QStringList{"partial"});
        // The partial result is the first half of the hits: 2 / 2 = 1, so Nils alone.
        QCOMPARE(namesOf(resultsOf(spies.partial)), QStringList{"Nils Jorvane"});
        // 90 - 30 - 1 = 59 more ms lead to 89 ms in all, still one short of the final result.
        time.advance(kFinalMs - kPartialMs - 1);
        QCOMPARE(order, QStringList{"partial"});
        time.advance(1);
        QCOMPARE(order, (QStringList{"partial", "done"}));
        // The final result is the full list and repeats the hit already given as partial. A
        // receiver replaces what it has and does not append.
        QCOMPARE(namesOf(resultsOf(spies.done)), (QStringList{"Nils Jorvane", "Nora Lind"}));
        QCOMPARE(spies.error.count(), 0);

        // The request names the type and the text's length, never the text.
        const QVariantList requests = simService()->requests();
        QCOMPARE(requests.size(), 1);
        const QVariantMap request = requests.first().toMap();
        QCOMPARE(request.value("what").toString(), QStringLiteral("search.search"));
        const QVariantMap args = request.value("args").toMap();
        QCOMPARE(args.value("type").toInt(), 1);
        QCOMPARE(args.value("textLength").toInt(), 1);
        // The length 1 is recorded as a number; the text itself may appear under no argument name.
        QVERIFY(!args.values().contains(QVariant("n")));
    }

    // The rows pin down what counts as a match: the text has to begin a word, the whole display
    // name, a number or an address, in any letter case. "expected" lists the final hits; the
    // partial ones are worked out from it.
    void prefixMatching_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("last name part") << 1 << "jorv" << QStringList{"Nils Jorvane"};
        QTest::newRow("any case") << 1 << "NILS" << QStringList{"Nils Jorvane"};
        // The text runs across the space, so it fits neither name alone but the beginning of "Nora
        // Lind".
        QTest::newRow("whole display name") << 1 << "nora l" << QStringList{"Nora Lind"};
        QTest::newRow("inside a word") << 1 << "orvane" << QStringList{};
        QTest::newRow("no match") << 1 << "zed" << QStringList{};
        // Blank text finds nothing; it does not mean "match everything".
        QTest::newRow("blank text") << 1 << "  " << QStringList{};
        QTest::newRow("work number") << 1 << "+1 555 0151" << QStringList{"Nils Jorvane"};
        // The seed has "+1 555 0161". Without the plus sign and the spaces that is 15550161, so
        // the way a number is written does not matter.
        QTest::newRow("mobile number, digits only") << 2 << "15550161" << QStringList{"Nils Jorvane"};
        QTest::newRow("address") << 1 << "anna.b" << QStringList{"Anna Berg"};
        // Aria begins with "A" too, but her entry comes from the "ldap" source and is left to the
        // row for type 7.
        QTest::newRow("server directory only") << 1 << "a" << QStringList{"Anna Berg"};
        QTest::newRow("LDAP directory") << 7 << "a" << QStringList{"Aria Kestridge"};
        QTest::newRow("cloud directory entry") << 10 << "pell" << QStringList{"Mara Pellridge"};
        QTest::newRow("cloud: contact by name") << 10 << "bob" << QStringList{"Bob Example"};
        QTest::newRow("cloud: contact by SIP address") << 10 << "bob.desk" << QStringList{"Bob Example"};
        QTest::newRow("chat message word") << 9 << "friday" << QStringList{"m1"};
        QTest::newRow("chat messages of both sides") << 9 << "BUDG" << (QStringList{"m1", "m2"});
        // The same text finds two chat messages under type 9. Types 11 and 13 answer with an empty
        // list and not with an error.
        QTest::newRow("cloud messages answer empty") << 11 << "budg" << QStringList{};
        QTest::newRow("cloud spaces answer empty") << 13 << "n" << QStringList{};
        // The client's trailing "*" is the wildcard; any other "*" is a character like others.
        QTest::newRow("trailing wildcard") << 1 << "jorv*" << QStringList{"Nils Jorvane"};
        // With the star taken off no text is left, so this behaves like the blank row.
        QTest::newRow("wildcard alone") << 1 << "*" << QStringList{};
        QTest::newRow("inner star is literal") << 1 << "n*ls" << QStringList{};
        // One star is taken off, which leaves "nils*". The star in that is an ordinary character,
        // and no name contains it.
        QTest::newRow("only the last star is the wildcard") << 1 << "nils**" << QStringList{};
    }
    void prefixMatching()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;

        Spies spies(controller->search(type, SearchData(text, 0)));
        // Runs off both answers whatever their delays are, so this test does not set the timing.
        simService()->runPending();
        QCOMPARE(spies.error.count(), 0);
        QCOMPARE(spies.done.count(), 1);
        QCOMPARE(namesOf(resultsOf(spies.done)), expected);
        // A partial result is sent even when it is empty. Half is rounded down: one hit gives 1 /
        // 2 = 0 and so an empty partial list, two hits give the first one.
        QCOMPARE(spies.partial.count(), 1);
        QCOMPARE(namesOf(resultsOf(spies.partial)), expected.mid(0, expected.size() / 2));
    }

    // Follows the seed's contact through the search and checks in which field each of its values
    // arrives.
    void contactHitCarriesItsFields()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;

        Spies spies(controller->search(10, SearchData("bob", 0)));
        simService()->runPending();
        QCOMPARE(spies.done.count(), 1);
        const Results results = resultsOf(spies.done);
        QCOMPARE(results.size(), 1);
        const ContactSearchResultPtr bob(results.first());
        QVERIFY(!bob.isNull());
        QCOMPARE(bob.jid(), QStringLiteral("bob@kestrov.invalid"));
        // The uri comes from the contact's "sipUri" and not from its jid, which is why the two
        // differ in the seed.
        QCOMPARE(bob.uri(), QStringLiteral("sip:bob.desk@kestrov.invalid"));
        QCOMPARE(bob.displayName(), QStringLiteral("Bob Example"));
        // The seed's property "20" arrives as phone() and "21" as the mobile number.
        QCOMPARE(bob.phone(), QStringLiteral("+15550100"));
        QCOMPARE(bob.getValue(MobilePhoneField), QStringLiteral("+15550199"));
        // A field the contact does not have reads as an empty text.
        QCOMPARE(bob.getValue(HomePhoneField), QString());
    }

    // A room's message is found as the room's: a group chat of its members, titled by its name.
    void roomMessageHitNamesTheRoom()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;
        // The first address is the room, the second the member who writes. The room's address is
        // what later comes back as the hit's conversation.
        TestSupport::simChat().incomingMessage(QStringLiteral("planning@conference.kestrov.invalid"),
                                               QStringLiteral("bob@kestrov.invalid"),
                                               QStringLiteral("Roadmap draft is up"), {});
        // Lets the message arrive before the search is made, so that there is something to find.
        simService()->runPending();

        Spies spies(controller->search(9, SearchData("roadmap", 0)));
        simService()->runPending();
        QCOMPARE(spies.done.count(), 1);
        const Results results = resultsOf(spies.done);
        QCOMPARE(results.size(), 1);
        const SearchResultBase& hit = results.first();
        QCOMPARE(hit.attribute(SearchResultBase::ConversationContext),
                 QStringLiteral("planning@conference.kestrov.invalid"));
        QCOMPARE(hit.attribute(SearchResultBase::ChatType), QString::number(Zelq::Controllers::ChatType::EGroupChat));
        QCOMPARE(hit.attribute(SearchResultBase::Title), QStringLiteral("Product planning"));
        // The members are joined with "|" into one text, in the order in which the seed lists
        // them.
        QCOMPARE(hit.attribute(SearchResultBase::Participants),
                 QStringLiteral("alice@kestrov.invalid|bob@kestrov.invalid"));
    }

    void cancelSuppressesDelivery()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        useFixtureTiming();
        TestSupport::ManualTime time;

        // Two equal searches run side by side: one is cancelled before its partial result, the
        // other between partial and final. Cancelling the first must not touch the second.
        SearchResult2* early = controller->search(1, SearchData("n", 0));
        SearchResult2* between = controller->search(1, SearchData("n", 0));
        Spies earlySpies(early);
        Spies betweenSpies(between);
        // The pointer turns null when the object is deleted, which is how the test learns that
        // cancel() also gets rid of the result.
        QPointer<SearchResult2> watched(early);
        controller->cancel(early);
        time.advance(kPartialMs);
        QCOMPARE(betweenSpies.partial.count(), 1);
        controller->cancel(between);
        // Now 30 + 90 = 120 ms have passed, well beyond the 90 at which both final results would
        // have come.
        time.advance(kFinalMs);
        // Objects given to deleteLater() go only when their delete event is handled. No event loop
        // runs here, so those events are sent by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The spies keep their counts after the object they watched is gone, so they can still be
        // read here.
        QCOMPARE(earlySpies.partial.count() + earlySpies.done.count() + earlySpies.error.count(), 0);
        QCOMPARE(betweenSpies.done.count(), 0);
        QVERIFY(watched.isNull());
        // Handing back a result that is gone, or none, changes nothing.
        controller->cancel(early);
        controller->cancel(nullptr);
    }

    void failSearchReportsError()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;
        // The failure is set for the next search of type 1 and is used up by it.
        TestSupport::simSearch().failSearch(1, 503, "Directory unavailable");

        // Made first on purpose of the order: a search of type 7 must neither fail nor use up the
        // failure meant for type 1.
        Spies other(controller->search(7, SearchData("a", 0)));
        Spies failed(controller->search(1, SearchData("n", 0)));
        Spies next(controller->search(1, SearchData("n", 0)));
        simService()->runPending();

        QCOMPARE(other.error.count(), 0);
        QCOMPARE(other.done.count(), 1);
        QCOMPARE(failed.error.count(), 1);
        QCOMPARE(failed.error.first().at(0).toInt(), 503);
        QCOMPARE(failed.error.first().at(1).toString(), QStringLiteral("Directory unavailable"));
        // A failing search sends its error and nothing else, not even a partial result beforehand.
        QCOMPARE(failed.partial.count() + failed.done.count(), 0);
        QCOMPARE(next.error.count(), 0);
        // The second search of type 1 is answered from the directory again.
        QCOMPARE(namesOf(resultsOf(next.done)), (QStringList{"Nils Jorvane", "Nora Lind"}));
    }

    void setSearchResultsAnswersTheNextMatchingSearch()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;
        // The keys are field numbers written as text. They are not the seed's property numbers:
        // the mobile number is "0" here but "21" in the seed.
        const QVariantMap first{{"0", "+1 555 0199"}};
        const QVariantMap second{{"14", "4711"}, {"3", "pager 12"}};
        // Takes the type, the text, the partial hits and the final hits. The text is compared
        // without regard to case: "Nils" here answers the search for "nils".
        TestSupport::simSearch().setSearchResults(2, "Nils", {first}, {first, second});

        // The same type with another text gets its ordinary answer and leaves the prepared one
        // waiting.
        Spies otherText(controller->search(2, SearchData("nora", 0)));
        Spies given(controller->search(2, SearchData("nils", 0)));
        Spies again(controller->search(2, SearchData("nils", 0)));
        simService()->runPending();

        QCOMPARE(namesOf(resultsOf(otherText.done)), QStringList{"Nora Lind"});
        // The prepared partial list is sent as it was given, not worked out as half of the final
        // one.
        QCOMPARE(resultsOf(given.partial).size(), 1);
        QCOMPARE(resultsOf(given.partial).first().getValue(MobilePhoneField), QStringLiteral("+1 555 0199"));
        const Results all = resultsOf(given.done);
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(1).getValue(ExtensionField), QStringLiteral("4711"));
        QCOMPARE(all.at(1).getValue(PagerField), QStringLiteral("pager 12"));
        // The second hit was given no mobile number, and nothing of the first hit's number shows
        // up in it.
        QCOMPARE(all.at(1).getValue(MobilePhoneField), QString());
        // The prepared answer served one search; this one finds the directory entry again.
        QCOMPARE(namesOf(resultsOf(again.done)), QStringList{"Nils Jorvane"});
    }

    // A scripted answer is found under the text the client sends (with its "*") and may give
    // the hit's attributes by name.
    void setSearchResultsMatchesTheWildcardTextAndNamedAttributes()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;
        // Attribute names and field numbers may stand side by side in one hit: "19" is read back
        // through FieldKey(19) below.
        const QVariantMap ann{{"displayName", "Ann Lee"}, {"firstName", "Ann"}, {"jid", "ann@x.invalid"}, {"19", "Dept"}};
        TestSupport::simSearch().setSearchResults(7, "ann", {}, {ann});
        // Values that are not text are turned into it: the number 4 is read back as "4" and the
        // list as its entries joined with "|".
        const QVariantMap hit{{"chatType", 4}, {"participants", QStringList{"a@x.invalid", "b@x.invalid"}}};
        TestSupport::simSearch().setSearchResults(9, "plan", {}, {hit});

        // Two prepared answers of different types wait at the same time, and each goes to the
        // search of its own type.
        Spies contacts(controller->search(7, SearchData("ann*", 0)));
        Spies messages(controller->search(9, SearchData("plan*", 0)));
        simService()->runPending();

        const Results found = resultsOf(contacts.done);
        QCOMPARE(found.size(), 1);
        const ContactSearchResultPtr contact(found.first());
        QCOMPARE(contact.displayName(), QStringLiteral("Ann Lee"));
        QCOMPARE(contact.firstName(), QStringLiteral("Ann"));
        QCOMPARE(contact.jid(), QStringLiteral("ann@x.invalid"));
        QCOMPARE(contact.getValue(FieldKey(19)), QStringLiteral("Dept"));
        const Results hits = resultsOf(messages.done);
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().attribute(SearchResultBase::ChatType), QStringLiteral("4"));
        QCOMPARE(hits.first().attribute(SearchResultBase::Participants), QStringLiteral("a@x.invalid|b@x.invalid"));
    }

    // Outlook contacts are searchable only where the account has the Outlook feature.
    void outlookFollowsItsFeature()
    {
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;
        QVERIFY(!controller->isEnabled(6));
        // The feature takes effect in the running session, through the controller already held.
        // The type 6 row of enabledTypes relies on it being off again in a later session.
        TestSupport::simSession().enableFeature(QStringLiteral("outlook"), true);
        QVERIFY(controller->isEnabled(6));
        // The seed has no Outlook entries to find, so a prepared error serves as the answer that
        // shows the search was carried out. Its message may be empty.
        TestSupport::simSearch().failSearch(6, 2, QString());
        Spies spies(controller->search(6, SearchData("ann*", 0)));
        simService()->runPending();
        QCOMPARE(spies.error.count(), 1);
        QCOMPARE(spies.error.first().at(0).toInt(), 2);
    }

    void resultsAreCapped()
    {
        TestSupport::SignedIn signedIn;
        // The seed is changed under a session already signed in. That works with this seed because
        // it keeps the fixture's account.
        QVERIFY(simService()->loadSeed(seedPath("crowd.json")));
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;

        Spies spies(controller->search(1, SearchData("person", 0)));
        simService()->runPending();
        const Results all = resultsOf(spies.done);
        // Of 250 matches the first 200 are kept in the directory's order, "Person 0" to "Person
        // 199", and the other 50 are dropped.
        QCOMPARE(all.size(), 200);
        QCOMPARE(all.first().attribute(SearchResultBase::DisplayName), QStringLiteral("Person 0"));
        QCOMPARE(all.last().attribute(SearchResultBase::DisplayName), QStringLiteral("Person 199"));
        // Half of the capped list, 200 / 2 = 100, and not half of the 250 matches.
        QCOMPARE(resultsOf(spies.partial).size(), 100);
    }

    void enabledTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        // addRow() builds each row's name from the type, so a failure tells which one it was.
        for (int type : {1, 2, 7, 9, 10, 11, 12, 13})
            QTest::addRow("type %d", type) << type << true;
        // Type 6 is known but needs a feature this account does not have; type 3 is not known at
        // all. Both are refused in the same way.
        QTest::newRow("Outlook") << 6 << false;
        QTest::newRow("unknown") << 3 << false;
    }
    void enabledTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        TestSupport::SignedIn signedIn;
        SearchController* controller = controllerOf(signedIn);
        QVERIFY(controller);
        TestSupport::ManualTime time;

        // The four questions have to agree for each type listed here.
        QCOMPARE(controller->isEnabled(type), enabled);
        QCOMPARE(controller->isAvailable(type), enabled);
        QCOMPARE(controller->isVisible(type), enabled);
        QCOMPARE(controller->isSearchable(type), enabled);
        // What follows is about refused types, so the rows for enabled ones end here.
        if (enabled)
            return;
        // Even a refused search gives back a result object, and its error comes later. The caller
        // thus has time to connect to the signals, as Spies does here.
        Spies spies(controller->search(type, SearchData("n", 0)));
        QCOMPARE(spies.error.count(), 0); // never from within search()
        simService()->runPending();
        QCOMPARE(spies.error.count(), 1);
        QCOMPARE(spies.error.first().at(0).toInt(), int(SearchResult2::NotEnabledError));
        QCOMPARE(spies.partial.count() + spies.done.count(), 0);
    }
    // The directory answers a lookup of a contact and a search by one property with what
    // the service was told for that address; a failed one reports an error.
    void directorySynchronizerAnswers_data()
    {
        // The rows combine the two ways to ask with one match, several matches and failure.
        // "multiple" has no meaning in the failing rows, where the test ends before looking at it.
        QTest::addColumn<bool>("byProperty");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("lookup, one match") << false << false << false;
        QTest::newRow("lookup, several matches") << false << false << true;
        QTest::newRow("lookup fails") << false << true << false;
        QTest::newRow("by property, one match") << true << false << false;
        QTest::newRow("by property, several matches") << true << false << true;
        QTest::newRow("by property fails") << true << true << false;
    }
    void directorySynchronizerAnswers()
    {
        QFETCH(bool, byProperty);
        QFETCH(bool, fail);
        QFETCH(bool, multiple);
        TestSupport::SignedIn signedIn;
        QVERIFY(signedIn.session());
        DirectorySynchronizer* directory = signedIn.session()->directorySynchronizer();
        QVERIFY(directory);
        QVERIFY(directory->isAvailable());
        TestSupport::ManualTime time;

        const QString address = QStringLiteral("vera.quill@kestrov.invalid");
        // Both calls prepare an answer for this one address, and either way of asking gets it. The
        // keys "5" and "7" come back as first name and last name.
        if (fail)
            TestSupport::simSearch().failSync(address);
        else
            TestSupport::simSearch().setSyncResult(address, {{"5", "Vera"}, {"7", "Quill"}}, multiple);
        Zelq::Contacts::IContact contact;
        contact.setProperty(Zelq::Contacts::Properties::Jid, address);
        // The counts are taken beforehand and compared as differences, so requests left from the
        // sign-in do no harm.
        const int lookupsBefore = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync")).size();
        const int searchesBefore = TestSupport::requestsNamed(QStringLiteral("directory.searchByProperty")).size();

        ContactSyncResult* result = byProperty
                                        ? directory->searchByProperty(Zelq::Contacts::Properties::Jid, address)
                                        : directory->startLookup(&contact);
        QVERIFY(result);
        // The answer object belongs to the synchronizer as its child and is deleted along with it
        // at the latest.
        QCOMPARE(result->parent(), directory);
        QSignalSpy done(result, &ContactSyncResult::syncDone);
        QSignalSpy error(result, &ContactSyncResult::syncError);
        // The request is noted during the call itself, before any answer is due. Each way of
        // asking leaves its own kind of request and none of the other.
        const auto searches = TestSupport::requestsNamed(QStringLiteral("directory.searchByProperty"));
        const auto lookups = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync"));
        QCOMPARE(searches.size(), searchesBefore + (byProperty ? 1 : 0));
        QCOMPARE(lookups.size(), lookupsBefore + (byProperty ? 0 : 1));
        if (byProperty) {
            // The request carries the property as a number; for Jid that is 34.
            QCOMPARE(searches.last().value("key").toInt(), 34);
            QCOMPARE(searches.last().value("value").toString(), address);
        } else {
            QCOMPARE(lookups.last().value("jid").toString(), address);
        }
        QCOMPARE(done.count() + error.count(), 0); // never from within the call

        simService()->runPending();
        // Exactly one of the two signals comes, and it comes once.
        QCOMPARE(error.count(), fail ? 1 : 0);
        QCOMPARE(done.count(), fail ? 0 : 1);
        if (fail)
            return;
        // Several matches are reported as a flag. The properties are still a single set, the same
        // two values as for one match.
        QCOMPARE(result->hasMultipleMatches(), multiple);
        const auto properties = result->getProperties();
        QCOMPARE(properties.size(), 2);
        QCOMPARE(properties.value(Zelq::Contacts::Properties::FirstName).toString(), QStringLiteral("Vera"));
        QCOMPARE(properties.value(Zelq::Contacts::Properties::LastName).toString(), QStringLiteral("Quill"));
    }

    // Nothing to ask about: no answer object at all.
    void directorySynchronizerRefusesEmptyQuestions()
    {
        // A null result means that no signal will ever follow, so callers have to check it before
        // connecting.
        TestSupport::SignedIn signedIn;
        QVERIFY(signedIn.session());
        DirectorySynchronizer* directory = signedIn.session()->directorySynchronizer();
        QVERIFY(directory);
        QVERIFY(!directory->startLookup(nullptr));
        // A contact without an address is refused just like a null one.
        Zelq::Contacts::IContact blank;
        QVERIFY(!directory->startLookup(&blank));
        QVERIFY(!directory->searchByProperty(Zelq::Contacts::Properties::Email, QString()));

        // Made with null in place of a session. The questions below are complete ones, with an
        // address, so their refusal comes from the missing session alone.
        DirectorySynchronizer detached(nullptr);
        Zelq::Contacts::IContact contact;
        contact.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("x@kestrov.invalid"));
        QVERIFY(!detached.isAvailable());
        QVERIFY(!detached.startLookup(&contact));
        QVERIFY(!detached.searchByProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("x@kestrov.invalid")));
    }
};

// As the test class is defined in this source file, its moc output has to be included after it.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
