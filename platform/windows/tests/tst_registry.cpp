/*
 * Checks that Windows::Registry stores each hive as an INI file below the user's data directory.
 * Tests write through keys returned by open(), then read the files back with a plain QSettings, so
 * the layout on disk is checked independently of the class that wrote it. Each test starts without
 * the registry folder, and the path in m_Folder must match where the implementation writes.
 */
#include <Windows/Registry.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Data;
    QString m_Folder;

    QString hiveFile(const QString& hive) const { return m_Folder + QLatin1Char('/') + hive + ".ini"; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Data.isValid());
        // Must be set before the first open(), so that the hives land in the temporary directory.
        qputenv("XDG_DATA_HOME", m_Data.path().toUtf8());
        m_Folder = m_Data.path() + "/Kestrov Connect/Kestrov Connect/registry";
    }

    // Runs before every test function and every data row, so no file of one row can satisfy the
    // next.
    void init() { QDir(m_Folder).removeRecursively(); }

    void pathsMapToGroupsOfTheHiveFile_data()
    {
        QTest::addColumn<QString>("fullPath");
        QTest::addColumn<QString>("hive");
        QTest::addColumn<QString>("group");
        QTest::newRow("user") << "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"
                              << "HKEY_CURRENT_USER" << "SOFTWARE/Microsoft/Windows/CurrentVersion/Run";
        QTest::newRow("machine") << "HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail" << "HKEY_LOCAL_MACHINE"
                                 << "SOFTWARE/Clients/Mail";
        // The part before the first backslash names the file and the rest the group: here
        // HKEY_CLASSES_ROOT.ini, group "mailto".
        QTest::newRow("classes") << "HKEY_CLASSES_ROOT\\mailto" << "HKEY_CLASSES_ROOT" << "mailto";
    }

    void pathsMapToGroupsOfTheHiveFile()
    {
        QFETCH(QString, fullPath);
        QFETCH(QString, hive);
        QFETCH(QString, group);
        {
            // The key goes out of scope before the file is read.
            auto key = Windows::Registry::open(fullPath);
            key->setValue("Kestrov Connect", "\"/opt/kc/kc\"");
            key->setValue("shell/open/command/.", "cmd");
            key->setValue("Bytes", QByteArray::fromHex("0300ff"));
        }
        QSettings file(hiveFile(hive), QSettings::IniFormat);
        QCOMPARE(file.value(group + "/Kestrov Connect").toString(), QString("\"/opt/kc/kc\""));
        QCOMPARE(file.value(group + "/shell/open/command/.").toString(), QString("cmd"));
        QCOMPARE(file.value(group + "/Bytes").toByteArray(), QByteArray::fromHex("0300ff"));

        // Keys are listed relative to the opened key, default values as ".".
        auto reopened = Windows::Registry::open(fullPath);
        QCOMPARE(reopened->allKeys(), (QStringList{"Bytes", "Kestrov Connect", "shell/open/command/."}));
        auto parent = Windows::Registry::open(fullPath + "\\shell\\open");
        QCOMPARE(parent->value("command/.").toString(), QString("cmd"));
    }

    void filesArePrivate()
    {
        Windows::Registry::open("HKEY_CURRENT_USER\\Software\\Classes\\x")->setValue("a", "b");
        const QFileInfo file(hiveFile("HKEY_CURRENT_USER"));
        QVERIFY(file.exists());
        // The mask 0x0077 covers the group and other permission bits; none may be set.
        QCOMPARE(file.permissions() & 0x0077, QFile::Permissions());
        QVERIFY(!QFileInfo::exists(hiveFile("HKEY_LOCAL_MACHINE")));
    }

    void unknownHiveWritesNothing()
    {
        QStringList failures;
        Kwo::Core::Logging::setTestSink([&](int level, const QString&, const QString& text) {
            if (level == 4)
                failures << text;
        });
        for (const QString& path : {QStringLiteral("HKEY_USERS\\x"), QStringLiteral("..\\..\\evil\\x"), QString()})
            QVERIFY(!Windows::Registry::open(path));
        Kwo::Core::Logging::setTestSink({});
        // One level 4 message for each of the three paths, the empty one included.
        QCOMPARE(failures.size(), 3);
        // init() removed the folder, so its absence shows that not even a directory was created.
        QVERIFY(!QFileInfo::exists(m_Folder));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
