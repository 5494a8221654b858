/*
 * Checks the Utils helpers for hashing, JSON, paths, system questions and crash handling, and the
 * scheduling of the simulated clock. Most of it runs on one KwoProvider kept for the whole run;
 * the simulation service exists only as long as that provider does. Before each test init gives it
 * a new data folder, clears two environment variables and resets the service, so that no test sees
 * what another one set. The tests put their inputs in through the environment, the service's
 * controls or files below the data root, call the helper and compare its answer, in places also
 * with what the service recorded.
 */
#include <core_test_data.h>
#include <url_opener_guard.h>

#include <Zelq/KwoProvider.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/CrashHandling/CrashReporter.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/SystemInfo.h>
#include <Zelq/Utils/JsonBuilder.h>
#include <Zelq/Utils/JsonHelper.h>
#include <Zelq/Utils/JsonReader.h>
#include <Zelq/Utils/Utils.h>

#include <QJsonDocument>
#include <QJsonParseError>

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::TestData;
using Zelq::Utils::CrashHandling::CrashReporter;

class TestUtils : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KwoProvider> m_Provider;
    TestData m_Data;
    // Asked for anew at each use, because nowWithoutAServiceIsTheSystemTime replaces the provider
    // and the service with it. It is null while there is no provider, so a pointer must not be
    // kept across that change.
    static Simulation::Service* service() { return Simulation::Service::instance(); }

