/*
 * Checks that an older version's data folder is moved to the present data path and that old
 * settings keys are turned into new ones. The folder and settings tests run in a data home of
 * their own, where the application names make Qt's standard location point at the old folder while
 * the target stays elsewhere. The copy functions are tested on plain temporary folders: a copy
 * into place ends with a complete target or none, and leaves its source alone.
 */
#include "data_migration.h"

#include "application_names_guard.h"
#include "data_home_folder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates missing parent folders and replaces an existing file's content. A failed QVERIFY leaves
// only this helper: the test is marked as failed, but the caller carries on. The file is closed on
// return, so the content can be read back at once.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// A missing file and an empty one both read as an empty array, so the tests compare against
// content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Covers a top-level file, a nested one and a dot file, which a directory listing leaves out
// unless hidden entries are asked for. It may be called again on the same path.
void makeOldFolder(const QString& old)
{
    writeFile(old + "/a.txt", "alpha");
    writeFile(old + "/sub/b.txt", "beta");
    writeFile(old + "/.hidden", "h");
}

// A data home of the test's own, in which an older version kept its data under another
// organisation and name than the core library's data path.
struct MigrationFolders
{
    TestSupport::DataHomeFolder home;
    TestSupport::ApplicationNamesGuard names{QStringLiteral("Older Maker"), QStringLiteral("Older App")};

    QString old() const { return home.home() + QStringLiteral("/Older Maker/Older App"); }
    QString target() const { return TestSupport::DataHomeFolder::dataPath(); }
    QString settingsFile() const { return target() + QStringLiteral("/application_setting.ini"); }
};
} // namespace

class TestDataMigration : public QObject
{
    Q_OBJECT

private slots:
    void movesOldFolderOnceWithParentsCreated()
    {
        MigrationFolders folders;
        QVERIFY(folders.home.isValid());
        // Confirms that the guard's names are in force and that old() spells the same path as Qt;
        // otherwise the folder made below might not be the one the migration looks for.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), folders.old());
        const QString old = folders.old();
        const QString target = folders.target();
        // Not even the target's parent exists yet, so a plain rename would fail unless the parent
        // is created first.
        QVERIFY(!QFileInfo::exists(QFileInfo(target).absolutePath()));
        makeOldFolder(old);

        DataMigration::migrateDataFolder();
        QCOMPARE(readFile(target + "/a.txt"), QByteArray("alpha"));
        QCOMPARE(readFile(target + "/sub/b.txt"), QByteArray("beta"));
        QCOMPARE(readFile(target + "/.hidden"), QByteArray("h"));
        QVERIFY(!QFileInfo::exists(old));

        // Second start: the target exists, a new old folder is left alone.
        makeOldFolder(old);
        // The different content tells the two cases apart: "alpha" in the target afterwards shows
        // that the second call copied nothing over it.
        writeFile(old + "/a.txt", "changed");
        DataMigration::migrateDataFolder();
        QCOMPARE(readFile(target + "/a.txt"), QByteArray("alpha"));
        QVERIFY(QFileInfo::exists(old));
    }

    // No empty target may be left behind, since an existing target makes later starts leave an old
    // folder alone.
    void nothingWithoutOldFolder()
    {
        MigrationFolders folders;
        DataMigration::migrateDataFolder();
        QVERIFY(!QFileInfo::exists(folders.target()));
    }

