/*
 * Drives a Client against the simulated service in the same process and checks its files, signals
 * and sign-in state. init() gives each test a new data folder and a reset service, and the tests
 * then build clients of their own on top. The service is one shared instance: it supplies the
 * seed's user and password, takes the staged failures and records the requests that some tests
 * count. Many answers arrive through the event loop, so a spy is set before the call and waited on
 * after it. Tests that need to look between two steps hold the clock with ManualTime.
 */
#include <core_test_data.h>
#include <application_setting_guard.h>
#include <manual_time.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/Utils/Path.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::FailureLines;
using TestSupport::fileMode;
using TestSupport::TestData;

// Clients are local to the test functions, so they are gone before the next init() renews the
// folder and resets the service under them.
class TestClient : public QObject
{
    Q_OBJECT

private:
    // Made in initTestCase once the time scale is set, and kept until the last test has run.
    std::unique_ptr<KwoProvider> m_Provider;
    TestData m_Data;
    // Built from the current data folder at each call, so a path kept from before renew() should
    // not be reused.
    QString encryptedPath() const { return m_Data.data() + "/credentials_encrypted.db"; }
    QString credentialsPath() const { return m_Data.data() + "/credentials.dat"; }
    static Simulation::Service* service() { return Simulation::Service::instance(); }

private slots:
    void initTestCase()
    {
        // Set before the provider is made and before init() resets the service for the first time,
        // so that both start with this time scale.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        m_Data.renew();
        // Has to come before the reset: initializeFails shows that a reset service acts on this
        // variable, so a value left by that test would make later clients fail to start.
        qunsetenv("ZELQ_SIM_FAIL_INITIALIZE");
        // Lets go of the key held from the previous test, so that the next client works with the
        // keystore in its own folder.
        Utils::KeyStorage::ReleasePlatformResources();
        service()->reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    // Initialize is given two paths, yet a third file, the keystore, appears in the same folder
    // and has to meet the same rules.
    void initializeMakesOwnerOnlyFiles()
    {
        Client client(nullptr, nullptr);
        QVERIFY(client.Initialize(encryptedPath(), credentialsPath()));
        const QString keystore = m_Data.data() + "/keystore.bin";
        // 0600 is octal: the owner may read and write, group and others may do nothing.
        for (const QString& path : {encryptedPath(), credentialsPath(), keystore})
            QCOMPARE(fileMode(path), 0600);

        const QByteArray password = service()->seed().value("password").toString().toUtf8();
        // An empty byte array is found in any content, so without this check an empty seed
        // password would fail the loop below for a misleading reason.
        QVERIFY(!password.isEmpty());
        for (const QString& path : {encryptedPath(), credentialsPath(), keystore}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(password), qPrintable(path));
        }
        // The record set is sealed, not plain JSON.
        QFile sealed(encryptedPath());
        QVERIFY(sealed.open(QIODevice::ReadOnly));
        QVERIFY(!sealed.readAll().contains("records"));
    }