private slots:
    void initTestCase()
    {
        // Set before the provider is made, so that its clock starts at scale 0, which
        // clockKeepsSchedulingOrderAtScaleZero relies on. It stays set for the provider made later
        // in the run.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        m_Data.renew();
        // Both variables are cleared before the reset, because the reset takes its values from
        // them. In the other order, a value left by adminAndElevation would carry over into the
        // next test.
        qunsetenv("ZELQ_SIM_USER_ADMIN");
        qunsetenv("ZELQ_SIM_ELEVATED_START");
        service()->reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    // The second column is the digest that the helper must not return, since anyone can work out a
    // plain hash from a guessed text. The third text is one character but two bytes in UTF-8.
    void hashedHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plainSha256");
        QTest::newRow("empty")
            << "" << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc")
            << "abc" << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("\xc3\xa9") // é
            << "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c";
    }
    // Keyed: stable within the run, 64 hex digits, and never the guessable plain hash.
    void hashedHex()
    {
        QFETCH(QString, text);
        QFETCH(QString, plainSha256);
        const QString hex = Utils::toHashedHex(text);
        QCOMPARE(hex.size(), 64);
        QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(hex).hasMatch());
        QCOMPARE(Utils::toHashedHex(text), hex);
        QVERIFY(hex != plainSha256);
        QVERIFY(Utils::toHashedHex(text + "x") != hex);
    }

    // An invalid level means that the member must be absent. "missing member" still parses and
    // lacks only the key, while the array is valid JSON but no object and therefore counts as not
    // parsed.
    void jsonHelperReadsObjectsOnly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QVariant>("level");
        QTest::newRow("object") << QByteArray("{\"Level\":3,\"Message\":\"x\"}") << true << QVariant(3);
        QTest::newRow("missing member") << QByteArray("{\"Message\":\"x\"}") << true << QVariant();
        QTest::newRow("array") << QByteArray("[1,2]") << false << QVariant();
        QTest::newRow("broken") << QByteArray("{\"Level\":") << false << QVariant();
        QTest::newRow("empty") << QByteArray() << false << QVariant();
    }
    void jsonHelperReadsObjectsOnly()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, level);
        const Utils::JsonHelper helper(json);
        // QTEST compares with the "parsed" column directly, which is why that column is not
        // fetched above.
        QTEST(bool(helper), "parsed");
        QCOMPARE(helper.contains("Level"), level.isValid());
        QCOMPARE(helper["Level"].isValid(), level.isValid());
        if (level.isValid())
            QCOMPARE(helper["Level"].toInt(), level.toInt());
    }

    void jsonReaderRefusesRepeatedNames_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("repeatedAt"); // -1: read as Qt reads it
        QTest::newRow("object value repeated") << QByteArray(R"({"n":[{"nn":1}],"n":2})") << 16;
        QTest::newRow("scalars repeated") << QByteArray(R"({"a":1,"a":2})") << 7;
        QTest::newRow("escaped same name") << QByteArray("{\"a\":1,\"\\u0061\":2}") << 7;
        QTest::newRow("nested object") << QByteArray(R"({"o":{"k":1,"k":[]}})") << 12;
        QTest::newRow("within an array") << QByteArray(R"([{"k":1},{"k":2,"k":3}])") << 16;
        QTest::newRow("then broken") << QByteArray(R"([{"a":[1],"a":[2]}, x])") << 10;
        QTest::newRow("sibling objects") << QByteArray(R"({"a":{"k":1},"b":{"k":1}})") << -1;
        QTest::newRow("value equal to a name") << QByteArray(R"({"a":"a","b":"a"})") << -1;
        QTest::newRow("quote in a name") << QByteArray("{\"a\\\"\":1,\"a\":2}") << -1;
        QTest::newRow("broken before") << QByteArray(R"({"a":1 "a":2})") << -1;
    }
    void jsonReaderRefusesRepeatedNames()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, repeatedAt);
        QCOMPARE(Utils::JsonReader::repeatedName(json), repeatedAt);
        Utils::JsonReader::Error error;
        const QJsonDocument read = Utils::JsonReader::read(json, &error);
        // With a repeated name the reader returns a null document and says where, and JsonHelper
        // turns the same text down. There is nothing to compare with Qt, which has no error for a
        // repeated name.
        if (repeatedAt >= 0) {
            QCOMPARE(error.offset, repeatedAt);
            QVERIFY(!error.text.isEmpty());
            QVERIFY(read.isNull());
            QVERIFY(!Utils::JsonHelper(json));
            return;
        }
        QJsonParseError qtError;
        // Without a repeat the reader must agree with Qt in both the document and whether there is
        // an error. "broken before" comes through here, with an error from both.
        const QJsonDocument expected = QJsonDocument::fromJson(json, &qtError);
        QCOMPARE(read, expected);
        QCOMPARE(error.text.isEmpty(), qtError.error == QJsonParseError::NoError);
    }

    void jsonBuilderIsCompact()
    {
        const QVariantMap inner{{"b", true}};
        const QVariantMap map{{"Level", 3}, {"Message", "a \"q\"\n"}, {"inner", inner}};
        // QVariantMap sorts its keys, and capitals come before small letters, so the output starts
        // with Level and Message and ends with inner. The quotes and the line break inside the
        // message must come out escaped.
        QCOMPARE(Utils::JsonBuilder(map).toString(),
                 QString("{\"Level\":3,\"Message\":\"a \\\"q\\\"\\n\",\"inner\":{\"b\":true}}"));
        QCOMPARE(Utils::JsonHelper(Utils::JsonBuilder(map).toString().toUtf8()).toVariantMap(), map);
    }

    void fixedAnswers()
    {
        QCOMPARE(Utils::userAgent(), QString("KestrovConnect/22.9.31.249 (Linux)"));
        QVERIFY(Utils::SystemInfo::getOSSystemDirectory().endsWith('/'));
        QCOMPARE(Utils::Path::writableDataPath(), m_Data.data());
        QCOMPARE(Utils::Path::logFolder(), m_Data.data() + "/logs");
    }

    // The service's clock is "now" only while a service runs; a bare library reads the
    // system time.
    void nowWithoutAServiceIsTheSystemTime()
    {
        // The service goes in the middle; a new one (its clock not pinned) comes back however
        // the test ends.
        struct ProviderBack
        {
            std::unique_ptr<KwoProvider>& provider;
            // When the test fails before it drops the provider, the old one with the pinned clock
            // is still there. It is destroyed first, because make_unique alone would build the
            // second provider while the first still lives.
            ~ProviderBack()
            {
                provider.reset();
                provider = std::make_unique<KwoProvider>();
            }
        } back{m_Provider};
        // A date far in the past, so that a match can come only from the service's clock and not
        // from the system's.
        const QDateTime pinned(QDate(2001, 5, 6), QTime(9, 26, 53), Qt::UTC);
        service()->clock()->setNow(pinned);
        QCOMPARE(Utils::now(), pinned);

        m_Provider.reset();
        QVERIFY(!service());
        // The system time is read before and after the call. No exact value can be expected, but
        // the answer must lie between the two.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime seen = Utils::now();
        QVERIFY2(before <= seen && seen <= QDateTime::currentDateTime(), qPrintable(seen.toString(Qt::ISODate)));
    }

    // The folder is opened, never the file: the opener would run or show it by its type.
    void showInFolderOpensTheFolder_data()
    {
        QTest::addColumn<QString>("path"); // below the test's root
        QTest::addColumn<QString>("opened");
        QTest::newRow("file") << "/box/run.sh" << "/box";
        QTest::newRow("folder") << "/box" << "/box";
        QTest::newRow("missing file in a folder") << "/box/gone.txt" << "/box";
        QTest::newRow("missing folder") << "/nowhere/gone.txt" << "";
        QTest::newRow("no path") << "" << "";
    }
    void showInFolderOpensTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, opened);
        const QString root = m_Data.root();
        QVERIFY(QDir(root).mkpath("box"));
        QFile file(root + "/box/run.sh");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TestSupport::UrlOpenerGuard opener;
        // "no path" has to be passed as an empty string. Joined to the root it would name the root
        // folder, which exists and could be opened.
        QCOMPARE(Utils::Path::showInFolder(path.isEmpty() ? QString() : root + path), !opened.isEmpty());
        QCOMPARE(opener.opened, opened.isEmpty() ? QStringList()
                                                 : QStringList{QUrl::fromLocalFile(root + opened).toString()});
    }

    void adminAndElevation_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("elevatedStart");
        QTest::newRow("defaults") << QByteArray() << false << false;
        QTest::newRow("admin from environment") << QByteArray("ZELQ_SIM_USER_ADMIN") << true
                                                << false;
        QTest::newRow("elevated start from environment")
            << QByteArray("ZELQ_SIM_ELEVATED_START") << false << true;
    }
    void adminAndElevation()
    {
        QFETCH(QByteArray, env);
        QFETCH(bool, admin);
        QFETCH(bool, elevatedStart);
        // The service takes the variable over when it is reset, so setting it alone would not
        // change the answers below.
        if (!env.isEmpty()) {
            qputenv(env.constData(), "1");
            service()->reset();
        }
        QCOMPARE(Utils::SystemInfo::isUserAdmin(), admin);
        // Being allowed to start something elevated does not make this process elevated, so the
        // answer is false for all the data rows.
        QVERIFY(!Utils::SystemInfo::isRunningElevatedMode());

        // Arguments stay a list: nothing is joined or split on blanks or quotes.
        const QStringList args{"--install", "C:/Program Files/x", "a\"b", ""};
        QSignalSpy seen(service(), &Simulation::Service::requestSeen);
        // The request is recorded whether the start succeeds or not: one signal and one entry in
        // each case. The reset before has emptied the list, so the first entry is this one.
        QCOMPARE(Utils::SystemInfo::startElevatedMode("/opt/kc/helper", args), elevatedStart);
        QCOMPARE(seen.count(), 1);
        const QVariantList requests = service()->requests();
        QCOMPARE(requests.size(), 1);
        const QVariantMap request = requests.first().toMap();
        QCOMPARE(request.value("what").toString(), QString("systemInfo.startElevatedMode"));
        const QVariantMap recorded = request.value("args").toMap();
        QCOMPARE(recorded.value("program").toString(), QString("/opt/kc/helper"));
        QCOMPARE(recorded.value("arguments").toStringList(), args);
    }

    void controlSlotsOverride()
    {
        TestSupport::simHost().setUserAdmin(true);
        TestSupport::simHost().setRunningElevated(true);
        TestSupport::simHost().setElevatedStartResult(true);
        QVERIFY(Utils::SystemInfo::isUserAdmin());
        QVERIFY(Utils::SystemInfo::isRunningElevatedMode());
        QVERIFY(Utils::SystemInfo::startElevatedMode("p", {}));
        // The reset undoes the values set through the controls and empties the recorded requests.
        // Admin falls back to false because init has cleared the environment variable.
        service()->reset();
        QVERIFY(!Utils::SystemInfo::isUserAdmin());
        QVERIFY(service()->requests().isEmpty());
    }

    // Only a file that may be executed is accepted. The folder has a case of its own because
    // folders usually carry the execute permission too, so a look at the permissions alone would
    // let it pass.
    void crashReporter_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("installed");
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("not executable") << "plain" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("executable") << "exec" << true;
    }
    void crashReporter()
    {
        QFETCH(QString, service);
        QFETCH(bool, installed);
        const QString path = m_Data.root() + "/" + service;
        if (service == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (service != "missing") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            if (service == "exec")
                QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        {
            // The reporter lives in a block of its own so that the check after it can see
            // instance() go back to null when the reporter is destroyed.
            CrashReporter reporter(nullptr);
            QCOMPARE(CrashReporter::instance(), &reporter);
            reporter.setRestartOptions("/opt/kc/app", {"--restarted"});
            QCOMPARE(reporter.installExceptionHandler(path, "text"), installed);
            QCOMPARE(reporter.isHandlerInstalled(), installed);
            // The path and the restart arguments are kept even when the handler could not be
            // installed, so they do not tell whether it is; isHandlerInstalled does.
            QCOMPARE(reporter.getServicePath(), path);
            QCOMPARE(reporter.getRestartArguments(), QStringList{"--restarted"});
        }
        QVERIFY(!CrashReporter::instance());
    }

    void clockKeepsSchedulingOrderAtScaleZero()
    {
        QStringList order;
        QObject receiver;
        auto* clock = service()->clock();
        QCOMPARE(clock->timeScale(), 0.0);
        // At scale 0 the length of a delay no longer counts: "a" with 300 runs before "b" with 0
        // because it was scheduled first. A negative delay never runs.
        clock->schedule(300, &receiver, [&] { order << "a"; });
        clock->schedule(0, &receiver, [&] { order << "b"; });
        clock->schedule(-1, &receiver, [&] { order << "never"; });
        // schedule must not call anything itself, even with no delay. The calls come from the
        // event loop, which the wait below keeps turning.
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(order, (QStringList{"a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
