// The control object and its clock: step order, manual time, reset and the sign-in check.
#include <core_test_data.h>

#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::TestData;
using Simulation::Clock;

namespace {
// The one account the sign-in rows below accept, kept in lower case because the tests also sign in
// with mixed case and surrounding blanks and expect the same account to match.
const QString kUser = QStringLiteral("alice@kestrov.invalid");
const QString kPassword = QStringLiteral("secret");

// There is a single shared instance, so whatever one test changes would be seen by the next;
// init() resets it for that reason.
Simulation::Service* service() { return Simulation::Service::instance(); }

using Change = std::function<void()>;
using Check = std::function<bool()>;

// Puts the clock back to the suite's default however a test ends.
struct ClockGuard
{
    // The check macros return from the test function when they fail, so clean-up written at the
    // end of a test would be skipped; a destructor still runs. Tests declare the guard first,
    // which makes it the last local to be destroyed.
    ~ClockGuard()
    {
        service()->clock()->setManual(false);
        service()->clock()->clear();
    }
};
} // namespace

// Rows keep their values in QVariant, so a std::function type needs a metatype before addColumn
// and QFETCH can use it. The macro has to stand at global scope, hence after the namespace is
// closed.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Check)

class TestSimulatedService : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase() to cleanupTestCase(), so all tests share one provider.
    std::unique_ptr<KwoProvider> m_Provider;
    TestData m_Data;

    // Signs in through the login handler as the sign-in window does.
    static void signIn(Client& client, const QString& user, const QString& password)
    {
        // Only starts the sign-in. The result arrives as sessionOpened or sessionError, so callers
        // attach their spies before calling this. Being static, it can also be called from the
        // captureless lambdas in the reset rows.
        LoginHandler* handler = client.getLoginHandler();
        handler->setUsername(user);
        handler->setPassword(password);
        handler->beginSignin();
    }

