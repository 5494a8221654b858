/*
 * Checks how the search sources behave from the typed text to the rows on show, against a
 * simulated service. A test scripts answers or a failure with simSearch(), makes a source through
 * SourceFixture, starts a search, and lets the answers arrive by running the fixture's manual
 * clock. Until the clock runs a started query stays pending, so the tests can look at the request
 * and the searching state first and at the results afterwards. Most tests are data driven: a _data
 * slot fills the table and the slot of the same name runs once per row. The simulation is shared
 * by the whole class, while sessions, group lists and sources are made anew inside each test.
 */
#include "Utils/Search/search.h"

#include <configured_session.h>
#include <log_capture.h>
#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Contacts/ContactsImpl.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::Search::Search;
using TestSupport::simService;
using Zelq::Contacts::IContact;

namespace {
// searchText sets the minimum under this configuration key, as a string, a number or text that is
// no number.
const int kMinimumLengthKey = 234;
const QString kSearchRequest = QStringLiteral("search.search");

// A hit that the contact sources turn into a contact and the message sources into a row.
QVariantMap hitFor(int type, const QString& who)
{
    if (type == 9 || type >= 11)
        return {{"chatType", 1}, {"conversationContext", who + "@rooms.x.invalid"}};
    return {{"displayName", who}, {"jid", who + "@x.invalid"}};
}

// A signed-in session whose search sources a test makes; their groups go to one list,
// watched by the model tester.
struct SourceFixture
{
    // The arguments go to the configured session before anything else is built, so a test must
    // choose its configuration, features and variant here and not after a source exists.
    explicit SourceFixture(const QMap<int, QVariant>& configuration = {}, const QStringList& features = {},
                           const QString& variant = QString())
        : configured(configuration, features, variant)
    {
        // The list needs the session's configuration, and the tester needs the list, so both are
        // built in the body in this order.
        groups = std::make_unique<Zelq::Models::SearchGroups>(session()->config());
        tester = std::make_unique<QAbstractItemModelTester>(groups.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    Zelq::Sessions::SessionManagerBase* session() const { return configured.session(); }
    Zelq::Controllers::Search::SearchController* controller() const { return session()->searchController(); }

    // A source of the type in the list, as a page makes it.
    std::unique_ptr<Search> make(int type, bool withGroups = true, bool withController = true)
    {
        // The returned object is owned by the caller. A null controller or list is passed on as it
        // is, which is how searchText builds its row without a controller.
        std::unique_ptr<Search> source(Search::createSearch(session(), withController ? controller() : nullptr, type,
                                                            controller()->config(),
                                                            withGroups ? groups.get() : nullptr, nullptr));
        // createSearch gives null for a type that has no source, and typesWithoutASource relies on
        // that null coming back out of here.
        if (source) {
            // No sorting and a limit of 0, which leaves the number of rows unlimited: the
            // enterprise row of deliveries shows all four of its contacts. A test that needs a
            // sort or limit has to call createSearch itself, because this setup is accepted only
            // once per source.
            source->createFilterAndSort(session(), false, 0);
            source->insertGroup();
        }
        return source;
    }

    // Rows the source's group shows.
    static int rows(Search* source) { return source->getResultsModel()->rowCount(); }

    // The source searches the text and every scripted answer arrives.
    void searchAndDeliver(Search* source, const QString& text)
    {
        // search() only sends the query. Scripted partial answers, final answers and failures
        // reach the source inside runPending(), so checks on results belong after this call.
        source->search(text);
        time.runPending();
    }

    // Members are destroyed in reverse order: the tester goes before the list it watches, and the
    // list before the session whose configuration it was given. Sources are locals declared after
    // the fixture, so they go before all of these.
    TestSupport::ConfiguredSession configured;
    TestSupport::ManualTime time;
    std::unique_ptr<Zelq::Models::SearchGroups> groups;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Keeps the order in which the source holds its contacts, so a comparison with an expected list
// checks the order as well as the content.
QStringList jidsOf(Search* source)
{
    QStringList jids;
    for (const auto& contact : source->getResults()->getContacts())
        jids << contact->getJid();
    return jids;
}
} // namespace

// Each slot builds its own SourceFixture, so a row's configuration, variant and group list don't
// carry over to the next row. Only the simulation outlives a single test.
class TestSearchSources : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first test, since every fixture's session and every scripted answer depend
    // on the simulation being there.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // What a source sends for a text, or whether it cancels instead (-1): the service sees
    // only the query's length.
    void searchText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("groupInserted");
        QTest::addColumn<bool>("withController");
        QTest::addColumn<int>("sentLength");

        // "abc" goes out as "abc*", so the service sees 4 characters. In the next row the text
        // already ends in a star and none is added, which also gives 4.
        QTest::newRow("star appended") << 1 << QVariant("1") << "abc" << true << true << 4;
        QTest::newRow("trailing star kept") << 1 << QVariant("1") << "abc*" << true << true << 4;
        // Stars don't count towards the minimum: "*" leaves 0 characters, below 1. Likewise "a*b*"
        // leaves "ab", 2 characters, below 3.
        QTest::newRow("star alone") << 1 << QVariant("1") << "*" << true << true << -1;
        QTest::newRow("short once stars are removed") << 1 << QVariant("3") << "a*b*" << true << true << -1;
        QTest::newRow("at the minimum") << 1 << QVariant("3") << "abc" << true << true << 4;
        QTest::newRow("minimum as a number") << 1 << QVariant(3) << "ab" << true << true << -1;
        // A minimum that can't be read as a number holds nothing back: the star that a minimum of
        // 1 refused above is now sent, with its length of 1.
        QTest::newRow("minimum not a number") << 1 << QVariant("x") << "*" << true << true << 1;
        // The configured 5 is ignored for this type: "a" is sent as "a*", length 2.
        QTest::newRow("enterprise directory takes anything") << 2 << QVariant("5") << "a" << true << true << 2;
        // The configured minimum is 1, yet two characters are refused, so types 9 to 13 have a
        // floor of 3 of their own. "ab*" counts as 2 and "a**" as 1.
        QTest::newRow("chat history below 3") << 9 << QVariant("1") << "ab*" << true << true << -1;
        QTest::newRow("chat history at 3") << 9 << QVariant("1") << "abc" << true << true << 4;
        QTest::newRow("cloud directory below 3") << 10 << QVariant("1") << "ab" << true << true << -1;
        QTest::newRow("cloud messages below 3") << 11 << QVariant("1") << "ab" << true << true << -1;
        QTest::newRow("cloud files below 3") << 12 << QVariant("1") << "a**" << true << true << -1;
        QTest::newRow("cloud spaces at 3") << 13 << QVariant("1") << "abc" << true << true << 4;
        // Three characters with a minimum of 1 would pass on length, so it is the parenthesis that
        // gets this text refused.
        QTest::newRow("LDAP input refused") << 7 << QVariant("1") << "a(b" << true << true << -1;
        QTest::newRow("LDAP input accepted") << 7 << QVariant("1") << "ab" << true << true << 3;
        // Here too the configured 5 doesn't apply, and one character is enough.
        QTest::newRow("Outlook minimum 1") << 6 << QVariant("5") << "a" << true << true << 2;
        QTest::newRow("group not in the list") << 1 << QVariant("1") << "abc" << false << true << -1;
        QTest::newRow("no controller") << 1 << QVariant("1") << "abc" << true << false << -1;
    }
    // Fills the source first where it can, then searches the row's text and looks at the outcome
    // without running the clock. Both a sent request and a cancel must therefore show as soon as
    // search() returns.
    void searchText()
    {
        QFETCH(int, type);
        QFETCH(QVariant, minimum);
        QFETCH(QString, text);
        QFETCH(bool, groupInserted);
        QFETCH(bool, withController);
        QFETCH(int, sentLength);
        SourceFixture fixture({{kMinimumLengthKey, minimum}}, {QStringLiteral("outlook")});
        // withController decides both arguments, so the row without a controller has no group list
        // either. groupInserted plays no part here; that row removes its group later.
        std::unique_ptr<Search> source = fixture.make(type, withController, withController);
        QVERIFY(source);

        if (withController) {
            // Results of an earlier text that a cancel must take away.
            TestSupport::simSearch().setSearchResults(type, "fill", {}, {hitFor(type, "fill")});
            // "fill" has four characters, enough for every minimum that applies in the table, so
            // each source with a controller starts with one row.
            fixture.searchAndDeliver(source.get(), QStringLiteral("fill"));
            QCOMPARE(SourceFixture::rows(source.get()), 1);
            if (!groupInserted) {
                // The group is taken out only after the results arrived, so the following search
                // starts with a filled source whose group is no longer in the list.
                source->removeGroup();
                QVERIFY(!source->isGroupInserted());
            }
        }
        // The filling search sent a request of the same name, which would otherwise be counted
        // with the one under test.
        simService()->clearRequests();

        source->search(text);
        const QList<QVariantMap> sent = TestSupport::requestsNamed(kSearchRequest);
        // A refused text acts as a cancel and not as a search that is skipped: the row left by
        // "fill" must be gone and the source idle.
        if (sentLength < 0) {
            QVERIFY(sent.isEmpty());
            QCOMPARE(SourceFixture::rows(source.get()), 0);
            QVERIFY(!source->isSearching());
        } else {
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().value("type").toInt(), type);
            // The length includes the star the source appended, so "abc" is expected as 4.
            QCOMPARE(sent.first().value("textLength").toInt(), sentLength);
            QVERIFY(source->isSearching());
        }
    }