    void existingFilesAreTightened()
    {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(m_Data.data());
        QFile loose(credentialsPath());
        QVERIFY(loose.open(QIODevice::WriteOnly));
        loose.write("{\"version\":1,\"users\":[]}");
        loose.close();
        // Set explicitly because the mode of a new file depends on the process umask. This is
        // 0644, so group and others can read until Initialize brings it to 0600.
        QVERIFY(loose.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                     | QFile::ReadOther));
        Client client(nullptr, nullptr);
        QVERIFY(client.Initialize(encryptedPath(), credentialsPath()));
        QCOMPARE(fileMode(credentialsPath()), 0600);
    }

    // A second start reads the sealed file back; a lost key only forgets.
    void reopenSealedStore_data()
    {
        QTest::addColumn<QByteArray>("keyFile"); // empty: keep the key
        QTest::addColumn<bool>("readable");
        QTest::newRow("same key") << QByteArray() << true;
        // This row's file has 32 bytes and the next one's has 5. Neither opens the sealed store,
        // and both must end the same way: a reported failure and a client that still starts.
        QTest::newRow("other key") << QByteArray(32, 'k') << false;
        QTest::newRow("damaged key file") << QByteArray("short") << false;
    }
    void reopenSealedStore()
    {
        QFETCH(QByteArray, keyFile);
        QFETCH(bool, readable);
        {
            // The inner block ends the first client, so the store is written and released before
            // its key is changed.
            Client first(nullptr, nullptr);
            QVERIFY(first.Initialize(encryptedPath(), credentialsPath()));
        }
        // Without this the key still held in memory could open the store, and the replaced file
        // would not be put to the test.
        Utils::KeyStorage::ReleasePlatformResources();
        if (!keyFile.isEmpty()) {
            QFile key(m_Data.data() + "/keystore.bin");
            QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The QFile closes at the end of the block, which flushes the bytes before the second
            // client reads them.
            key.write(keyFile);
        }
        FailureLines failures;
        Client second(nullptr, nullptr);
        // True in every row: a store that cannot be opened costs the remembered data, not the
        // start.
        QVERIFY(second.Initialize(encryptedPath(), credentialsPath()));
        // With the same key no failure is reported; with either of the others at least one line
        // must be.
        QCOMPARE(failures.lines().isEmpty(), readable);
        // Holds whether the key file was kept or replaced by the test.
        QCOMPARE(fileMode(m_Data.data() + "/keystore.bin"), 0600);
    }

    void initializeFails_data()
    {
        // Picks the branch below. A value other than the first three lands in the last branch,
        // which uses the environment.
        QTest::addColumn<QString>("how");
        QTest::newRow("encrypted path not writable") << "encrypted";
        QTest::newRow("credentials path not writable") << "credentials";
        QTest::newRow("simulated failure") << "simulated";
        QTest::newRow("simulated through the environment") << "environment";
    }
    void initializeFails()
    {
        QFETCH(QString, how);
        // A regular file where a folder should be: fails even for root.
        const QString blocker = m_Data.root() + "/blocker";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Copies, so that a row can spoil one path while the other stays usable and the failure
        // has a single cause.
        QString encrypted = encryptedPath();
        QString credentials = credentialsPath();
        if (how == "encrypted")
            encrypted = blocker + "/credentials_encrypted.db";
        else if (how == "credentials")
            credentials = blocker + "/credentials.dat";
        else if (how == "simulated")
            TestSupport::simHost().failInitialize();
        else {
            // The variable takes effect through the reset that follows; the next init() unsets it
            // again.
            qputenv("ZELQ_SIM_FAIL_INITIALIZE", "1");
            service()->reset();
        }
        FailureLines failures;
        Client client(nullptr, nullptr);
        QVERIFY(!client.Initialize(encrypted, credentials));
        // Returning false is not enough: the failure must also leave a line in the log.
        QVERIFY(!failures.lines().isEmpty());
    }

    // A password change goes to the server and comes back one round trip later: accepted, it
    // replaces the remembered password in the sealed store only (never in clear) while
    // remember-password is on; refused, it carries the server's code and text; a network
    // failure is reported on its own.
    void passwordChangeAnswers_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("remember");
        QTest::newRow("accepted, remembered") << "accepted" << true;
        QTest::newRow("accepted, not remembered") << "accepted" << false;
        // Remembering is on here, so the refusal alone has to keep the old password.
        QTest::newRow("refused") << "refused" << true;
    }
    void passwordChangeAnswers()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, remember);
        // The spy stores this type in a variant, and value<Qorx::QorxErrorInfo>() below reads it
        // back.
        qRegisterMetaType<Qorx::QorxErrorInfo>();
        // A named object, not a temporary, so the guard covers the whole test with both clients.
        TestSupport::ApplicationSettingGuard settings(
            {Setting::RememberPassword, Setting::SaveLogin, Setting::AutoSignIn});
        const QByteArray changed("n3w-Passw0rd");
        const QString user = service()->seed().value("account").toObject().value("user").toString();
        const QString password = service()->seed().value("password").toString();
        {
            // This client lives only in the inner block, so the files are searched and opened
            // again after it has gone.
            Client client(nullptr, nullptr);
            QVERIFY(client.Initialize(encryptedPath(), credentialsPath()));
            // On for the sign-in in all rows, so the seed's password is stored first. Two of the
            // three rows expect to find it again at the end.
            client.getLoginHandler()->setProperty("rememberPassword", true);
            TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
            service()->signIn(user, password);
            QTRY_VERIFY(client.currentSession());
            // Changed only after the sign-in: with remember off the old password is already in the
            // store, and only the new one must stay out.
            Setting::Settings(1).setValue(Setting::RememberPassword, remember);
            if (outcome == QLatin1String("refused"))
                TestSupport::simSession().failPasswordChange(4012, QStringLiteral("Password too short"));
            QSignalSpy answered(&client, &Client::passwordChangeResult);
            client.sendCredentials(password, QString::fromLatin1(changed));
            // No answer may come inside the call; wait() then runs the event loop until it does.
            QCOMPARE(answered.count(), 0);
            QVERIFY(answered.wait());
            const bool accepted = outcome == QLatin1String("accepted");
            QCOMPARE(answered.first().at(0).toBool(), accepted);
            const auto error = answered.first().at(1).value<Qorx::QorxErrorInfo>();
            // Success carries code 0 and an empty text, so a receiver can read the error object in
            // either case.
            QCOMPARE(error.getCode(), accepted ? 0 : 4012);
            QCOMPARE(error.getMessage(), accepted ? QString() : QStringLiteral("Password too short"));

            QSignalSpy network(&client, &Client::pwdUpdateNetworkError);
            // Unlike the answer above, this failure is expected as one signal before the call
            // returns.
            TestSupport::simSession().failPasswordChangeNetwork();
            QCOMPARE(network.count(), 1);
            TestSupport::simSession().closeSession();
        }
        for (const QString& path : {encryptedPath(), credentialsPath()}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Checked in all rows, including the one where the new password is stored: it may lie
            // in the files only in sealed form.
            QVERIFY2(!f.readAll().contains(changed), qPrintable(path));
        }
        Utils::KeyStorage::ReleasePlatformResources();
        // The row with remember off left the setting off. Turning it on makes the next client's
        // password depend on what was stored, not on the setting.
        Setting::Settings(1).setValue(Setting::RememberPassword, true);
        Client next(nullptr, nullptr);
        QVERIFY(next.Initialize(encryptedPath(), credentialsPath()));
        // For example, accepted with remember off gives false, so the seed's password is expected.
        const bool replaced = outcome == QLatin1String("accepted") && remember;
        QCOMPARE(next.getLoginHandler()->getPassword(), replaced ? QString::fromLatin1(changed) : password);
    }

    // The sign-in UI set up at start-up with automatic sign-in on and a remembered password:
    // the handler signs in by itself, one step after the program could show the window (or
    // after the wait for the window ends), and only once. Never after a sign-out.
    void initLoginUiSignsInAlone_data()
    {
        QTest::addColumn<bool>("atStartup");
        QTest::addColumn<bool>("onSessionClosed");
        QTest::addColumn<bool>("automatic");   // application setting 27
        QTest::addColumn<bool>("remember");    // application setting 29
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("waitEnds"); // "": no wait; "discovery" / "images"
        QTest::addColumn<bool>("userFirst");   // Sign In pressed before the handler's step
        QTest::addColumn<bool>("signsInAlone");
        // The base case. The other rows change one condition of it, except "after sign-out", which
        // changes both start-up flags.
        QTest::newRow("start-up") << true << false << true << true << true << "" << false << true;
        QTest::newRow("start-up, discovery failed")
            << true << false << true << true << true << "discovery" << false << true;
        QTest::newRow("start-up, branding images arrived")
            << true << false << true << true << true << "images" << false << true;
        QTest::newRow("start-up, user signs in first")
            << true << false << true << true << true << "" << true << false;
        QTest::newRow("after sign-out") << false << true << true << true << true << "" << false << false;
        QTest::newRow("automatic off") << true << false << false << true << true << "" << false << false;
        QTest::newRow("password not remembered")
            << true << false << true << false << true << "" << false << false;
        QTest::newRow("no password") << true << false << true << true << false << "" << false << false;
    }
    void initLoginUiSignsInAlone()
    {
        QFETCH(bool, atStartup);
        QFETCH(bool, onSessionClosed);
        QFETCH(bool, automatic);
        QFETCH(bool, remember);
        QFETCH(bool, withPassword);
        QFETCH(QString, waitEnds);
        QFETCH(bool, userFirst);
        QFETCH(bool, signsInAlone);
        TestSupport::ApplicationSettingGuard settings(
            {Setting::RememberPassword, Setting::SaveLogin, Setting::AutoSignIn});
        settings.set(Setting::AutoSignIn, automatic);
        settings.set(Setting::RememberPassword, remember);
        Utils::OnTheFlyBrandingParser parser;
        // Holds the service's clock, so a scheduled step runs only at runPending() and the state
        // can be checked before and after it.
        TestSupport::ManualTime time;
        TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
        // Tells the simulation whether the sign-in window has to wait; it is set before the client
        // exists.
        TestSupport::SimSignIn().setLoginUiWaiting(!waitEnds.isEmpty());
        Client client(nullptr, nullptr);
        LoginHandler* handler = client.getLoginHandler();
        handler->setUsername(service()->seed().value("account").toObject().value("user").toString());
        if (withPassword)
            handler->setPassword(service()->seed().value("password").toString());
        handler->setLoginState(LoginHandler::SignedOut);

        // True means the window can be shown now, false that something is still awaited, so the
        // result is true exactly when waitEnds is empty.
        QCOMPARE(handler->initLoginUi(atStartup, onSessionClosed), waitEnds.isEmpty());
        QCOMPARE(handler->getLoginState(), LoginHandler::SignedOut); // the window comes first
        if (!waitEnds.isEmpty()) {
            // Runs the steps that are due, to show that the wait itself holds the sign-in back and
            // not just the stopped clock.
            time.runPending();
            QCOMPARE(handler->getLoginState(), LoginHandler::SignedOut); // still waiting
            if (waitEnds == QLatin1String("discovery"))
                TestSupport::SimSignIn().failBamDiscovery(false);
            else
                parser.onImageDownloadingFinished();
            // The end of the wait does not sign in directly either: the handler's step is still to
            // come, in the runPending() below.
            QCOMPARE(handler->getLoginState(), LoginHandler::SignedOut);
        }
        // The user is quicker than the handler's own step. That step still runs below and must not
        // add a second sign-in.
        if (userFirst)
            handler->beginSignin();
        time.runPending();

        int signIns = 0;
        // Counts requests as well as checking the session, since a doubled sign-in could still end
        // in one session.
        for (const QVariant& entry : service()->requests())
            if (entry.toMap().value("what").toString() == QLatin1String("client.signIn"))
                ++signIns;
        // The condition covers the whole "or" expression: with userFirst, false || true gives 1,
        // the user's own sign-in and no more.
        QCOMPARE(signIns, signsInAlone || userFirst ? 1 : 0);
        QCOMPARE(client.currentSession() != nullptr, signsInAlone || userFirst);
        if (client.currentSession())
            TestSupport::simSession().closeSession();
    }

    void sessionOpensAndSignsOut()
    {
        Client client(nullptr, nullptr);
        QVERIFY(!client.currentSession());
        // There is no configuration before the first session. After a session it outlives it, as
        // closeSessionFromService checks.
        QVERIFY(!client.getConfig());
        QSignalSpy opened(&client, &Client::sessionOpened);
        QSignalSpy closed(&client, &Client::sessionClosed);
        QSignalSpy states(client.getLoginHandler(), &LoginHandler::loginStateChanged);

        service()->openTestSession();
        // The session opens inside the call, so the count is read without waiting; the sign-out
        // below takes a step longer.
        QCOMPARE(opened.count(), 1);
        QVERIFY(client.currentSession());
        QVERIFY(client.getConfig());
        QCOMPARE(client.getConfig()->value(125), QVariant(true));
        // An unknown key gives an invalid QVariant, which a caller can tell from a stored false or
        // 0.
        QVERIFY(!client.getConfig()->value(999999).isValid());

        client.cbActionSignout();
        QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SigningOut);
        QCOMPARE(closed.count(), 0); // after one sign-in step
        QVERIFY(closed.wait());
        QVERIFY(!client.currentSession());
        QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
        QCOMPARE(states.count(), 3); // SignedIn, SigningOut, SignedOut
        // A second sessionClosed would arrive late, so the queue is given many rounds before the
        // count is checked again.
        for (int round = 0; round < 100; ++round) QCoreApplication::processEvents(); // settle the queue
        QCOMPARE(closed.count(), 1);
    }

    void quitSignsOutFirst_data()
    {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quit, signed out") << false << "cbActionQuit" << QStringList{"quit"};
        QTest::newRow("quit, signed in") << true << "cbActionQuit"
                                         << QStringList{"sessionClosed", "quit"};
        QTest::newRow("maybe quit, signed out") << false << "maybeQuit" << QStringList{"quit"};
        // With a session open maybeQuit does nothing at all: it neither quits nor signs out.
        QTest::newRow("maybe quit, signed in") << true << "maybeQuit" << QStringList{};
    }
    void quitSignsOutFirst()
    {
        QFETCH(bool, withSession);
        QFETCH(QString, slot);
        QFETCH(QStringList, expected);
        // Declared before the client, so both actions outlive the client that was given their
        // addresses.
        QAction signOut(nullptr);
        QAction quit(nullptr);
        Client client(&signOut, &quit);
        if (withSession)
            service()->openTestSession();
        // Both signals add to one list, so the comparison checks their order too: the session must
        // close before quit is sent.
        QStringList seen;
        connect(&client, &Client::sessionClosed, this, [&] { seen << "sessionClosed"; });
        connect(&client, &Client::quit, this, [&] { seen << "quit"; });
        if (slot == "cbActionQuit")
            client.cbActionQuit();
        else
            client.maybeQuit();
        // An empty list matches at once, so QTRY_COMPARE would pass before a late signal could
        // arrive. The queue is run first.
        if (expected.isEmpty())
            for (int round = 0; round < 100; ++round) QCoreApplication::processEvents(); // settle the queue
        QTRY_COMPARE(seen, expected);
    }

    // The program asks about running calls before it signs out or quits; a bare trigger of
    // its actions must not end the session behind that question.
    void bareActionTriggersDoNothing()
    {
        QAction signOut(nullptr);
        QAction quit(nullptr);
        Client client(&signOut, &quit);
        service()->openTestSession();
        QSignalSpy closed(&client, &Client::sessionClosed);
        QSignalSpy quitting(&client, &Client::quit);
        signOut.trigger();
        quit.trigger();
        for (int round = 0; round < 100; ++round) QCoreApplication::processEvents(); // settle the queue
        QCOMPARE(closed.count() + quitting.count(), 0);
        // Shows that the session was still open after the triggers and that the spy does report a
        // closing.
        client.cbActionSignout();
        QVERIFY(closed.wait());
    }

    void closeSessionFromService()
    {
        Client client(nullptr, nullptr);
        service()->openTestSession();
        // The closing starts at the service and not at the client, and the signal is expected
        // before the call returns.
        QSignalSpy closed(&client, &Client::sessionClosed);
        TestSupport::simSession().closeSession();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!client.currentSession());
        QVERIFY(client.getConfig()); // the last session's configuration stays readable
    }

    void proxyInitializerFinishesLater()
    {
        // No simulated delay stands behind it: it finishes while the service's clock stands.
        TestSupport::ManualTime time;
        Client client(nullptr, nullptr);
        QSignalSpy finished(&client, &Client::proxyInitializerFinished);
        QVERIFY(!client.getProxyInitializer());
        client.createProxyInitializer();
        // The object is there at once, while the signal that it has finished comes later through
        // the event loop.
        QVERIFY(client.getProxyInitializer());
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait());
    }

    void disclaimerRejectedClosesApplication()
    {
        Client client(nullptr, nullptr);
        QSignalSpy close(&client, &Client::closeApplication);
        // Only asks the program to close, by one signal sent during the call.
        client.disclaimerRejected();
        QCOMPARE(close.count(), 1);
    }

    void loggingSignalsReachTheLogger()
    {
        Client client(nullptr, nullptr);
        // The client's own signals are emitted from outside here, as the program does it; the
        // logger's level shows that they are connected.
        emit client.basicLoggingEnabled(true);
        QCOMPARE(Logging::ApacheLogger::getLevel("AppLogger"), 20000);
        emit client.advancedLoggingEnabled(true);
        QCOMPARE(Logging::ApacheLogger::getLevel("AppLogger"), 5000);
        // Basic logging is still on, so the level returns from 5000 to 20000 and not to 40000,
        // which needs both switches off.
        emit client.advancedLoggingEnabled(false);
        QCOMPARE(Logging::ApacheLogger::getLevel("AppLogger"), 20000);
        emit client.basicLoggingEnabled(false);
        QCOMPARE(Logging::ApacheLogger::getLevel("AppLogger"), 40000);
        // The application deleted the files before it told us: the fresh log stays.
        Logging::ApacheLogger::ReStartLogger(); // opens the file in this case's data folder
        // Puts a line in the new file, so there is something to lose if the signal below were to
        // delete it.
        KWO_LOG(4) << "first line of the fresh log";
        const QString logFile = Utils::Path::logFolder() + "/KestrovConnect.log";
        QVERIFY(QFileInfo::exists(logFile));
        emit client.clearLogs();
        QVERIFY(QFileInfo::exists(logFile));
        const QVariantList requests = service()->requests();
        // init() reset the service, so this is the only request of the test: the four logging
        // switches above add none.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toMap().value("what").toString(), QString("client.clearLogs"));
    }
};

// Written out and not left to QTEST_MAIN, so that the platform can be chosen before the
// application object exists.
int main(int argc, char** argv)
{
    // Qt loads its platform plugin while QApplication is constructed, so setting this later would
    // have no effect. With "offscreen" the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it, along with the objects it holds.
    TestClient test;
    // The result is 0 only when all tests pass, and it becomes the exit code that a test runner
    // reads.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_client.moc"
