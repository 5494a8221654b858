// The configuration key table: one name and one number per key, both ways, and flags read
// by key from a session.
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_part.h>

#include <memory>

using namespace Zelq;
using namespace Zelq::Configuration;
using TestSupport::simService;

namespace {
// One entry of the key table as plain data, so that everyRowUnique can walk the table itself and
// check the two lookup functions against it.
struct Row
{
    const char* name;
    int number;
};
// Turns a table entry into an initializer: an entry (Example, 7) becomes {"Example", 7}, with a
// comma at the end because the entries follow one another without separators. The name is the bare
// word of the table, without the K that the C++ enumerators carry.
#define TEST_CONFIG_ROW(name, number) {#name, number},
const Row kRows[] = {ZELQ_CONFIG_KEYS(TEST_CONFIG_ROW)};
#undef TEST_CONFIG_ROW
} // namespace

class TestConfigKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Built once for the whole run, before the first test, and shared by the tests; SEEDS_DIR
        // has to be a string literal, as it is joined to the file name at compile time.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/minimal.json"));
    }
    void cleanupTestCase() { m_Sim.reset(); }

    void nameAndNumberBothWays_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        // Key 0 is a real key, so a lookup by name cannot use 0 to say "not found".
        QTest::newRow("first") << 0 << "SettingsOnlySession";
        QTest::newRow("transfer from the menu") << 113 << "TransferToMenu";
        QTest::newRow("web portal") << 465 << "WebPortalLogin";
        QTest::newRow("directory") << 188 << "EnterpriseDirectory";
        QTest::newRow("visual voicemail") << 154 << "VisualVoiceMail";
        QTest::newRow("software update menu") << 213 << "SoftwareUpdateMenu";
        QTest::newRow("updates allowed") << 216 << "UpdatesAllowed";
        QTest::newRow("rooms") << 96 << "RoomsUseYrv";
        QTest::newRow("last") << 530 << "EnhancedCallLogs";
    }
    void nameAndNumberBothWays()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QCOMPARE(configKeyName(key), name);
        QCOMPARE(configKeyFromName(name), key);
    }

    // The two columns of a row are independent misses, not a pair: the number has no name, and the
    // name has no number.
    void unknownKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("gap in the numbers") << 1 << "TransferAllowed";
        QTest::newRow("negative") << -1 << "";
        // The name lookup minds upper and lower case: "TransferToMenu" is key 113, but this
        // spelling finds nothing.
        QTest::newRow("past the end") << 100000 << "transfertomenu";
        QTest::newRow("enumerator spelling") << 2 << "KTransferToMenu";
        QTest::newRow("web button past the first") << 453 << "VestoEnabled";
    }
    void unknownKey()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QVERIFY(configKeyName(key).isEmpty());
        QCOMPARE(configKeyFromName(name), -1);
    }

    // Each row has a number and a name of its own, and both lookups find that row.
    void everyRowUnique()
    {
        QSet<int> numbers;
        QSet<QString> names;
        for (const Row& row : kRows) {
            const QString name = QString::fromLatin1(row.name);
            // The number is turned into text for the failure message, so that a duplicate can be
            // found in the table at once.
            QVERIFY2(!numbers.contains(row.number), qPrintable(QString::number(row.number)));
            QVERIFY2(!names.contains(name), row.name);
            numbers.insert(row.number);
            names.insert(name);
            QCOMPARE(configKeyName(row.number), name);
            QCOMPARE(configKeyFromName(name), row.number);
        }
        // The loop would also pass on a table cut down to a few rows; this catches such a loss.
        QVERIFY(numbers.size() > 100);
    }

    void flagWithoutSessionOrConfiguration()
    {
        // Typed null pointers, because the argument's type decides whether the flag is read
        // through a session or from a configuration; both must answer false for null.
        const Sessions::SessionManagerBase* noSession = nullptr;
        const Config* noConfig = nullptr;
        QVERIFY(!configFlag(noSession, KTransferToMenu));
        QVERIFY(!configFlag(noConfig, KTransferToMenu));
    }

    void flagFromSession_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("on") << QVariant(true) << true;
        QTest::newRow("off") << QVariant(false) << false;
        // An invalid value stands for a key left out of the configuration altogether, see the
        // insert in flagFromSession.
        QTest::newRow("not sent") << QVariant() << false;
        QTest::newRow("text true") << QVariant("true") << true;
    }
    void flagFromSession()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        // KChatEnabled is on in every row, which gives the last check a flag that must stay true
        // whatever value the tested key has.
        QMap<int, QVariant> configuration{{KChatEnabled, true}};
        if (value.isValid())
            configuration.insert(KTransferToMenu, value);
        TestSupport::ConfiguredSession open(configuration);
        Sessions::SessionManagerBase* session = open.session();
        QVERIFY(session);
        QVERIFY(session->config());
        QCOMPARE(configFlag(session, KTransferToMenu), expected);
        QCOMPARE(configFlag(session->config(), KTransferToMenu), expected);
        // Another key of the same session is read on its own.
        QVERIFY(configFlag(session, KChatEnabled));
    }

    // A new override reaches the open session only when it fetches the configuration again;
    // then the one configuration object, also the client's, reads the new values.
    void fetchedAgainReplacesValues()
    {
        TestSupport::ConfiguredSession open({{KSoftwareUpdateMenu, true}, {KUpdatesAllowed, true}});
        Sessions::SessionManagerBase* session = open.session();
        QVERIFY(session);
        // Kept to compare later: fetching again must fill this same object, since the client hands
        // out the same pointer.
        Config* config = session->config();
        QVERIFY(config);
        QCOMPARE(simService()->client()->getConfig(), config);
        QVERIFY(configFlag(session, KUpdatesAllowed));
        QSignalSpy updated(session, &Sessions::SessionManagerBase::configUpdated);

        TestSupport::simSession().setConfigValue(KUpdatesAllowed, false);
        QVERIFY(configFlag(session, KUpdatesAllowed));
        QCOMPARE(updated.count(), 0);

        // Called by name through the meta-object, which returns false if there is no such
        // invokable method. The signal is counted right after, so the fetch has to finish within
        // the call.
        QVERIFY(QMetaObject::invokeMethod(simService()->part(QStringLiteral("session")), "reloadConfiguration"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(session->config(), config);
        QVERIFY(!configFlag(config, KUpdatesAllowed));
        // The flag that was not overridden stays on, so the other one did not turn off merely
        // because the values were lost.
        QVERIFY(configFlag(config, KSoftwareUpdateMenu));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_GUILESS_MAIN(TestConfigKeys)
#include "tst_config_keys.moc"
