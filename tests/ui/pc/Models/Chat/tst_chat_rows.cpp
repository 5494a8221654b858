/*
 * Checks the QML documents of the chat rows over the real merged message model, and loads the
 * action bar, the smiley cell and the file dialog on their own. ChatFixture joins the peer's
 * messages and transfers into one model, sorts it, and offers a QML stub as the conversation state
 * that rows read and call. A row test pins the clock, fills the fixture and then opens a
 * ChatRowView, so the data and the state are ready when the rows bind. The fixture takes its parts
 * from the current session, so it can be built only between init() and cleanup(). main() fixes the
 * locale that the expected time texts rely on.
 */
#include "Models/Chat/message_model.h"
#include "libqml/utils/style.h"
#include "register_types.h"
#include "Models/Chat/sorted_message_model.h"
#include "Utils/text_selection_helper.h"

#include <chat_row_view.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <save_file_chooser_guard.h>
#include <sim_contact_guard.h>
#include <sim_session.h>
#include <temp_files.h>
#include <url_catcher.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <sim_part.h>

using Models::Chat::MessageModel;
using Models::Chat::SortedMessageModel;
using TestSupport::ChatRowView;
using TestSupport::simService;
using Zelq::Data::FTAdapter;

namespace {

// Given in local time, so the clock text is the same in whatever zone the test runs: 13:05:07
// reads "1:05 PM" in the header that longNameIsElided() checks.
const QDateTime kDayOne(QDate(2026, 3, 4), QTime(13, 5, 7), Qt::LocalTime);
const QDateTime kDayTwo(QDate(2026, 3, 5), QTime(9, 0, 0), Qt::LocalTime);
const QString kPeer = QStringLiteral("ines.rows@kestrov.invalid");
const QString kPeerName = QStringLiteral("Ines Rows");

const QString kChatDir = QStringLiteral("windows/CommunicationsWindow/Chat/");

// Asked for anew on every call instead of kept, because init() signs in again for each test and a
// stored pointer could outlast its session.
Zelq::Sessions::SessionManagerBase* session() { return simService()->client()->currentSession(); }
QString ownJid() { return session()->contactsManager()->ownContact()->getJid(); }

// What the rows call on the conversation state object, counted.
const QByteArray kStateStub = "import QtQml 2.12\n"
                              "QtObject {\n"
                              "    property string hoveredMessageId: \"\"\n"
                              "    property var textSelectionHelper: null\n"
                              "    property QtObject configXML: QtObject { property bool presenceEnabled: false }\n"
                              "    property QtObject profilePictureHelper: QtObject { property int showProfilePictures: 1 }\n"
                              "    property var session: null\n"
                              "    property var messageModel: null\n"
                              "    property int prohibitedShown: 0\n"
                              "    property var chatsStarted: []\n"
                              "    function showProhibitedExtensionsClicked() { prohibitedShown++ }\n"
                              "    function startChatFromGuid(guid) { chatsStarted = chatsStarted.concat([guid]) }\n"
                              "    function showParticipantMouseOverFromGuid(guid) {}\n"
                              "    function showParticipantMouseOver(p, c) {}\n"
                              "    function hideParticipantMouseOver() {}\n"
                              "    function deletePluvoMessage(id) {}\n"
                              "}\n";

QString plain(const QString& richText)
{
    // Parsing the text as HTML drops tags and decodes entities. toPlainText also turns
    // non-breaking spaces into ordinary ones, so a gap made of them compares equal to typed
    // spaces.
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

// The peer's chat, merged and sorted as the history view shows it.
struct ChatFixture
{
    // The members are built in the order they are declared, which this list follows: the contact
    // comes first, then the two sources, and only then the model that is given both.
    ChatFixture()
        : peer(kPeer, kPeerName)
        , chat(kPeer, nullptr)
        , transfers(session()->ftController()->getCreateFTModel(kPeer))
        , model(&chat, transfers, nullptr, session()->contactsManager(), nullptr)
        , tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // The tester already watches the sorted model at this point, so setting the source,
        // sorting and every later insertion are checked too; a broken model rule fails the running
        // test.
        sorted.setSourceModel(&model);
        sorted.sort(0, Qt::AscendingOrder);
        QQmlComponent component(&engine);
        component.setData(kStateStub, QUrl());
        state.reset(component.create());
    }
    // The transfer model comes from the session's controller and is not owned here. It is emptied
    // instead of deleted, so no transfer stays behind for the next user of that model.
    ~ChatFixture() { transfers->removeAllTransfers(); }

    // This and own() write into the same conversation and differ only in the sender. A test that
    // needs a third sender, as longNameIsElided() does, calls the sim itself.
    void incoming(const QString& text) { TestSupport::simChat().incomingMessage(kPeer, kPeer, text); }
    void own(const QString& text) { TestSupport::simChat().incomingMessage(kPeer, ownJid(), text); }
    FTAdapter* transfer(int direction, int state, bool valid, qlonglong size, const QString& localPath)
    {
        FTAdapter::Values values;
        values.id = valid ? QStringLiteral("ft-%1").arg(transfers->rowCount()) : QString();
        values.senderJid = direction == FTAdapter::OutgoingDirection ? ownJid() : kPeer;
        values.remoteParty = kPeer;
        values.fileName = QStringLiteral("report.pdf");
        values.size = size;
        values.time = kDayOne.toUTC();
        values.direction = direction;
        values.state = state;
        values.localFilePath = localPath;
        return transfers->addTransfer(values, false);
    }

    TestSupport::SimContactGuard peer;
    Zelq::Models::ChatModel chat;
    Zelq::Models::FTModel* transfers;
    MessageModel model;
    SortedMessageModel sorted;
    QAbstractItemModelTester tester;
    // Declared before the state object, so it is destroyed after it: an object made by a QML
    // engine should not outlive that engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> state;
};

// Stands in for the desktop's opener of the given schemes while it lives.
class UrlHandlers
{
public:
    explicit UrlHandlers(const QStringList& schemes) : m_Schemes(schemes)
    {
        // The registration holds for the whole process and finds the catcher's slot by the name
        // "open", so a renamed slot would show up only at run time.
        for (const QString& scheme : m_Schemes)
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    // The body runs before the catcher is destroyed, so no scheme is left pointing at a dead
    // object.
    ~UrlHandlers()
    {
        for (const QString& scheme : m_Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // A copy would unset the schemes when it goes, while the first object still counts on them.
    UrlHandlers(const UrlHandlers&) = delete;
    UrlHandlers& operator=(const UrlHandlers&) = delete;

    TestSupport::UrlCatcher catcher;

private:
    QStringList m_Schemes;
};

// The schemes that must be refused are listed as well: a link opened by mistake then lands in the
// catcher, where the test sees it, and not in a desktop program.
const QStringList kAllSchemes{"http", "https", "mailto", "file", "javascript", "kestrov-custom"};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for its
// namesake. The sim lives for the whole run, the sign-in for one test or one data row.
class TestChatRows : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Runs before each data row too, so the twelve rows of linkSchemes() make twelve sign-ins.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    // Ends the session before the next init(). Without this, make_unique would build the new
    // sign-in while the old one still existed, since assignment destroys the old object last.
    void cleanup() { m_SignedIn.reset(); }

    // Every row document loads over rows of each kind without a warning.
    void rowsLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("document");
        // The bare document name doubles as the name of the data row; the path is built from it,
        // the chat folder and ".qml".
        for (const char* name : {"ChatMessageDelegate", "InfoMessageDelegate", "NewMessagesBanner",
                                 "UnsupportedFeatureMessageDelegate", "FileTransferDelegate"})
            QTest::newRow(name) << kChatDir + name + ".qml";
    }
    void rowsLoadWithoutWarnings()
    {
        QFETCH(QString, document);
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        fixture.incoming(QStringLiteral("hello"));
        fixture.own(QStringLiteral("hi"));
        // Adds a notice beside the incoming and the own message. That makes three rows, which is
        // why the wait below looks for row 2.
        fixture.model.onFtRejectedByExtension();
        // Starts once the fixture is filled, so it covers the loading, showing and teardown of the
        // view and not the setup.
        TestSupport::QtWarningCollector warnings;
        {
            ChatRowView view(document, &fixture.sorted, fixture.state.get(), true);
            QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
            QVERIFY(view.exposed());
            QTRY_VERIFY(view.row(2));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Three messages of one sender within a minute: one header, on the first row only.
    void oneHeaderPerGroup()
    {
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        // The pinned clock gives all three the same time, so no slow run can split the group.
        for (const char* text : {"one", "two", "three"})
            fixture.incoming(QString::fromLatin1(text));
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(2));
        QList<bool> headers;
        // Gathers all three values before comparing, so a failure is judged on the whole pattern
        // and not on the first wrong row.
        for (int row = 0; row < 3; ++row)
            headers << ChatRowView::find(view.row(row), "messageHeader")->isVisible();
        QCOMPARE(headers, (QList<bool>{true, false, false}));
        QCOMPARE(plain(ChatRowView::find(view.row(0), "nameLabel")->property("text").toString()), kPeerName);
    }

    // The sender's picture heads the first incoming row of a group while presence is on and
    // the user shows profile pictures; own rows carry the self marker instead.
    void avatarOnTheGroupsFirstRow_data()
    {
        QTest::addColumn<bool>("presence");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("shown");
        // Both conditions must hold: one row has both, the other two lack one each.
        QTest::newRow("presence and pictures") << true << 1 << true;
        QTest::newRow("no presence") << false << 1 << false;
        QTest::newRow("pictures hidden") << true << 0 << false;
    }
    void avatarOnTheGroupsFirstRow()
    {
        QFETCH(bool, presence);
        QFETCH(int, pictures);
        QFETCH(bool, shown);
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        // The stub starts with presence off and pictures on, so presence has to be switched on
        // explicitly. Both values are set before the view exists, so the rows bind to them from
        // the start.
        fixture.state->property("configXML").value<QObject*>()->setProperty("presenceEnabled", presence);
        fixture.state->property("profilePictureHelper").value<QObject*>()->setProperty("showProfilePictures", pictures);
        fixture.incoming(QStringLiteral("one"));
        fixture.incoming(QStringLiteral("two"));
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(1));
        QList<bool> avatars;
        for (int row = 0; row < 2; ++row)
            avatars << ChatRowView::find(view.row(row), "senderAvatar")->isVisible();
        // The second row of the group never has the picture: the lists are true, false with both
        // conditions met and false, false otherwise.
        QCOMPARE(avatars, (QList<bool>{shown, false}));
        if (shown) {
            const QString source = ChatRowView::find(view.row(0), "avatarPicture")->property("source").toString();
            // Only the start of the address is fixed: the picture must come from the image
            // provider named "avatars", whatever follows for the contact.
            QVERIFY2(source.startsWith(QStringLiteral("image://avatars/")), qPrintable(source));
        }
    }

    // The own header reads "You", not the own name.
    void ownHeaderReadsYou()
    {
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        fixture.own(QStringLiteral("mine"));
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(0));
        // Compared without plain(), so the label must hold the bare word with no markup around it.
        QCOMPARE(ChatRowView::find(view.row(0), "nameLabel")->property("text").toString(), QStringLiteral("You"));
        QVERIFY(ChatRowView::find(view.row(0), "selfAvatar"));
    }

