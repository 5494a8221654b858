/*
 * Checks the troubleshooting, proxy and web cache rows of the Advanced settings page by building a
 * SettingsModel without a signed-in session. The troubleshooting cases use a configuration of
 * their own through MeetingPreferences, the others a login handler shared by the whole class. Each
 * case prepares settings or folders first, builds the model, then works in both directions: edits
 * to a row are looked up in the settings store, and changes made in the store are looked up in the
 * row. A message handler gathers Qt warnings, and a warning left at the end fails the case.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Utils/Settings/advanced_page_handler.h"
#include "Utils/Settings/proxy_selection_item.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "application.h"

#include <analytics_guard.h>
#include <application_setting_guard.h>
#include <data_home_folder.h>
#include <message_boxes.h>
#include <proxy_setting_guard.h>
#include <qt_warnings.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using T = SettingsItemTextId;
using ConfigValues = QMap<int, QVariant>;

namespace {

using Messages = TestSupport::QtWarnings;

// These four are keys in the settings store of type 1, which is why the calls below pass 1 as the
// type.
constexpr int BasicLogging = 56;
constexpr int DetailedLogging = 57;
constexpr int PortalOn = 79;
constexpr int AnalyticsOn = 80;
// A store type, unlike the constants around it. ProxyMode is a key inside this store, next to keys
// 0 to 3 for the four text fields.
constexpr int ProxyStore = 2;
constexpr int ProxyMode = 4;

// The type is given twice because the Settings object and the SettingKey must name the same store.
// A new object is made for each read, so the answer comes from the store and not from a row.
QVariant stored(int type, int key) { return Zelq::Setting::Settings(type).value(Zelq::Setting::SettingKey(type, key)); }
// Writes past the rows, as another part of the program would. It does not bring the old value
// back, so callers set up the matching guard first.
void store(int type, int key, const QVariant& value)
{
    Zelq::Setting::Settings(type).setValue(Zelq::Setting::SettingKey(type, key), value);
}

SettingsPage* advancedPage(const SettingsModel& model)
{
    for (SettingsPage* p : model.getPages())
        if (p->getType() == SettingsPageType::Advanced)
            return p;
    return nullptr;
}

// Null when either the page or the section is missing; textIds accepts that null.
SettingsSection* section(const SettingsModel& model, SettingsSectionType::Value type)
{
    if (SettingsPage* p = advancedPage(model))
        for (SettingsSection* s : p->getSections())
            if (s->getType() == type)
                return s;
    return nullptr;
}

// Searches every section of the page, so a text id that occurs more than once gives the first row
// in page order.
SettingsItem* row(const SettingsModel& model, SettingsItemTextId::Value textId)
{
    if (SettingsPage* p = advancedPage(model))
        for (SettingsSection* s : p->getSections())
            for (SettingsItem* i : s->getItems())
                if (i->getTextId() == textId)
                    return i;
    return nullptr;
}

// A null section counts as empty, so a missing section shows up as a failed comparison and not as
// a crash.
QList<int> textIds(const SettingsSection* s)
{
    QList<int> ids;
    for (SettingsItem* i : s ? s->getItems() : QList<SettingsItem*>())
        ids << i->getTextId();
    return ids;
}

// The meeting-only preferences carry a configuration of the test's own without a session.
struct MeetingPreferences
{
    // The model is filled in the constructor body, when the controller and the configuration whose
    // addresses it receives are complete. Settings that the rows read must therefore be written
    // before this object is created.
    explicit MeetingPreferences(const ConfigValues& values) : config(values), model(nullptr)
    {
        model.initializePages(SettingsConfig(&callController, &config));
    }
    // The order of these members matters: the model is declared last, so it is destroyed before
    // the controller and configuration it was built from.
    Zelq::MediaEngine::CallControllerBase callController{false};
    Config config;
    SettingsModel model;
};

// Creates the folder with one file in it, so that a later removal has to deal with content. The
// order of the conditions is needed: the QFile only holds a path at first, and opening it works
// only once mkpath has made the folder.
bool makeFilledFolder(const QString& path)
{
    QFile file(path + QStringLiteral("/cookies"));
    return QDir().mkpath(path) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The Advanced page's troubleshooting, proxy and web rows on the real provider.
class TestAdvancedPage : public QObject
{
    Q_OBJECT

    Zelq::LoginHandler m_Handler;

private slots:
    void initTestCase() { qInstallMessageHandler(Messages::handler); }
    // Runs before every data row, so a warning is charged to the case that caused it.
    void init() { Messages::warnings().clear(); }
    // QTest calls this after a failed case too, so boxes left open by an early return do not reach
    // the next case.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join('\n')));
    }

    // An unset QVariant means the setting is absent and the default applies. SendAnalytics gets a
    // row when KAnalyticsOffered or key 501 is true, and serviceEnabled is expected exactly where
    // key 501 is true.
    void troubleshootRows_data()
    {
        QTest::addColumn<QVariant>("basic");
        QTest::addColumn<QVariant>("detailed");
        QTest::addColumn<QVariant>("portal");
        QTest::addColumn<QVariant>("analytics");
        QTest::addColumn<ConfigValues>("keys");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("detailedOn");
        QTest::addColumn<bool>("detailedEnabled");
        QTest::addColumn<bool>("analyticsOn");
        QTest::addColumn<bool>("analyticsEnabled");
        QTest::addColumn<bool>("serviceEnabled");

        const QVariant unset;
        const QList<int> four{T::EnableBasicLogging, T::EnableAdvancedLogging, T::OpenFolder, T::ClearAllLogs};
        const QList<int> five{T::EnableBasicLogging, T::EnableAdvancedLogging, T::SendAnalytics, T::OpenFolder,
                              T::ClearAllLogs};
        const ConfigValues none{{KAnalyticsOffered, false}, {501, false}, {KWebPortalLogin, false}};
        QTest::newRow("defaults, nothing offered") << unset << unset << unset << unset << none << four
                                                   << false << true << false << false << false;
        // The detailed row still shows its stored "on" but cannot be changed while basic logging
        // is off.
        QTest::newRow("basic off keeps detailed disabled")
            << QVariant(false) << QVariant(true) << unset << unset << none << four << true << false << false
            << false << false;
        // With the portal setting unset, its configuration key decides and enables the row.
        // Analytics itself is on by default.
        QTest::newRow("offered, portal by its key")
            << unset << unset << unset << unset
            << ConfigValues{{KAnalyticsOffered, true}, {501, false}, {KWebPortalLogin, true}} << five << false << true
            << true << true << false;
        // The stored "on" is shown although the row is disabled: value and availability are
        // independent.
        QTest::newRow("offered, no portal, no service")
            << unset << unset << unset << QVariant(true)
            << ConfigValues{{KAnalyticsOffered, true}, {501, false}, {KWebPortalLogin, false}} << five << false
            << true << true << false << false;
        // Both portal sources disagree here, and the stored setting wins over the key.
        QTest::newRow("portal setting over its key")
            << unset << unset << QVariant(true) << QVariant(false)
            << ConfigValues{{KAnalyticsOffered, true}, {501, false}, {KWebPortalLogin, false}} << five << false
            << true << false << true << false;
        // Key 501 is enough for the row to exist and be enabled, although analytics is not offered
        // and the portal setting is off.
        QTest::newRow("service without portal")
            << unset << QVariant(true) << QVariant(false) << QVariant(false)
            << ConfigValues{{KAnalyticsOffered, false}, {501, true}, {KWebPortalLogin, true}} << five << true << true
            << false << true << true;
    }
    void troubleshootRows()
    {
        QFETCH(QVariant, basic);
        QFETCH(QVariant, detailed);
        QFETCH(QVariant, portal);
        QFETCH(QVariant, analytics);
        QFETCH(ConfigValues, keys);
        QFETCH(QList<int>, rows);
        QFETCH(bool, detailedOn);
        QFETCH(bool, detailedEnabled);
        QFETCH(bool, analyticsOn);
        QFETCH(bool, analyticsEnabled);
        QFETCH(bool, serviceEnabled);

        TestSupport::ApplicationSettingGuard settings({BasicLogging, DetailedLogging, PortalOn, AnalyticsOn});
        TestSupport::AnalyticsGuard analyticsGuard;
        const QList<QPair<int, QVariant>> values{
            {BasicLogging, basic}, {DetailedLogging, detailed}, {PortalOn, portal}, {AnalyticsOn, analytics}};
        // Absent values are removed from the store, not written as empty ones, because a stored
        // empty value is not the same as no setting.
        for (const auto& value : values) {
            if (value.second.isValid())
                settings.set(value.first, value.second);
            else
                Zelq::Setting::Settings(1).remove(Zelq::Setting::SettingKey(1, value.first));
        }

        MeetingPreferences preferences(keys);
        SettingsSection* troubleshoot = section(preferences.model, SettingsSectionType::Troubleshoot);
        QCOMPARE(textIds(troubleshoot), rows);
        // Basic logging is on unless it is stored as off: unset gives true, a stored false gives
        // false.
        QCOMPARE(row(preferences.model, T::EnableBasicLogging)->isOn(), !basic.isValid() || basic.toBool());
        SettingsItem* detailedRow = row(preferences.model, T::EnableAdvancedLogging);
        QCOMPARE(detailedRow->isOn(), detailedOn);
        QCOMPARE(detailedRow->isEnabled(), detailedEnabled);
        // Data rows with four ids have no such row and skip this block; the comparison of ids
        // above already decides whether it must exist.
        if (SettingsItem* analyticsRow = row(preferences.model, T::SendAnalytics)) {
            QCOMPARE(analyticsRow->getDescription(), QString("Send Analytics"));
            QCOMPARE(analyticsRow->isOn(), analyticsOn);
            QCOMPARE(analyticsRow->isEnabled(), analyticsEnabled);
            // The helper keeps two separate states: getEnabled follows the configuration, isOn
            // follows the stored choice. In "service without portal" they are true and false, in
            // "offered, no portal, no service" false and true.
            QCOMPARE(TestSupport::AnalyticsGuard::helper().getEnabled(), serviceEnabled);
            QCOMPARE(TestSupport::AnalyticsGuard::helper().isOn(), analyticsOn);
        }
    }

    // After the page is made the portal setting alone decides; the row writes its setting
    // and tells the statistics service.
    void analyticsRowFollowsItsSettings()
    {
        TestSupport::ApplicationSettingGuard settings({PortalOn, AnalyticsOn});
        TestSupport::AnalyticsGuard analyticsGuard;
        settings.set(PortalOn, false);
        settings.set(AnalyticsOn, true);
        // Portal and offer are both off, so only key 501 lets the row exist and start enabled.
        MeetingPreferences preferences({{KAnalyticsOffered, false}, {501, true}, {KWebPortalLogin, false}});
        SettingsItem* analytics = row(preferences.model, T::SendAnalytics);
        QVERIFY(analytics);
        QVERIFY(analytics->isEnabled() && analytics->isOn());

        // The row hears of a change in the store through a notification, so its state is waited
        // for.
        store(1, PortalOn, true);
        QTRY_VERIFY(analytics->isEnabled());
        // The setting is back at its first value, yet the row is now disabled: key 501 counted
        // only while the page was being made.
        store(1, PortalOn, false);
        QTRY_VERIFY(!analytics->isEnabled());

        // From the row to the store and the helper; the write to the store below tests the
        // opposite way. The row is disabled at this point, but setOn still takes effect when
        // called directly.
        analytics->setOn(false);
        QCOMPARE(stored(1, AnalyticsOn), QVariant(false));
        QVERIFY(!TestSupport::AnalyticsGuard::helper().isOn());
        store(1, AnalyticsOn, true);
        QTRY_VERIFY(analytics->isOn());
        QVERIFY(TestSupport::AnalyticsGuard::helper().isOn());
    }

    void proxyChoice()
    {
        TestSupport::ProxySettingGuard proxySettings;
        proxySettings.clear();
        // The mode is 0 for no proxy, 1 for the system proxy and 2 for the client's own, as the
        // properties checked below show. It is set before the model is built, so the row starts on
        // the client proxy.
        proxySettings.set(ProxyMode, 2);
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        // The section holds one item for the whole choice, known by the text id of its restart
        // hint.
        QCOMPARE(textIds(section(model, SettingsSectionType::Proxy)), QList<int>{T::ProxyRestartText});
        auto* proxy = qobject_cast<ProxySelectionItem*>(row(model, T::ProxyRestartText));
        QVERIFY(proxy);
        QCOMPARE(proxy->getType(), SettingsItemType::ProxySelection);
        QCOMPARE(proxy->getDescription(), QString("Restart this application for changes to take effect."));
        QVERIFY(proxy->property("clientProxy").toBool());
        QVERIFY(!proxy->property("noProxy").toBool() && !proxy->property("systemProxy").toBool());

        // QSignalSpy cannot be copied or moved, so the vector holds pointers to the spies.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* signal : {SIGNAL(noProxyChanged(bool)), SIGNAL(systemProxyChanged(bool)),
                                   SIGNAL(clientProxyChanged(bool))})
            spies.push_back(std::make_unique<QSignalSpy>(proxy, signal));
        // The radio button that loses its check writes nothing.
        QVERIFY(proxy->setProperty("clientProxy", false));
        QCOMPARE(stored(ProxyStore, ProxyMode).toInt(), 2);
        // setProperty returns false for a name that is not a declared property, so the check also
        // catches a misspelt one. Turning one choice on stores its number, and the choice before
        // it then reads as off without being written.
        QVERIFY(proxy->setProperty("noProxy", true));
        QCOMPARE(stored(ProxyStore, ProxyMode).toInt(), 0);
        QVERIFY(proxy->property("noProxy").toBool() && !proxy->property("clientProxy").toBool());
        QVERIFY(proxy->setProperty("systemProxy", true));
        QCOMPARE(stored(ProxyStore, ProxyMode).toInt(), 1);
        // The choices made through the row send no change signals; their effect is seen by reading
        // the properties again.
        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 0);
    }

    // The key is the field's number in the proxy store. Names are byte arrays because Qt's
    // property functions take plain char strings.
    void proxyFields_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("key");
        QTest::newRow("server") << QByteArray("server") << 0;
        QTest::newRow("port") << QByteArray("port") << 1;
        QTest::newRow("secure server") << QByteArray("secureServer") << 2;
        QTest::newRow("secure port") << QByteArray("securePort") << 3;
    }
    // Every write is stored and read back, the same text too.
    void proxyFields()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, key);
        TestSupport::ProxySettingGuard proxySettings;
        proxySettings.clear();
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        auto* proxy = qobject_cast<ProxySelectionItem*>(row(model, T::ProxyRestartText));
        QVERIFY(proxy);
        QCOMPARE(proxy->property(property.constData()).toString(), QString());

        // The property differs per data row, so its notify signal is found at run time.
        const QMetaProperty meta = proxy->metaObject()->property(proxy->metaObject()->indexOfProperty(property));
        // The leading "2" is what the SIGNAL macro puts before a signature; without it the spy
        // would not accept the text as a signal.
        QSignalSpy changed(proxy, QByteArray("2" + meta.notifySignal().methodSignature()).constData());
        QSignalSpy writes(Zelq::Setting::Settings::getNotifier(), &Zelq::Setting::SettingsNotifier::settingsChanged);
        // Odd keys are the ports: 1 and 3 get "8080", 0 and 2 get a host name.
        const QString text = key % 2 ? QStringLiteral("8080") : QStringLiteral("proxy.kestrov.invalid");
        QVERIFY(proxy->setProperty(property.constData(), text));
        QVERIFY(proxy->setProperty(property.constData(), text));
        // The second write has the same text and still counts, in the row's signal as well as in
        // the store's.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toString(), text);
        QCOMPARE(writes.count(), 2);
        // The notifier names the store and the key, so the port field gives {2, 1}.
        QCOMPARE(writes.at(0), (QList<QVariant>{ProxyStore, key}));
        QCOMPARE(stored(ProxyStore, key).toString(), text);
        // Written elsewhere, the row reads the store.
        store(ProxyStore, key, QString());
        QCOMPARE(proxy->property(property.constData()).toString(), QString());
    }

    // "answer" is the text of the button to press, and "removed" says whether the cookie file must
    // be gone afterwards.
    void webCacheCleared_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        QTest::newRow("cancelled") << "Cancel" << false;
        QTest::newRow("confirmed") << "Clear Web Cache" << true;
    }
    void webCacheCleared()
    {
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        // Must exist before the cache path is asked for, so that the path falls inside the test's
        // own folder.
        TestSupport::DataHomeFolder data;
        QVERIFY(data.isValid());
        const QString cache = Zelq::Sessions::SessionManagerBase::getAppWebCachePath();
        // Ends the case before anything is deleted if the path lies elsewhere. The added slash
        // keeps a sibling such as "home2" from passing as "home".
        QVERIFY(cache.startsWith(data.home() + '/'));
        QVERIFY(makeFilledFolder(cache));

        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* clear = row(model, T::ClearWebCache);
        QVERIFY(clear && clear->isEnabled());
        emit clear->clicked();
        // The box is there as soon as the signal returns, so the confirmation does not block and
        // the test can answer it.
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
        QCOMPARE(boxes.size(), 1);
        Dialogs::MessageWindow* box = boxes.first();
        QCOMPARE(box->windowTitle(), QString("Confirm Deletion"));
        QCOMPARE(box->text(), QString("Do you want to delete all cached web data including cookies?"));
        // Sorted, so the check does not depend on the order in which the buttons are laid out.
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"Cancel", "Clear Web Cache"}));
        QVERIFY(TestSupport::clickButton(box, answer));
        QCOMPARE(QFile::exists(cache + "/cookies"), !removed);
    }

    // The temporary cache beside the application's goes when the single-sign-on window opens.
    void singleSignOnWindowTakesTheTemporaryCache()
    {
        TestSupport::DataHomeFolder data;
        QVERIFY(data.isValid());
        const QString temporary = data.dataPath() + "/TempCache";
        // Both folders are filled, so the checks below can show that one is removed and the other
        // is kept.
        QVERIFY(makeFilledFolder(temporary));
        QVERIFY(makeFilledFolder(data.dataPath() + "/WebCache"));
        Application* app = Application::instance();
        QVERIFY(app);
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* clear = row(model, T::ClearWebCache);
        QVERIFY(clear);
        // The argument false is the opening of the window: the temporary folder is gone once the
        // signal returns, and the row is disabled. With true the row can be used again.
        emit app->ssoLoginWindowStatusChanged(false);
        QVERIFY(!QDir(temporary).exists());
        QVERIFY(!clear->isEnabled());
        // Only the temporary folder is taken; the application's own web cache keeps its file.
        QVERIFY(QFile::exists(data.dataPath() + "/WebCache/cookies"));
        emit app->ssoLoginWindowStatusChanged(true);
        QVERIFY(clear->isEnabled());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAdvancedPage, ZULKApplication, Made)

#include "tst_advanced_page.moc"
