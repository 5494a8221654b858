// Links reaching the application object: single-instance messages, the pending call link,
// the "Invalid Link" box, invitation links and the URL-scheme registration.
#include "Dialogs/message_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <message_boxes.h>

#include <log_capture.h>
#include <sim_part.h>
#include <test_main.h>

namespace {
Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }

// Reads the service's record in the order the requests were made and keeps one argument of each
// match; a request without that argument is left out, not added as an empty entry. So
// requestsOf("protocolUri.setUri", "uri") gives {"tel:1"} after one call link.
QStringList requestsOf(const QString& what, const QString& arg)
{
    QStringList out;
    for (const QVariant& entry : service()->requests()) {
        const QVariantMap map = entry.toMap();
        const QVariantMap args = map.value("args").toMap();
        // Requests may carry the name of the object they went to ("comms.").
        if (map.value("what").toString().endsWith(what) && args.contains(arg))
            out << args.value(arg).toString();
    }
    return out;
}

// Message boxes with that title (only the visible ones when visible is true).
int boxes(const QString& title, bool visible)
{
    return TestSupport::messageBoxes(visible ? TestSupport::ShownBoxes : TestSupport::AllBoxes, title).size();
}

// Takes the first box that has a "messageText" label, whatever its title, so it is only clear
// which box is meant while a single one exists. Without such a label the result is empty.
QString boxText()
{
    for (Dialogs::MessageWindow* box : TestSupport::messageBoxes())
        if (const auto* label = box->findChild<QLabel*>("messageText"))
            return label->text();
    return QString();
}

// Builds the text that follows "--zulk:", the base64 form of attributes such as call="1". Base64
// is plain ASCII, so fromLatin1 loses nothing.
QString link(const QString& attributes) { return QString::fromLatin1(attributes.toUtf8().toBase64()); }
} // namespace

// The full client without its start-up: the test gives it the core client and the session.
class LinkApplication : public ZULKApplication
{
public:
    using ZULKApplication::ZULKApplication;
    // Counts calls of applicationActivated(). The object lives through the whole run, so a test
    // must set this to zero before it counts.
    int activations = 0;

    void useClient(Zelq::Client* client) { m_Client = client; }
    // Sets the pointer and does nothing else: none of the steps that follow a real sign-in run. A
    // null pointer puts the application back to signed out.
    void useSession(Zelq::Sessions::SessionManagerBase* session) { m_CurrentSession = session; }

protected:
    // Counts instead of calling the base class, so an activation message leaves a number to
    // compare and no window has to exist.
    void applicationActivated() override { ++activations; }
};

// All tests share one application object, one client and one simulated service. init() therefore
// puts the session, the recorded requests and the sign-in settings back before each test or row,
// and a test that needs a session calls signIn() itself. Tests send a message into the application
// and then read what arrived at the service, in the boxes or in the log.
class TestApplicationLinks : public QObject
{
    Q_OBJECT

    LinkApplication* app() const { return static_cast<LinkApplication*>(qApp); }
    Zelq::Client* client() const { return app()->getClient(); }

    // The service has to open the session first, because currentSession() is read from the client
    // right after it. The steps that pick up a kept link are not run here; tests call
    // handleProtocolUrl() or initializeZulkUrlHandler() for that.
    void signIn()
    {
        service()->openTestSession();
        app()->useSession(client()->currentSession());
    }

    // Switches both settings together, so the tests cover automatic sign-in as a pair of flags,
    // not each flag alone. Values written here outlast the local settings object, which is why
    // init() turns them off again.
    void setAutoLogin(bool on)
    {
        Zelq::Setting::Settings application(1);
        application.setValue(Zelq::Setting::AutoSignIn, on);
        application.setValue(Zelq::Setting::RememberPassword, on);
    }

    // The INI file in which registry() plants and reads back the registry values. It lies below
    // XDG_DATA_HOME, so that variable must be set before the test runs.
    QString hiveFile() const
    {
        return qEnvironmentVariable("XDG_DATA_HOME")
               + "/Kestrov Connect/Kestrov Connect/registry/HKEY_CURRENT_USER.ini";
    }

private slots:
    // Runs once, before the first init(), so client() has an object to return when a test signs
    // in.
    void initTestCase() { app()->useClient(new Zelq::Client(nullptr, nullptr)); }

    void init()
    {
        // The application lets go of its session before the service is reset, so that it does not
        // enter the next test with a session of the last one.
        app()->useSession(nullptr);
        service()->reset();
        setAutoLogin(false);
    }

