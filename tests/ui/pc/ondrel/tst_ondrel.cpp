/*
 * Runs the Ondrel application against the simulated service: meeting links enter through
 * handleZiradiUrl, the simulation plays the server's answers, and the tests check the windows,
 * sessions, requests and log lines that result. A single application instance serves the whole
 * run, so cleanup removes an open question and ends the meeting before the next test begins.
 * Simulated time is scaled to zero; tests that look at a state in between freeze it with
 * ManualTime and advance it by hand. Log lines and Qt warnings are collected per test. The two
 * tests that make the application quit come last.
 */
#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Utils/Ondrel/comms_window_helper.h"
#include "Utils/Sounds/temporary_file_player.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/ondrel_debug_window.h"
#include "libqml/components/ondrel_login_window.h"
#include "libqml/components/settings_window.h"
#include "ondrel_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QAbstractProxyModel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <deletion_watch.h>
#include <visual_items.h>
#include <manual_time.h>
#include <marking_translator.h>
#include <sim_requests.h>
#include <test_main.h>
#include <sim_part.h>

using Zelq::Sessions::OndrelSessionManager;
using Zelq::Simulation::Service;

namespace {

// Kept outside the test class because Qt's message handler is a plain function without access to
// members. The list is created on first use.
QStringList& qtWarnings()
{
    static QStringList list;
    return list;
}

// What is not filtered out here is collected, and cleanup fails the test on any entry. The filters
// match parts of the text, so keep them narrow: a new one hides other messages with the same
// words.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Offscreen windows cannot be raised; no audio device in CI.
    if (type == QtDebugMsg || type == QtInfoMsg || text.contains(QLatin1String("raise()"))
        || text.contains(QLatin1String("propagateSizeHints()"))
        || text.contains(QLatin1String("QSoundEffect")) || text.contains(QLatin1String("audio"),
                                                                         Qt::CaseInsensitive))
        return;
    qtWarnings() << text;
}

// The three links differ only in the last part of the path, which makes them different meetings.
// The invalid top-level domain is reserved and never resolves.
const QString kMeeting = QStringLiteral("zvmeet://meet.invalid/m/1");
const QString kOther = QStringLiteral("zvmeet://meet.invalid/m/2");
const QString kThird = QStringLiteral("zvmeet://meet.invalid/m/3");

// Counts the requests recorded so far, in which a comparison adds 0 or 1. The record may hold
// views from earlier tests, so callers compare against a count taken beforehand.
int settingsViews()
{
    int count = 0;
    for (const QVariantMap& request : TestSupport::requestsNamed(QStringLiteral("analytics.screenviewHit")))
        count += request.value(QStringLiteral("screen")).toString() == QLatin1String("settingsView");
    return count;
}

// Hidden windows are listed too, which lets a test tell a window that was hidden from one that was
// deleted.
QList<QML::SettingsWindow*> settingsWindows()
{
    QList<QML::SettingsWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* settings = qobject_cast<QML::SettingsWindow*>(window))
            windows << settings;
    return windows;
}

} // namespace

// Exposes the edition's protected steps to the test.
class TestApplication : public OndrelApplication
{
public:
    using OndrelApplication::OndrelApplication;
    using OndrelApplication::createInitialWindow;
    using OndrelApplication::handleZiradiUrl;
    using OndrelApplication::returnToLoginWindow;
    // The join window goes away when a meeting window takes over and comes back later, so fetch it
    // anew or hold it in a QPointer.
    QML::OndrelLoginWindow* joinWindow() const { return m_OndLoginWindow; }
    // Null while no question is open.
    Dialogs::MessageWindow* question() const { return m_JoinNewMeetingDialog; }
    // May be null until a meeting has been joined; join waits for both the helper and its window.
    Utils::Ondrel::CommsWindowHelper* helper() const { return getCommsWindowHelper(); }
    int closeCode() const { return m_CloseCode; }
};

class TestOndrel : public QObject
{
    Q_OBJECT

    QStringList m_Log;

