/*
 * Checks that settings land in the right INI file under the right name, that live values follow
 * them, and that variant and run mode come from the simulated service. Settings objects are
 * short-lived doors to a store picked by its kind; writes through any of them are announced by one
 * shared notifier, which is how the tests observe them. The data folder, the environment and the
 * service are shared as well, so they are put back to a known state before each test. Tests that
 * change the environment must reset the service afterwards for it to take effect.
 */
#include <core_test_data.h>

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Zelq;
using TestSupport::FailureLines;
using TestSupport::TestData;
using namespace Zelq::Setting;

// Kinds are passed as plain numbers: 0 is the user store, 1 application, 2 proxy and 3 install.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KwoProvider> m_Provider;
    TestData m_Data;
    // Only the user store has a file of its own. The other kinds share one file and are kept apart
    // by the group in front of the key, such as proxy/ or install/.
    QString storeFile(int kind) const
    {
        if (kind == 0)
            // A plain SHA-256: the folder must be the same in every run.
            return m_Data.data() + "/users/"
                   + QCryptographicHash::hash("alice@kestrov.invalid", QCryptographicHash::Sha256).toHex()
                   + "/user_settings.ini";
        return m_Data.data() + "/application_setting.ini";
    }

private slots:
    void initTestCase()
    {
        // Set before the provider is created, so that it is already in place for whatever the
        // provider starts.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        m_Provider = std::make_unique<KwoProvider>();
    }
    // Runs before every test function and again before every data row, so no row sees what an
    // earlier one stored.
    void init()
    {
        m_Data.renew();
        // Some tests set these and leave them set. They have to go before the reset below, which
        // would otherwise bring the service up with the last test's seed or variant.
        qunsetenv("ZELQ_SIM_VARIANT");
        qunsetenv("ZELQ_SIM_SEED");
        Simulation::Service::instance()->reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    // One row per kind, with the name the key must have in the file.
    void roundTripPerStore_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("iniKey");
        QTest::newRow("user") << 0 << int(DarkMode) << QVariant(true) << "user/dark_mode";
        QTest::newRow("application") << 1 << int(UiLanguage) << QVariant("de")
                                     << "settings/ui_language";
        QTest::newRow("proxy") << 2 << int(Port) << QVariant("8080") << "proxy/port";
        QTest::newRow("install") << 3 << int(InstalledForAllUsers) << QVariant(true)
                                 << "install/installed_for_all_users";
    }
    void roundTripPerStore()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QVariant, value);
        QFETCH(QString, iniKey);
        Databases::UserLocalData user("alice@kestrov.invalid");
        const SettingKey k(kind, key);
        // Chosen to differ from the value in every row: false against true, "none" against "de" or
        // "8080". A default handed back by mistake can then not pass for the stored value.
        const QVariant def = value.type() == QVariant::Bool ? QVariant(false) : QVariant("none");

        Settings writer(kind, &user);
        QVERIFY(!writer.contains(k));
        QVERIFY(!writer.value(k).isValid()); // the store has no defaults of its own
        QCOMPARE(writer.value(k, def), def);

        QSignalSpy changed(Settings::getNotifier(), &SettingsNotifier::settingsChanged);
        writer.setValue(k, value);
        QCOMPARE(changed.count(), 1);
        // The signal names the store and the key but not the value, so a listener has to read the
        // value itself.
        QCOMPARE(changed.at(0), (QVariantList{kind, key}));

        // A second object on the same store must see the write; nothing may be held back in the
        // writer.
        Settings reader(kind, &user);
        QVERIFY(reader.contains(k));
        QCOMPARE(reader.value(k, def), value);
        // Reads the file past the Settings class. Compared as text, because an INI file keeps no
        // types: true comes back as "true".
        QCOMPARE(QSettings(storeFile(kind), QSettings::IniFormat).value(iniKey).toString(),
                 value.toString());

        // Removing counts as a change and is announced too. The first object must notice it
        // although the second one did it.
        reader.remove(k);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!writer.contains(k));
        QCOMPARE(writer.value(k, def), def);
    }

    // These names are a fixed format, down to the capital W in the first; changing one would cut
    // users off from values already in their files.
    void iniNamesSharedWithProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("iniKey");
        QTest::newRow("86 display scaling") << 86 << "settings/enable_Windows_display_scaling";
        QTest::newRow("61 connectors") << 61 << "settings/api_provider_allow_connectors";
        QTest::newRow("27 auto sign-in") << 27 << "settings/auto_sign_in";
    }
    void iniNamesSharedWithProgram()
    {
        QFETCH(int, key);
        QFETCH(QString, iniKey);
        Settings(1).setValue(SettingKey(1, key), "v");
        QSettings ini(m_Data.data() + "/application_setting.ini", QSettings::IniFormat);
        // The whole key list is compared, so the write may add nothing beside the expected entry.
        QCOMPARE(ini.allKeys(), QStringList{iniKey});
        QCOMPARE(ini.value(iniKey).toString(), QString("v"));
    }

    // The two values differ in type as well, a bool and a text, so reading one store in place of
    // the other could not go unnoticed.
    void sameNumberInTwoStoresStaysApart()
    {
        Databases::UserLocalData user("alice@kestrov.invalid");
        Settings app(1);
        Settings usr(0, &user);
        app.setValue(WebPortalEnabled, false);
        usr.setValue(ShareControlPanelSize, "10,20");
        QCOMPARE(app.value(WebPortalEnabled, true), QVariant(false));
        QCOMPARE(usr.value(ShareControlPanelSize, QString()), QVariant("10,20"));
    }

    void installStoreFollowsItsFolder()
    {
        const QString program = m_Data.root() + "/program";
        // Moves the install store alone; the application store, which otherwise shares its file,
        // stays where it was.
        Settings::setPath(3, program);
        Settings(3).setValue(InstalledForAllUsers, true);
        Settings(1).setValue(AutoSignIn, true);
        // Cleared before the checks, since a failing check leaves the test at once and the path,
        // being static, would carry over into the tests that follow.
        Settings::setPath(3, QString());
        QVERIFY(QSettings(program + "/application_setting.ini", QSettings::IniFormat)
                    .value("install/installed_for_all_users").toBool());
        QSettings app(m_Data.data() + "/application_setting.ini", QSettings::IniFormat);
        // Exactly one key here, so the install value went to its own folder and not to both.
        QCOMPARE(app.allKeys(), QStringList{"settings/auto_sign_in"});
    }

    // Two ways to misuse a store: the user store with no user data behind it, and a user key
    // handed to a store of another kind.
    void guardedStores_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withUser");
        QTest::newRow("user store without user data") << 0 << false;
        QTest::newRow("user key in the application store") << 1 << true;
    }
    // A refused access does no harm: reads give back the caller's default, writes are dropped
    // without a signal, and each call reports one failure line.
    void guardedStores()
    {
        QFETCH(int, kind);
        QFETCH(bool, withUser);
        Databases::UserLocalData user("alice@kestrov.invalid");
        Settings store(kind, withUser ? &user : nullptr);
        QSignalSpy changed(Settings::getNotifier(), &SettingsNotifier::settingsChanged);
        FailureLines failures;

        QCOMPARE(store.value(DarkMode, true), QVariant(true));
        store.setValue(DarkMode, false);
        // Still true: had the write of false gone through, it would show here.
        QCOMPARE(store.value(DarkMode, true), QVariant(true));
        QVERIFY(!store.contains(DarkMode));

        QCOMPARE(changed.count(), 0);
        // One line for each of the four calls above: two reads, one write and one contains().
        QCOMPARE(failures.lines().size(), 4);
        QVERIFY(failures.lines().first().startsWith("Zelq: "));
        // Not even an empty file may be left behind, in either store.
        QVERIFY(!QFileInfo::exists(storeFile(0)));
        QVERIFY(!QFileInfo::exists(storeFile(1)));
    }

    // The writer may be the plain store or another live value, made with or without naming the
    // kind; the watching live value must not be able to tell them apart.
    void liveValueSeesEveryWriter_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("plain store") << "store";
        QTest::newRow("other live value, kind form") << "kindForm";
        QTest::newRow("other live value, key form") << "keyForm";
    }
    void liveValueSeesEveryWriter()
    {
        QFETCH(QString, writer);
        Utils::SettingsValueBool live(1, AutoSignIn, false);
        QSignalSpy spy(&live, &Utils::SettingsValueBool::valueChanged);
        if (writer == "store") {
            Settings(1).setValue(AutoSignIn, true);
        } else if (writer == "kindForm") {
            Utils::SettingsValueBool other(1, AutoSignIn, false);
            other.setValue(true);
        } else {
            // Without a kind, the live value has to find the store from the key alone.
            Utils::SettingsValueBool other(AutoSignIn, false, nullptr);
            other.setValue(true);
        }
        // Exactly one signal, even when the writer is itself a live value on the same key.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(live.value());
    }

    // Three writes that change nothing for this value, then one that does.
    void liveValueSilentWhenUnchanged()
    {
        Settings(1).setValue(RememberPassword, true);
        Utils::SettingsValueBool live(1, RememberPassword, false);
        // The stored value wins over the default of false given to the constructor.
        QVERIFY(live.value());
        QSignalSpy spy(&live, &Utils::SettingsValueBool::valueChanged);
        // The same value through the live object, the same value through the store, and a
        // different key: none of them may signal.
        live.setValue(true);
        Settings(1).setValue(RememberPassword, true);
        Settings(1).setValue(SaveLogin, false); // another key
        QCOMPARE(spy.count(), 0);
        live.setValue(false);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!live.value());
    }

    // Readers may disagree on the default (the store has none), so writing the
    // writer's own default must still reach the file.
    void liveValuesWithDifferentDefaults()
    {
        Databases::UserLocalData user("alice@kestrov.invalid");
        // Nothing is stored yet, so the two objects start out disagreeing: true here and false
        // below.
        Utils::SettingsValueBool showPhotos(ShowProfilePictures, true, &user);
        Utils::SettingsValueBool menuCheck(ShowProfilePictures, false, &user);
        QSignalSpy photosSpy(&showPhotos, &Utils::SettingsValueBool::valueChanged);
        QSignalSpy menuSpy(&menuCheck, &Utils::SettingsValueBool::valueChanged);
        // showPhotos already reads true, so it stays silent, but the write must still go out:
        // menuCheck moves from false to true and signals once.
        showPhotos.setValue(true);
        QCOMPARE(photosSpy.count(), 0);
        QCOMPARE(menuSpy.count(), 1);
        QVERIFY(menuCheck.value());
        QVERIFY(Settings(0, &user).contains(ShowProfilePictures));
    }

    void variantsAndRunMode_data()
    {
        QTest::addColumn<QByteArray>("variant");
        QTest::addColumn<int>("runModeDefault");
        // One digit per flag. More than one may be set: ucaas gives 11000 because it counts as
        // desktop too, and so does tessaro with 10001.
        QTest::addColumn<QString>("expected"); // desktop, ucaas, pluvo, ondrel, tessaro flags
        QTest::newRow("desktop") << QByteArray("desktop") << 0 << "10000";
        QTest::newRow("ucaas") << QByteArray("ucaas") << 1 << "11000";
        QTest::newRow("pluvo") << QByteArray("pluvo") << 2 << "00100";
        QTest::newRow("ondrel") << QByteArray("ondrel") << 3 << "00010";
        QTest::newRow("tessaro") << QByteArray("tessaro") << 0 << "10001";
        QTest::newRow("unknown falls back to desktop") << QByteArray("bogus") << 0 << "10000";
    }
    void variantsAndRunMode()
    {
        QFETCH(QByteArray, variant);
        QFETCH(int, runModeDefault);
        QFETCH(QString, expected);
        QTemporaryFile seed;
        QVERIFY(seed.open());
        // The seed says desktop in every row, so any other flag must come from the environment
        // variable, which takes precedence.
        seed.write(QByteArray("{\"account\":{\"user\":\"alice@kestrov.invalid\"},\"password\":\"secret\",\"variant\":\"desktop\",\"runModeDefault\":")
                   + QByteArray::number(runModeDefault) + "}");
        // Closing writes the contents out; the file itself stays until the object is destroyed at
        // the end of the test.
        seed.close();
        qputenv("ZELQ_SIM_SEED", QFile::encodeName(seed.fileName()));
        qputenv("ZELQ_SIM_VARIANT", variant);
        // The seed and the variant are taken up here, so both variables have to be set first.
        Simulation::Service::instance()->reset();

        // Each bool becomes "0" or "1", and joining them gives the five digits of the expected
        // column.
        const QString flags = QString::number(Settings::isDesktopVariant())
                              + QString::number(Settings::isUCaaSVariant())
                              + QString::number(Settings::isPluvoVariant())
                              + QString::number(Settings::isOndrelVariant())
                              + QString::number(Settings::isDesktopTessaroMode());
        QCOMPARE(flags, expected);
        QCOMPARE(Settings::isDesktopUCaaSMode(), Settings::isUCaaSVariant());
        QCOMPARE(int(Settings::getRunMode()), runModeDefault);
        // An explicit run mode replaces the default from the seed, and a default set later
        // replaces that in turn: the last call decides.
        Settings::setRunMode(RunModeOndrel);
        QCOMPARE(Settings::getRunMode(), RunModeOndrel);
        Simulation::Service::instance()->setRunModeDefault(RunModeCloudCard);
        QCOMPARE(Settings::getRunMode(), RunModeCloudCard);
    }

    // A missing seed file is reported once and is not fatal; the service carries on with a
    // built-in account.
    void minimalAccountWhenSeedUnreadable()
    {
        qputenv("ZELQ_SIM_SEED", QFile::encodeName(m_Data.root() + "/missing.json"));
        // Has to exist before the reset, which is where the failure is reported.
        FailureLines failures;
        Simulation::Service::instance()->reset();
        QCOMPARE(failures.lines().size(), 1);
        QCOMPARE(Simulation::Service::instance()
                     ->seed()
                     .value("account")
                     .toObject()
                     .value("user")
                     .toString(),
                 QString("alice@kestrov.invalid"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