    // A long sender name gives way alone; the whole header is offered as the tooltip.
    void longNameIsElided()
    {
        TestSupport::PinnedNow now(kDayOne);
        const QString longName = QStringLiteral("Maximiliana Theodora Wilhelmina Featherstonehaugh-Cholmondeley");
        const QString longJid = QStringLiteral("maximiliana.rows@kestrov.invalid");
        // Set up before the message arrives, so its sender already has a name, and declared before
        // the fixture, so the contact outlives the models that show it.
        TestSupport::SimContactGuard longContact(longJid, longName);
        ChatFixture fixture;
        TestSupport::simChat().incomingMessage(kPeer, longJid, QStringLiteral("hello"));
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(0));
        QQuickItem* header = ChatRowView::find(view.row(0), "messageHeader");
        QVERIFY(!header->property("truncated").toBool());
        // The header fits at the width the view gives it; 250 is narrow enough to force the name
        // to give way. The flag has to change at once, as the next check does not wait.
        header->setWidth(250);
        QVERIFY(header->property("truncated").toBool());
        QQuickItem* name = ChatRowView::find(header, "nameLabel");
        QQuickItem* time = ChatRowView::find(header, "timeLabel");
        // A label narrower than its implicit width is cut, one of equal width is shown in full. So
        // the name has shrunk and the time has not.
        QVERIFY(name->width() < name->implicitWidth());
        QCOMPARE(time->width(), time->implicitWidth());
        // The row lays its items out when it is next polished.
        QTRY_VERIFY(time->x() + time->width() <= 250);
        // The header text must still carry the complete name, followed by three spaces and, at the
        // end, the time of kDayOne, even though the label on screen is cut.
        const QString whole = plain(header->property("headerText").toString());
        QVERIFY2(whole.startsWith(longName + QStringLiteral("   ")), qPrintable(whole));
        QVERIFY2(whole.endsWith(QStringLiteral("1:05 PM")), qPrintable(whole));