    void cleanup()
    {
        // Runs after a failed test too, so a box left open there cannot spoil the counts of the
        // next test.
        TestSupport::deleteMessageBoxes();
    }

    void activation_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("activations");
        // The word is matched at the start of the message and in any case; text behind it does not
        // matter. A message that starts with the program path, as one carrying links does, must
        // not count as an activation.
        QTest::newRow("second start without links") << "activate!" << 1;
        QTest::newRow("any case, with text") << "ACTIVATE!xyz" << 1;
        QTest::newRow("path only") << "/opt/kc/KestrovConnect" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void activation()
    {
        QFETCH(QString, message);
        // The counter belongs to the shared application, so the count of the row before has to go
        // first.
        app()->activations = 0;
        app()->onMessageReceived(message);
        QTEST(app()->activations, "activations");
    }

    // From a message to the session's handler, before and after sign-in.
    void callLinks_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("autoLogin");
        QTest::addColumn<bool>("handler");
        // "now" lists the links that reach the session directly after the message, "afterSignIn"
        // those handed over when the next session opens. No row has a link in both, since a link
        // that was delivered must not be kept as well.
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<QStringList>("afterSignIn");
        const QString path = "/opt/kc/KestrovConnect";
        const QStringList none;
        const QStringList tel{"tel:+31201234567"};
        QTest::newRow("signed in") << path + " --tel:+31201234567" << true << false << true << tel << none;
        QTest::newRow("callto") << path + " --callto:0800" << true << false << true << QStringList{"callto:0800"}
                                << none;
        // "/lync" cancels the whole message: the link is neither sent now nor kept for later.
        QTest::newRow("lync does nothing") << path + " --tel:1 /lync" << true << false << true << none << none;
        // Without a session the settings decide: the link waits if an automatic sign-in is to
        // come, and is dropped in the next row, where both flags are off.
        QTest::newRow("kept for an automatic sign-in")
            << path + " --tel:+31201234567" << false << true << true << none << tel;
        QTest::newRow("dropped without automatic sign-in")
            << path + " --tel:+31201234567" << false << false << true << none << none;
        // Here automatic sign-in is off and the link is still kept, because a session exists and
        // only its handler is missing.
        QTest::newRow("session without a handler keeps it")
            << path + " --tel:+31201234567" << true << false << false << none << tel;
    }

    void callLinks()
    {
        QFETCH(QString, message);
        QFETCH(bool, signedIn);
        QFETCH(bool, autoLogin);
        QFETCH(bool, handler);
        QFETCH(QStringList, now);
        QFETCH(QStringList, afterSignIn);

        // Settings, handler and session must all stand before the message arrives, because what
        // happens to the link is decided from them at that moment.
        setAutoLogin(autoLogin);
        TestSupport::simSession().setProtocolUriHandlerAvailable(handler);
        if (signedIn)
            signIn();
        app()->onMessageReceived(message);
        QCOMPARE(requestsOf("protocolUri.setUri", "uri"), now);

        // The session-opened step hands a kept link to the (next) session.
        if (signedIn) {
            app()->useSession(nullptr);
            TestSupport::simSession().closeSession();
        }
        // From here on every row has a handler, so the second result depends only on whether a
        // link was kept.
        TestSupport::simSession().setProtocolUriHandlerAvailable(true);
        // Without this the "signed in" row would find its first request again and take it for a
        // kept link.
        service()->clearRequests();
        signIn();
        // Stands for the step that runs when a session has opened; signIn() alone would leave a
        // kept link where it is.
        app()->handleProtocolUrl();
        QCOMPARE(requestsOf("protocolUri.setUri", "uri"), afterSignIn);
    }

    void invalidLinkBoxOnceAtATime()
    {
        signIn();
        app()->onMessageReceived("/opt/kc/KestrovConnect --tel:not-a-number");
        // The box may come up only once the event loop runs, hence the waiting form of the
        // comparison.
        QTRY_COMPARE(boxes("Invalid Link", true), 1);
        QCOMPARE(boxText(), QString("The call could not be made to the selected link."));
        app()->onMessageReceived("/opt/kc/KestrovConnect --torvo:nothing");
        // Both links were sent on, so an open box holds back a second box but not the second
        // request. The count below takes in hidden boxes too, so a second one that was made but
        // not shown would also fail.
        QCOMPARE(requestsOf("protocolUri.setUri", "uri").size(), 2);
        QCOMPARE(boxes("Invalid Link", false), 1);
    }

    void overlongMessageIsHarmless()
    {
        signIn();
        // Many repeated links, then one huge argument up to 1 MiB (kept to a few thousand
        // tokens so that the leak-checked run stays quick).
        QString message = "/opt/kc/KestrovConnect";
        for (int i = 0; i < 2000; ++i)
            message += " --tel:1 --zulk:!";
        // Fills up to exactly 1 MiB: path and pairs take 22 + 2000 * 17 = 34022 characters, the "
        // --" takes 3, and the remaining 1014551 are "x".
        message += " --" + QString(1024 * 1024 - message.size() - 3, QLatin1Char('x'));
        QCOMPARE(message.size(), 1024 * 1024);
        TestSupport::LogCapture log;
        app()->onMessageReceived(message);
        // The 2000 equal call links end in one request, since a kind of call link is taken once
        // per message. The "!" of the invitations holds no base64 character, so no chat id comes
        // out and the handler logs that.
        QCOMPARE(requestsOf("protocolUri.setUri", "uri"), QStringList{"tel:1"});
        QVERIFY(log.contains("Chat conference id is empty , so cannot create MyRoom session"));
    }

    // Every road a link or address takes into the log; none of the secret parts may show.
    void linksStayOutOfTheLog_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("vCardJid");
        QTest::addColumn<QStringList>("secrets");
        const QString meeting = "https://meet.kestrov.invalid/j/4711?pwd=Hidden-Pass";
        const QString room = "myroom-hidden@conference.kestrov.invalid";
        const QString jid = "hidden.owner@kestrov.invalid";
        QTest::newRow("meeting address") << "--zvmeet:" + meeting << QString()
                                         << QStringList{"4711", "Hidden-Pass", "meet.kestrov"};
        // The encoded text counts as a secret beside the room, because anyone can turn base64 back
        // into the room's address.
        QTest::newRow("invitation with chat id")
            << "--zulk:" + link("call=\"8899\" chat=\"" + room + "\"") << QString()
            << QStringList{"myroom-hidden", link("call=\"8899\" chat=\"" + room + "\"")};
        QTest::newRow("invitation with JID") << "--zulk:" + link("jid=\"" + jid + "\"") << QString()
                                             << QStringList{"hidden.owner"};
        // The only row with a vCardJid: the room is not in the link but comes with the vCard, so
        // it can reach the log by another road and later than the JID.
        QTest::newRow("invitation resolved by vCard")
            << "--zulk:" + link("jid=\"" + jid + "\"") << jid
            << QStringList{"hidden.owner", "myroom-hidden"};
        QTest::newRow("call link") << "--torvoTEL:call?token=Hidden-Token" << QString()
                                   << QStringList{"Hidden-Token"};
    }

    void linksStayOutOfTheLog()
    {
        QFETCH(QString, message);
        QFETCH(QString, vCardJid);
        QFETCH(QStringList, secrets);
        signIn();
        // The vCard must be in place before the message, which sets off the look-up.
        if (!vCardJid.isEmpty())
            TestSupport::simSession().setVCard(vCardJid, QString::fromLatin1(
                                                             QByteArray("myroom-hidden@conference.kestrov.invalid").toBase64()));
        TestSupport::LogCapture log;
        app()->onMessageReceived("/opt/kc/KestrovConnect " + message);
        // The vCard's answer comes through the event loop. Without waiting for this entry the
        // check would end before the lines about the room are written.
        if (!vCardJid.isEmpty())
            QTRY_VERIFY(log.contains("m_Chat: "));
        // With an empty log the loops below would pass without having compared anything.
        QVERIFY(!log.entries.isEmpty());
        for (const QString& line : log.lines())
            for (const QString& secret : secrets)
                QVERIFY2(!line.contains(secret, Qt::CaseInsensitive), qPrintable(line));
        // The application keeps the handler beyond the message; it must not live on into the next
        // row.
        app()->deleteZulkUrlHandler();
    }

    void secondInvitationReplacesTheFirst()
    {
        signIn();
        // Sub-session 0 at state 2 holds back an invitation that has a call part, so the first one
        // is still waiting when the second arrives.
        TestSupport::simSession().setSubSessionState(0, 2);
        const QString room = "chat=\"myroom-bob@conference.kestrov.invalid\"";
        app()->onMessageReceived("/opt/kc/KestrovConnect --zulk:" + link("call=\"1\" " + room));
        QVERIFY(requestsOf("createMyRoomSession", "chat").isEmpty());
        app()->onMessageReceived("/opt/kc/KestrovConnect --zulk:" + link("call=\"2\" " + room));
        TestSupport::simSession().setSubSessionState(0, 3);
        // Had the first invitation survived, the list would be {"1", "2"} once state 3 lets the
        // waiting end.
        QCOMPARE(requestsOf("createMyRoomSession", "call"), QStringList{"2"});
    }

    void invitationBeforeSignIn()
    {
        const QString room = "chat=\"myroom-bob@conference.kestrov.invalid\"";
        // There is no session yet, so the invitation can only be kept. The check after signIn()
        // shows that it goes out when the handler is given the session, not before.
        app()->handleZulkUrl(link(room));
        signIn();
        QVERIFY(requestsOf("createMyRoomSession", "chat").isEmpty());
        app()->initializeZulkUrlHandler(*client()->currentSession());
        QCOMPARE(requestsOf("createMyRoomSession", "chat"),
                 QStringList{"myroom-bob@conference.kestrov.invalid"});
        app()->deleteZulkUrlHandler();
    }

    void registry()
    {
        // A copy of the program that lived elsewhere left its values.
        {
            // The inner block matters: QSettings writes its changes to the file at the latest when
            // it is destroyed, and the application must find them there.
            QSettings stale(hiveFile(), QSettings::IniFormat);
            stale.setValue("SOFTWARE/CLASSES/zulk/shell/open/command/.", "\"/old/place/kc\" \"--%l\"");
            stale.setValue("SOFTWARE/CLASSES/zulk/DefaultIcon/.", "old,1");
            stale.setValue("SOFTWARE/CLASSES/other/URL Protocol", "");
        }
        app()->registerZulkUriHandler(true);
        app()->registerCustomUriHandler();

        const QString path = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
        // The icon value carries the file name without its folder: a program /a/b/prog gives
        // "prog,1".
        const QString icon = QFileInfo(path).fileName() + ",1";
        const QMap<QString, QString> expected{
            {"SOFTWARE/CLASSES/zulk/.", "URL:ZULK Protocol"},
            {"SOFTWARE/CLASSES/zulk/URL Protocol", ""},
            {"SOFTWARE/CLASSES/zulk/DefaultIcon/.", icon},
            {"SOFTWARE/CLASSES/zulk/shell/open/command/.", "\"" + path + "\" \"--%l\""},
            {"SOFTWARE/CLASSES/torvoTEL/.", "URL: torvoTEL Protocol"},
            {"SOFTWARE/CLASSES/torvoTEL/URL Protocol", ""},
            {"SOFTWARE/CLASSES/torvoTEL/DefaultIcon/.", icon},
            {"SOFTWARE/CLASSES/torvoTEL/shell/open/command/.", "\"" + path + "\" \"--%1\""},
            {"SOFTWARE/Kestrov Connect/Kestrov Connect/Capabilities/ApplicationName", "Kestrov Connect"},
            {"SOFTWARE/Kestrov Connect/Kestrov Connect/Capabilities/ApplicationDescription", "Kestrov Connect"},
            {"SOFTWARE/Kestrov Connect/Kestrov Connect/Capabilities/URLAssociations/torvo", "torvoTEL"},
            {"SOFTWARE/RegisteredApplications/Kestrov Connect", "SOFTWARE\\Kestrov Connect\\Kestrov Connect\\Capabilities"},
            {"SOFTWARE/CLASSES/other/URL Protocol", ""},
        };
        {
            QSettings hive(hiveFile(), QSettings::IniFormat);
            QStringList keys = hive.allKeys();
            // QMap hands out its keys in sorted order, so the file's keys are sorted the same way.
            // Comparing the whole lists also catches a leftover or extra key, which the loop over
            // the expected ones would never look at.
            std::sort(keys.begin(), keys.end());
            QCOMPARE(keys, expected.keys());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QCOMPARE(hive.value(it.key()).toString(), it.value());
        }

        // Removal takes the product scheme with everything below it, nothing else.
        app()->registerZulkUriHandler(false);
        // Opened anew after the removal, so that the file's present content is read. The slash at
        // the end of the prefix limits the match to what lies below the scheme's own key; torvoTEL
        // and the foreign "other" entry must remain.
        QSettings hive(hiveFile(), QSettings::IniFormat);
        for (const QString& key : expected.keys())
            QCOMPARE(hive.contains(key), !key.startsWith("SOFTWARE/CLASSES/zulk/"));
    }
};

// The application class named here has to be LinkApplication, because app() casts qApp to it
// without a check.
KC_OFFSCREEN_TEST_MAIN(TestApplicationLinks, LinkApplication, Made)

#include "tst_application_links.moc"
