/*
 * Runs the startup helper against registry keys stored in a temporary data folder and a simulated
 * host whose answers each data row chooses. A test writes Run values, approval marks and an
 * msconfig entry, sets the host's answers, then calls the helper. It checks the returned flag and,
 * for changes, the text id, recorded updater calls, log texts and values left in the registry.
 * State is shared through the registry folder, the simulation service and the host, so init()
 * clears leftovers before each row and fixtures must be in place before the helper is called.
 */
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/application_startup_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <log_capture.h>
#include <sim_part.h>

using TextId = Utils::Settings::SettingsItemTextId;

namespace {
const char* const kUserRun = "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kMachineRun = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const kUserApproved =
    "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// Ends in a backslash because the row supplies the last part, "Run" or "Run32". The per-user key
// above is already complete.
const char* const kMachineApproved =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";
// The "hkey" value under this key names the hive, HKCU or HKLM, that the msconfig entry refers to.
const char* const kMsConfig =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\Kestrov Connect";
const char* const kEntry = "Kestrov Connect";

// Callers use isValid() on the result to tell a missing entry from a present one, so the variant
// is returned without conversion.
QVariant read(const char* key) { return Windows::Registry::open(key)->value(kEntry); }
void write(const QString& key, const QVariant& value) { Windows::Registry::open(key)->setValue(kEntry, value); }
} // namespace