        QSignalSpy tooltips(view.row(0), SIGNAL(showTooltip(QString)));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        // The x of 100 lies well inside the 250 that the header was narrowed to, so the pointer
        // surely lands on it.
        QTest::mouseMove(view.window(), header->mapToScene(QPointF(100, 9)).toPoint());
        QTRY_COMPARE(tooltips.count(), 1);
        QCOMPARE(tooltips.first().first().toString(), whole);
    }

    // Messages of two days get a day line each.
    void dayLinesBetweenDays()
    {
        // Outlives both pinned clocks, so the two messages share one model although they were
        // received on different days.
        ChatFixture fixture;
        {
            TestSupport::PinnedNow now(kDayOne);
            fixture.incoming(QStringLiteral("first day"));
        }
        {
            TestSupport::PinnedNow now(kDayTwo);
            fixture.incoming(QStringLiteral("second day"));
        }
        TestSupport::QtWarningCollector warnings;
        // Neither pinned clock is alive any more when the rows are built. The checks below
        // therefore ask for two different texts that are not empty, and not for a certain wording.
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get(), true);
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(1));
        QTRY_COMPARE(view.separators().size(), 2);
        QStringList days;
        for (QQuickItem* day : view.separators())
            days << day->property("text").toString();
        // Puts the texts in a fixed order, so nothing depends on the order in which the view hands
        // out its separators.
        days.sort();
        QVERIFY2(days.at(0) != days.at(1), qPrintable(days.join('|')));
        for (const QString& day : days)
            QVERIFY2(!day.isEmpty(), qPrintable(days.join('|')));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A row made anew takes back its stored part of the selection and drops it when the
    // selection is cleared.
    void rowSelectionFollowsTheHelper()
    {
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        fixture.incoming(QStringLiteral("one"));
        fixture.incoming(QStringLiteral("second row"));
        Utils::TextSelectionHelper helper;
        fixture.state->setProperty("textSelectionHelper", QVariant::fromValue<QObject*>(&helper));
        // Stored before any row exists, as for a row that is made again after scrolling. Positions
        // 2 up to but not including 6 of "second row" are c, o, n and d.
        helper.updateSelection(1, QStringLiteral("cond"), 2, 6);
        ChatRowView view(kChatDir + "ChatMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(1));
        QQuickItem* row = view.row(1);
        QQuickItem* text = ChatRowView::find(row, "messageText");
        // Called by name, since the function belongs to the row's QML. The row fetches its part
        // from the helper; row 0 has nothing stored and must stay unselected.
        QVERIFY(QMetaObject::invokeMethod(row, "initSelection"));
        QCOMPARE(text->property("selectedText").toString(), QStringLiteral("cond"));
        QCOMPARE(ChatRowView::find(view.row(0), "messageText")->property("selectedText").toString(), QString());

        // Ties the row to the helper's clearing, and therefore comes before clearSelection(); the
        // second round below repeats both calls in the same order.
        QVERIFY(QMetaObject::invokeMethod(row, "connectSelectionCleared"));
        helper.clearSelection();
        QCOMPARE(text->property("selectedText").toString(), QString());
        // A later selection of the row is followed as well.
        helper.updateSelection(1, QStringLiteral("sec"), 0, 3);
        QVERIFY(QMetaObject::invokeMethod(row, "initSelection"));
        QVERIFY(QMetaObject::invokeMethod(row, "connectSelectionCleared"));
        QCOMPARE(text->property("selectedText").toString(), QStringLiteral("sec"));
        helper.clearSelection();
        QCOMPARE(text->property("selectedText").toString(), QString());
    }

    // Links of rows open only for web and mail addresses.
    void linkSchemes_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("textItem");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // Pairs each document with the object name of the text item that carries its links.
        const QList<QPair<QString, QString>> rows{{"InfoMessageDelegate", "infoText"},
                                                 {"ChatMessageDelegate", "messageText"}};
        const QList<QPair<QString, bool>> links{{"http://kestrov.invalid/a", true},
                                                {"https://kestrov.invalid/b", true},
                                                {"mailto:ines@kestrov.invalid", true},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"kestrov-custom://run", false}};
        // Two documents times six links give twelve data rows. section() keeps what stands before
        // the first colon, so a row is called, for instance, "InfoMessageDelegate mailto".
        for (const auto& row : rows)
            for (const auto& link : links)
                QTest::addRow("%s %s", qPrintable(row.first), qPrintable(link.first.section(':', 0, 0)))
                    << kChatDir + row.first + ".qml" << row.second << link.first << link.second;
    }
    void linkSchemes()
    {
        QFETCH(QString, document);
        QFETCH(QString, textItem);
        QFETCH(QString, link);
        QFETCH(bool, opened);
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        fixture.incoming(QStringLiteral("see"));
        // Adds a notice next to the chat message, so the model has a row of the kind that either
        // document is meant for.
        fixture.model.onVideoCallDowngraded();
        UrlHandlers handlers(kAllSchemes);
        ChatRowView view(document, &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QQuickItem* text = nullptr;
        // Stops at the first row that holds the named item. Which of the two it is does not
        // matter, because the link is handed to the item's signal and not taken from its text.
        for (int row = 0; row < 2 && !text; ++row) {
            QTRY_VERIFY(view.row(row));
            text = ChatRowView::find(view.row(row), textItem);
        }
        QVERIFY(text);
        // Emits the signal directly, so the test reaches the link handler without a real link in
        // the message or a click on the exact spot.
        QVERIFY(QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, link)));
        // The whole list is compared: an allowed link must be opened exactly once and unchanged, a
        // refused one must leave the list empty.
        QCOMPARE(handlers.catcher.urls, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
    }

    // "Read more..." adds its height and 3; a click shows the prohibited file types.
    void readMoreLink()
    {
        TestSupport::PinnedNow now(kDayOne);
        ChatFixture fixture;
        // The order of the two calls decides the rows: the notice without the link becomes row 0,
        // the one with it row 1.
        fixture.model.onVideoCallDowngraded();
        fixture.model.onFtRejectedByExtension();
        ChatRowView view(kChatDir + "InfoMessageDelegate.qml", &fixture.sorted, fixture.state.get());
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QTRY_VERIFY(view.row(1));
        QQuickItem* without = view.row(0);
        QQuickItem* with = view.row(1);
        QQuickItem* link = ChatRowView::find(with, "readMoreLink");
        QVERIFY(link && link->isVisible());
        QVERIFY(!ChatRowView::find(without, "readMoreLink")->isVisible());
        // The plain notice serves as the measure: a link 15 high would make its row 18 taller.
        // This holds only while the texts of both notices take up the same height.
        QCOMPARE(with->height(), without->height() + link->height() + 3);

        // One click must do two things, once each: call the state object, whose stub counts from
        // 0, and emit the row's own signal.
        QSignalSpy clicked(with, SIGNAL(buttonClicked()));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier,
                          link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
        QTRY_COMPARE(fixture.state->property("prohibitedShown").toInt(), 1);
        QCOMPARE(clicked.count(), 1);
    }

    // The action bar's width follows its buttons; edit is shown disabled with shared content.
    void actionBar_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("editTooltip");
        // The width is 36 for each button and 1 for each gap: 36 for one, 73 for two and 147 for
        // four. An empty edit tooltip stands for a hidden edit button.
        QTest::newRow("flag only") << QVariantMap() << 36 << QString();
        QTest::newRow("flag and thread") << QVariantMap{{"showThread", true}} << 73 << QString();
        QTest::newRow("all four") << QVariantMap{{"startThread", true}, {"showEdit", true}, {"allowEdit", true},
                                                  {"showDelete", true}}
                                  << 147 << QStringLiteral("Edit message");
        // A refused edit keeps its place in the bar: flag and edit together still take 73, and
        // only the tooltip and the effect of a click change.
        QTest::newRow("edit refused") << QVariantMap{{"showEdit", true}, {"allowEdit", false}} << 73
                                      << QStringLiteral("This message can't be edited");
    }
    void actionBar()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(int, width);
        QFETCH(QString, editTooltip);
        TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        // The names the bar looks up in its context must be set before it is created; a binding
        // that finds one undefined would log a warning and fail the test.
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        engine.rootContext()->setContextProperty(QStringLiteral("brandedImgs"), QVariant::fromValue<QObject*>(nullptr));
        QQmlComponent windowComponent(&engine);
        windowComponent.setData("import QtQml 2.12\nQtObject { property string languageChangeProperty: \"\" }\n", QUrl());
        std::unique_ptr<QObject> window(windowComponent.create());
        engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), window.get());
        QQmlComponent component(&engine, QUrl("qrc:/" + kChatDir + "ChatFlagDeleteButton.qml"));
        // Creation is split in two so that the settings can be written in between. By the time
        // completeCreate() finishes the bar and runs its completion handlers, they are all in
        // place.
        std::unique_ptr<QObject> bar(component.beginCreate(engine.rootContext()));
        QVERIFY2(bar, qPrintable(component.errorString()));
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            bar->setProperty(qPrintable(it.key()), it.value());
        component.completeCreate();
        TestSupport::QuickScene scene(QSize(200, 50), Qt::white);
        QVERIFY(scene.exposed());
        // This sets the visual parent only; the unique_ptr still owns the bar. Without it the bar
        // would belong to no window and no mouse event could reach it.
        qobject_cast<QQuickItem*>(bar.get())->setParentItem(scene.root());
        QCOMPARE(qobject_cast<QQuickItem*>(bar.get())->width(), qreal(width));
        auto* edit = ChatRowView::find(qobject_cast<QQuickItem*>(bar.get()), "editButton");
        // A hidden button counts as an empty text, so one comparison covers both whether edit is
        // shown and what it says.
        QCOMPARE(edit->isVisible() ? edit->property("tooltip").toString() : QString(), editTooltip);
        if (!editTooltip.isEmpty()) {
            QSignalSpy edited(bar.get(), SIGNAL(editMessage()));
            QSignalSpy tooltips(bar.get(), SIGNAL(showTooltip(QString)));
            const QPoint centre = edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint();
            QTest::mouseMove(scene.window(), centre);
            QTRY_COMPARE(tooltips.count(), 1);
            QCOMPARE(tooltips.first().first().toString(), editTooltip);
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, centre);
            // Hovering gives the tooltip in either case, but a click emits editMessage only where
            // editing is allowed: once for "all four", not at all for "edit refused".
            QCOMPARE(edited.count(), settings.value("allowEdit").toBool() ? 1 : 0);
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A smiley cell with images shows the 24 x 24 picture and hands over its index.
    void smileyCell()
    {
        TestSupport::QtWarningCollector warnings;
        QStandardItemModel smileys;
        // The role names are what the cell's QML reads; the numbers merely tie them to the setData
        // calls below and must match those.
        smileys.setItemRoleNames({{Qt::UserRole + 1, "emoji"}, {Qt::UserRole + 2, "smileyText"},
                                  {Qt::UserRole + 3, "description"}});
        for (const char* text : {":)", ";)"}) {
            auto* item = new QStandardItem;
            item->setData(QString::fromUtf8("\xF0\x9F\x99\x82"), Qt::UserRole + 1);
            item->setData(QString::fromLatin1(text), Qt::UserRole + 2);
            item->setData(0, Qt::UserRole + 3);
            // The model takes ownership of the item, so nothing here deletes it.
            smileys.appendRow(item);
        }
        {
            ChatRowView view(kChatDir + "SmileyDelegate.qml", &smileys);
            QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
            QVERIFY(view.exposed());
            QTRY_VERIFY(view.row(1));
            // The second cell is used on purpose: its index 1 cannot be mistaken for a default of
            // 0, and its text ";)" differs from the first cell's.
            QQuickItem* cell = view.row(1);
            cell->setProperty("showImages", true);
            cell->setProperty("fileName", QStringLiteral("qrc:/presence/avatar.png"));
            QQuickItem* image = ChatRowView::find(cell, "smileyImage");
            // Image and text take each other's place, so one must be visible and the other hidden
            // as soon as the property is set.
            QVERIFY(image->isVisible());
            QVERIFY(!ChatRowView::find(cell, "smileyText")->isVisible());
            QCOMPARE(QSizeF(image->width(), image->height()), QSizeF(24, 24));
            QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/presence/avatar.png")));

            QSignalSpy chosen(cell, SIGNAL(smileyClicked(int)));
            QSignalSpy tooltips(cell, SIGNAL(showTooltip(QString)));
            // Half of 24 each way, the middle of the picture whose size was just checked.
            const QPoint centre = image->mapToScene(QPointF(12, 12)).toPoint();
            QTest::mouseMove(view.window(), centre);
            QTRY_COMPARE(tooltips.count(), 1);
            QCOMPARE(tooltips.first().first().toString(), QStringLiteral(";)"));
            QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, centre);
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.first().first().toInt(), 1);

            QSignalSpy escaped(cell, SIGNAL(escapeClicked()));
            // Key events go to the item with the focus, so without this neither Escape nor Return
            // would reach the cell.
            cell->forceActiveFocus();
            QTest::keyClick(view.window(), Qt::Key_Escape);
            QCOMPARE(escaped.count(), 1);
            QTest::keyClick(view.window(), Qt::Key_Return);
            // Return chooses the smiley just as the click did, so the count rises from 1 to 2.
            QCOMPARE(chosen.count(), 2);
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The file dialog loads as a save dialog and as a picker of one existing file. The save
    // dialog starts in the folder it is given with the file's name filled in (never a folder
    // the name carries) and answers with the file chosen, or as rejected when cancelled.
    void fileDialogLoads_data()
    {
        QTest::addColumn<bool>("saveMode");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("save") << true << "report.pdf" << false << "Save report.pdf" << "report.pdf";
        QTest::newRow("save cancelled") << true << "report.pdf" << true << "Save report.pdf" << "report.pdf";
        // The title repeats the name as it was given, while the suggestion keeps only what follows
        // the last slash: "report.desktop".
        QTest::newRow("name with folders") << true << "../../.config/autostart/report.desktop" << false
                                           << "Save ../../.config/autostart/report.desktop" << "report.desktop";
        // The picker is only created and its title checked; it is not opened, so the suggested
        // name in this row is not used.
        QTest::newRow("pick") << false << "" << false << "Select File" << "";
    }
    void fileDialogLoads()
    {
        QFETCH(bool, saveMode);
        QFETCH(QString, fileName);
        QFETCH(bool, cancelled);
        QFETCH(QString, title);
        QFETCH(QString, suggested);
        // Comes before the engine below is made, so the application's QML types are known when the
        // dialog's document is loaded.
        QML::registerTypes();
        TestSupport::QtWarningCollector warnings;
        // Start and target are separate folders, and "kept.pdf" differs from the suggested name. A
        // dialog that merely echoed what it was given could not produce the expected address.
        QTemporaryDir start;
        QTemporaryDir target;
        QVERIFY(start.isValid() && target.isValid());
        const QString chosen = target.filePath(QStringLiteral("kept.pdf"));
        {
            QQmlEngine engine;
            QQmlComponent windowComponent(&engine);
            windowComponent.setData("import QtQml 2.12\nQtObject { property string languageChangeProperty: \"\" }\n",
                                    QUrl());
            std::unique_ptr<QObject> window(windowComponent.create());
            engine.rootContext()->setContextProperty(QStringLiteral("rootWindow"), window.get());
            QQmlComponent component(&engine, QUrl("qrc:/" + kChatDir + "ChatFileDialog.qml"));
            std::unique_ptr<QObject> dialog(component.beginCreate(engine.rootContext()));
            QVERIFY2(dialog, qPrintable(component.errorString()));
            // Written between beginCreate() and completeCreate(), so the dialog finds its mode and
            // file name in place when it completes.
            dialog->setProperty("saveMode", saveMode);
            dialog->setProperty("fileName", fileName);
            component.completeCreate();
            QCOMPARE(dialog->property("title").toString(), title);
            if (saveMode) {
                // Takes the answer in advance, a null string for the cancelled case, and notes
                // what it was asked. It has to exist before openIn is called and stay until the
                // lists are read.
                const TestSupport::SaveFileChooserGuard chooser(cancelled ? QString() : chosen);
                QSignalSpy accepted(dialog.get(), SIGNAL(accepted()));
                QSignalSpy rejected(dialog.get(), SIGNAL(rejected()));
                // Parameters of a QML function without declared types are QVariants to C++, so the
                // address is wrapped in one for the call to match.
                QVERIFY(QMetaObject::invokeMethod(dialog.get(), "openIn",
                                                  Q_ARG(QVariant, QUrl::fromLocalFile(start.path()))));
                // Waits for either signal, and the next line tells which it was. A wrong answer
                // then fails at once instead of running into the timeout.
                QTRY_COMPARE(accepted.count() + rejected.count(), 1);
                QCOMPARE(rejected.count(), cancelled ? 1 : 0);
                // One entry in each list also shows that the chooser was asked exactly once. The
                // start folder must be the one passed in, even when the name begins with "../".
                QCOMPARE(chooser.suggestedNames(), QStringList{suggested});
                QCOMPARE(chooser.startFolders(), QStringList{start.path()});
                // The address counts only after an accepted choice, so the cancelled case leaves
                // it unchecked.
                if (!cancelled)
                    QCOMPARE(dialog->property("fileUrl").toUrl(), QUrl::fromLocalFile(chosen));
            }
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    // Declared after the client, so even without cleanup() the sign-in would end before the sim it
    // belongs to.
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
};

int main(int argc, char** argv)
{
    // The time texts follow the system locale: pinned before the application reads it.
    qputenv("LC_ALL", "en_US.UTF-8");
    // LC_ALL outranks LANG and the single LC_ variables, and LANG is set alike so that both agree.
    qputenv("LANG", "en_US.UTF-8");
    QApplication app(argc, argv);
    // Made after the application object, because its style member is built together with it and
    // the tests need both.
    TestChatRows test;
    // The result is the number of failed tests, so the exit code is zero only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_rows.moc"
