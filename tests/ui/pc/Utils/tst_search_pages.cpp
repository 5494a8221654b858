// The pages of a search: which pages, groups and sources a context gets, the local groups'
// filters and limits, the pages' selection and the sources they own.
#include "Utils/Search/search.h"
#include "Utils/Search/search_page.h"
#include "Utils/Search/search_pages_model.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <configured_session.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <search_groups.h>
#include <sim_requests.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <sim_part.h>

namespace {
// Works on its own copy, for comparisons where the order of rows is not under test.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}
} // namespace

using TestSupport::LogCapture;
using TestSupport::simService;
using Utils::Search::SearchPage;
using Utils::Search::SearchPagesModel;

namespace {

// Keys of the configuration map that PagesFixture gives its session. kChat and kGroupMessaging are
// switched together, by the groupChats option.
const int kAudioCalls = 125;
const int kChat = 158;
const int kSearchSources = 227;
const int kGroupMessaging = 499;

// What one test builds the pages from: a session of its own configuration, a history
// timeline when asked for, and a contact selection when asked for.
struct PagesFixture
{
    // The data rows fill this by position, so the order of the fields matters. O{0, {}, true,
    // false} reads as context 0, no variant, history on, voicemail off, and the rest at their
    // defaults. A field put in the middle would silently shift the meaning of those rows.
    struct Options
    {
        // The rows of pagesOfAContext_data() name the values: 0 is the main window, 1 a new
        // contact group, 2 a group conversation, 3 a new message and 4 a conversation.
        int context = 0;
        QString variant;
        bool history = true;
        // Passed on to the timeline, so it has an effect in context 0 only.
        bool voicemail = true;
        bool sources = true;
        bool groupChats = false;
        // When off, the model is given a null selection, which is enough to keep Group Chats out
        // of a new message.
        bool selection = false;
        // Session objects the service switches on ("outlook" offers that source).
        QStringList features;
    };

    // The settings go into the session as it is constructed, before the model exists, because the
    // pages and groups depend on them.
    explicit PagesFixture(const Options& options)
        : configured({{kAudioCalls, options.history},
                      {kSearchSources, options.sources},
                      {kChat, options.groupChats},
                      {kGroupMessaging, options.groupChats}},
                     options.features, options.variant)
    {
        Zelq::Sessions::SessionManagerBase* session = configured.session();
        // Other contexts pass a null timeline. The history option plays no part here: with it off
        // the timeline is still built, and the missing Calls page is down to the kAudioCalls
        // setting.
        if (options.context == 0)
            timeline = std::make_unique<Zelq::Models::Timeline>(session, session->contactsManager(),
                                                                options.voicemail ? 1 : 0);
        if (options.selection)
            selection = std::make_unique<Zelq::Models::ContactSelectionModel>(session->contactsManager());
        // The model receives plain pointers, so the timeline and the selection have to stay alive
        // as long as it does.
        model = std::make_unique<SearchPagesModel>(options.context, session, session->searchController(),
                                                   timeline.get(), selection.get());
    }

    // Finds a page by its kind; the tests that call getPage(0) on the model ask by row instead. A
    // null result means the context has no such page.
    SearchPage* page(SearchPagesModel::Page type) const { return model->getPage(type); }

