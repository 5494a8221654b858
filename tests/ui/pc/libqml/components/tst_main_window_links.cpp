/*
 * Calls the main window's link, invitation, room and chat functions and checks the effects outside
 * it: URLs caught on their way to the desktop, clipboard contents, log lines, message boxes and
 * requests recorded by the simulated service. Each test builds its own fixture and makes the
 * window from it; settings and contact properties that a test depends on are in place before
 * make(). URL catchers, log captures and signal spies are local objects created before the calls
 * they observe, so they see just those calls. Results that arrive through the event loop are
 * polled with the QTRY macros, the others are compared at once.
 */
#include "libqml/components/main_window.h"

#include "Utils/my_room_helper.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Utils.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <message_boxes.h>
#include <url_catcher.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_requests.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
// The schemes that must be refused are listed too: if the window did open a "file" or "calc" link,
// the catcher would count it and the test would fail, with nothing launched. A row with a new
// scheme needs that scheme added here.
const QStringList kSchemes{"http", "https", "mailto", "file", "calc", "smb"};


// Every scheme the tests use goes to the catcher, never to the desktop.
struct UrlHandlers : TestSupport::UrlHandlers
{
    UrlHandlers() : TestSupport::UrlHandlers(kSchemes) {}
};

// Matched as a substring of the log. portalLinks relies on its absence, and the "before the view"
// row of showVestoLinks on its presence, so that row fails if the logged wording changes and the
// absence checks lose their meaning.
const char kRootFailure[] = "QMetaObject::invokeMethod(root, \"activateVestoView\")";
} // namespace

