/*
 * Runs the address loaders against a simulated server and checks the finished address, the
 * loader's state and the signals sent to the view. Each test opens a session, scripts the server's
 * answers, builds a loader on that session and calls reload(), then compares the outcome. The
 * simulation is shared by all tests, while the application settings are guarded anew for each one.
 * Network and token answers may arrive later, so many checks wait for a state, and one test drives
 * the clock by hand. The second loader class is tested for the query items it adds and removes.
 */
#include "Utils/url_loader.h"
#include "Utils/vesto_url_loader.h"

#include <application_setting_guard.h>
#include <configured_session.h>
#include <credentials_guard.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/UrlReloadManager.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <sim_part.h>

using Utils::UrlLoader;
using Utils::VestoUrlLoader;

namespace {
// The first two numbers are keys in the configuration handed to a session; kLanguage and
// kAnalyticsOn are keys of application settings. The two sets go through different calls and must
// not be mixed up.
const int kServicesInterface = 240;
const int kAnalyticsOffered = 475;
const int kLanguage = 62;
const int kAnalyticsOn = 80;
// Time to advance the manual clock by so that an outstanding token answer arrives.
const int kRoundTrip = 250;
const char kAppName[] = "KestrovLoaderTest";

// What a test asks of the simulated server before the loader reloads.
struct Server
{
    // The defaults describe a server that answers normally, so a test row names just what differs.
    bool refuse = false;
    bool networkDown = false;
    bool retrieverAvailable = true;
    // While this is false, token and tokenError are ignored and the simulation keeps its own
    // answer.
    bool scriptToken = false;
    QString token;
    bool tokenError = false;

    // Called after the session is open and before the loader is built, so a refusal or a lost
    // network meets the loader and not the opening of the session.
    void apply() const
    {
        TestSupport::simPortal().refuseUrlReloads(refuse);
        TestSupport::simPortal().setTokenRetrieverAvailable(retrieverAvailable);
        if (scriptToken)
            TestSupport::simPortal().setLoginTokenAnswer(token, tokenError);
        // The network is switched off here but not switched on again.
        if (networkDown)
            TestSupport::simHost().setNetworkAvailable(false);
    }
};
} // namespace

// Needed for the Server column in reload_data and for QFETCH; it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Server)

class TestUrlLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This name also shows up as the app_name item in the expected portal queries, so changing
        // it affects both.
        QCoreApplication::setApplicationName(QLatin1String(kAppName));
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED));
    }
    void cleanupTestCase() { m_Sim.reset(); }
    void init()
    {
        // The guard lists both settings that tests write, and it has to be in place before the
        // first write. A test that changes another setting must add its key here.
        m_Settings = std::make_unique<TestSupport::ApplicationSettingGuard>(QList<int>{kLanguage, kAnalyticsOn});
        // This is where the "de" in the expected addresses comes from.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kLanguage), QStringLiteral("de"));
    }
    // Runs after every data row, also after a failed one, so no row starts with a guard left from
    // the one before.
    void cleanup() { m_Settings.reset(); }

    void reload_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("servicesInterface");
        QTest::addColumn<Server>("server");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("tokenRequests");

        // {lang} is replaced by the language setting and {vhtoken} by a login token requested from
        // the server.
        const QString plain = QStringLiteral("https://portal.invalid/p?l={lang}");
        const QString withToken = QStringLiteral("https://portal.invalid/t?vh={vhtoken}");
        Server ok;
        Server refused;
        refused.refuse = true;
        Server down;
        down.networkDown = true;
        Server token;
        token.scriptToken = true;
        token.token = QStringLiteral("tok 1");
        // Copied from the good case, so a usable token arrives together with the error; the error
        // must win.
        Server tokenError = token;
        tokenError.tokenError = true;
        // Scripts an answer whose token is empty. That differs from a retriever that is
        // unavailable, where no request is made at all.
        Server noToken;
        noToken.scriptToken = true;
        Server unavailable;
        unavailable.retrieverAvailable = false;

        QTest::newRow("plain address") << plain << false << ok << int(UrlLoader::ESuccess)
                                       << "https://portal.invalid/p?l=de" << 0;
        // A refused reload leaves the loader in ENone with an empty address, not in EFailed; the
        // row with the network down ends the same way.
        QTest::newRow("reload refused") << plain << false << refused << int(UrlLoader::ENone) << QString() << 0;
        QTest::newRow("network down") << plain << false << down << int(UrlLoader::ENone) << QString() << 0;
        // The token "tok 1" is percent-encoded when it is filled in, giving tok%201.
        QTest::newRow("token") << withToken << true << token << int(UrlLoader::ESuccess)
                               << "https://portal.invalid/t?vh=tok%201" << 1;
        QTest::newRow("token with error") << withToken << true << tokenError << int(UrlLoader::EFailed) << QString()
                                          << 1;
        // A requested token that comes back empty is a failure.
        QTest::newRow("empty token") << withToken << true << noToken << int(UrlLoader::EFailed) << QString() << 1;
        // When no token can be requested, the placeholder becomes empty and the load still
        // succeeds, with zero requests.
        QTest::newRow("retriever unavailable") << withToken << true << unavailable << int(UrlLoader::ESuccess)
                                               << "https://portal.invalid/t?vh=" << 0;
        // A token is ready on the server, but without the services interface the loader does not
        // ask for it.
        QTest::newRow("no services interface") << withToken << false << token << int(UrlLoader::ESuccess)
                                               << "https://portal.invalid/t?vh=" << 0;
    }
    void reload()
    {
        QFETCH(QString, configured);
        QFETCH(bool, servicesInterface);
        QFETCH(Server, server);
        QFETCH(int, state);
        QFETCH(QString, url);
        QFETCH(int, tokenRequests);
        QMap<int, QVariant> configuration;
        // For false the key is left out of the configuration altogether, so the row tests a
        // missing entry.
        if (servicesInterface)
            configuration.insert(kServicesInterface, true);
        TestSupport::ConfiguredSession open(configuration);
        server.apply();
        UrlLoader loader(configured, false, open.session());
        QSignalSpy urls(&loader, &UrlLoader::urlChanged);

        loader.reload();
        // Stops at any state other than ELoading. A load that takes time must therefore have
        // entered ELoading before reload() returns, or the checks below would run too early.
        QTRY_VERIFY(loader.getState() != UrlLoader::ELoading);
        QCOMPARE(int(loader.getState()), state);
        // The fully encoded form keeps %20 visible; the default form of toString() would show a
        // space.
        QCOMPARE(loader.getUrl().toString(QUrl::FullyEncoded), url);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("tokenRetriever.requestLoginToken")).size(),
                 tokenRequests);
        // A failed load also emits urlChanged, with an empty address. ENone is the one outcome in
        // this table without a signal.
        QCOMPARE(urls.size(), state == UrlLoader::ENone ? 0 : 1);
        if (state != UrlLoader::ESuccess)
            return;
        // A finished load always tells the view, so that it loads the same address again.
        loader.reload();
        QTRY_COMPARE(urls.size(), 2);
        QCOMPARE(urls.at(1).at(0).toUrl(), loader.getUrl());
    }

    void reloadWhileTokenOutstandingAsksOnce()
    {
        TestSupport::ConfiguredSession open({{kServicesInterface, true}});
        // With the clock under manual control, the token answer stays outstanding until advance()
        // is called.
        TestSupport::ManualTime time;
        UrlLoader loader(QStringLiteral("https://portal.invalid/t?vh={vhtoken}"), false, open.session());
        TestSupport::simPortal().setLoginTokenAnswer(QStringLiteral("late"), false);
        loader.reload();
        // The second call comes while the token is still awaited. It must join the running load
        // and not send another request.
        loader.reload();
        QCOMPARE(loader.getState(), UrlLoader::ELoading);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("tokenRetriever.requestLoginToken")).size(), 1);
        time.advance(kRoundTrip);
        // Compared without waiting: the answer is handled inside advance().
        QCOMPARE(loader.getState(), UrlLoader::ESuccess);
        QCOMPARE(loader.getUrl().toString(), QStringLiteral("https://portal.invalid/t?vh=late"));
    }

    // The password is filled in when three things hold: the address is https, usePassword is set
    // and a password is stored. With one of them missing, the placeholder becomes empty and the
    // load still succeeds.
    void password_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("usePassword");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("expected");
        // Base64 of the Latin-1 bytes of "pässwörd".
        const QString filled = QStringLiteral("cORzc3f2cmQ=");
        QTest::newRow("https") << "https://portal.invalid/?p=%(Password)" << true << true << filled;
        // The placeholder is matched without regard to case.
        QTest::newRow("capitals") << "https://portal.invalid/?p=%(PASSWORD)" << true << true << filled;
        QTest::newRow("lower case") << "https://portal.invalid/?p=%(password)" << true << true << filled;
        QTest::newRow("clear text http") << "http://portal.invalid/?p=%(Password)" << true << true << QString();
        QTest::newRow("without usePassword") << "https://portal.invalid/?p=%(Password)" << false << true << QString();
        QTest::newRow("nothing stored") << "https://portal.invalid/?p=%(Password)" << true << false << QString();
    }
    void password()
    {
        QFETCH(QString, configured);
        QFETCH(bool, usePassword);
        QFETCH(bool, stored);
        QFETCH(QString, expected);
        TestSupport::ConfiguredSession open({});
        TestSupport::CredentialsGuard credentials(TestSupport::simService()->client());
        if (stored)
            credentials.setServicesPassword(QStringLiteral("pässwörd"));
        // Starts before the loader is built, so lines from its constructor are checked too. The
        // search below leaves out the final "=", so a form with the padding percent-encoded is
        // also found.
        TestSupport::LogCapture log;
        UrlLoader loader(configured, usePassword, open.session());
        loader.reload();
        QTRY_COMPARE(loader.getState(), UrlLoader::ESuccess);
        // Decoded before comparing, so it does not matter whether the padding sign was written as
        // %3D in the address.
        QCOMPARE(QUrlQuery(loader.getUrl()).queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded), expected);
        // The secret never reaches a log line.
        for (const QString& line : log.texts())
            QVERIFY2(!line.contains(QStringLiteral("cORzc3f2cmQ")) && !line.contains(QStringLiteral("pässwörd")),
                     qPrintable(line));
    }

    void viewFailure()
    {
        TestSupport::ConfiguredSession open({});
        UrlLoader loader(QStringLiteral("https://portal.invalid/f"), false, open.session());
        QSignalSpy reloadView(&loader, &UrlLoader::reloadView);

        // Nothing loaded yet: only the state changes.
        loader.viewFailedToLoad();
        QCOMPARE(loader.getState(), UrlLoader::EFailed);
        // No address has been loaded, so there is nothing to report to the reload manager.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("urlReload.loadFailed")).size(), 0);

        // EFailed is not final: an ordinary reload brings the loader back to ESuccess.
        loader.reload();
        QTRY_COMPARE(loader.getState(), UrlLoader::ESuccess);
        // The network goes down before the failure is reported, so the recovery has to wait until
        // it returns.
        TestSupport::simHost().setNetworkAvailable(false);
        loader.viewFailedToLoad();
        QCOMPARE(loader.getState(), UrlLoader::EFailed);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("urlReload.loadFailed")).size(), 1);
        // The view waits for the network, then reloads once.
        QSignalSpy urls(&loader, &UrlLoader::urlChanged);
        TestSupport::simHost().setNetworkAvailable(true);
        QTRY_COMPARE(reloadView.size(), 1);
        QTRY_COMPARE(loader.getState(), UrlLoader::ESuccess);
        QCOMPARE(urls.size(), 1);
        // By now the failed view has recovered. A further request from the manager must not reload
        // it again, so the count stays at 1.
        emit open.session()->getUrlReloadManager()->doForceReloadView();
        QCOMPARE(reloadView.size(), 1);
    }

    void networkDownReachesTheView()
    {
        TestSupport::ConfiguredSession open({});
        UrlLoader loader(QStringLiteral("https://portal.invalid/n"), false, open.session());
        QSignalSpy down(&loader, &UrlLoader::cannotLoadNetworkDown);
        // No reload is running or was ever asked for; the loader passes the loss of the network on
        // by itself, before this call returns.
        TestSupport::simHost().setNetworkAvailable(false);
        QCOMPARE(down.size(), 1);
    }

    void portalQueries_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("analyticsOffered");
        QTest::addColumn<bool>("analyticsOn");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<bool>("tokenInQuery");
        QTest::addColumn<QString>("query");
        // Closes the block of items the loader adds; only a login token comes after it.
        const QString app = QStringLiteral("&app_name=%1&lang=de").arg(QLatin1String(kAppName));
        // With analytics off the three ids are sent empty and novestometrics=yes is added. With
        // analytics on the ids are filled in and that item is missing.
        const QString off = QStringLiteral("serviceProviderId=&resellerId=&companyId=&novestometrics=yes") + app;
        const QString on = QStringLiteral("serviceProviderId=sp%201&resellerId=r1&companyId=c1") + app;
        QTest::newRow("analytics off") << "https://portal.invalid/v?x=1" << false << true << false << false
                                       << "x=1&" + off;
        QTest::newRow("analytics on") << "https://portal.invalid/v?x=1" << true << true << false << false
                                      << "x=1&" + on;
        // The session offers analytics but the user's setting is off, which gives the same query
        // as no offer. Both have to be true for the ids to be sent.
        QTest::newRow("analytics refused by the user") << "https://portal.invalid/v" << true << false << false
                                                       << false << off;
        // Items are appended without looking for duplicates: the configured lang=fr stays in front
        // and lang=de follows later.
        QTest::newRow("items kept twice") << "https://portal.invalid/v?lang=fr" << false << true << false << false
                                          << "lang=fr&" + off;
        // Signing in removes the first xsp, id and password items. Of id=b and id=d the second
        // survives, so the query starts with id=d.
        QTest::newRow("sign-in drops the first account items")
            << "https://portal.invalid/v?xsp=a&id=b&password=c&id=d" << false << true << true << false
            << "id=d&" + off;
        // The old token is removed from its place and the new one goes to the very end. In "a b/c"
        // the space becomes %20 and the slash %2F.
        QTest::newRow("token in query") << "https://portal.invalid/v?vestoLoginToken=old&k=v" << false << true
                                        << true << true << "k=v&" + off + "&vestoLoginToken=a%20b%2Fc";
    }
    void portalQueries()
    {
        QFETCH(QString, configured);
        QFETCH(bool, analyticsOffered);
        QFETCH(bool, analyticsOn);
        QFETCH(bool, signIn);
        QFETCH(bool, tokenInQuery);
        QFETCH(QString, query);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, kAnalyticsOn), analyticsOn);
        // The three ids are configured for every row, so empty ids in an expected query show that
        // they were held back, not that they were unset.
        TestSupport::ConfiguredSession open(
            {{kAnalyticsOffered, analyticsOffered}, {476, QStringLiteral("sp 1")}, {477, "r1"}, {478, "c1"}},
            signIn ? QStringList{QStringLiteral("vesto")} : QStringList());
        // The token is set in every row, but the expected query contains it just where
        // tokenInQuery is true.
        TestSupport::simPortal().setVestoToken(QStringLiteral("a b/c"), tokenInQuery, false);
        VestoUrlLoader loader(configured, true, open.session());
        QVERIFY(loader.isVesto());
        loader.reload();
        QTRY_COMPARE(loader.getState(), UrlLoader::ESuccess);
        // The encoded form is compared as one string, so the order of the items counts as well as
        // their values.
        QCOMPARE(loader.getUrl().query(QUrl::FullyEncoded), query);
    }

    void portalWithoutToken()
    {
        TestSupport::ConfiguredSession open({}, {QStringLiteral("vesto")});
        TestSupport::simPortal().setVestoToken(QString(), false, false);
        VestoUrlLoader loader(QStringLiteral("https://portal.invalid/v"), true, open.session());
        TestSupport::LogCapture log;
        QSignalSpy urls(&loader, &UrlLoader::urlChanged);
        loader.reload();
        // Checked without waiting: an empty token makes the load fail before reload() returns.
        QCOMPARE(loader.getState(), UrlLoader::EFailed);
        QVERIFY(loader.getUrl().isEmpty());
        // The failure is still announced through urlChanged, now with an empty address.
        QCOMPARE(urls.size(), 1);
        QVERIFY(log.texts(3).contains(QStringLiteral("Error no token.")));
    }

    void sessionAsksPortalToReload()
    {
        TestSupport::ConfiguredSession open({});
        VestoUrlLoader loader(QStringLiteral("https://portal.invalid/v"), true, open.session());
        QSignalSpy urls(&loader, &UrlLoader::urlChanged);
        // reload() is not called here. The loader has to be connected to the session's signal from
        // its construction on.
        emit open.session()->reloadVesto();
        QTRY_COMPARE(urls.size(), 1);
        QCOMPARE(loader.getState(), UrlLoader::ESuccess);
    }

private:
    // Declared before the settings guard, so it is destroyed after it.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    std::unique_ptr<TestSupport::ApplicationSettingGuard> m_Settings;
};

// The test class is defined in a .cpp file, so its moc output has to be included below; otherwise
// its meta-object would be missing at link time.
QTEST_MAIN(TestUrlLoader)
#include "tst_url_loader.moc"
