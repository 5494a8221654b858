/*
 * Tests the table of offered languages and the installer's language value, which sits in a
 * registry kept as an INI file below a temporary data folder. initTestCase redirects that folder,
 * installs a log sink and loads the languages, and the later tests build on this process-wide
 * state. The two helpers for the installer value go straight to the INI file, so an error in the
 * registry code can't cancel itself out between writing and reading. Order matters: registryPaths
 * expects the 1033 that setInstallerLanguage stored last.
 */
#include "Utils/i18n.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The resources of the static library are registered by name from the global namespace.
static void initResources() { Q_INIT_RESOURCE(resources); }

using Tables = QMap<QString, QString>;

namespace {
const char* const kInstallerGroup = "Software/Kestrov Connect/Kestrov Connect";
const char* const kInstallerKey = "HKEY_CURRENT_USER\\Software\\Kestrov Connect\\Kestrov Connect";
} // namespace

class TestI18n : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Data;
    QStringList m_Log;

    QString userHiveFile() const
    {
        // The hive is the name of the file; the rest of the key path becomes groups inside it,
        // which is why kInstallerGroup has no hive and uses slashes.
        return m_Data.path() + QStringLiteral("/Kestrov Connect/Kestrov Connect/registry/HKEY_CURRENT_USER.ini");
    }

    // Read and written as the file it is, not through the code under test.
    void writeInstallerValue(const QVariant& value)
    {
        QSettings file(userHiveFile(), QSettings::IniFormat);
        // The destructor of QSettings writes pending changes, so the value is on disk once this
        // function returns.
        file.beginGroup(QLatin1String(kInstallerGroup));
        // An invalid variant removes the entry instead of storing an empty one, which keeps the
        // "absent" and "empty" rows distinct.
        if (value.isValid())
            file.setValue(QStringLiteral("Installer Language"), value);
        else
            file.remove(QStringLiteral("Installer Language"));
    }
    QVariant readInstallerValue() const
    {
        QSettings file(userHiveFile(), QSettings::IniFormat);
        return file.value(QStringLiteral("%1/Installer Language").arg(QLatin1String(kInstallerGroup)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Data.isValid());
        // Has to come before the first registry access, so that the file ends up where
        // userHiveFile looks for it.
        qputenv("XDG_DATA_HOME", m_Data.path().toUtf8());
        initResources();
        // Each entry has the form "level|text". The lambda holds this object, so cleanupTestCase
        // takes the sink out again.
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& text) {
            m_Log << QStringLiteral("%1|%2").arg(level).arg(text);
        });
        // Before loading, nothing is known.
        QVERIFY(I18N::getLanguagesMap().isEmpty());
        // With a valid id stored, the empty answer can only come from the table that isn't loaded
        // yet.
        writeInstallerValue(QStringLiteral("1033"));
        QCOMPARE(I18N::getInstallerLanguage(), QString());
        I18N::loadLanguages();
    }
    void cleanupTestCase() { Kwo::Core::Logging::setTestSink({}); }

    void shippedTable()
    {
        QCOMPARE(I18N::getLanguagesMap(), (Tables{{QStringLiteral("en"), QStringLiteral("English")}}));
        // Loading again changes nothing.
        I18N::loadLanguages();
        QCOMPARE(I18N::getLanguagesMap().size(), 1);
    }

    void readLanguages_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("supported");
        QTest::addColumn<Tables>("names");
        QTest::addColumn<Tables>("ids");
        const QStringList en{QStringLiteral("en")};
        const Tables enName{{QStringLiteral("en"), QStringLiteral("English")}};
        const Tables enId{{QStringLiteral("en"), QStringLiteral("1033")}};
        // A member maps a code to [installer id, name]: here "1033" goes to the ids and "English"
        // to the names, both under "en".
        QTest::newRow("shipped") << QByteArray(R"({"en": ["1033", "English"]})") << en << enName << enId;
        QTest::newRow("unsupported member ignored")
            << QByteArray(R"({"de": ["1031", "Deutsch"], "en": ["1033", "English"]})") << en << enName << enId;
        QTest::newRow("case-sensitive code") << QByteArray(R"({"EN": ["1033", "English"]})") << en << Tables() << Tables();
        QTest::newRow("two supported")
            << QByteArray(R"({"de": ["1031", "Deutsch"], "en": ["1033", "English"]})")
            << QStringList{QStringLiteral("en"), QStringLiteral("de")}
            << Tables{{QStringLiteral("de"), QStringLiteral("Deutsch")}, {QStringLiteral("en"), QStringLiteral("English")}}
            << Tables{{QStringLiteral("de"), QStringLiteral("1031")}, {QStringLiteral("en"), QStringLiteral("1033")}};
        // From here on the input is malformed, and neither table may be filled in part: the short
        // array has an id but no name, and yields no id either.
        QTest::newRow("empty") << QByteArray() << en << Tables() << Tables();
        QTest::newRow("not json") << QByteArray("en=1033") << en << Tables() << Tables();
        QTest::newRow("array") << QByteArray(R"([["1033", "English"]])") << en << Tables() << Tables();
        QTest::newRow("value not array") << QByteArray(R"({"en": "English"})") << en << Tables() << Tables();
        QTest::newRow("short array") << QByteArray(R"({"en": ["1033"]})") << en << Tables() << Tables();
        QTest::newRow("not strings") << QByteArray(R"({"en": [1033, "English"]})") << en << Tables() << Tables();
    }
    void readLanguages()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, supported);
        QFETCH(Tables, names);
        QFETCH(Tables, ids);
        I18N::LanguageTables tables;
        I18N::readLanguages(document, supported, tables);
        QCOMPARE(tables.names, names);
        QCOMPARE(tables.installerIds, ids);
    }

    void installerLanguage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("language");
        QTest::newRow("absent") << QVariant() << QString();
        QTest::newRow("English") << QVariant(QStringLiteral("1033")) << QStringLiteral("en");
        // 1031 belongs to no language of the loaded table, which holds only "en".
        QTest::newRow("German, not offered") << QVariant(QStringLiteral("1031")) << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
    }
    void installerLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, language);
        writeInstallerValue(stored);
        m_Log.clear();
        QCOMPARE(I18N::getInstallerLanguage(), language);
        // The raw code is logged exactly once at level 2, also when it leads to no language.
        QCOMPARE(m_Log.filter(QStringLiteral("2|Registry path for installer is: %1 code: %2")
                                  .arg(QLatin1String(kInstallerKey), stored.toString()))
                     .size(),
                 1);
    }

    void setInstallerLanguage()
    {
        // Starting without a value, the invalid variant read back shows that "xx" wrote nothing.
        writeInstallerValue(QVariant());
        I18N::setInstallerLanguage(QStringLiteral("xx"));
        QVERIFY(!readInstallerValue().isValid());

        I18N::setInstallerLanguage(QStringLiteral("en"));
        QCOMPARE(readInstallerValue(), QVariant(QStringLiteral("1033")));
        QVERIFY(m_Log.last().endsWith(QStringLiteral(" lang: en code: 1033")));
        // Only its owner may read the registry file.
        QCOMPARE(QFile::permissions(userHiveFile()) & 0x0077, QFile::Permissions());

        // A language without an id leaves the stored one alone.
        I18N::setInstallerLanguage(QStringLiteral("xx"));
        QCOMPARE(readInstallerValue(), QVariant(QStringLiteral("1033")));
    }

    void registryPaths()
    {
        QVERIFY(!Windows::Registry::open(QStringLiteral("HKEY_NOWHERE\\Software")));
        {
            auto key = Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER\\Software\\A"));
            QVERIFY(key);
            // The slash in a value name separates groups too, so B/C below Software\A is found as
            // Software/A/B/C.
            key->setValue(QStringLiteral("B/C"), 1);
        }
        QSettings file(userHiveFile(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Software/A/B/C")).toInt(), 1);
        // Other values of the file survive.
        QCOMPARE(file.value(QStringLiteral("%1/Installer Language").arg(QLatin1String(kInstallerGroup))),
                 QVariant(QStringLiteral("1033")));
    }
};

QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