private slots:
    void initTestCase()
    {
        // The environment is prepared before the provider is created, so that everything built
        // with it finds these values. Scale 0 makes delayed steps due at once, which keeps the
        // suite from waiting in real time.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        // Keeps a seed set in the calling shell from influencing the run.
        qunsetenv("ZELQ_SIM_SEED");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        // Qt Test calls init() before each test function and again before each data row, so every
        // row starts from a reset service.
        m_Data.renew();
        service()->reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    void clockRunsStepsInOrder()
    {
        ClockGuard guard;
        Clock* clock = service()->clock();
        QStringList order;
        QObject receiver;
        // With scale 0 the 300 counts for nothing: "a" was scheduled first and runs before "b",
        // whose delay is 0.
        clock->schedule(300, &receiver, [&] { order << "a"; });
        clock->schedule(0, &receiver, [&] {
            order << "b";
            clock->schedule(0, &receiver, [&] { order << "c"; });
        });
        // A negative delay means the step is not to run at all; it must not count as pending
        // either, as the last check shows.
        clock->schedule(-1, &receiver, [&] { order << "never"; });
        // Scheduling only queues: even a delay of 0 must not call the step from inside schedule().
        QVERIFY(order.isEmpty());
        // Scale 0: all due at once, in scheduling order, steps queued meanwhile last.
        QTRY_COMPARE(order, (QStringList{"a", "b", "c"}));
        QCOMPARE(clock->pendingCount(), 0);
    }

    void manualTimeAdvancesAcrossSteps()
    {
        ClockGuard guard;
        Clock* clock = service()->clock();
        // The suite's scale of 0 would make every step due at once; 1 keeps the delays as written,
        // so the due times can be told apart.
        clock->setTimeScale(1);
        service()->setManualTime(true);
        const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        service()->setNow(start);
        QStringList order;
        QList<QDateTime> times;
        QObject receiver;
        // Builds a step that notes its name and the time the clock shows while it runs. The name
        // is copied because the parameter is gone by then; the lists and the clock are locals of
        // the test and can be held by reference.
        auto step = [&](const char* name) {
            return [&, name] {
                order << name;
                times << clock->now();
            };
        };
        clock->schedule(500, &receiver, step("500"));
        // The follow-up counts from the time of the step that queues it: 100 + 150 = 250, although
        // the surrounding advance() goes on to 500.
        clock->schedule(100, &receiver, [&] {
            step("100")();
            clock->schedule(150, &receiver, step("250"));
        });
        clock->schedule(1000, &receiver, step("1000"));
        // Due at 200, well inside the range advanced over below, so it would show up in the order
        // if cancel() had no effect.
        const Clock::StepId cancelled = clock->schedule(200, &receiver, step("cancelled"));
        clock->cancel(cancelled);

        // One millisecond short of the first step: the clock moves, but nothing runs.
        service()->advance(99);
        QVERIFY(order.isEmpty());
        QCOMPARE(clock->now(), start.addMSecs(99));
        // 99 + 401 = 500, so the step due exactly at the new time must run as well.
        service()->advance(401);
        QCOMPARE(order, (QStringList{"100", "250", "500"}));
        // While a step runs, now() is its own due time, not the 500 at which the advance ends.
        QCOMPARE(times, (QList<QDateTime>{start.addMSecs(100), start.addMSecs(250), start.addMSecs(500)}));
        QCOMPARE(clock->pendingCount(), 1);
        // Runs what is left without a given time span: the clock jumps from 500 to 1000, and the
        // return value is the number of steps handled.
        QCOMPARE(service()->runPending(), 1);
        QCOMPARE(order.last(), QString("1000"));
        QCOMPARE(clock->now(), start.addMSecs(1000));
    }

    void stepOfDeletedReceiverIsDropped()
    {
        ClockGuard guard;
        // Manual time holds the step back until runPending(), so the receiver is certain to be
        // gone first.
        service()->setManualTime(true);
        bool ran = false;
        auto* receiver = new QObject;
        service()->clock()->schedule(0, receiver, [&] { ran = true; });
        delete receiver;
        // The step is still taken from the queue and counted, but its function is not called.
        QCOMPARE(service()->runPending(), 1);
        QVERIFY(!ran);
    }

    void resetRestoresEveryModuleValue_data()
    {
        // Each row pairs a change with a check that is true only in the default state. A new value
        // that reset() must restore needs just a new row here.
        QTest::addColumn<Change>("change");
        QTest::addColumn<Check>("isDefault");
        QTest::newRow("run mode") << Change([] { Setting::Settings::setRunMode(Setting::RunModeOndrel); })
                                  << Check([] { return Setting::Settings::getRunMode() == Setting::RunModeNormal; });
        QTest::newRow("2D renderer") << Change([] { Setting::Settings::setIs2dRendererEnabled(true); })
                                     << Check([] { return !Setting::Settings::is2dRendererEnabled(); });
        QTest::newRow("branding") << Change([] { Setting::Settings::setOnTheFlyBrandingEnabled(true); })
                                  << Check([] { return !Setting::Settings::isOnTheFlyBrandingEnabled(); });
        QTest::newRow("user-local store") << Change([] { Setting::Settings::setUseUserLocalDb(false); })
                                          << Check([] { return Setting::Settings::useUserLocalDb(); });
        QTest::newRow("furigana") << Change([] { Contacts::IContact::initializeFuriganaSelected("ja_JP"); })
                                  << Check([] { return !Contacts::IContact::isFuriganaSelected(); });
        // The address 0x10 belongs to no object; the check does no more than compare the stored
        // pointer with null.
        QTest::newRow("cookie store")
            << Change([] { Sessions::VestoLogin::setCookieStore(reinterpret_cast<QWebEngineCookieStore*>(0x10)); })
            << Check([] { return Sessions::VestoLogin::cookieStore() == nullptr; });
        // Only asks that the level has left INT_MAX, so the row does not depend on what the
        // default level is.
        QTest::newRow("log category level")
            << Change([] { service()->setLogLevel("ContactSearchLogger", INT_MAX); })
            << Check([] { return Logging::ApacheLogger::getLevel("ContactSearchLogger") != INT_MAX; });
        QTest::newRow("network") << Change([] { TestSupport::simHost().setNetworkAvailable(false); })
                                 << Check([] { return Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable(); });
        QTest::newRow("variant") << Change([] { service()->setVariant("pluvo"); })
                                 << Check([] { return service()->variant() == "desktop"; });
        QTest::newRow("requests") << Change([] { service()->recordRequest("test.request", {}); })
                                  << Check([] { return service()->requests().isEmpty(); });
        QTest::newRow("manual time") << Change([] { service()->setManualTime(true); })
                                     << Check([] { return !service()->clock()->isManual(); });
        QTest::newRow("pending steps")
            << Change([] {
                   // Without manual time the step could run by itself and the row would prove
                   // nothing. The service is its own receiver, so the step is not dropped for lack
                   // of one.
                   service()->setManualTime(true);
                   service()->clock()->schedule(0, service(), [] {});
               })
            << Check([] { return service()->clock()->pendingCount() == 0; });
        QTest::newRow("account contact")
            << Change([] { TestSupport::simPeople().addContact({{"jid", "zed@kestrov.invalid"}}); })
            << Check([] { return !service()->account()->contact("zed@kestrov.invalid"); });
        QTest::newRow("sign-in outcome")
            << Change([] { TestSupport::simSignIn().setSignInOutcome("error", 2); })
            << Check([] {
                   // The outcome can only be seen by signing in, so the check does so with a
                   // client of its own. It runs twice per row: before the reset it must not open a
                   // session, afterwards it must. A timeout counts as not opened.
                   Client client(nullptr, nullptr);
                   QSignalSpy opened(&client, &Client::sessionOpened);
                   QSignalSpy failed(&client, &Client::sessionError);
                   signIn(client, kUser, kPassword);
                   return QTest::qWaitFor([&] { return opened.count() + failed.count() > 0; }, 5000)
                          && opened.count() == 1;
               });
    }

    void resetRestoresEveryModuleValue()
    {
        QFETCH(Change, change);
        QFETCH(Check, isDefault);
        change();
        // Proves that the change took effect; otherwise a change that did nothing would pass the
        // final check.
        QVERIFY(!isDefault());
        service()->reset();
        QVERIFY(isDefault());
    }

    void resetClosesTheSessionThroughTheNormalPath()
    {
        Client client(nullptr, nullptr);
        service()->openTestSession();
        QVERIFY(client.currentSession());
        QSignalSpy closed(&client, &Client::sessionClosed);
        // The signal count is read right after this call, so the session must be closed, and
        // announced once, before reset() returns.
        service()->reset();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!client.currentSession());
    }

    void signInChecksUserAndPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << kUser << kPassword << true;
        // Case and outer blanks are ignored in the user name only; the rows below show that both
        // matter in the password.
        QTest::newRow("user in other case, blanks") << " Alice@Kestrov.Invalid " << kPassword << true;
        QTest::newRow("wrong password") << kUser << "Secret" << false;
        QTest::newRow("password with a blank") << kUser << "secret " << false;
        QTest::newRow("empty password") << kUser << "" << false;
        QTest::newRow("other user") << "bob@kestrov.invalid" << kPassword << false;
    }

    void signInChecksUserAndPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        Client client(nullptr, nullptr);
        QSignalSpy opened(&client, &Client::sessionOpened);
        QSignalSpy failed(&client, &Client::sessionError);
        signIn(client, user, password);
        // Waits for exactly one outcome of either kind, so that the next line can tell which one
        // it was.
        QTRY_VERIFY(opened.count() + failed.count() == 1);
        QCOMPARE(opened.count(), opens ? 1 : 0);
        if (!opens) {
            // The error code is the third argument of sessionError, hence index 2.
            QCOMPARE(failed.at(0).at(2).value<Sessions::SessionManagerBase::Error>(),
                     Sessions::SessionManagerBase::ErrAuthentication);
            QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
        }
        // The request names the user, never the password.
        for (const QVariant& request : service()->requests())
            QVERIFY(!QVariant(request.toMap().value("args")).toMap().values().contains(password)
                    || password.isEmpty());
    }

    void smartCardSignInNeedsNoPassword()
    {
        Client client(nullptr, nullptr);
        TestSupport::simSignIn().setPivLogin(true);
        QSignalSpy opened(&client, &Client::sessionOpened);
        signIn(client, QString(), QString());
        // wait() sees only signals emitted while it is waiting, so this relies on the session
        // opening from the event loop and not within signIn().
        QVERIFY(opened.wait(5000));
    }

    void accountChangesOutliveTheSession()
    {
        Client client(nullptr, nullptr);
        service()->openTestSession();
        TestSupport::simPeople().addContact({{"jid", "zed@kestrov.invalid"}, {"displayName", "Zed Example"}});
        QVERIFY(client.currentSession()->contactsManager()->getContactByJid("zed@kestrov.invalid"));
        TestSupport::simSession().closeSession();
        QVERIFY(!client.currentSession());
        service()->openTestSession();
        QVERIFY(client.currentSession());
        // Looks at the service's snapshot after the second sign-in: the contact was added during
        // the first session and must belong to the account, not to that session.
        const QVariantList contacts = service()->snapshot().value("contacts").toList();
        const bool listed = std::any_of(contacts.cbegin(), contacts.cend(), [](const QVariant& c) {
            return c.toMap().value("jid") == "zed@kestrov.invalid";
        });
        QVERIFY(listed);
    }
};

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first. QTEST_MAIN would leave no place for it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSimulatedService test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_simulated_service.moc"