    // Destruction runs from the last member up: the model goes first, then the selection and
    // timeline it was given, and the session last.
    TestSupport::ConfiguredSession configured;
    std::unique_ptr<Zelq::Models::Timeline> timeline;
    std::unique_ptr<Zelq::Models::ContactSelectionModel> selection;
    std::unique_ptr<SearchPagesModel> model;
};

// "Contacts: Directory, My Contacts" for each page in row order, the group names sorted.
QStringList layoutOf(const SearchPagesModel& model)
{
    // Turns a page's value into its name for the layout text, so a failed comparison shows "Calls:
    // Recents" and not a number.
    const QMetaEnum pages = QMetaEnum::fromType<SearchPagesModel::Page>();
    QStringList layout;
    for (SearchPage* page : model.getPages()) {
        QStringList names = TestSupport::groupNames(page->getModel());
        // Sorting hides the order of the groups, so a layout proves which groups a page has and
        // the order of the pages, but not the order within a page. groupChatsComeFirst() looks at
        // that.
        names.sort();
        layout << QStringLiteral("%1: %2").arg(QLatin1String(pages.valueToKey(page->getPage())),
                                               names.join(QStringLiteral(", ")));
    }
    return layout;
}

// Marks every text of the search pages, so a test sees which ones follow the language.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const QByteArray from(context);
        // A null string tells Qt that this translator has no entry, so texts of other classes keep
        // their usual wording. The mark appears only on texts of the model and its pages.
        if (from != "Utils::Search::SearchPagesModel" && from != "Utils::Search::SearchPage")
            return QString();
        return QStringLiteral("T:") + QLatin1String(sourceText);
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() announces no
    // language change for an empty one. Without this override the names would not be asked to
    // update.
    bool isEmpty() const override { return false; }
};

} // namespace

// Lets Options be a column of test data. The macro specialises a Qt template and has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PagesFixture::Options)

class TestSearchPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // Expected layouts list the pages in row order and the groups alphabetically, as layoutOf()
    // writes them.
    void pagesOfAContext_data()
    {
        QTest::addColumn<PagesFixture::Options>("options");
        QTest::addColumn<QStringList>("layout");
        using O = PagesFixture::Options;
        const QString contacts = QStringLiteral("Contacts: Corporate Directory, Directory, My Contacts");
        const QString calls = QStringLiteral("Calls: Recents, Voicemail");
        const QString untabbed = QStringLiteral("NoPage: Corporate Directory, Directory, My Contacts");

        QTest::newRow("main window") << O{} << QStringList{"Messages: Messages", contacts, calls};
        O outlook;
        outlook.features = QStringList{"outlook"};
        // The extra feature adds a group to the Contacts page and no page of its own.
        QTest::newRow("main window with Outlook")
            << outlook
            << QStringList{"Messages: Messages", "Contacts: Corporate Directory, Directory, My Contacts, Outlook", calls};
        QTest::newRow("main window, no voicemail")
            << O{0, {}, true, false} << QStringList{"Messages: Messages", contacts, "Calls: Recents"};
        // Voicemail is still on in this row, yet the whole Calls page goes, not just Recents.
        QTest::newRow("main window, no call history")
            << O{0, {}, false} << QStringList{"Messages: Messages", contacts};
        // Messages consists of a source alone, so its page disappears; Contacts and Calls live on
        // with their local groups.
        QTest::newRow("main window, no sources")
            << O{0, {}, true, true, false} << QStringList{"Contacts: My Contacts", calls};
        QTest::newRow("main window, cloud service")
            << O{0, "pluvo"}
            << QStringList{"Messages: Archived Messages, Messages", "Spaces: Spaces",
                           "Contacts: Corporate Directory, Directory, My Contacts, Pluvo Directory", calls,
                           "Files: Files"};
        QTest::newRow("new contact group") << O{1} << QStringList{"NoPage: My Contacts"};
        // The same layout is expected with and without the cloud service. What the variant changes
        // in this context is which directory hits are let through, tested in
        // directoryHitsOfGroupConversations().
        QTest::newRow("group conversation") << O{2} << QStringList{"NoPage: Directory, Pluvo Directory"};
        QTest::newRow("group conversation, cloud service")
            << O{2, "pluvo"} << QStringList{"NoPage: Directory, Pluvo Directory"};
        // Group Chats needs three things at once: the new-message context, group messaging
        // switched on and a contact selection. The three rows after this one each take one of them
        // away and expect the group to be gone.
        QTest::newRow("new message with group chats")
            << O{3, {}, true, true, true, true, true}
            << QStringList{"NoPage: Corporate Directory, Directory, Group Chats, My Contacts"};
        QTest::newRow("new message without a selection") << O{3, {}, true, true, true, true, false}
                                                         << QStringList{untabbed};
        QTest::newRow("new message, group messaging off") << O{3, {}, true, true, true, false, true}
                                                          << QStringList{untabbed};
        QTest::newRow("conversation") << O{4, {}, true, true, true, true, true} << QStringList{untabbed};
        QTest::newRow("conversation, no sources")
            << O{4, {}, true, true, false} << QStringList{"NoPage: My Contacts"};
    }
    void pagesOfAContext()
    {
        QFETCH(PagesFixture::Options, options);
        QFETCH(QStringList, layout);
        PagesFixture fixture(options);
        // Watches the model from here on and reports broken index or signal rules as test
        // failures.
        QAbstractItemModelTester tester(fixture.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(layoutOf(*fixture.model), layout);
        // A tester runs its checks as it is constructed, so a short-lived one per page is enough
        // to examine the finished group models.
        for (SearchPage* page : fixture.model->getPages())
            QAbstractItemModelTester pageTester(page->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The local groups' names and the tab texts follow a change of language.
    void namesFollowTheLanguage_data()
    {
        QTest::addColumn<PagesFixture::Options>("options");
        QTest::addColumn<QStringList>("layout");
        PagesFixture::Options mainWindow;
        // With the sources off only local groups remain, so the mark is expected on all the group
        // names in the layout.
        mainWindow.sources = false;
        PagesFixture::Options newMessage{3, {}, true, true, false, true, true};
        QTest::newRow("main window") << mainWindow
                                     << QStringList{"Contacts: T:My Contacts", "Calls: T:Recents, T:Voicemail"};
        QTest::newRow("new message") << newMessage << QStringList{"NoPage: T:Group Chats, T:My Contacts"};
    }
    void namesFollowTheLanguage()
    {
        QFETCH(PagesFixture::Options, options);
        QFETCH(QStringList, layout);
        // Built before the translator is installed, so the groups start with unmarked names and
        // have to be renamed afterwards. The other way round would not show that they follow a
        // change.
        PagesFixture fixture(options);
        // Going, the translator takes itself out again.
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The names may change a little later than the language, hence the retrying comparison.
        QTRY_COMPARE(layoutOf(*fixture.model), layout);
        // The new-message row has a single untabbed page and no Contacts page, so the tooltip is
        // checked for the main window alone.
        if (SearchPage* contacts = fixture.page(SearchPagesModel::Contacts))
            QCOMPARE(contacts->getTooltip(), QStringLiteral("T:Contacts"));
    }

    // Group Chats, of the lowest q-value, heads the list, above My Contacts and the sources.
    void groupChatsComeFirst()
    {
        PagesFixture fixture(PagesFixture::Options{3, {}, true, true, true, true, true});
        SearchPage* page = fixture.page(SearchPagesModel::NoPage);
        QVERIFY(page);
        // Taken unsorted on purpose, unlike in layoutOf(), since the position is what counts here.
        const QStringList names = TestSupport::groupNames(page->getModel());
        // value(0) yields an empty string for an empty list, so a page without groups fails the
        // comparison instead of stopping the program.
        QCOMPARE(names.value(0), QStringLiteral("Group Chats"));
        QVERIFY(names.contains(QStringLiteral("My Contacts")));
    }

    // Tabs carry the page object and the image of its kind; a row that is no page gives nothing.
    void rowsCarryTheirPages()
    {
        PagesFixture fixture(PagesFixture::Options{});
        const SearchPagesModel& model = *fixture.model;
        const QList<QPair<SearchPagesModel::Page, QString>> expected{
            {SearchPagesModel::Messages, "windows/Search/search_tab_messages"},
            {SearchPagesModel::Contacts, "windows/Search/search_tab_contacts"},
            {SearchPagesModel::Calls, "windows/Search/search_tab_calls"}};
        QCOMPARE(model.rowCount(), expected.size());
        // Goes through the rows in both directions: from row to page by role and by getPage(), and
        // from page kind back to row. All of them have to agree.
        for (int row = 0; row < expected.size(); ++row) {
            auto* page = qobject_cast<SearchPage*>(model.index(row).data(SearchPagesModel::PageRole).value<QObject*>());
            QVERIFY(page);
            QCOMPARE(page->getPage(), expected.at(row).first);
            QCOMPARE(model.index(row).data(SearchPagesModel::ImageBaseRole).toString(), expected.at(row).second);
            QCOMPARE(model.getPage(row), page);
            QCOMPARE(model.indexOfPage(expected.at(row).first), row);
        }
        QCOMPARE(model.roleNames().value(SearchPagesModel::PageRole), QByteArray("page"));
        QCOMPARE(model.roleNames().value(SearchPagesModel::ImageBaseRole), QByteArray("imageBase"));
        // Three pages occupy rows 0 to 2, so row 3 is the first one past the end.
        QCOMPARE(model.getPage(expected.size()), nullptr);
        // This main window has no Spaces page. The second argument is the row to return in such a
        // case; left out, the answer is -1.
        QCOMPARE(model.indexOfPage(SearchPagesModel::Spaces, 0), 0);
        QCOMPARE(model.indexOfPage(SearchPagesModel::Spaces), -1);
        QCOMPARE(model.getPage(SearchPagesModel::Contacts)->getTooltip(), QStringLiteral("Contacts"));
    }

    // Without a session nothing can be searched: no pages, and the reason in the log.
    void withoutASessionThereAreNoPages()
    {
        // Has to exist before the model, because the first message is logged while the model is
        // being constructed.
        LogCapture log;
        SearchPagesModel model(0, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("sessionManager failed"), 4));
        // The model stays usable with no pages: asking for one returns null and logs the condition
        // that failed.
        QCOMPARE(model.getPage(0), nullptr);
        QVERIFY(log.contains(QStringLiteral("condition: ( m_Pages.value( index ) ) failed"), 4));
    }

    // The typed text is matched as it is, in the local groups of contacts and of calls.
    void localGroupsMatchTheTextLiterally_data()
    {
        // Each row pairs a name holding the typed characters with a near miss. A match may sit
        // anywhere in the name, as "c++" does in "Dev c++".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("matched");
        QTest::newRow("plus and parentheses") << "+1 (555) 123" << QStringList{"+1 (555) 1234", "1 555 123"}
                                              << QStringList{"+1 (555) 1234"};
        QTest::newRow("c++") << "c++" << QStringList{"Dev c++", "Dev cc"} << QStringList{"Dev c++"};
        // Read as a pattern, the dot would stand for any character and let "Sam axb" in as well.
        QTest::newRow("a dot") << "a.b" << QStringList{"Sam a.b", "Sam axb"} << QStringList{"Sam a.b"};
        // Read as a pattern, "Lee*" would also take "Leee"; only the name with a real star may
        // remain.
        QTest::newRow("a star") << "Lee*" << QStringList{"Lee*", "Leee"} << QStringList{"Lee*"};
        // Case is ignored, but the space still counts: "dev c" is found in "Dev C++" and not in
        // "Devon".
        QTest::newRow("other case") << "dev c" << QStringList{"Dev C++", "Devon"} << QStringList{"Dev C++"};
    }
    void localGroupsMatchTheTextLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, matched);
        PagesFixture::Options options;
        options.sources = false;
        PagesFixture fixture(options);
        // Every name is entered twice, as a contact's display name and as the party of a call, so
        // both local groups face the same list and must give the same matches.
        for (int i = 0; i < names.size(); ++i) {
            const QString jid = QStringLiteral("literal%1@kestrov.invalid").arg(i);
            TestSupport::simPeople().addContact({{"jid", jid}, {"displayName", names.at(i)}});
            // Calls with parties the account does not know show the party's address.
            TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", names.at(i)}});
        }
        SearchPage* contacts = fixture.page(SearchPagesModel::Contacts);
        SearchPage* calls = fixture.page(SearchPagesModel::Calls);
        QAbstractItemModelTester tester(contacts->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        contacts->setSearchText(text);
        calls->setSearchText(text);
        // My Contacts and Recents sit on different pages, each with its own search text, and are
        // awaited separately.
        QTRY_COMPARE(TestSupport::rowsOfGroup(contacts->getModel(), "My Contacts"), matched);
        QTRY_COMPARE(TestSupport::rowsOfGroup(calls->getModel(), "Recents"), matched);
    }

    // Recents lists every call of a matching party, and a party renamed between two searches
    // is found by its new name: what one search learnt of a name is not kept for the next,
    // nor for calls coming in while the text stands.
    void recentsFollowThePartysName()
    {
        PagesFixture::Options options;
        options.sources = false;
        PagesFixture fixture(options);
        // Names with their number of calls: party0 is Vera Lind with two, party1 is Ola Berg with
        // one.
        const QList<QPair<QString, int>> parties{{"Vera Lind", 2}, {"Ola Berg", 1}};
        for (int i = 0; i < parties.size(); ++i) {
            const QString jid = QStringLiteral("party%1@kestrov.invalid").arg(i);
            TestSupport::simPeople().addContact({{"jid", jid}, {"displayName", parties.at(i).first}});
            for (int call = 0; call < parties.at(i).second; ++call)
                TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", jid}});
        }
        // A caller the account does not know shows, and is matched by, the address.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "Vera at the door"}});
        SearchPage* calls = fixture.page(SearchPagesModel::Calls);
        QVERIFY(calls);
        QAbstractItemModelTester tester(calls->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        calls->setSearchText(QStringLiteral("vera"));
        // Two calls from Vera Lind and one from the unknown caller. Calls of the same party are
        // not merged, so her name is expected twice.
        const QStringList before{"Vera Lind", "Vera Lind", "Vera at the door"};
        QTRY_COMPARE(sorted(TestSupport::rowsOfGroup(calls->getModel(), "Recents")), sorted(before));

        // The second entry of the list above, still called Ola Berg at this point.
        Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ola =
            fixture.configured.session()->contactsManager()->getContactByJid(QStringLiteral("party1@kestrov.invalid"));
        QVERIFY(ola);
        ola->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Vera Berg"));
        // Her old name must find nothing now. This search also makes the "vera" that follows a new
        // text, since setting the same text again would not start a search.
        calls->setSearchText(QStringLiteral("ola"));
        QTRY_COMPARE(TestSupport::rowsOfGroup(calls->getModel(), "Recents"), QStringList());
        calls->setSearchText(QStringLiteral("vera"));
        // The three rows from before plus the single call of the renamed party, four in all.
        QTRY_COMPARE(sorted(TestSupport::rowsOfGroup(calls->getModel(), "Recents")),
                     sorted(before + QStringList{"Vera Berg"}));
        // Calls made while the text stands are filtered as they come.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "Someone else"}});
        // Added after the stranger's call, so once this one shows up the list proves that the
        // other was held back. Five rows are expected.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "party0@kestrov.invalid"}});
        QTRY_COMPARE(sorted(TestSupport::rowsOfGroup(calls->getModel(), "Recents")),
                     sorted(before + QStringList{"Vera Berg", "Vera Lind"}));
    }

    // In the main window a group shows the first rows until "More"; a new text collapses it.
    void groupsShowAtMostTheirLimit_data()
    {
        // The fixture adds seven matching people, so 5 means the limit applies and 7 means there
        // is none.
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("shown");
        QTest::newRow("main window") << 0 << 5;
        QTest::newRow("conversation: no limit") << 4 << 7;
    }
    void groupsShowAtMostTheirLimit()
    {
        QFETCH(int, context);
        QFETCH(int, shown);
        const int total = 7;
        PagesFixture::Options options;
        options.context = context;
        options.sources = false;
        PagesFixture fixture(options);
        for (int i = 0; i < total; ++i)
            TestSupport::simPeople().addContact({{"jid", QStringLiteral("limit%1@kestrov.invalid").arg(i)},
                                                 {"displayName", QStringLiteral("Limit Person %1").arg(i)}});
        // With the sources off the main window has no Messages page, so row 0 is Contacts there
        // and the untabbed page in a conversation. Both hold My Contacts.
        SearchPage* page = fixture.model->getPage(0);
        page->setSearchText(QStringLiteral("Limit Person"));
        QTRY_COMPARE(TestSupport::rowsOfGroup(page->getModel(), "My Contacts").size(), shown);
        Zelq::Contacts::IGroup* group = TestSupport::groupNamed(page->getModel(), "My Contacts");
        QVERIFY(group);
        QCOMPARE(group->itemCount(), shown);
        // Counts all the matches, including those the limit hides: 7 in total while itemCount() is
        // 5 in the main window.
        QCOMPARE(group->unFilteredItemCount(), total);
        QCOMPARE(group->canFetchMore(), shown < total);
        // Nothing is hidden without a limit, so there is nothing to expand or collapse.
        if (shown == total)
            return;

        // Connected before fetchMore(), which is expected to signal and to show the remaining rows
        // at once; nothing below waits.
        QSignalSpy changed(group, &Zelq::Contacts::IGroup::itemsChanged);
        group->fetchMore();
        QVERIFY(changed.count() > 0);
        QCOMPARE(TestSupport::rowsOfGroup(page->getModel(), "My Contacts").size(), total);
        QVERIFY(group->isExpanded());
        QVERIFY(!group->canFetchMore());

        // The shorter text still matches all seven people, so falling from 7 rows back to 5 can
        // only come from the group collapsing.
        page->setSearchText(QStringLiteral("Limit Perso"));
        QCOMPARE(TestSupport::rowsOfGroup(page->getModel(), "My Contacts").size(), shown);
        QVERIFY(!group->isExpanded());
        QVERIFY(group->canFetchMore());
    }

    // A page restarts its sources only for a new text.
    void sameTextSearchesOnce()
    {
        PagesFixture::Options options;
        options.context = 4;
        PagesFixture fixture(options);
        SearchPage* page = fixture.model->getPage(0);
        const int sources = page->getSearches().size();
        // The directory and the corporate directory; My Contacts is a local group and no source.
        QCOMPARE(sources, 2);
        QSignalSpy texts(page, &SearchPage::searchTextChanged);
        page->setSearchText(QStringLiteral("Nils"));
        page->setSearchText(QStringLiteral("Nils"));
        QCOMPARE(texts.count(), 1);
        // One request for each of the two sources. Had the repeated text started another search,
        // there would be four.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.search")).size(), sources);
        // getSearch() takes a source's number and not its place in the list: 1 finds the entry at
        // place 0, while 2 finds nothing although the list has two entries.
        QCOMPARE(page->getSearch(1), page->getSearches().at(0));
        QCOMPARE(page->getSearch(2), nullptr);
    }

    // Cloud-service group conversations reach people by their cloud identity: directory hits
    // without one are left out there, and only there.
    void directoryHitsOfGroupConversations_data()
    {
        // The last two rows change one condition each, the variant and then the context, and
        // expect both people to stay.
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("shown");
        const QStringList both{"Pat Cloud", "Pat Plain"};
        QTest::newRow("group conversation, cloud service") << 2 << "pluvo" << QStringList{"Pat Cloud"};
        QTest::newRow("group conversation") << 2 << QString() << both;
        QTest::newRow("conversation, cloud service") << 4 << "pluvo" << both;
    }
    void directoryHitsOfGroupConversations()
    {
        QFETCH(int, context);
        QFETCH(QString, variant);
        QFETCH(QStringList, shown);
        PagesFixture::Options options;
        options.context = context;
        options.variant = variant;
        PagesFixture fixture(options);
        // The two hits differ in that only the first has a pluvoGuid, which is what the group
        // conversation of the cloud service filters by.
        TestSupport::simSearch().setSearchResults(
            1, "Pat", {},
            {QVariantMap{{"displayName", "Pat Cloud"}, {"jid", "pat.cloud@kestrov.invalid"}, {"pluvoGuid", "g-1"}},
             QVariantMap{{"displayName", "Pat Plain"}, {"jid", "pat.plain@kestrov.invalid"}}});
        TestSupport::simSearch().setSearchResults(10, "Pat", {}, {});
        SearchPage* page = fixture.model->getPage(0);
        page->setSearchText(QStringLiteral("Pat"));
        // Waits for the sources to finish, so that a hit missing below was left out and is not
        // just late.
        QTRY_VERIFY(!page->isSearching());
        QStringList rows = TestSupport::rowsOfGroup(page->getModel(), "Directory");
        rows.sort();
        QCOMPARE(rows, shown);
    }

    // Calls are history rows; everything else contacts. The list's model shares the handler's
    // selection, and a new text clears it.
    void selectionFollowsThePageKind()
    {
        PagesFixture fixture(PagesFixture::Options{});
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "sel@kestrov.invalid"}});
        for (SearchPage* page : fixture.model->getPages()) {
            Utils::SelectionHandlerBase* handler = page->getSelectionHandler();
            const bool calls = page->getPage() == SearchPagesModel::Calls;
            // The casts tell which handler class the page made: the timeline handler for Calls and
            // the contact handler for the other pages.
            QCOMPARE(bool(qobject_cast<Utils::TimelineSelectionHandler*>(handler)), calls);
            QCOMPARE(bool(qobject_cast<Utils::ContactSelectionHandler*>(handler)), !calls);
            // The same object is expected on both sides, so a selection made through the handler
            // is the one the list shows.
            QCOMPARE(page->getModel()->getSelectionModel(), handler->getSelectionModel());
            QCOMPARE(handler->getModel(), page->getModel());
        }
        SearchPage* calls = fixture.page(SearchPagesModel::Calls);
        QTRY_VERIFY(TestSupport::rowsOfGroup(calls->getModel(), "Recents").size() > 0);
        // The group's own row comes first and its entries follow, so one further down is the first
        // call.
        const int row = TestSupport::groupRow(calls->getModel(), "Recents") + 1;
        calls->getSelectionHandler()->select(row, 0);
        QVERIFY(calls->getSelectionHandler()->getSelectionModel()->hasSelection());
        calls->setSearchText(QStringLiteral("sel"));
        QVERIFY(!calls->getSelectionHandler()->getSelectionModel()->hasSelection());
    }

    // Sources belong to their page: when it goes they leave the list and are deleted.
    void pagesDeleteTheirSources()
    {
        PagesFixture fixture(PagesFixture::Options{});
        // Guarded pointers turn null when their object is deleted, so they can be asked after the
        // pages are gone.
        QList<QPointer<Utils::Search::Search>> sources;
        for (SearchPage* page : fixture.model->getPages())
            for (Utils::Search::Search* source : page->getSearches())
                sources << source;
        // One for Messages and two directories for Contacts. Calls adds none, as its groups are
        // local.
        QCOMPARE(sources.size(), 3);
        SearchPage* contacts = fixture.page(SearchPagesModel::Contacts);
        // Leaves a search running, so that the pages are destroyed while a source is still busy.
        contacts->setSearchText(QStringLiteral("Nils"));
        QVERIFY(contacts->isSearching());
        // Only the model goes; the session stays. The sources must be gone when this returns, as
        // the loop below does not wait for a deferred deletion.
        fixture.model.reset();
        for (const auto& source : qAsConst(sources))
            QVERIFY(source.isNull());
    }

    // A page is busy while one of its sources is.
    void searchingFollowsTheSources()
    {
        PagesFixture::Options options;
        options.context = 4;
        PagesFixture fixture(options);
        SearchPage* page = fixture.model->getPage(0);
        QSignalSpy searching(page, &SearchPage::searchingChanged);
        QVERIFY(!page->isSearching());
        page->setSearchText(QStringLiteral("Nils"));
        // The page is expected to be busy as soon as the text is set, before any answer can be
        // processed by the event loop.
        QVERIFY(page->isSearching());
        QVERIFY(searching.count() > 0);
        // Turns idle only when both sources of this context have finished, which takes the event
        // loop that the retrying check runs.
        QTRY_VERIFY(!page->isSearching());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestSearchPages)
#include "tst_search_pages.moc"
