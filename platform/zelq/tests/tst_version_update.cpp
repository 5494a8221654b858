/*
 * Checks three things: how a candidate version is compared with the application's own, how the
 * temp folder is kept private, and how update notices and the start of the updater travel between
 * the simulated service, the client and the session's update handler. The service is one shared
 * instance: a test acts on it from outside, then reads the client's signals, the recorded requests
 * or the service's snapshot. Because of that shared state, init() renews the test data and resets
 * the service before each test row. The application version is set once at the start, and the
 * version rows depend on it.
 */
#include <core_test_data.h>

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::FailureLines;
using TestSupport::fileMode;
using TestSupport::TestData;
using VersionUpdateControl::VersionUpdateHandler;

class TestVersionUpdate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KwoProvider> m_Provider;
    TestData m_Data;
    static Simulation::Service* service() { return Simulation::Service::instance(); }

    // Walks the recorded requests from the newest back, so the latest one wins when a name occurs
    // several times. Returns the name itself when found and a null string otherwise, which callers
    // test with isEmpty(). args is written only on a match and keeps its old content if there is
    // none.
    QString lastRequest(const QString& what, QVariantMap* args = nullptr) const
    {
        const QVariantList requests = service()->requests();
        for (int i = requests.size() - 1; i >= 0; --i) {
            const QVariantMap r = requests.at(i).toMap();
            if (r.value("what") == what) {
                if (args)
                    *args = r.value("args").toMap();
                return what;
            }
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        // isVersionGreaterThan() is given only the candidate version, so the rows of
        // versionComparison_data() are chosen around this one.
        QCoreApplication::setApplicationVersion("22.9.31.249");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        m_Data.renew();
        service()->reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    void versionComparison_data()
    {
        // Each row gives the candidate, how many leading parts are compared, and whether it beats
        // 22.9.31.249.
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("greater");
        QTest::newRow("equal") << "22.9.31.249" << 4 << false;
        QTest::newRow("last part greater") << "22.9.31.250" << 4 << true;
        // The second part decides: 10 is greater than 9 as a number, although "10" sorts before
        // "9" as text.
        QTest::newRow("numeric, not text order") << "22.10.0.0" << 4 << true;
        // The third part decides, 30 against 31, so the larger 999 after it no longer counts.
        QTest::newRow("older") << "22.9.30.999" << 4 << false;
        // With three parts both sides read 22.9.31 and are equal; the greater fourth part, 250
        // against 249, is not looked at.
        QTest::newRow("beyond the compared parts") << "22.9.31.250" << 3 << false;
        QTest::newRow("missing parts are zero") << "23" << 4 << true;
        // The result is false although the last part, 250, is greater than 249.
        QTest::newRow("not a number") << "22.9.x.250" << 4 << false;
        QTest::newRow("empty") << "" << 4 << false;
        // With zero parts there is nothing to compare, so even 99 against 22 is not greater.
        QTest::newRow("no parts") << "99.0.0.0" << 0 << false;
    }
    void versionComparison()
    {
        QFETCH(QString, version);
        QFETCH(int, parts);
        // QTEST compares with the row's "greater" column directly, which is why that column is not
        // fetched above.
        QTEST(VersionUpdateHandler::isVersionGreaterThan(version, parts), "greater");
    }

    void tempPathIsPrivate()
    {
        const QString folder = Utils::Path::tempPath();
        QCOMPARE(folder, m_Data.data() + "/temp");
        QCOMPARE(fileMode(folder), 0700);

        // A folder of ours left open is closed again.
        QFile::setPermissions(folder, QFile::Permissions(0x7755));
        // Qt's permission flags use one hex digit each for owner, user, group and others, so
        // 0x7755 amounts to mode 0755. The next call must return the same path and take away the
        // access of group and others.
        QCOMPARE(Utils::Path::tempPath(), folder);
        QCOMPARE(fileMode(folder), 0700);
    }

    void tempPathRefusesForeignFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to another folder") << "link";
        QTest::newRow("a file") << "file";
        QTest::newRow("owned by another user") << "foreign";
    }
    void tempPathRefusesForeignFolders()
    {
        QFETCH(QString, kind);
        const QString folder = m_Data.data() + "/temp";
        // The parent has to exist first, since the link, the file or the folder is then created
        // inside it.
        QDir().mkpath(m_Data.data());
        // Lives until the end of the test, so the link leads to an existing folder during the
        // check and is not refused merely for dangling.
        QTemporaryDir elsewhere;
        if (kind == "link") {
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else if (kind == "file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            // Only root may give a folder away, so the row is skipped for other users instead of
            // failing.
            if (::geteuid() != 0)
                QSKIP("needs root to hand a folder to another user");
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        }
        FailureLines failures;
        // A refusal is an empty path and a single failure line, so a caller has to check for the
        // empty path before using it.
        QCOMPARE(Utils::Path::tempPath(), QString());
        QCOMPARE(failures.lines().size(), 1);
    }

    // No session is opened here: the notices must reach a client that has none.
    void updateNoticesReachTheClient()
    {
        Client client(nullptr, nullptr);
        QSignalSpy found(&client, &Client::newVersionFound);
        QSignalSpy none(&client, &Client::noNewUpdate);
        QSignalSpy progress(&client, &Client::downloadInProgress);
        QSignalSpy failed(&client, &Client::updateDownloadError);

        // The map names its values, while the signal carries them by position. Index 1 is
        // mandatory, given as false; index 3 has no entry in the map and must come out as false.
        TestSupport::simUpdates().announceVersion({{"alreadyDownloaded", true}, {"mandatory", false},
                                    {"automatic", true}, {"url", QUrl("https://example.invalid/p")},
                                    {"migration", true}});
        QCOMPARE(found.count(), 1);
        const QVariantList args = found.takeFirst();
        QCOMPARE(args.at(0).toBool(), true);
        QCOMPARE(args.at(1).toBool(), false);
        QCOMPARE(args.at(2).toBool(), true);
        QCOMPARE(args.at(3).toBool(), false); // missing flag
        QCOMPARE(args.at(4).toUrl(), QUrl("https://example.invalid/p"));
        QCOMPARE(args.at(5).toBool(), true);
        // A handler made on the spot sees the announced version too, so the flag is not kept by
        // each handler. After noUpdate() another new handler must see it cleared.
        QVERIFY(VersionUpdateControl::VersionUpdateHandler().getUpdateAvailable());

        TestSupport::simUpdates().downloadProgress(5, 10);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.at(0).at(0).toLongLong(), 5);
        QCOMPARE(progress.at(0).at(1).toLongLong(), 10);
        TestSupport::simUpdates().failDownload(true);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toBool(), true);
        TestSupport::simUpdates().noUpdate();
        QCOMPARE(none.count(), 1);
        QVERIFY(!VersionUpdateControl::VersionUpdateHandler().getUpdateAvailable());

        // The user's answers reach the service.
        client.updateTriggered();
        client.updateRejected();
        QVERIFY(!lastRequest("client.updateTriggered").isEmpty());
        QVERIFY(!lastRequest("client.updateRejected").isEmpty());
    }

    // Going ahead with an update starts the updater on the downloaded version with the
    // arguments the session's handler handed over, or once the download completes; without an
    // announced version it cannot start and the client says so.
    void updaterStartsOnTheDownloadedVersion_data()
    {
        // announced is empty when there is no version; downloadedBefore counts out of 10, with -1
        // for no progress report; after says what happens to the download once the user has gone
        // ahead.
        QTest::addColumn<QVariantMap>("announced");
        QTest::addColumn<qint64>("downloadedBefore");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("fails");
        const QVariantMap downloaded{{"automatic", true}, {"alreadyDownloaded", true}};
        const QVariantMap downloading{{"automatic", true}};
        QTest::newRow("announced downloaded") << downloaded << qint64(-1) << "" << 1 << false << false;
        // A report of 10 out of 10 counts as downloaded, although the announcement did not say so.
        QTest::newRow("download completed") << downloading << qint64(10) << "" << 1 << false << false;
        QTest::newRow("download under way") << downloading << qint64(4) << "" << 0 << true << false;
        QTest::newRow("download completes later") << downloading << qint64(4) << "complete" << 1 << false << false;
        // A failed download ends the waiting without a start, and errorInStartingUpdater stays
        // silent: that signal is expected only when nothing was announced.
        QTest::newRow("download fails later") << downloading << qint64(4) << "fail" << 0 << false << false;
        QTest::newRow("nothing announced") << QVariantMap() << qint64(-1) << "" << 0 << false << true;
    }
    void updaterStartsOnTheDownloadedVersion()
    {
        QFETCH(QVariantMap, announced);
        QFETCH(qint64, downloadedBefore);
        QFETCH(QString, after);
        QFETCH(int, starts);
        QFETCH(bool, waiting);
        QFETCH(bool, fails);
        const qint64 size = 10;
        Client client(nullptr, nullptr);
        service()->openTestSession();
        QVERIFY(client.currentSession());
        if (!announced.isEmpty())
            TestSupport::simUpdates().announceVersion(announced);
        if (downloadedBefore >= 0) {
            TestSupport::simUpdates().downloadProgress(0, size);
            TestSupport::simUpdates().downloadProgress(downloadedBefore, size);
        }
        QObject* updates = service()->part("updates");
        QVERIFY(updates);
        // part() returns a plain QObject, so the signal is named by its text signature rather than
        // by a member pointer.
        QSignalSpy started(updates, SIGNAL(updaterStarted(QString)));
        QSignalSpy failed(&client, &Client::errorInStartingUpdater);
        // Has to come before updateTriggered(), because a version already downloaded starts the
        // updater from there, with these arguments.
        client.currentSession()->getVersionUpdateHandler()->setArgumentsForUpdater("--relaunch");

        client.updateTriggered();
        if (after == QLatin1String("complete"))
            TestSupport::simUpdates().downloadProgress(size, size);
        else if (after == QLatin1String("fail"))
            TestSupport::simUpdates().failDownload(false);

        const QVariantMap state = service()->snapshot().value("parts").toMap().value("updates").toMap();
        QCOMPARE(state.value("argumentsHandedOver").toBool(), true);
        QCOMPARE(state.value("updaterArguments").toString(), QString("--relaunch"));
        QCOMPARE(state.value("updaterStarts").toInt(), starts);
        QCOMPARE(state.value("updaterWaiting").toBool(), waiting);
        QCOMPARE(started.count(), starts);
        // Without a start the spy is empty and first() would not be valid.
        if (starts)
            QCOMPARE(started.first().first().toString(), QString("--relaunch"));
        QCOMPARE(failed.count(), fails ? 1 : 0);
        QVERIFY(!lastRequest("client.updateTriggered").isEmpty());
        TestSupport::simSession().closeSession();
    }

    void sessionHandler()
    {
        Client client(nullptr, nullptr);
        service()->openTestSession();
        QVERIFY(client.currentSession());
        VersionUpdateHandler* handler = client.currentSession()->getVersionUpdateHandler();
        QVERIFY(handler);
        QCOMPARE(handler->getUpdateAvailable(), false);
        QCOMPARE(handler->getApplicationState(), 0);
        TestSupport::simHost().setUpdaterApplicationState(2);
        QCOMPARE(handler->getApplicationState(), 2);

        QVariantMap args;
        handler->setArgumentsForUpdater("x");
        QVERIFY(!lastRequest("versionUpdate.setArgumentsForUpdater", &args).isEmpty());
        QCOMPARE(args.value("arguments").toString(), QString("x"));
        // A default-constructed element must be recorded as empty. args is reused here, since
        // lastRequest() replaces its whole content on a match.
        handler->initializeXmlRoot(Kwo::Xml::Element(), false);
        QVERIFY(!lastRequest("versionUpdate.initializeXmlRoot", &args).isEmpty());
        QCOMPARE(args.value("empty").toBool(), true);

        // A check answers with the announced version, or with no update.
        QSignalSpy found(&client, &Client::newVersionFound);
        QSignalSpy none(&client, &Client::noNewUpdate);
        handler->checkForUpdate(false, false, true);
        // The answer to a check may arrive only once the event loop runs, so the count is waited
        // for.
        QTRY_COMPARE(none.count(), 1);
        TestSupport::simUpdates().announceVersion({{"automatic", true}, {"mandatory", true}});
        QCOMPARE(handler->getUpdateAvailable(), true);
        handler->checkForUpdate(false, false, true);
        // The announcement itself raised the first signal and the check's answer raises the
        // second, so index 1 below is the answer.
        QTRY_COMPARE(found.count(), 2);
        QCOMPARE(found.at(1).at(1).toBool(), true);
        TestSupport::simSession().closeSession();
    }
};

QTEST_GUILESS_MAIN(TestVersionUpdate)
#include "tst_version_update.moc"