    // The cast holds because the main macro at the end of the file creates a TestApplication.
    TestApplication* app() const { return static_cast<TestApplication*>(Application::instance()); }
    Service* service() const { return Service::instance(); }
    // Null when no session is running or when the current one is not an Ondrel session.
    OndrelSessionManager* meeting() const
    {
        return qobject_cast<OndrelSessionManager*>(app()->getClient()->currentSession());
    }
    // Follows meeting(), so it is null without a meeting as well as before the communication
    // session exists.
    Zelq::Controllers::CommunicationSession* communication() const
    {
        return meeting() ? meeting()->communication() : nullptr;
    }
    // Joins url and waits until its meeting window shows.
    void join(const QString& url)
    {
        // The link only starts a session. meetingJoin then plays the server's answer for the same
        // address, which leads to the meeting window.
        app()->handleZiradiUrl(QUrl(url));
        service()->meetingJoin(url);
        QTRY_VERIFY(app()->helper() && app()->helper()->getWindow());
    }
    // Ends the running meeting with a close code and waits for the session to go.
    void endMeeting(int closeCode)
    {
        // Held before the close, because meeting() may already return a following session by the
        // time the old one is gone.
        QPointer<OndrelSessionManager> manager = meeting();
        service()->meetingClose(closeCode);
        QTRY_VERIFY(!manager);
    }
    // The tone player is a child of the helper, so a meeting must have been joined first.
    Utils::Sounds::TemporaryFilePlayer* outgoingTone() const
    {
        return app()->helper()->findChild<Utils::Sounds::TemporaryFilePlayer*>();
    }
    // Gives the text only while the item is visible. An empty result thus means that the user sees
    // no error, whatever text the hidden item still holds.
    QString errorText() const
    {
        auto* text = app()->joinWindow()->contentItem()->findChild<QQuickItem*>("errorText");
        return text && text->property("visible").toBool() ? text->property("text").toString()
                                                           : QString();
    }

private slots:
    void initTestCase()
    {
        qInstallMessageHandler(messageHandler);
        // Lines are stored with their level in front: level 2 and text "x" become "2 x". Tests
        // therefore search for parts of a line instead of comparing it whole.
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& line) {
            m_Log << QString::number(level) + QLatin1Char(' ') + line;
        });
        // Set before the application is initialized, so its start already runs without simulated
        // delays.
        service()->setTimeScale(0);
        QVERIFY(app()->initialize());
        QVERIFY(app()->joinWindow());
        QCOMPARE(app()->joinWindow()->title(), QStringLiteral("Kestrov Connect"));
        QCOMPARE(app()->joinWindow()->minimumSize(), QSize(492, 380));
    }
    void init()
    {
        // Several tests count matching log lines, which only works when the list starts empty.
        m_Log.clear();
        qtWarnings().clear();
    }
    void cleanup()
    {
        // The question first: a meeting ending under it would join its link.
        delete app()->question();
        // Code 1 gives a reason for the end. Code 0 would make the application quit, as
        // endWithoutReasonQuits shows, and the remaining tests need it running.
        if (app()->getClient()->currentSession())
            endMeeting(1);
        // Undoes the sleep set by closeCodeTexts. It comes after the meeting has ended, since
        // sleeping changes the close code that the join window reports.
        TestSupport::simHost().setSleeping(false);
        // Checked last, so warnings raised while the meeting is taken down are included.
        QVERIFY2(qtWarnings().isEmpty(), qPrintable(qtWarnings().join('\n')));
    }
    // The sink captures this object, so it is taken out before the object goes.
    void cleanupTestCase() { Kwo::Core::Logging::setTestSink({}); }

    // The meeting debug window over the joined meeting: its fields with the token masked, the
    // moderator controls for the owner only, a refused command until the session changes, and
    // closing with the session.
    void meetingDebugWindow_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::newRow("owner") << true;
        QTest::newRow("not owner") << false;
    }
    void meetingDebugWindow()
    {
        QFETCH(bool, owner);
        app()->handleZiradiUrl(QUrl(kMeeting));
        // Joins directly instead of through join(), because the answer has to carry a name, the
        // owner flag and one participant.
        service()->meetingJoin(kMeeting, {{QStringLiteral("sessionName"), QStringLiteral("Weekly")},
                                          {QStringLiteral("owner"), owner},
                                          {QStringLiteral("participants"), QStringList{QStringLiteral("Ines")}}});
        QTRY_VERIFY(app()->helper() && app()->helper()->getWindow());
        Zelq::Sessions::OndrelSession* session = meeting()->ondSession();
        QVERIFY(session);
        // The window is expected to delete itself when the session goes; the QPointer shows when
        // that has happened.
        QPointer<QML::OndrelDebugWindow> window = new QML::OndrelDebugWindow();
        QSignalSpy sessionChanged(window.data(), &QML::OndrelDebugWindow::ondrelSessionChanged);
        window->setOndSession(session);
        // Setting the same session again must not signal a change, so the count below stays at 1.
        window->setOndSession(session);
        QCOMPARE(sessionChanged.count(), 1);
        window->setCloseOnSessionDestroyed();
        // A repeated call must not disturb the closing that is checked at the end of the test.
        window->setCloseOnSessionDestroyed();
        window->show();
        QCOMPARE(window->title(), QStringLiteral("Ondrel Debug Window"));
        QQuickItem* root = window->rootObject();
        QVERIFY(root);

        QCOMPARE(TestSupport::findVisualItem(root, "sessionName")->property("text").toString(), QStringLiteral("Weekly"));
        QVERIFY(TestSupport::findVisualItem(root, "mssUrl")->property("text").toString().startsWith("wss://"));
        QQuickItem* token = TestSupport::findVisualItem(root, "authToken");
        // The property text still holds the real token. What must not reveal it is displayText,
        // the characters that are painted.
        QVERIFY(!token->property("text").toString().isEmpty());
        QCOMPARE(token->property("echoMode").toInt(), 2); // TextInput.Password
        // Without mouse selection the token cannot be marked in the field for copying.
        QVERIFY(!token->property("selectByMouse").toBool());
        QVERIFY(!token->property("displayText").toString().contains(QLatin1String("token")));

        QQuickItem* ines = TestSupport::findVisualItem(root, "participant_Ines");
        QVERIFY(ines);
        // The first three controls act on the whole meeting and are looked up from the root; the
        // last two are looked up in Ines's own row.
        for (QQuickItem* button : {TestSupport::findVisualItem(root, "muteAllButton"),
                                   TestSupport::findVisualItem(root, "unmuteAllButton"),
                                   TestSupport::findVisualItem(root, "closeConferenceButton"),
                                   TestSupport::findVisualItem(ines, "muteButton"),
                                   TestSupport::findVisualItem(ines, "dismissButton")})
            QCOMPARE(button->isEnabled(), owner);
        if (owner) {
            // Requests pile up in the service, so each click is judged by one more entry than
            // before and by the content of the last one.
            const int mutes = TestSupport::requestsNamed("meeting.muteAll").size();
            const int dismissals = TestSupport::requestsNamed("meeting.dismissParticipant").size();
            QVERIFY(TestSupport::clickItem(TestSupport::findVisualItem(root, "muteAllButton")));
            QTRY_COMPARE(TestSupport::requestsNamed("meeting.muteAll").size(), mutes + 1);
            QCOMPARE(TestSupport::requestsNamed("meeting.muteAll").last().value("mute").toBool(), true);
            QVERIFY(TestSupport::clickItem(TestSupport::findVisualItem(ines, "dismissButton")));
            QTRY_COMPARE(TestSupport::requestsNamed("meeting.dismissParticipant").size(), dismissals + 1);
            QCOMPARE(TestSupport::requestsNamed("meeting.dismissParticipant").last().value("participant").toString(),
                     QStringLiteral("Ines"));
        }

        QQuickItem* error = TestSupport::findVisualItem(root, "errorLine");
        QCOMPARE(error->property("text").toString(), QStringLiteral("Error: None"));
        // The error line is compared without waiting, so the refusal must reach the window within
        // this call.
        service()->meetingCommandError(QStringLiteral("muteAll"), 403);
        QCOMPARE(error->property("text").toString(), QStringLiteral("Error: command: muteAll, code: 403"));
        // A plain QObject is accepted but is no meeting session: the fields must go empty and the
        // old error must go with them.
        QObject other;
        window->setOndSession(&other);
        QCOMPARE(error->property("text").toString(), QStringLiteral("Error: None"));
        QCOMPARE(TestSupport::findVisualItem(root, "sessionName")->property("text").toString(), QString());
        // The real session goes back in so that the window sees its end and closes.
        window->setOndSession(session);

        endMeeting(1);
        QTRY_VERIFY(!window);
    }

    // The meeting conversation's state object opens the debug window over the meeting of the
    // conversation's controller; a second request raises the same window.
    void meetingDebugWindowFromConversation()
    {
        join(kMeeting);
        QPointer<QML::CommunicationsWindow> window = app()->helper()->getWindow();
        QVERIFY(window && window->getUiData());
        Zelq::Sessions::OndrelSession* session = meeting()->ondSession();
        QVERIFY(session);
        // Found by type among all top-level windows, so a second debug window would be counted
        // even if hidden.
        auto debugWindows = [] {
            QList<QML::OndrelDebugWindow*> found;
            for (QWindow* top : QGuiApplication::topLevelWindows())
                if (auto* debug = qobject_cast<QML::OndrelDebugWindow*>(top))
                    found << debug;
            return found;
        };
        QCOMPARE(debugWindows().size(), 0);
        window->getUiData()->showOndSessionDebugWindow();
        QCOMPARE(debugWindows().size(), 1);
        QPointer<QML::OndrelDebugWindow> debug = debugWindows().first();
        // The property hands out a plain QObject pointer, hence the cast of the session for the
        // comparison.
        QCOMPARE(debug->property("ondSession").value<QObject*>(), static_cast<QObject*>(session));
        window->getUiData()->showOndSessionDebugWindow();
        QCOMPARE(debugWindows().size(), 1);
        endMeeting(1);
        QTRY_VERIFY(!debug);
    }

    // The full locale name is looked up first, then its language part, and English is the last
    // resort. With a table of en and de, de_DE gives de; with en alone it gives en, as does an
    // empty locale.
    void languageFollowsSystemLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("language");
        const QStringList onlyEn{"en"};
        QTest::newRow("de_DE, table en") << "de_DE" << onlyEn << "en";
        QTest::newRow("en_GB") << "en_GB" << onlyEn << "en";
        QTest::newRow("en_US") << "en_US" << onlyEn << "en";
        QTest::newRow("none") << "" << onlyEn << "en";
        QTest::newRow("de_DE, table de") << "de_DE" << QStringList{"en", "de"} << "de";
        QTest::newRow("full name wins") << "pt_BR" << QStringList{"en", "pt", "pt_BR"} << "pt_BR";
    }
    void languageFollowsSystemLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, table);
        QFETCH(QString, language);
        QMap<QString, QString> languages;
        // Names are both key and value here, so only the choice of entry matters to the result.
        for (const QString& name : table)
            languages.insert(name, name);
        QCOMPARE(OndrelApplication::languageForLocale(locale, languages), language);
    }

    void invalidLinkChangesNothing()
    {
        // The bracket of the IPv6 address is never closed, which makes the QUrl invalid. The link
        // must be dropped with one log line and without a session.
        app()->handleZiradiUrl(QUrl(QStringLiteral("http://[::1")));
        QVERIFY(!app()->getClient()->currentSession());
        QCOMPARE(m_Log.filter("trying to join invalid zvmeet url: ").size(), 1);
    }

    void joiningShowsGuestQuestionAndMeetingWindow()
    {
        // The clock stands still after the meeting answers: a link joins on its own otherwise.
        TestSupport::ManualTime clock;
        // Held from the start, because the join window is deleted once the meeting window takes
        // over.
        QPointer<QML::OndrelLoginWindow> window = app()->joinWindow();
        QSignalSpy asked(window.data(), &QML::OndrelLoginWindow::askForGuestName);
        app()->handleZiradiUrl(QUrl(kMeeting));
        QVERIFY(meeting());
        // Time moves only by this step, which brings the session to the join window but not yet
        // into the meeting.
        clock.advance(service()->timing().signInStep);
        QTRY_VERIFY(window->getOndrelSession());
        auto* joining = window->contentItem()->findChild<QQuickItem*>("joiningArea");
        QVERIFY(joining->isVisible());
        // The server's demand for a name must switch the window from its joining area to the guest
        // area, and ask exactly once.
        service()->requireGuestName();
        QCOMPARE(asked.count(), 1);
        auto* guestArea = window->contentItem()->findChild<QQuickItem*>("guestArea");
        QVERIFY(guestArea->isVisible());
        auto* field = window->contentItem()->findChild<QQuickItem*>("guestNameField");
        QCOMPARE(field->property("maximumLength").toInt(), 200);
        field->setProperty("text", QStringLiteral("Ada Guest"));
        // Calls the function on the root item of the view directly instead of pressing its button.
        QMetaObject::invokeMethod(window->rootObject(), "submitGuestName");
        auto* own = meeting()->ondSession()->getOwnParticipant();
        QCOMPARE(own->getName(), QStringLiteral("Ada Guest"));
        // The name goes to the session's own participant and also into the settings, where it
        // outlives the meeting.
        QCOMPARE(Zelq::Setting::Settings(1).value(Zelq::Setting::GuestName, QString(), false)
                     .toString(),
                 QStringLiteral("Ada Guest"));

        // Only now does the server let the guest in. The meeting window replaces the join window.
        service()->meetingJoin(kMeeting);
        QTRY_VERIFY(!window);
        QVERIFY(app()->helper()->getWindow());
        QCOMPARE(app()->helper()->getWindow()->isVisible(), true);
    }

    // Preferences open one Options window, shown again on every call and reported as a screen
    // view while a meeting runs; closing deletes it.
    void preferencesOpenOneWindow_data()
    {
        QTest::addColumn<bool>("inMeeting");
        QTest::newRow("no meeting") << false;
        QTest::newRow("in a meeting") << true;
    }
    void preferencesOpenOneWindow()
    {
        QFETCH(bool, inMeeting);
        if (inMeeting)
            join(kMeeting);
        // Taken after the join, so only views reported by the two calls below are counted.
        const int viewsBefore = settingsViews();
        app()->showSettings();
        QList<QML::SettingsWindow*> windows = settingsWindows();
        QCOMPARE(windows.size(), 1);
        QPointer<QML::SettingsWindow> window = windows.first();
        QCOMPARE(window->title(), QStringLiteral("Kestrov Connect - Options"));
        QTRY_VERIFY(window->isVisible());
        // A screen view is reported only in a meeting: one more here, two more after the second
        // call, none without a meeting.
        QCOMPARE(settingsViews(), viewsBefore + (inMeeting ? 1 : 0));

        // Hiding does not delete the window, so the next call has to bring back this very one
        // instead of opening a second.
        window->hide();
        app()->showSettings();
        QCOMPARE(settingsWindows(), QList<QML::SettingsWindow*>{window.data()});
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(settingsViews(), viewsBefore + (inMeeting ? 2 : 0));

        // Closing, unlike hiding, deletes the window; the call after it must build a new one.
        window->close();
        QTRY_VERIFY(window.isNull());
        app()->showSettings();
        windows = settingsWindows();
        QCOMPARE(windows.size(), 1);
        // Removed at once, because the next data row expects to find exactly one window after its
        // own first call.
        delete windows.first();
    }

    // The link rules while a meeting runs.
    void linkDuringMeeting_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("stored");
        // The address uses https instead of zvmeet but has the same host and path, so it names the
        // running meeting and no question appears.
        QTest::newRow("same meeting, other scheme")
            << QStringList{"https://meet.invalid/m/1"} << false << "";
        QTest::newRow("different meeting") << QStringList{kOther} << true << kOther;
        // The second link opens no second question. It replaces the first one, so kThird is what
        // stays stored.
        QTest::newRow("two different links while asking")
            << QStringList{kOther, kThird} << true << kThird;
    }
    void linkDuringMeeting()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, asked);
        QFETCH(QString, stored);
        join(kMeeting);
        QPointer<Dialogs::MessageWindow> first;
        for (const QString& link : links) {
            app()->handleZiradiUrl(QUrl(link));
            if (!first)
                first = app()->question();
            // The first link sets the window to compare with, and later links must keep that same
            // window. For the row without a question both sides are null.
            QCOMPARE(app()->question(), first.data());
        }
        QCOMPARE(bool(app()->question()), asked);
        // A new link alone changes nothing about the running meeting; leaving it takes an answer
        // or the meeting's own end.
        QCOMPARE(meeting()->getMeetingUrl(), QUrl(kMeeting));
        if (!asked)
            return;
        QCOMPARE(app()->question()->windowTitle(), QStringLiteral("Join New Meeting"));
        QCOMPARE(app()->question()->text(),
                 QStringLiteral("<b>Join New Meeting?</b><br/><br/>Joining new meeting will "
                                "remove you from current meeting."));
        QCOMPARE(app()->question()->getDefaultButton()->text(), QStringLiteral("Join Now"));
        // The link to join travels with the question as its user data.
        QCOMPARE(app()->question()->getUserData().toUrl(), QUrl(stored));
    }

    // Pressing the button and losing the meeting while the question is open must lead to the same
    // place: the link that was received last.
    void acceptingJoinsTheLatestLink_data()
    {
        QTest::addColumn<bool>("meetingEndsFirst");
        QTest::newRow("Join Now") << false;
        QTest::newRow("meeting ends while asking") << true;
    }
    void acceptingJoinsTheLatestLink()
    {
        QFETCH(bool, meetingEndsFirst);
        join(kMeeting);
        app()->handleZiradiUrl(QUrl(kOther));
        app()->handleZiradiUrl(QUrl(kThird));
        // Taken before leaving, so that the wait below tells the old session from its successor.
        QPointer<OndrelSessionManager> old = meeting();
        // The clock stands still once the old meeting has gone, so the new link is still
        // joining when checked below.
        TestSupport::ManualTime clock;
        // Close code 0 would otherwise end the program. With a question open it leads to the asked
        // meeting instead.
        if (meetingEndsFirst)
            service()->meetingClose(0);
        else
            app()->question()->getDefaultButton()->click();
        clock.advance(service()->timing().signInStep);
        QTRY_VERIFY(!old);
        QTRY_VERIFY(meeting());
        // kThird came after kOther and must win over it.
        QCOMPARE(meeting()->getMeetingUrl(), QUrl(kThird));
        // Leaving for another meeting keeps the program and its join window.
        QVERIFY(app()->joinWindow());
        QCOMPARE(app()->closeCode(), 0);
    }

    // A language change while the question is open shows its title, message and button in
    // the new language, and the next change puts the source texts back; one press on the button
    // then leaves for the asked meeting.
    void questionFollowsLanguageChanges()
    {
        join(kMeeting);
        app()->handleZiradiUrl(QUrl(kOther));
        QPointer<Dialogs::MessageWindow> box = app()->question();
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        const QString title = QStringLiteral("Join New Meeting");
        const QString message =
            QStringLiteral("<b>Join New Meeting?</b><br/><br/>Joining new meeting will remove you from current meeting.");
        const QString button = QStringLiteral("Join Now");
        // Reads the texts from the widgets on each call, so it returns what is shown at that
        // moment. The message is read from its label, not from the window's stored text.
        const auto shown = [&box] {
            return QStringList{box->windowTitle(), box->getMessageLabel()->text(), box->getDefaultButton()->text()};
        };
        {
            // While this object lives, texts of the context OndrelApplication come back with "T:"
            // in front. It goes at the closing brace, and the source texts must return without the
            // question being opened again.
            TestSupport::MarkingTranslator translated("OndrelApplication");
            QCOMPARE(shown(), (QStringList{"T:" + title, "T:" + message, "T:" + button}));
        }
        QCOMPARE(shown(), (QStringList{title, message, button}));

        QPointer<OndrelSessionManager> old = meeting();
        TestSupport::ManualTime clock;
        // From here on this name hides the member function join in this test.
        QPushButton* join = box->getDefaultButton();
        // The click goes to the centre of the button, so the button must have been laid out with a
        // real width.
        QTRY_VERIFY(join->isVisible() && join->width() > 0);
        QTest::mouseClick(join, Qt::LeftButton);
        clock.advance(service()->timing().signInStep);
        QTRY_VERIFY(!old);
        QTRY_VERIFY(meeting());
        QCOMPARE(meeting()->getMeetingUrl(), QUrl(kOther));
    }

    void cancelThenNewLinkAsksAgain()
    {
        join(kMeeting);
        app()->handleZiradiUrl(QUrl(kOther));
        QPointer<Dialogs::MessageWindow> box = app()->question();
        // Closing the question counts as a refusal: it goes away, its link is dropped and the
        // running meeting stays.
        box->close();
        QTRY_VERIFY(!box);
        QCOMPARE(meeting()->getMeetingUrl(), QUrl(kMeeting));
        app()->handleZiradiUrl(QUrl(kThird));
        // The earlier refusal is not remembered for later links. A new question opens and carries
        // only kThird.
        QVERIFY(app()->question());
        QCOMPARE(app()->question()->getUserData().toUrl(), QUrl(kThird));
    }

    void meetingErrorRejoinsPendingLink()
    {
        join(kMeeting);
        // Both sessions have the same address, so the disappearance of the old one is the only
        // proof that the second is a new attempt.
        QPointer<OndrelSessionManager> old = meeting();
        // A meeting that has not started yet is tried again with the same link, without the user
        // asking for it.
        service()->meetingError(Zelq::Sessions::OndrelSession::NotStarted);
        QTRY_VERIFY(!old);
        QTRY_VERIFY(meeting());
        QCOMPARE(meeting()->getMeetingUrl(), QUrl(kMeeting));
    }

    // Every road a meeting address takes into the log keeps its path and code out.
    void meetingAddressesStayOutOfTheLog_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("join") << "join";
        QTest::newRow("invalid") << "invalid";
        QTest::newRow("during a meeting") << "during";
        QTest::newRow("meeting error") << "error";
    }

    void meetingAddressesStayOutOfTheLog()
    {
        QFETCH(QString, road);
        // The number in the path and the password are distinctive, so finding either in a log line
        // shows that part of the address got through.
        const QString secret = QStringLiteral("zvmeet://meet.invalid/m/4711?pwd=HiddenPass");
        if (road == "join") {
            join(secret);
        } else if (road == "invalid") {
            // Invalid because of the open bracket. This road matters because the address is logged
            // when it is refused.
            app()->handleZiradiUrl(QUrl(QStringLiteral("http://[::4711?pwd=HiddenPass")));
        } else if (road == "during") {
            join(kMeeting);
            app()->handleZiradiUrl(QUrl(secret));
            QVERIFY(app()->question());
        } else {
            // The error makes the application join the same link again, so the log covers the
            // failure and the second attempt as well.
            join(secret);
            QPointer<OndrelSessionManager> old = meeting();
            service()->meetingError(Zelq::Sessions::OndrelSession::NotStarted);
            QTRY_VERIFY(!old);
            QTRY_VERIFY(meeting());
        }
        // With an empty log the loop below would pass without checking anything.
        QVERIFY(!m_Log.isEmpty());
        for (const QString& line : qAsConst(m_Log)) {
            QVERIFY2(!line.contains(QLatin1String("4711")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("HiddenPass")), qPrintable(line));
        }
    }

    // Why a meeting ended, as the join window says it.
    void closeCodeTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "The owner has dismissed you from the meeting.";
        QTest::newRow("2") << 2 << "The meeting was closed by the owner.";
        QTest::newRow("3") << 3 << "Meeting ended. The meeting time limit was reached.";
        QTest::newRow("4") << 4 << "Meeting cannot be found. Contact meeting organizer.";
        QTest::newRow("5") << 5 << "Meeting has not yet started.";
        QTest::newRow("6") << 6 << "Cannot join meeting. Network connection problem.";
        QTest::newRow("-1 sleep") << -1 << "";
    }
    void closeCodeTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        join(kMeeting);
        // Sleep is set before the meeting ends, so the close code 0 reaches the join window as -1
        // instead of making the program quit.
        if (code == -1)
            TestSupport::simHost().setSleeping(true);
        endMeeting(code == -1 ? 0 : code);
        // In every row the join window must be back after the meeting, since that is where the
        // reason is shown.
        QVERIFY(app()->joinWindow());
        QCOMPARE(int(app()->joinWindow()->getCloseCode()), code);
        QCOMPARE(errorText(), text);
        // A new link clears the reason.
        app()->handleZiradiUrl(QUrl(kOther));
        // The sleep row is left out here; for it only the empty error text is checked after the
        // new link.
        if (code != -1)
            QCOMPARE(int(app()->joinWindow()->getCloseCode()), 0);
        QCOMPARE(errorText(), QString());
    }

    void joinWindowProperties()
    {
        QML::OndrelLoginWindow* window = app()->joinWindow();
        QVERIFY(window);
        QSignalSpy names(window, &QML::OndrelLoginWindow::guestNameChanged);
        window->setGuestName(QStringLiteral("Same"));
        window->setGuestName(QStringLiteral("Same"));
        // The guest name signals on each call, even with an equal value. The session below behaves
        // differently and signals only on a change.
        QCOMPARE(names.count(), 2);

        QSignalSpy asked(window, &QML::OndrelLoginWindow::askForGuestName);
        Zelq::Sessions::OndrelParticipant member(1);
        // Neither this participant nor a null pointer may lead to a question for the guest name.
        window->guestNameNeeded(&member);
        window->guestNameNeeded(nullptr);
        QCOMPARE(asked.count(), 0);

        Zelq::Sessions::OndrelSession session;
        QSignalSpy sessions(window, &QML::OndrelLoginWindow::ondrelSessionChanged);
        window->setOndrelSession(&session);
        window->setOndrelSession(&session);
        QCOMPARE(sessions.count(), 1);
        // The session lives on this function's stack, so the window has to let go of it before the
        // function returns.
        window->setOndrelSession(nullptr);
    }

    // What starts and stops the outgoing ring tone.
    void ringTone_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("playing");
        QTest::newRow("ringing") << "" << true;
        QTest::newRow("call opened") << "connect" << false;
        QTest::newRow("early media") << "earlyMedia" << false;
        QTest::newRow("call closed") << "endCall" << false;
        QTest::newRow("call state 5") << "state5" << false;
        QTest::newRow("call state 3") << "state3" << true;
    }
    void ringTone()
    {
        QFETCH(QString, event);
        QFETCH(bool, playing);
        join(kMeeting);
        Utils::Sounds::TemporaryFilePlayer* tone = outgoingTone();
        QCOMPARE(tone->getFile(), QStringLiteral(":/sounds/calling.wav"));
        // A single play would end on its own after the tone's length.
        TestSupport::ManualTime clock;
        // Forgets earlier requests, so the single sound.play found below must come from this ring.
        service()->clearRequests();
        service()->meetingRing();
        // Checked without waiting: the tone must start within the call that reports the ringing.
        QVERIFY(!tone->isStopped());
        const QList<QVariantMap> plays = TestSupport::requestsNamed("sound.play");
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays.first().value("file").toString(), QStringLiteral(":/sounds/calling.wav"));
        if (event == "connect")
            service()->meetingConnect();
        else if (event == "earlyMedia")
            service()->meetingEarlyMedia();
        else if (event == "endCall")
            service()->meetingEndCall();
        else if (event == "state5")
            service()->meetingCallState(5);
        else if (event == "state3")
            service()->meetingCallState(3);
        // Again without waiting, so an event that ends the ringing must silence the tone at once.
        QCOMPARE(!tone->isStopped(), playing);
    }

    void videoState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("shown");
        // States 1 and 3 include the own video, the others do not. State 2, for example, must
        // neither raise the window nor show the video.
        for (int state : {0, 1, 2, 3, 4})
            QTest::newRow(qPrintable(QString::number(state))) << state << (state == 1 || state == 3);
    }
    void videoState()
    {
        QFETCH(int, state);
        QFETCH(bool, shown);
        join(kMeeting);
        Utils::CommunicationSessionUiData* uiData = app()->helper()->getWindow()->getUiData();
        // The signal shares its name with another overload, so the one taking a bool is picked
        // explicitly.
        QSignalSpy forward(uiData, QOverload<bool>::of(&Utils::CommunicationSessionUiData::showAndActivateWindow));
        service()->meetingVideoState(state);
        // The signal count and the state must agree: one request to come forward when the video is
        // shown, none otherwise.
        QCOMPARE(forward.count(), shown ? 1 : 0);
        QCOMPARE(uiData->getShowOwnVideo(), shown);
    }

    void communicationSessionGoneEndsMeeting()
    {
        join(kMeeting);
        // Both objects are watched from before the end, because the helper gives the window up at
        // once while it still exists.
        QPointer<QML::CommunicationsWindow> window = app()->helper()->getWindow();
        QPointer<Utils::CommunicationSessionUiData> uiData = window->getUiData();
        QVERIFY(uiData);
        QPointer<OndrelSessionManager> manager = meeting();
        // Leaves only the requests caused by this end for the search below.
        service()->clearRequests();
        service()->meetingEndCommunication();
        // Out of sight and out of the helper at once; the window and its state object are
        // deleted on a later pass.
        QVERIFY(window && !window->isVisible());
        QVERIFY(!app()->helper()->getWindow());
        // The stop request is queued: the session still exists right after.
        QVERIFY(manager);
        QTRY_VERIFY(!window && !uiData);
        QTRY_VERIFY(!manager);
        // Searched only after the session has gone, since the stop is queued and would not be
        // recorded right after the end. It must carry error 0.
        bool stopped = false;
        for (const QVariant& request : service()->requests()) {
            const QVariantMap entry = request.toMap();
            if (entry.value("what") == "meeting.stop")
                stopped = entry.value("args").toMap().value("error").toInt() == 0;
        }
        QVERIFY(stopped);
    }

    // The communication session ends while code of its own runs: a slot of its state object
    // or a handler in its window, which go on afterwards. Neither object may go under that
    // code; under the sanitizer build a deletion too early is also a use after free.
    void communicationEndsFromItsOwnCode_data()
    {
        QTest::addColumn<bool>("fromWindow");
        QTest::newRow("slot of its state object") << false;
        QTest::newRow("handler in its window") << true;
    }
    void communicationEndsFromItsOwnCode()
    {
        QFETCH(bool, fromWindow);
        join(kMeeting);
        QPointer<QML::CommunicationsWindow> window = app()->helper()->getWindow();
        QPointer<Utils::CommunicationSessionUiData> uiData = window->getUiData();
        QVERIFY(uiData);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QPointer<OndrelSessionManager> manager = meeting();
        // Notes whether the state object or the window disappears between begin and end, that is,
        // while the code under test is still running.
        TestSupport::DeletionWatch watch(uiData, window);

        if (fromWindow) {
            // A leave button: its handler ends the communication session and goes on reading
            // the window's state object.
            const char leaveButton[] = R"(
import QtQuick 2.15
MouseArea {
    property string title
    signal handlerStarted()
    signal leave()
    signal handlerFinished()
    anchors.fill: parent
    onClicked: {
        handlerStarted()
        leave()
        title = commsSessionUiData ? commsSessionUiData.title : ""
        handlerFinished()
    }
}
)";
            QString error;
            // Lives in the watched window, so waiting for it to vanish also waits until the
            // window's deferred deletion has got that far.
            QPointer<QQuickItem> button = TestSupport::addHandlerItem(window, leaveButton, &error);
            QVERIFY2(button, qPrintable(error));
            // These signals are declared in QML and connected by name. A wrong name shows only at
            // run time, hence the check of each result.
            QVERIFY(QObject::connect(button, SIGNAL(handlerStarted()), &watch, SLOT(begin())));
            QVERIFY(QObject::connect(button, SIGNAL(handlerFinished()), &watch, SLOT(end())));
            // Connected straight to the simulation, so the session ends in the middle of
            // onClicked, after handlerStarted and before the handler reads the state object again.
            QVERIFY(QObject::connect(button, SIGNAL(leave()), service(), SLOT(meetingEndCommunication())));
            QTest::mouseClick(window.data(), Qt::LeftButton, {},
                              window->contentItem()->boundingRect().center().toPoint());
            QTRY_VERIFY(!button);
        } else {
            // The state object's own setter is still running when the session goes.
            const bool shown = uiData->getShowOwnVideo();
            // The connection below ends with this object, so it cannot fire again after the block.
            QObject context;
            connect(uiData, &Utils::CommunicationSessionUiData::showOwnVideoChanged, &context,
                    [this] { service()->meetingEndCommunication(); });
            // Passing the opposite value guarantees a change. The setter then emits its signal,
            // and the session ends inside that emission before the setter has returned.
            watch.run([&] { uiData->setShowOwnVideo(!shown); });
        }

        // Exactly one run must have reached its end; otherwise the two checks below would say
        // nothing.
        QCOMPARE(watch.finished, 1);
        QVERIFY(!watch.stateGoneWhileRunning);
        QVERIFY(!watch.windowGoneWhileRunning);
        // Though the objects still wait for deletion, the helper must no longer hand out the
        // window.
        QVERIFY(!app()->helper() || !app()->helper()->getWindow());
        QTRY_VERIFY(!window && !uiData);
        QTRY_VERIFY(!manager);
    }

    void secondCommunicationSessionKeepsOneWindow()
    {
        join(kMeeting);
        QPointer<QML::CommunicationsWindow> first = app()->helper()->getWindow();
        service()->meetingCommunication();
        // No waiting here: the first window must be gone by the time the second session has been
        // announced.
        QVERIFY(!first);
        QVERIFY(app()->helper()->getWindow());
        // The replacement is an unusual case that leaves exactly one line in the log.
        QCOMPARE(m_Log.filter("!m_UiData && !m_Window failed").size(), 1);
        // Counted over all top-level windows, so a first window that was merely hidden would show
        // up as a second.
        int windows = 0;
        for (QWindow* window : QGuiApplication::topLevelWindows())
            windows += qobject_cast<QML::CommunicationsWindow*>(window) ? 1 : 0;
        QCOMPARE(windows, 1);
    }

    // The meeting's chat opens on the server: the conversation lists that chat's own
    // messages, and later messages join the same model.
    void chatPartGivesConversationItsMessages()
    {
        join(kMeeting);
        Utils::CommunicationSessionUiData* uiData = app()->helper()->getWindow()->getUiData();
        // Before the chat opens both ways to the model are empty: the getter used from C++ and the
        // property that the view reads.
        QVERIFY(!uiData->getMessageModel());
        QVERIFY(!uiData->property("messageModel").value<QObject*>());
        // The chat server opens the meeting's chat.
        QVERIFY(QMetaObject::invokeMethod(service()->part(QStringLiteral("chat")), "openMeetingChat",
                                          Q_ARG(QString, kMeeting)));
        auto* messages = qobject_cast<Models::Chat::MessageModel*>(uiData->getMessageModel());
        QVERIFY(messages);
        // Attached before the first message, so it checks the model's signals and structure during
        // each insertion.
        QAbstractItemModelTester tester(messages, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::simChat().incomingMessage(kMeeting, QStringLiteral("ann@x.test"), QStringLiteral("Welcome all"),
                                               {});
        // The view reads the time-ordered proxy over the flat model.
        auto* sorted = qobject_cast<QAbstractProxyModel*>(uiData->property("messageModel").value<QObject*>());
        QVERIFY(sorted);
        QCOMPARE(sorted->sourceModel(), messages);
        // Messages may arrive with a delay, so the row count is polled before the row is read.
        QTRY_COMPARE(messages->rowCount(), 1);
        QCOMPARE(messages->index(0, 0).data(Models::Chat::MessageModel::TextRole).toString(),
                 QStringLiteral("Welcome all"));

        TestSupport::simChat().incomingMessage(kMeeting, QStringLiteral("bob@x.test"), QStringLiteral("Hi Ann"), {});
        QTRY_COMPARE(messages->rowCount(), 2);
        QCOMPARE(messages->index(1, 0).data(Models::Chat::MessageModel::TextRole).toString(),
                 QStringLiteral("Hi Ann"));
        // Later messages must be added to the existing model. A replaced model or proxy would
        // leave the view bound to an old object.
        QCOMPARE(uiData->getMessageModel(), messages);
        QCOMPARE(uiData->property("messageModel").value<QObject*>(), sorted);
    }

    // Also the window of a communication session that ended and still waits for its
    // deferred delete.
    void deletingHelperDeletesWindow_data()
    {
        QTest::addColumn<bool>("sessionEnded");
        QTest::newRow("meeting window") << false;
        QTest::newRow("window of an ended session") << true;
    }
    void deletingHelperDeletesWindow()
    {
        QFETCH(bool, sessionEnded);
        // A helper of its own, built without the application's objects and fed by hand, so the
        // running application is not involved.
        auto* helper = new Utils::Ondrel::CommsWindowHelper(nullptr, nullptr, nullptr);
        auto session = std::make_unique<Zelq::Controllers::CommunicationSession>();
        helper->commsSessionCreated(session.get(), false, Zelq::Utils::ContactCardModes::None);
        QPointer<QML::CommunicationsWindow> window = helper->getWindow();
        QPointer<Utils::CommunicationSessionUiData> uiData = window->getUiData();
        QVERIFY(window && uiData);
        if (sessionEnded) {
            // Destroying the session makes the helper give up the window. It is hidden but still
            // exists, as no event loop pass has run its deferred delete.
            session.reset();
            QVERIFY(!helper->getWindow());
            QVERIFY(window && !window->isVisible());
        }
        // Must also take along the window it no longer hands out. Both objects are checked right
        // after, without waiting, so they cannot be left to a later event loop pass.
        delete helper;
        QVERIFY(!window);
        QVERIFY(!uiData);
    }

    // Last: the meeting ending without a reason quits the program.
    void endWithoutReasonQuits()
    {
        join(kMeeting);
        QSignalSpy quitting(app(), &Application::quitting);
        // Code 0 means an end without a reason. With no link waiting there is nothing to return
        // to, so the application quits, and does so once.
        endMeeting(0);
        QCOMPARE(quitting.count(), 1);
    }

    // The join window as the program's only window: closing it quits.
    void closingJoinWindowQuits()
    {
        // The test before this one made the application quit and may have left no join window, so
        // one is created when needed.
        if (!app()->joinWindow())
            QVERIFY(app()->createInitialWindow());
        QSignalSpy quitting(app(), &Application::quitting);
        // The signal is counted directly after this call, so quitting must be announced while the
        // window closes.
        app()->joinWindow()->close();
        QCOMPARE(quitting.count(), 1);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestOndrel, TestApplication, Made)

#include "tst_ondrel.moc"