class TestMainWindowLinks : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each data row, also after a failed one. A box left open by one row
    // would otherwise be counted in the next, where resetGuestLink expects exactly one.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // "openurl" opens web and mail addresses only; other hosts are not this window's.
    void portalLinks_data()
    {
        // An empty "opened" means that no URL may be opened. "refused" tells the two such cases
        // apart: true expects a log line, false expects the link to be ignored silently.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("refused");
        const QString openUrl = QStringLiteral("zulk://openurl?url=");
        // The inner address is percent-encoded so that its own "&" stays part of the value:
        // "b%3D1%26c%3D2" decodes to "b=1&c=2", whereas a bare "&" would end the url parameter
        // after "b=1".
        QTest::newRow("openurl https") << openUrl + "https%3A%2F%2Fportal.invalid%2Fa%3Fb%3D1%26c%3D2"
                                       << "https://portal.invalid/a?b=1&c=2" << false;
        QTest::newRow("openurl http") << openUrl + "http%3A%2F%2Fportal.invalid%2F"
                                      << "http://portal.invalid/" << false;
        QTest::newRow("openurl mailto") << openUrl + "mailto%3Aines%40kestrov.invalid"
                                        << "mailto:ines@kestrov.invalid" << false;
        // QUrl lower-cases the scheme when it parses, so "HTTPS" has to be accepted and arrives as
        // "https".
        QTest::newRow("openurl upper-case scheme") << openUrl + "HTTPS%3A%2F%2Fportal.invalid%2F"
                                                   << "https://portal.invalid/" << false;
        QTest::newRow("openurl file") << openUrl + "file%3A%2F%2F%2Fetc%2Fpasswd" << QString() << true;
        QTest::newRow("openurl smb") << openUrl + "smb%3A%2F%2Fhost%2Fshare" << QString() << true;
        QTest::newRow("openurl other scheme") << openUrl + "calc%3Arun" << QString() << true;
        // A missing url parameter counts as a refusal and is logged, not ignored.
        QTest::newRow("openurl without url") << QStringLiteral("zulk://openurl") << QString() << true;
        QTest::newRow("web address") << QStringLiteral("https://portal.invalid/page") << QString() << false;
        // A valid web address in the url parameter is not enough: the host has to be "openurl".
        QTest::newRow("other host") << QStringLiteral("zulk://somethingelse?url=https%3A%2F%2Fportal.invalid")
                                    << QString() << false;
    }
    void portalLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        UrlHandlers handlers;
        TestSupport::LogCapture log;
        window->customVestoUrlClicked(link);
        // There is no waiting here, so the link has to be opened before customVestoUrlClicked
        // returns. A failed QCOMPARE leaves the function, which keeps first() below from running
        // on an empty list.
        QCOMPARE(handlers.catcher.urls.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(handlers.catcher.urls.first(), QUrl(opened));
        // A refused link is logged once; an opened or ignored one leaves no such line.
        QCOMPARE(log.count(QStringLiteral("unable to open url with openurl"), 3), refused ? 1 : 0);
        // The window was never activated here, so a link wrongly sent to the root view would leave
        // this failure in the log.
        QVERIFY(!log.contains(QLatin1String(kRootFailure)));
    }

    // "showvestolinks" reaches the root view; without one the failure is logged.
    void showVestoLinks_data()
    {
        QTest::addColumn<bool>("activated");
        QTest::newRow("with the view") << true;
        QTest::newRow("before the view") << false;
    }
    void showVestoLinks()
    {
        QFETCH(bool, activated);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // Activation comes before the log capture starts, so only the click itself can produce the
        // failure text that is checked.
        if (activated)
            QVERIFY(window->activate());
        TestSupport::LogCapture log;
        window->customVestoUrlClicked(QStringLiteral("zulk://showvestolinks"));
        QCOMPARE(log.contains(QLatin1String(kRootFailure)), !activated);
    }

    // The question offers Cancel (focused) and "Generate New Link"; only that button resets.
    void resetGuestLink_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<QString>("text");
        // The test compares the whole text for equality, so any change of wording in the box has
        // to be repeated here. The variant decides which of the two texts is expected.
        const QString desktop = QStringLiteral("The current meeting link will be replaced. New guests will not be "
                                               "able to access your Room using the previous link.");
        const QString ucaas = QStringLiteral(
            "A new Meeting ID will be created. Future meetings in your Room will not be able to be reached using "
            "the existing Guest Links or Meeting ID. Please be sure to update any future meetings with the new "
            "link and Meeting ID.");
        QTest::newRow("desktop, generate") << "desktop" << true << desktop;
        QTest::newRow("desktop, cancel") << "desktop" << false << desktop;
        QTest::newRow("ucaas, generate") << "ucaas" << true << ucaas;
    }
    void resetGuestLink()
    {
        QFETCH(QString, variant);
        QFETCH(bool, generate);
        QFETCH(QString, text);
        MainWindowFixture fixture({}, {QStringLiteral("guest")}, true, variant);
        QML::MainWindow* window = fixture.make();
        window->resetGuestLink();
        // The box may appear only after the event loop has run, so its arrival is polled. The list
        // is then fetched again, and first() is valid because the size was just checked.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes(TestSupport::ShownBoxes);
        Dialogs::MessageWindow* box = boxes.first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Generate New Meeting Link"));
        QCOMPARE(box->text(), text);
        // Sorted texts make the check independent of the button order, which QDialogButtonBox
        // varies by platform.
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts),
                 (QStringList{"Cancel", "Generate New Link"}));
        QPushButton* cancel = box->buttonBox()->button(QDialogButtonBox::Cancel);
        // Asks the box's own window for its focus widget, which works even when that window is not
        // the active one, as can happen in a test run.
        QVERIFY(cancel && cancel->window()->focusWidget() == cancel);
        QPushButton* generateButton = nullptr;
        // This button is found by its text, as it has no standard button code to look up. If no
        // text matches, the pointer stays null and the next check stops the test before it is
        // used.
        for (QAbstractButton* button : box->buttonBox()->buttons())
            if (button->text() == QLatin1String("Generate New Link"))
                generateButton = qobject_cast<QPushButton*>(button);
        QVERIFY(generateButton);
        QCOMPARE(box->buttonBox()->buttonRole(generateButton), QDialogButtonBox::AcceptRole);
        (generate ? generateButton : cancel)->click();
        // Read directly after click(), so the request has to be made within the click. Cancel must
        // leave the count at 0.
        QCOMPARE(requestsNamed(QStringLiteral("myroom.resetGuestLink")).size(), generate ? 1 : 0);
    }

    // Every room operation after the first reuses the one helper.
    void oneRoomHelper()
    {
        // The steps share one window on purpose: a helper left by an earlier operation must serve
        // the later ones, and the totals at the end cover the whole sequence.
        MainWindowFixture fixture({{158, true}, {160, QStringLiteral("im")}, {102, true}},
                                  {QStringLiteral("guest")});
        QML::MainWindow* window = fixture.make();
        UrlHandlers handlers;
        // Created before the first operation, so an answer meant for the copy or the mail that
        // also surfaced as a join link would be counted.
        QSignalSpy joinLinks(fixture.session(), &Zelq::Sessions::SessionManagerBase::guestJoinLinkReceived);
        TestSupport::LogCapture log;

        window->copyGuestLink();
        // The link comes with the answer to a request, so the clipboard is filled some time after
        // copyGuestLink returns.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QLatin1String("https://meet.invalid/g/")));
        // The clipboard owns this object and may drop it when its contents change, so it is used
        // only before the next copy.
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->html().contains(QLatin1String("<a href=\"https://meet.invalid/g/")));
        QVERIFY(copied->text().startsWith(QLatin1String("You have been invited to join")));
        QTRY_COMPARE(requestsNamed(QStringLiteral("session.guestLinkCopied")).size(), 1);

        window->getInvitation();
        QTRY_COMPARE(joinLinks.size(), 1);
        QVERIFY(joinLinks.first().first().toString().startsWith(QLatin1String("https://meet.invalid/g/")));

        window->emailGuestLink();
        QTRY_COMPARE(handlers.catcher.urls.size(), 1);
        const QUrl mail = handlers.catcher.urls.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QVERIFY(QUrlQuery(mail).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .contains(QLatin1String("https://meet.invalid/g/")));
        QVERIFY(!QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).isEmpty());
        // The guest link admits anyone who has it: it stays out of the log.
        QVERIFY(log.contains(QStringLiteral("Opening email: ") + Zelq::Utils::toHashedHex(mail.toString(QUrl::FullyEncoded))));
        // The capture has been running since before copyGuestLink, so this covers the copy, the
        // invitation and the mail together.
        QVERIFY(!log.contains(QStringLiteral("meet.invalid/g/")));

        window->copyMeetingLink();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QLatin1String("Join meeting in my Pluvo Personal Room")));
        window->emailMeetingLink();
        QTRY_COMPARE(handlers.catcher.urls.size(), 2);
        // findChildren searches the whole object tree below the window, so a second helper would
        // be found at any depth.
        QCOMPARE(window->findChildren<Utils::MyRoomHelper*>().size(), 1);
        // Each answer reached its own request only.
        QCOMPARE(joinLinks.size(), 1);
        // copyGuestLink, getInvitation and emailGuestLink make one request each, 3 in total. The
        // two meeting link operations must add none.
        QCOMPARE(requestsNamed(QStringLiteral("myroom.requestGuestInvitation")).size(), 3);
    }

    // A name with "&" stays whole in the mail: body and subject are encoded.
    void mailKeepsAmpersands()
    {
        MainWindowFixture fixture;
        Zelq::Contacts::ContactPtr own = fixture.session()->contactsManager()->ownContact();
        // Both characters matter: in an unencoded mailto address "&" would end the subject after
        // "Ines " and "#" would begin the fragment, cutting off the rest.
        own->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Ines & Co #1"));
        QML::MainWindow* window = fixture.make();
        UrlHandlers handlers;
        window->emailMeetingLink();
        QTRY_COMPARE(handlers.catcher.urls.size(), 1);
        const QUrlQuery query(handlers.catcher.urls.first());
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("%1 would like you to join a meeting").arg(own->getName()));
        QVERIFY(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .contains(QLatin1String("Join meeting in my Pluvo Personal Room")));
    }

    // The tool tip of a room without a number hides when configuration 98 says so.
    void roomToolTip_data()
    {
        QTest::addColumn<bool>("hideWhenEmpty");
        QTest::addColumn<QString>("toolTip");
        // With an empty number the text is still the title and its line break, with nothing after
        // it.
        QTest::newRow("shown") << false << QStringLiteral("My Room\n");
        QTest::newRow("hidden") << true << QString();
    }
    void roomToolTip()
    {
        QFETCH(bool, hideWhenEmpty);
        QFETCH(QString, toolTip);
        MainWindowFixture fixture({{98, hideWhenEmpty}});
        // A room without a number, whatever the account's bridge.
        fixture.session()->contactsManager()->ownContact()->setProperty(Zelq::Contacts::Properties::ConferenceNumber,
                                                                       QString());
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->getMyRoomToolTip(), toolTip);
    }

    void webButtonsOutOfRange_data()
    {
        // One index on either side of the range; both getters have to answer with null, so callers
        // can test the pointer.
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("4") << 4;
    }
    void webButtonsOutOfRange()
    {
        QFETCH(int, index);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(!window->getWebButtonHandler(index));
        QVERIFY(!window->getWebButtonUiHelper(index));
    }

    // Cloud meetings and chats go to the conversations controller.
    void cloudMeetingsAndChats()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // All four ids differ, so swapped arguments or mixed-up requests would show in the
        // comparisons below.
        window->joinPluvoMeeting(QStringLiteral("conv-1"), QStringLiteral("meet-2"));
        window->openPluvoChat(QStringLiteral("conv-3"), QStringLiteral("msg-4"));
        const QList<QVariantMap> joins = requestsNamed(QStringLiteral("comms.joinPluvoMeeting"));
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins.first().value("conversationId").toString(), QStringLiteral("conv-1"));
        QCOMPARE(joins.first().value("meetingId").toString(), QStringLiteral("meet-2"));
        const QList<QVariantMap> chats = requestsNamed(QStringLiteral("comms.openPluvoChat"));
        QCOMPARE(chats.size(), 1);
        QCOMPARE(chats.first().value("conversationId").toString(), QStringLiteral("conv-3"));
        QCOMPARE(chats.first().value("messageId").toString(), QStringLiteral("msg-4"));
        QCOMPARE(chats.first().value("activate").toBool(), false);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that the meta-object, and with it the list of test slots, would not be linked.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowLinks)
#include "tst_main_window_links.moc"