    void copyIntoPlaceCompletesOrLeavesNothing()
    {
        QTemporaryDir root;
        const QString old = root.filePath("old");
        makeOldFolder(old);
        const QString target = root.filePath("target");
        QVERIFY(DataMigration::copyIntoPlace(old, target));
        QCOMPARE(readFile(target + "/sub/b.txt"), QByteArray("beta"));
        QVERIFY(QFileInfo::exists(old)); // the caller removes it
        QVERIFY(!QFileInfo::exists(target + ".migrating"));

        // An entry that cannot be copied interrupts the copy half-way.
        const QString broken = root.filePath("broken");
        makeOldFolder(broken);
        // The link points at nothing, so there is no content to copy. Its name sorts after b.txt,
        // and it sits in a subfolder, so the failure has to travel up through the recursion.
        QVERIFY(QFile::link(root.filePath("nowhere"), broken + "/sub/zz-dangling"));
        const QString target2 = root.filePath("target2");
        QVERIFY(!DataMigration::copyIntoPlace(broken, target2));
        QVERIFY(!QFileInfo::exists(target2));
        QVERIFY(!QFileInfo::exists(target2 + ".migrating"));
        QCOMPARE(readFile(broken + "/a.txt"), QByteArray("alpha"));

        // A leftover partial copy from an earlier run does not block the next try.
        QFile::remove(broken + "/sub/zz-dangling");
        // The stale file has to be gone from the finished target, which shows that the leftover is
        // discarded and not merged into the new copy.
        writeFile(target2 + ".migrating/stale.txt", "stale");
        QVERIFY(DataMigration::copyIntoPlace(broken, target2));
        QVERIFY(!QFileInfo::exists(target2 + "/stale.txt"));
    }

    // An existing destination is refused with false, whether it is a file or a folder, and even
    // when that folder is empty.
    void copyRecursivelyNeverReplaces()
    {
        QTemporaryDir root;
        writeFile(root.filePath("src.txt"), "new");
        writeFile(root.filePath("dst.txt"), "old");
        QVERIFY(!DataMigration::copyRecursively(root.filePath("src.txt"), root.filePath("dst.txt")));
        QCOMPARE(readFile(root.filePath("dst.txt")), QByteArray("old"));
        QDir().mkpath(root.filePath("dir"));
        QDir().mkpath(root.filePath("existing"));
        QVERIFY(!DataMigration::copyRecursively(root.filePath("dir"), root.filePath("existing")));
    }

    void settingsKeys_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected"); // invalid: key absent
        QTest::newRow("enabled true -> all")
            << "[security]\napi_provider_enabled=true\n"
            << "settings/api_provider_allow_connectors" << QVariant("all");
        QTest::newRow("enabled false -> first-party")
            << "[security]\napi_provider_enabled=false\n"
            << "settings/api_provider_allow_connectors" << QVariant("first-party");
        // The old key alone would give "all", as in the first row; the value already stored under
        // the new key wins, and the old key is still removed.
        QTest::newRow("existing new key kept")
            << "[security]\napi_provider_enabled=true\n[settings]\napi_provider_allow_connectors=first-party\n"
            << "settings/api_provider_allow_connectors" << QVariant("first-party");
        // Values are rewritten as plain words, not carried over: yes becomes "true" here, and 0
        // becomes "false" in the next row.
        QTest::newRow("yes counts as true")
            << "[settings]\napi_provider_noconfirmations=yes\n"
            << "settings/api_connection_no_confirmation" << QVariant("true");
        QTest::newRow("zero is false")
            << "[settings]\napi_provider_confirmations_accept=0\n"
            << "settings/api_connection_accept_by_default" << QVariant("false");
        // With no old key present the new one is not written at all, not even with a default
        // value.
        QTest::newRow("nothing to move")
            << "[settings]\nother=1\n"
            << "settings/api_provider_allow_connectors" << QVariant();
    }
    void settingsKeys()
    {
        QFETCH(QString, ini);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        MigrationFolders folders;
        writeFile(folders.settingsFile(), ini.toUtf8());
        DataMigration::migrateApplicationSettings();
        DataMigration::migrateApplicationSettings(); // idempotent

        // Opened only after both calls, so it reads what the migration left in the file.
        QSettings s(folders.settingsFile(), QSettings::IniFormat);
        if (expected.isValid())
            QCOMPARE(s.value(key).toString(), expected.toString());
        else
            QVERIFY(!s.contains(key));
        for (const char* old : {"security/api_provider_enabled", "settings/api_provider_noconfirmations",
                                "settings/api_provider_confirmations_accept"})
            QVERIFY2(!s.contains(old), old);
    }

    // Running without a settings file must not create one as a side effect.
    void missingSettingsFileIsSkipped()
    {
        MigrationFolders folders;
        DataMigration::migrateApplicationSettings();
        QVERIFY(!QFileInfo::exists(folders.settingsFile()));
    }
};

QTEST_GUILESS_MAIN(TestDataMigration)
#include "tst_data_migration.moc"