    // Partial deliveries replace one another in a server-directory group; the enterprise
    // directory keeps every delivery's contacts.
    void deliveries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("expected");
        // The script delivers a, then b, then the final c and d. Replacing leaves only c and d;
        // accumulating leaves all four in order of arrival.
        QTest::newRow("server directory replaces") << 1 << QStringList{"c@x.invalid", "d@x.invalid"};
        QTest::newRow("enterprise directory accumulates")
            << 2 << QStringList{"a@x.invalid", "b@x.invalid", "c@x.invalid", "d@x.invalid"};
    }
    void deliveries()
    {
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(type);
        // Watches the source's own model through the deliveries, in addition to the fixture's
        // tester on the list of groups.
        QAbstractItemModelTester modelTester(source->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(source.get(), &Search::searchFinished);
        QSignalSpy searching(source.get(), &Search::searching);
        // The third argument holds the partial deliveries, one inner list each, and the fourth
        // holds the final one.
        TestSupport::simSearch().setSearchResults(type, "pat", {QVariantList{hitFor(type, "a")}, QVariantList{hitFor(type, "b")}},
                                       {hitFor(type, "c"), hitFor(type, "d")});

        source->search(QStringLiteral("pat"));
        // The search is announced once and the group is marked before any answer has come. Running
        // the clock then clears both states.
        QCOMPARE(searching.count(), 1);
        QVERIFY(source->getGroup()->isSearching());
        fixture.time.runPending();

        QCOMPARE(jidsOf(source.get()), expected);
        QCOMPARE(SourceFixture::rows(source.get()), expected.size());
        // Three deliveries arrive, but only the end of the search is announced.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!source->isSearching());
        QVERIFY(!source->getGroup()->isSearching());
    }

    // An error ends the search and empties the results, except the enterprise directory's.
    void errors_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("server directory") << 1 << 0;
        QTest::newRow("enterprise directory keeps its contacts") << 2 << 1;
        QTest::newRow("chat history") << 9 << 0;
    }
    void errors()
    {
        QFETCH(int, type);
        QFETCH(int, rowsLeft);
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(type);
        // A successful search comes first, so that there is a row for the error to remove or to
        // leave.
        TestSupport::simSearch().setSearchResults(type, "first", {}, {hitFor(type, "a")});
        fixture.searchAndDeliver(source.get(), QStringLiteral("first"));
        QCOMPARE(SourceFixture::rows(source.get()), 1);
        // Made after the first search, so that its finish isn't counted. The 0 expected below then
        // means that a failed search ends without searchFinished.
        QSignalSpy finished(source.get(), &Search::searchFinished);

        TestSupport::simSearch().failSearch(type, 5, QStringLiteral("down"));
        source->search(QStringLiteral("second"));
        // The failure is delivered like an answer, so the source still counts as searching until
        // the clock runs.
        QVERIFY(source->isSearching());
        fixture.time.runPending();

        QVERIFY(!source->isSearching());
        QCOMPARE(SourceFixture::rows(source.get()), rowsLeft);
        QCOMPARE(finished.count(), 0);
    }

    // The enterprise directory loads once, before anything is typed, with empty criteria.
    void enterpriseInitialLoadRunsOnce()
    {
        SourceFixture fixture;
        // Made directly and not through make(), with neither a group list nor a filter: the
        // initial load has to work without them.
        std::unique_ptr<Search> source(Search::createSearch(fixture.session(), fixture.controller(), 2,
                                                            fixture.controller()->config(), nullptr, nullptr));
        simService()->clearRequests();
        source->loadInitialResults();
        // The second call comes while the first load is still pending and must not send another
        // request.
        source->loadInitialResults();
        const QList<QVariantMap> sent = TestSupport::requestsNamed(kSearchRequest);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value("type").toInt(), 2);
        // Length 0 shows that no star is appended here, unlike a typed search.
        QCOMPARE(sent.first().value("textLength").toInt(), 0);
        QVERIFY(source->isSearching());
        fixture.time.runPending();
        QVERIFY(!source->isSearching());
    }

    // A cancelled query delivers nothing, however long one waits.
    void cancelDuringAQuery()
    {
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(1);
        QSignalSpy finished(source.get(), &Search::searchFinished);
        source->search(QStringLiteral("Nils"));
        QVERIFY(source->isSearching());
        source->cancel();
        QVERIFY(!source->isSearching());
        // Run after the cancel, so that any answer still on its way would get its chance to
        // arrive.
        fixture.time.runPending();
        QCOMPARE(SourceFixture::rows(source.get()), 0);
        QCOMPARE(finished.count(), 0);
    }

    // Each field of a contact hit lands in its property of the contact.
    void resultProperties_data()
    {
        QTest::addColumn<QVariantMap>("hit");
        QTest::addColumn<int>("property");
        QTest::addColumn<QVariant>("expected");
        const QVariantMap base{{"jid", "p@x.invalid"}};
        // Adds fields to the hit that has just a jid, replacing a field with the same key. It
        // holds base by reference and is used only while this function runs.
        auto with = [&base](const QVariantMap& more) {
            QVariantMap hit = base;
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                hit.insert(it.key(), it.value());
            return hit;
        };
        // Each pair is a numbered field of the hit and the contact property it must land in. {0,
        // 21} makes a hit with "0" set to "v" and expects "v" in property 21.
        const QList<QPair<int, int>> fields = {{0, 21},  {1, 22},  {3, 24},  {4, 9},   {5, 45},  {6, 10},
                                               {7, 11},  {8, 12},  {9, 17},  {10, 18}, {11, 19}, {15, 4},
                                               {16, 49}, {17, 50}, {18, 51}, {19, 14}, {20, 15}, {21, 13}};
        for (const auto& field : fields)
            QTest::addRow("field %d", field.first)
                << with({{QString::number(field.first), "v"}}) << field.second << QVariant("v");
        // The hit has no such field, yet the property must hold an empty string. An absent uri
        // differs: its property stays unset, an invalid QVariant.
        QTest::newRow("field 14, even empty") << base << 23 << QVariant("");
        QTest::newRow("field 12, even empty") << base << 52 << QVariant("");
        QTest::newRow("field 13") << with({{"13", "1234"}}) << 54 << QVariant("1234");
        // " Ann" and "Lee " give "Ann Lee" without the outer spaces, and that takes the place of
        // "dept" in property 14. Without fields 23 and 24, as in the next row, "dept" stays.
        QTest::newRow("joined name replaces field 19")
            << with({{"19", "dept"}, {"23", " Ann"}, {"24", "Lee "}}) << 14 << QVariant("Ann Lee");
        QTest::newRow("no joined name keeps field 19") << with({{"19", "dept"}}) << 14 << QVariant("dept");
        QTest::newRow("uri") << with({{"uri", "sip:p@x.invalid"}}) << 2 << QVariant("sip:p@x.invalid");
        QTest::newRow("empty uri left out") << base << 2 << QVariant();
        QTest::newRow("display name") << with({{"displayName", "P Q"}}) << 1 << QVariant("P Q");
        QTest::newRow("first name") << with({{"firstName", "P"}}) << 5 << QVariant("P");
        QTest::newRow("last name") << with({{"lastName", "Q"}}) << 7 << QVariant("Q");
        QTest::newRow("reading of the first name") << with({{"hiraganaFirstName", "ぴ"}}) << 6 << QVariant("ぴ");
        QTest::newRow("reading of the last name") << with({{"hiraganaLastName", "く"}}) << 8 << QVariant("く");
        QTest::newRow("chat address in lower case") << QVariantMap{{"jid", "Pia.Q@X.Invalid"}} << 34
                                                   << QVariant("pia.q@x.invalid");
        // The identifier is stored in lower case, which chainedSources needs to match contacts.
        // The e-mail in the next row keeps its capitals.
        QTest::newRow("cloud identifier in lower case") << with({{"pluvoGuid", "AB-CD"}}) << 78 << QVariant("ab-cd");
        QTest::newRow("cloud e-mail") << with({{"pluvoEmail", "P@Mail"}}) << 79 << QVariant("P@Mail");
        QTest::newRow("phone") << with({{"phone", "+1 5"}}) << 20 << QVariant("+1 5");
        QTest::newRow("telephony user id") << with({{"varnholtUid", "u7"}}) << 47 << QVariant("u7");
    }
    void resultProperties()
    {
        QFETCH(QVariantMap, hit);
        QFETCH(int, property);
        QFETCH(QVariant, expected);
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(1);
        QSignalSpy hits(source.get(), &Search::updateContactHitString);
        TestSupport::simSearch().setSearchResults(1, "p", {}, {hit});
        fixture.searchAndDeliver(source.get(), QStringLiteral("p"));

        // This local list stays in scope while the plain pointer taken from its first element is
        // used below.
        const auto contacts = source->getResults()->getContacts();
        QCOMPARE(contacts.size(), 1);
        IContact* contact = contacts.first().Ptr();
        QCOMPARE(hits.count(), 1);
        // The signal must carry the very contact that the results hold, not merely an equal one.
        QCOMPARE(hits.first().first().value<IContact*>(), contact);
        QCOMPARE(contact->getProperty(Zelq::Contacts::Properties::Key(property)), expected);
        QVERIFY(contact->isPresenceWatched());
    }

    // Hits the source or the contact refuses add nothing and announce nothing.
    void refusedHits_data()
    {
        QTest::addColumn<QList<int>>("required");
        QTest::addColumn<QVariantMap>("hit");
        // Property 34 comes from the jid and is present, but 5, the first name, is not. One unmet
        // requirement is enough to refuse the hit.
        QTest::newRow("required field empty") << QList<int>{34, 5} << QVariantMap{{"jid", "p@x.invalid"}};
        QTest::newRow("required field missing") << QList<int>{79} << QVariantMap{{"jid", "p@x.invalid"}};
        // Nothing is required here, but a hit with only field 0 has neither a name nor an address,
        // so it is refused all the same.
        QTest::newRow("names nobody") << QList<int>{} << QVariantMap{{"0", "+1 555"}};
    }
    void refusedHits()
    {
        QFETCH(QList<int>, required);
        QFETCH(QVariantMap, hit);
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(1);
        // Set before the search, so that it already applies when the hits arrive.
        source->setRequiredFields(required);
        QSignalSpy hits(source.get(), &Search::updateContactHitString);
        TestSupport::simSearch().setSearchResults(1, "p", {}, {hit});
        fixture.searchAndDeliver(source.get(), QStringLiteral("p"));
        QCOMPARE(SourceFixture::rows(source.get()), 0);
        QCOMPARE(hits.count(), 0);
    }

    // The LDAP directory leaves out a display name that only repeats first and last name.
    void ldapDisplayName_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QVariant>("stored");
        // "Ann" and "Lee" joined by a space equal the display name, so the property stays unset.
        // "Dr Ann Lee" differs and is stored.
        QTest::newRow("LDAP, names repeated") << 7 << "Ann Lee" << QVariant();
        QTest::newRow("LDAP, a name of its own") << 7 << "Dr Ann Lee" << QVariant("Dr Ann Lee");
        QTest::newRow("server directory keeps it") << 1 << "Ann Lee" << QVariant("Ann Lee");
    }
    void ldapDisplayName()
    {
        QFETCH(int, type);
        QFETCH(QString, displayName);
        QFETCH(QVariant, stored);
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(type);
        TestSupport::simSearch().setSearchResults(
            type, "ann", {},
            {QVariantMap{{"displayName", displayName}, {"firstName", "Ann"}, {"lastName", "Lee"}, {"jid", "ann@x.invalid"}}});
        fixture.searchAndDeliver(source.get(), QStringLiteral("ann"));
        const auto contacts = source->getResults()->getContacts();
        QCOMPARE(contacts.size(), 1);
        QCOMPARE(contacts.first()->getProperty(Zelq::Contacts::Properties::DisplayName), stored);
    }

    // The cloud directory keeps none of the server directory's contacts once both finished,
    // whichever finished first.
    void chainedSources_data()
    {
        QTest::addColumn<bool>("serverFirst");
        QTest::newRow("server directory first") << true;
        QTest::newRow("cloud directory first") << false;
    }
    void chainedSources()
    {
        QFETCH(bool, serverFirst);
        SourceFixture fixture;
        std::unique_ptr<Search> server = fixture.make(1);
        std::unique_ptr<Search> cloud = fixture.make(10);
        // The link goes one way: the cloud source is told about the server source and gives up the
        // shared contacts, while the server source keeps all of its own.
        cloud->setSearchForAdditionalResults(server.get());
        // The two hits for the same person share only the identifier, written "G-BOTH" here and
        // "g-both" in the cloud answer. They match because contacts store it in lower case.
        const QVariantMap both{{"jid", "both@x.invalid"}, {"pluvoGuid", "G-BOTH"}};
        TestSupport::simSearch().setSearchResults(1, "kim", {}, {both, QVariantMap{{"jid", "srv@x.invalid"}}});
        TestSupport::simSearch().setSearchResults(
            10, "kim", {}, {QVariantMap{{"displayName", "Kim"}, {"pluvoGuid", "g-both"}}, QVariantMap{{"displayName", "Other"}, {"pluvoGuid", "g-other"}}});

        Search* first = serverFirst ? server.get() : cloud.get();
        Search* second = serverFirst ? cloud.get() : server.get();
        first->search(QStringLiteral("kim"));
        fixture.time.runPending();
        // The first source to finish shows both of its contacts, whichever it is. Shared contacts
        // are dropped only once the other has finished too.
        QCOMPARE(first->getResults()->getContacts().size(), 2);
        second->search(QStringLiteral("kim"));
        fixture.time.runPending();

        QCOMPARE(jidsOf(server.get()), (QStringList{"both@x.invalid", "srv@x.invalid"}));
        const auto left = cloud->getResults()->getContacts();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first()->getPluvoGuid(), QStringLiteral("g-other"));
    }

    // The sort and limit are put over the results once; the limit shows the first rows and
    // starts again with every query.
    void filterAndSort()
    {
        SourceFixture fixture;
        // Not made with make(), which would have set up a filter without sort or limit already and
        // left no room for the one tested here.
        std::unique_ptr<Search> source(Search::createSearch(fixture.session(), fixture.controller(), 1,
                                                            fixture.controller()->config(), fixture.groups.get(), nullptr));
        source->createFilterAndSort(fixture.session(), true, 2);
        QAbstractItemModel* shown = source->getResultsModel();
        // The sort and limit sit in a model of their own on top of the source's model, which keeps
        // every hit.
        QVERIFY(shown != source->getModel());
        QAbstractItemModelTester limitTester(shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
        {
            TestSupport::LogCapture log;
            // A second setup is refused: it logs one failed assertion and leaves the first sort
            // and limit of 2 in place, as the unchanged model shows below.
            source->createFilterAndSort(fixture.session(), false, 0);
            QCOMPARE(log.countEndingWith(QStringLiteral("!m_OverrideModel failed. Returning from failed assertion"), 4), 1);
            QVERIFY(log.contains(QStringLiteral("4|ContactSearchLogger|")));
        }
        QCOMPARE(source->getResultsModel(), shown);
        source->insertGroup();
        TestSupport::simSearch().setSearchResults(1, "n", {}, {hitFor(1, "zed"), hitFor(1, "amy"), hitFor(1, "kai")});
        fixture.searchAndDeliver(source.get(), QStringLiteral("n"));
        QCOMPARE(source->getModel()->rowCount(), 3);
        QCOMPARE(shown->rowCount(), 2);
        // Sorted before it is limited.
        QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("amy"));
        QCOMPARE(shown->index(1, 0).data().toString(), QStringLiteral("kai"));
    }

    // The group leaves the list and comes back the same, named after the source and renamed
    // on a language change.
    void groupInTheList()
    {
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(1);
        const auto group = source->getGroup();
        QVERIFY(group);
        QVERIFY(fixture.groups->hasGroup(group));
        QCOMPARE(group->getName(), QStringLiteral("Directory"));

        source->removeGroup();
        QVERIFY(!fixture.groups->hasGroup(group));
        // Removal only takes the group out of the list. The source holds on to the same object, so
        // insertGroup() can put it back.
        QCOMPARE(source->getGroup(), group);
        source->insertGroup();
        QVERIFY(fixture.groups->hasGroup(group));
        QCOMPARE(fixture.groups->rowCount(), 1);

        // The source's name doesn't change in this test, so a wrong name is set first to make the
        // renaming visible.
        group->setName(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(source.get(), &change);
        QCOMPARE(group->getName(), QStringLiteral("Directory"));
    }

    // A source that goes before its list takes its group with it.
    void sourceDestroyedBeforeItsList()
    {
        SourceFixture fixture;
        std::unique_ptr<Search> source = fixture.make(1);
        TestSupport::simSearch().setSearchResults(1, "a", {}, {hitFor(1, "a")});
        fixture.searchAndDeliver(source.get(), QStringLiteral("a"));
        // One row for the group and one for its contact; an empty group counts as one row, as
        // groupInTheList shows.
        QCOMPARE(fixture.groups->rowCount(), 2);
        // The list outlives the source here, so the group and its contacts must be gone from it
        // right away, without the clock running.
        source.reset();
        QCOMPARE(fixture.groups->rowCount(), 0);
        QVERIFY(fixture.groups->getContacts().isEmpty());
    }

    // In the UCaaS variant every contact a source takes asks the personal-room controller to
    // follow it.
    void roomActionsFollowHitsInUCaaS_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("syncs");
        // One request for each of the two hits.
        QTest::newRow("UCaaS") << "ucaas" << 2;
        QTest::newRow("desktop") << "desktop" << 0;
    }
    void roomActionsFollowHitsInUCaaS()
    {
        QFETCH(QString, variant);
        QFETCH(int, syncs);
        SourceFixture fixture({}, {}, variant);
        std::unique_ptr<Search> source = fixture.make(1);
        TestSupport::simSearch().setSearchResults(1, "n", {}, {hitFor(1, "a"), hitFor(1, "b")});
        simService()->clearRequests();
        fixture.searchAndDeliver(source.get(), QStringLiteral("n"));
        QCOMPARE(SourceFixture::rows(source.get()), 2);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("myroom.syncContactMyRoomAction")).size(), syncs);
    }

    // Types 1 and 2 share a title, as do 9 and 11 outside the cloud variant, so a title alone
    // doesn't identify a source. Type 9 is the one tested under two variants.
    void titles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("title");
        QTest::newRow("server directory") << 1 << "" << "Directory";
        QTest::newRow("enterprise directory") << 2 << "" << "Directory";
        QTest::newRow("Outlook") << 6 << "" << "Outlook";
        QTest::newRow("LDAP") << 7 << "" << "Corporate Directory";
        QTest::newRow("chat history") << 9 << "desktop" << "Messages";
        QTest::newRow("chat history, cloud variant") << 9 << "pluvo" << "Archived Messages";
        QTest::newRow("cloud directory") << 10 << "" << "Pluvo Directory";
        QTest::newRow("cloud messages") << 11 << "" << "Messages";
        QTest::newRow("cloud files") << 12 << "" << "Files";
        QTest::newRow("cloud spaces") << 13 << "" << "Spaces";
    }
    void titles()
    {
        QFETCH(int, type);
        QFETCH(QString, variant);
        QFETCH(QString, title);
        SourceFixture fixture({}, {}, variant);
        std::unique_ptr<Search> source = fixture.make(type);
        QVERIFY(source);
        QCOMPARE(source->getType(), type);
        QCOMPARE(source->getName(), title);
    }

    // These six numbers and the nine types listed in titles_data make up 0 to 14 without a gap. A
    // type that gains a source has to move from here to that table.
    void typesWithoutASource()
    {
        SourceFixture fixture;
        for (int type : {0, 3, 4, 5, 8, 14})
            QVERIFY2(!fixture.make(type), qPrintable(QString::number(type)));
    }

    // Outlook errors are logged only; the list is emptied.
    void outlookErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        // Codes 1 and 2 log a fixed text, and the "x" given with code 2 is ignored. Only code 3
        // passes on the text it came with; when that is empty, it falls back to the general
        // message that other codes get.
        QTest::newRow("initializing") << 1 << "" << "Outlook search is initializing";
        QTest::newRow("timeout") << 2 << "x" << "Operation timeout";
        QTest::newRow("back end's text") << 3 << "Profile locked" << "Profile locked";
        QTest::newRow("code 3 without text") << 3 << "" << "Unknown error while obtaining contacts from Outlook";
        QTest::newRow("other code") << 7 << "x" << "Unknown error while obtaining contacts from Outlook";
    }
    void outlookErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, logged);
        SourceFixture fixture({}, {QStringLiteral("outlook")});
        std::unique_ptr<Search> source = fixture.make(6);
        TestSupport::simSearch().setSearchResults(6, "ann", {}, {hitFor(6, "ann")});
        fixture.searchAndDeliver(source.get(), QStringLiteral("ann"));
        QCOMPARE(SourceFixture::rows(source.get()), 1);
        // The failure is set for the type, so repeating the text that has just succeeded now
        // fails.
        TestSupport::simSearch().failSearch(6, code, text);
        // Capturing starts after the successful search, so only what the failing one logs is
        // counted.
        TestSupport::LogCapture log;
        fixture.searchAndDeliver(source.get(), QStringLiteral("ann"));
        QCOMPARE(log.countEndingWith(QStringLiteral("Outlook error: ") + logged, 4), 1);
        QVERIFY(log.contains(QStringLiteral("4|ContactSearchLogger|")));
        QCOMPARE(SourceFixture::rows(source.get()), 0);
        QVERIFY(!source->isSearching());
    }

private:
    // Created in initTestCase and released in cleanupTestCase, so it is there before the first
    // fixture and goes after the last one.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The class is declared in a source file, so its moc output has to be included at the end, after
// the declaration.
QTEST_MAIN(TestSearchSources)
#include "tst_search_sources.moc"