class TestApplicationStartupHelper : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Data;
    // Created in initTestCase() with this object as parent, which therefore deletes it.
    Zelq::Simulation::Service* m_Service = nullptr;

    // Picks the updater launches out of everything the service recorded and returns their argument
    // strings in call order. The result is compared as a whole list, so a second or unexpected
    // launch fails the row just as a missing one does.
    QStringList updaterCalls() const
    {
        QStringList calls;
        for (const QVariant& r : m_Service->requests())
            if (r.toMap().value("what") == "updaterLauncher.execute")
                calls << r.toMap().value("args").toMap().value("arguments").toString();
        return calls;
    }

    // The helper registers the running program, which here is the test executable itself. The
    // quotes are part of the stored value and keep a path with spaces together as one program.
    QString expectedRunValue() const
    {
        return '"' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + '"';
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Data.isValid());
        // Must come before the service is created and before any registry key is opened, so that
        // the data location resolves into the temporary folder and not into the user's own data.
        qputenv("XDG_DATA_HOME", m_Data.path().toUtf8());
        m_Service = new Zelq::Simulation::Service(this);
    }

    // Qt Test calls this before every data row, not just once per test function, so no row depends
    // on the one before it.
    void init()
    {
        m_Service->reset();
        QDir(m_Data.path() + "/Kestrov Connect/Kestrov Connect/registry").removeRecursively();
        // The "all users" rows set this value. Left behind, it would send a later per-user row
        // through the updater instead of the user's own Run key.
        Zelq::Setting::Settings(3).remove(Zelq::Setting::InstalledForAllUsers);
    }

    // A Run value switches startup on unless something vetoes it: an approval mark starting with
    // 03, or on Windows 7 an msconfig entry for the same hive. Absent marks and marks starting
    // with 00 or 02 leave it on.
    void isRunOnStartupEnabled_data()
    {
        QTest::addColumn<bool>("userRun");
        QTest::addColumn<bool>("machineRun");
        QTest::addColumn<QByteArray>("userApproval");    // hex; empty: absent
        QTest::addColumn<QByteArray>("machineApproval"); // hex; empty: absent
        QTest::addColumn<QString>("machineApprovalKey");
        QTest::addColumn<bool>("wow64");
        QTest::addColumn<bool>("windowsSeven");
        QTest::addColumn<QString>("msConfigHive");
        QTest::addColumn<bool>("expected");

        QTest::newRow("not registered") << false << false << QByteArray() << QByteArray() << "Run" << false << false << "" << false;
        QTest::newRow("user run, no approval") << true << false << QByteArray() << QByteArray() << "Run" << false << false << "" << true;
        QTest::newRow("user run, approval 00") << true << false << QByteArray("0000000000") << QByteArray() << "Run" << false << false << "" << true;
        QTest::newRow("user run, approval 02") << true << false << QByteArray("0200000000") << QByteArray() << "Run" << false << false << "" << true;
        QTest::newRow("user run, approval 03") << true << false << QByteArray("0300000000") << QByteArray() << "Run" << false << false << "" << false;
        // One byte is enough for a mark. Windows 7 is set but no msconfig entry is written, so the
        // 03 alone gives false.
        QTest::newRow("user run, approval 03, msconfig ignored") << true << false << QByteArray("03") << QByteArray() << "Run" << false << true << "" << false;
        QTest::newRow("win7 user run, msconfig HKCU") << true << false << QByteArray() << QByteArray() << "Run" << false << true << "HKCU" << false;
        // The msconfig entry counts only for its own hive: HKLM leaves a user Run value active,
        // while HKCU in the row above disables it. The two machine rows further down mirror this.
        QTest::newRow("win7 user run, msconfig HKLM") << true << false << QByteArray() << QByteArray() << "Run" << false << true << "HKLM" << true;
        QTest::newRow("not win7: msconfig not read") << true << false << QByteArray() << QByteArray() << "Run" << false << false << "HKCU" << true;
        QTest::newRow("machine run, no approval") << false << true << QByteArray() << QByteArray() << "Run" << false << false << "" << true;
        QTest::newRow("machine run, approval 03") << false << true << QByteArray() << QByteArray("03") << "Run" << false << false << "" << false;
        QTest::newRow("machine run, approval 02") << false << true << QByteArray() << QByteArray("02") << "Run" << false << false << "" << true;
        // With wow64 set, the machine mark is looked up under Run32. The same 03 gives false
        // there, but under Run in the next row it is not seen and the result is true.
        QTest::newRow("64-bit reads Run32") << false << true << QByteArray() << QByteArray("03") << "Run32" << true << false << "" << false;
        QTest::newRow("64-bit ignores Run") << false << true << QByteArray() << QByteArray("03") << "Run" << true << false << "" << true;
        QTest::newRow("user approval not read for machine run") << false << true << QByteArray("03") << QByteArray() << "Run" << false << false << "" << true;
        QTest::newRow("win7 machine run, msconfig HKLM") << false << true << QByteArray() << QByteArray() << "Run" << false << true << "HKLM" << false;
        QTest::newRow("win7 machine run, msconfig HKCU") << false << true << QByteArray() << QByteArray() << "Run" << false << true << "HKCU" << true;
        // A left-over approval mark alone does not make the client start.
        QTest::newRow("stale machine approval, nothing registered") << false << false << QByteArray() << QByteArray("02") << "Run" << false << false << "" << false;
    }

    void isRunOnStartupEnabled()
    {
        QFETCH(bool, userRun);
        QFETCH(bool, machineRun);
        QFETCH(QByteArray, userApproval);
        QFETCH(QByteArray, machineApproval);
        QFETCH(QString, machineApprovalKey);
        QFETCH(bool, wow64);
        QFETCH(bool, windowsSeven);
        QFETCH(QString, msConfigHive);
        QFETCH(bool, expected);

        // The path is not that of the test program, yet rows with it expect true: the presence of
        // the value counts, not what it points to.
        if (userRun)
            write(kUserRun, "\"/opt/kc/kc\"");
        if (machineRun)
            write(kMachineRun, "\"/opt/kc/kc\"");
        // An empty column means the value is not written at all, which differs from writing an
        // empty mark.
        if (!userApproval.isEmpty())
            write(kUserApproved, QByteArray::fromHex(userApproval));
        if (!machineApproval.isEmpty())
            write(kMachineApproved + machineApprovalKey, QByteArray::fromHex(machineApproval));
        if (!msConfigHive.isEmpty())
            Windows::Registry::open(kMsConfig)->setValue("hkey", msConfigHive);
        TestSupport::simHost().setWow64(wow64);
        TestSupport::simHost().setWindowsSeven(windowsSeven);

        QCOMPARE(Utils::ApplicationStartupHelper::isRunOnStartupEnabled(), expected);
    }

    // Per-user changes go straight to the registry, except that enabling on Windows 7 with an
    // msconfig entry for HKCU first needs the updater. All-users changes go through the updater in
    // both directions. The last columns describe what must remain afterwards, including after a
    // failure.
    void setRunOnStartup_data()
    {
        QTest::addColumn<bool>("allUsers");
        QTest::addColumn<bool>("windowsSeven");
        QTest::addColumn<QString>("msConfigHive");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("updaterStarts");
        QTest::addColumn<int>("updaterExitCode");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("expectedTextId");
        QTest::addColumn<QString>("expectedUpdaterArgs"); // empty: not started
        QTest::addColumn<bool>("runValueAfter");
        QTest::addColumn<bool>("approvalAfter");
        QTest::addColumn<QString>("failureLog");

        // Plain int copies are needed because a value streamed into a row must have exactly the
        // column's type, and the enum would not match an int column.
        const int ok = TextId::NoError;
        const int privileges = TextId::SettingStartupMissingPrivilegesError;
        const int failed = TextId::SettingStartupFailed;
        const QString perUserOn = " --startup --enable=1 --allusers=0";

        // The fixture starts with a Run value and a "disabled" approval mark.
        QTest::newRow("per user, enable") << false << false << "" << true << false << 0 << true << ok << "" << true << false << "";
        // Disabling removes the Run value but leaves the approval mark. Only a successful per-user
        // enable clears the mark.
        QTest::newRow("per user, disable") << false << false << "" << false << false << 0 << true << ok << "" << false << true << "";
        QTest::newRow("win7 msconfig HKCU, enable") << false << true << "HKCU" << true << true << 0 << true << ok << perUserOn << true << false << "";
        // When the updater cannot be started, the privileges error is reported and both registry
        // values stay as they were. A started updater with a non-zero exit code gives the general
        // failure and a log entry instead.
        QTest::newRow("win7 msconfig HKCU, enable, updater not started") << false << true << "HKCU" << true << false << 0 << false << privileges << perUserOn << true << true << "";
        QTest::newRow("win7 msconfig HKCU, enable, updater fails") << false << true << "HKCU" << true << true << 5 << false << failed << perUserOn << true << true
                                                                  << "Enabling of startup option failed with exit code5";
        QTest::newRow("win7 msconfig HKCU, disable") << false << true << "HKCU" << false << false << 0 << true << ok << "" << false << true << "";
        QTest::newRow("win7 msconfig HKLM, enable") << false << true << "HKLM" << true << false << 0 << true << ok << "" << true << false << "";
        // The simulated updater changes no registry values, so both per-user values survive even
        // though the call succeeds. This shows that the helper leaves the user's entry alone for
        // an all-users installation.
        QTest::newRow("all users, enable") << true << false << "" << true << true << 0 << true << ok << " --startup --enable=1 --allusers=1" << true << true << "";
        QTest::newRow("all users, disable") << true << false << "" << false << true << 0 << true << ok << " --startup --enable=0 --allusers=1" << true << true << "";
        QTest::newRow("all users, enable, updater not started") << true << false << "" << true << false << 0 << false << privileges << " --startup --enable=1 --allusers=1" << true << true << "";
        QTest::newRow("all users, disable, updater fails") << true << false << "" << false << true << 3 << false << failed << " --startup --enable=0 --allusers=1" << true << true
                                                         << "Disabling of startup option failed with exit code3";
    }

    void setRunOnStartup()
    {
        QFETCH(bool, allUsers);
        QFETCH(bool, windowsSeven);
        QFETCH(QString, msConfigHive);
        QFETCH(bool, enable);
        QFETCH(bool, updaterStarts);
        QFETCH(int, updaterExitCode);
        QFETCH(bool, expected);
        QFETCH(int, expectedTextId);
        QFETCH(QString, expectedUpdaterArgs);
        QFETCH(bool, runValueAfter);
        QFETCH(bool, approvalAfter);
        QFETCH(QString, failureLog);

        // Deliberately different from expectedRunValue(), so that an untouched entry can be told
        // from a rewritten one.
        const QString oldRun = "C:\\old\\Talmerion.exe";
        write(kUserRun, oldRun);
        write(kUserApproved, QByteArray::fromHex("030000"));
        if (!msConfigHive.isEmpty())
            Windows::Registry::open(kMsConfig)->setValue("hkey", msConfigHive);
        if (allUsers)
            Zelq::Setting::Settings(3).setValue(Zelq::Setting::InstalledForAllUsers, true);
        TestSupport::simHost().setWindowsSeven(windowsSeven);
        TestSupport::simHost().setUpdaterResult(updaterStarts, updaterExitCode);

        // Capturing has to begin before the call, or the failure text would be missed.
        TestSupport::LogCapture log;
        // A start value that no row expects, so the comparison below also proves that the helper
        // writes the id on success.
        int textId = -7;
        const bool result = Utils::ApplicationStartupHelper::setRunOnStartup(enable, &textId);
        const QStringList failures = log.texts(4);

        QCOMPARE(result, expected);
        QCOMPARE(textId, expectedTextId);
        QCOMPARE(updaterCalls(), expectedUpdaterArgs.isEmpty() ? QStringList() : QStringList{expectedUpdaterArgs});
        QCOMPARE(failures, failureLog.isEmpty() ? QStringList() : QStringList{failureLog});

        QCOMPARE(read(kUserRun).isValid(), runValueAfter);
        // For example, enabling per user with updater exit code 5 expects false, so the old path
        // must still be there. With exit code 0 the same row expects the test program's quoted
        // path.
        if (runValueAfter) {
            // Written only when this call changed the user's entry.
            const bool rewritten = !allUsers && expected && enable;
            QCOMPARE(read(kUserRun).toString(), rewritten ? expectedRunValue() : oldRun);
        }
        QCOMPARE(read(kUserApproved).isValid(), approvalAfter);
    }

    // Checks that the reading and writing sides agree, since the table tests exercise each of them
    // separately.
    void switchRoundTrip()
    {
        int textId = TextId::NoError;
        QVERIFY(!Utils::ApplicationStartupHelper::isRunOnStartupEnabled());
        // Without a Run value this mark changes nothing yet. It makes the next step meaningful: if
        // enabling left the 03 in place, the following read would still report false.
        write(kUserApproved, QByteArray::fromHex("03"));
        QVERIFY(Utils::ApplicationStartupHelper::setRunOnStartup(true, &textId));
        QVERIFY(Utils::ApplicationStartupHelper::isRunOnStartupEnabled());
        QVERIFY(Utils::ApplicationStartupHelper::setRunOnStartup(false, &textId));
        QVERIFY(!Utils::ApplicationStartupHelper::isRunOnStartupEnabled());
        // Disabling twice succeeds although the Run value is already gone, and a null text id
        // pointer is accepted. The id compared below therefore comes from the previous call.
        QVERIFY(Utils::ApplicationStartupHelper::setRunOnStartup(false, nullptr));
        QCOMPARE(textId, int(TextId::NoError));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed and applicationFilePath() has a
// value. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApplicationStartupHelper)
#include "tst_application_startup_helper.moc"
