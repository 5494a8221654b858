#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Utils/Settings/advanced_page_handler.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/shared_qml_engine_helper.h"
#include "application.h"
#include "Utils/i18n.h"
#include "libqml/components/login_window.h"
#include "libqml/components/settings_window.h"
#include "libqml/utils/style.h"
#include "register_types.h"

#include <log_capture.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <qt_warnings.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <message_boxes.h>
#include <url_catcher.h>

using namespace Utils::Settings;
using TestSupport::LogCapture;

namespace {

using Messages = TestSupport::QtWarnings;

QList<int> pageTypes(const SettingsModel& model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), SettingsModel::TypeRole).toInt();
    return types;
}

SettingsPage* page(const SettingsModel& model, SettingsPageType::Value type)
{
    for (SettingsPage* p : model.getPages())
        if (p->getType() == type)
            return p;
    return nullptr;
}

SettingsItem* item(const SettingsModel& model, SettingsPageType::Value type, SettingsItemTextId::Value textId)
{
    if (SettingsPage* p = page(model, type))
        for (SettingsSection* section : p->getSections())
            for (SettingsItem* i : section->getItems())
                if (i->getTextId() == textId)
                    return i;
    return nullptr;
}

QList<int> sectionTypes(const SettingsPage* p)
{
    QList<int> types;
    for (SettingsSection* section : p->getSections())
        types << section->getType();
    return types;
}

bool appSetting(int key, bool defaultValue)
{
    return Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, key), defaultValue).toBool();
}

// The one open message box; the caller deletes it.
Dialogs::MessageWindow* openMessageBox()
{
    const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

QPushButton* button(Dialogs::MessageWindow* box, const QString& text)
{
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Finds a view item by object name through the visual tree (repeaters do not parent their items).
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestPreferencesFramework : public QObject
{
    Q_OBJECT

    Zelq::LoginHandler m_Handler;

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        I18N::loadLanguages();
        // The shipped table lists English only; German texts are built into the resources.
        const_cast<QMap<QString, QString>&>(I18N::getLanguagesMap()).insert("de", "Deutsch");
        qInstallMessageHandler(Messages::handler);
    }
    void init() { Messages::warnings().clear(); }
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join('\n')));
    }

    void initializePages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("assertion");
        const QList<int> signIn{SettingsPageType::General, SettingsPageType::Advanced};
        QTest::newRow("sign-in") << 0 << 0 << signIn << "";
        QTest::newRow("meeting-only") << 1 << 2 << QList<int>{SettingsPageType::Media, SettingsPageType::Advanced} << "";
        QTest::newRow("no handler") << 2 << 0 << signIn << "handler failed. Returning from failed assertion";
        QTest::newRow("meeting without configuration") << 3 << 0 << signIn
                                                       << "callControllerBase && zelqConfig failed. Returning from failed assertion";
        QTest::newRow("no session") << 4 << 0 << signIn << "session failed. Returning from failed assertion";
    }
    void initializePages()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(QList<int>, types);
        QFETCH(QString, assertion);

        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        LogCapture log;
        const SettingsConfig settingsConfig = [&] {
            switch (kind) {
            case 0: return SettingsConfig(&m_Handler);
            case 1: return SettingsConfig(&callController, &config);
            case 2: return SettingsConfig(static_cast<Zelq::LoginHandler*>(nullptr));
            case 3: return SettingsConfig(&callController, nullptr);
            default: return SettingsConfig(static_cast<Zelq::Sessions::SessionManagerBase*>(nullptr));
            }
        }();
        QCOMPARE(settingsConfig.mode(), mode);
        QCOMPARE(log.countEndingWith(assertion, 4), assertion.isEmpty() ? 0 : 1);

        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy collected(&model, &SettingsModel::itemsCollected);
        model.addPage(settingsConfig, SettingsPageType::Voicemail);
        model.initializePages(settingsConfig);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(pageTypes(model), types);
        QCOMPARE(collected.count(), 0);
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto type = SettingsPageType::Value(types.at(row));
            QCOMPARE(model.data(model.index(row), SettingsModel::TitleRole).toString(), SettingsPage::titleFor(type));
            QVERIFY(!model.data(model.index(row), SettingsModel::TitleRole).toString().isEmpty());
        }
        // The sign-in window shows the language choice; the meeting-only edition has no web section.
        if (mode == 0) {
            QCOMPARE(sectionTypes(page(model, SettingsPageType::General)), QList<int>{SettingsSectionType::Language});
            QCOMPARE(sectionTypes(page(model, SettingsPageType::Advanced)),
                     (QList<int>{SettingsSectionType::Troubleshoot, SettingsSectionType::Web}));
        } else {
            QCOMPARE(sectionTypes(page(model, SettingsPageType::Advanced)), QList<int>{SettingsSectionType::Troubleshoot});
        }
    }

    void sessionPagesExportValues()
    {
        Zelq::Sessions::SessionManagerBase session;
        LogCapture log;
        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy collected(&model, &SettingsModel::itemsCollected);
        const SettingsConfig config(&session);
        QCOMPARE(config.mode(), 1);
        model.initializePages(config);
        // Without a configuration the keyed pages are left out.
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Services, SettingsPageType::Advanced}));
        QCOMPARE(sectionTypes(page(model, SettingsPageType::General)),
                 (QList<int>{SettingsSectionType::Language, SettingsSectionType::Login}));
        QCOMPARE(collected.count(), 1);
        const auto items = collected.at(0).at(0).value<Zelq::Utils::SettingsMap>();
        QCOMPARE(items.value("Languages"), QString("en"));
        QCOMPARE(items.value("EnableBasicLogging"), QString(appSetting(56, true) ? "true" : "false"));
        QCOMPARE(items.value("EnableAdvancedLogging"), QString(appSetting(57, false) ? "true" : "false"));
        QCOMPARE(items.size(), 3);
        // Handed over once: the next rebuild starts from an empty collection.
        model.initializePages(config);
        QCOMPARE(collected.count(), 2);
        QCOMPARE(collected.at(1).at(0).value<Zelq::Utils::SettingsMap>().size(), 3);
    }

    void addPageReplacesInItsRow()
    {
        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const SettingsConfig config(&m_Handler);
        model.initializePages(config);
        model.activatePage(SettingsPageType::General);
        QPointer<SettingsPage> old = page(model, SettingsPageType::General);
        QSignalSpy active(&model, &SettingsModel::activePageChanged);

        model.addPage(config, SettingsPageType::General);
        QVERIFY(old.isNull());
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        // A view showing the replaced page goes on with its successor.
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::General));
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).value<QObject*>(), model.getActivePage());

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.addPage(config, SettingsPageType::IncomingCalls);
        model.addPage(config, SettingsPageType::Voicemail);
        model.addPage(config, SettingsPageType::IncomingCalls);
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced,
                                               SettingsPageType::IncomingCalls, SettingsPageType::Voicemail}));
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(page(model, SettingsPageType::Voicemail)->getHelpContext(), QString("voicemail"));

        // Rebuilding everything lets go of the remembered page.
        model.initializePages(config);
        QCOMPARE(model.getActivePage(), nullptr);
        QCOMPARE(active.last().at(0).value<QObject*>(), nullptr);
    }

    void activatePage_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("expectedType"); // of the remembered page; -1: none
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("log");
        QTest::newRow("advanced") << int(SettingsPageType::Advanced) << int(SettingsPageType::Advanced) << 1 << "";
        QTest::newRow("general again") << int(SettingsPageType::General) << int(SettingsPageType::General) << 0 << "";
        QTest::newRow("not held") << int(SettingsPageType::Media) << -1 << 1 << "trying to activate a page the model does not hold: Media";
        QTest::newRow("unknown") << 42 << int(SettingsPageType::General) << 0
                                 << "trying to activate unknown page: Utils::Settings::SettingsPageType::Value(42)";
        QTest::newRow("no view") << int(SettingsPageType::Invalid) << int(SettingsPageType::General) << 1 << "";
    }
    void activatePage()
    {
        QFETCH(int, pageType);
        QFETCH(int, expectedType);
        QFETCH(int, emitted);
        QFETCH(QString, log);

        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initializePages(SettingsConfig(&m_Handler));
        model.activatePage(SettingsPageType::General);
        QSignalSpy active(&model, &SettingsModel::activePageChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        LogCapture capture;

        model.activatePage(pageType, SettingsSectionType::Invalid, SettingsItemTextId::Invalid);
        QCOMPARE(active.count(), emitted);
        const auto* remembered = qobject_cast<SettingsPage*>(model.getActivePage());
        QCOMPARE(remembered ? int(remembered->getType()) : -1, expectedType);
        QCOMPARE(capture.count(log, 3), log.isEmpty() ? 0 : 1);
        if (emitted && pageType != SettingsPageType::Invalid) {
            QCOMPARE(active.at(0).at(0).value<QObject*>(), model.getActivePage());
            QCOMPARE(changed.count(), 1);
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(model.data(model.index(row), SettingsModel::ActiveRole).toBool(),
                         model.getPages().at(row) == model.getActivePage());
        }
        if (pageType == SettingsPageType::Invalid)
            QCOMPARE(active.at(0).at(0).value<QObject*>(), nullptr);
    }

    void generalPageLanguage()
    {
        Zelq::Setting::Settings settings(1);
        const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey::UiLanguage);
        settings.setValue(key, "en");
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* languages = item(model, SettingsPageType::General, SettingsItemTextId::Languages);
        QVERIFY(languages);
        QCOMPARE(languages->getType(), SettingsItemType::DropDown);
        QCOMPARE(languages->getValues(), (QStringList{"Deutsch", "English"}));
        QCOMPARE(languages->getValue(), QString("English"));

        QSignalSpy exported(languages, &SettingsItem::settingsChanged);
        languages->setValue("Deutsch");
        QCOMPARE(settings.value(key).toString(), QString("de"));
        QCOMPARE(languages->getValue(), QString("Deutsch"));
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialisierungsfehler"));
        QCOMPARE(exported.count(), 1);
        QCOMPARE(exported.at(0), (QVariantList{"Languages", "de"}));

        // A name the table does not offer changes nothing.
        languages->setValue("Klingon");
        QCOMPARE(settings.value(key).toString(), QString("de"));
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialisierungsfehler"));

        languages->setValue("English");
        QCOMPARE(settings.value(key).toString(), QString("en"));
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialization Error"));
    }

    void runOnStartupSwitch_data()
    {
        QTest::addColumn<bool>("updaterStarts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("errorTextId");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("switched on") << true << 0 << true << int(SettingsItemTextId::NoError) << "";
        QTest::newRow("no privileges") << false << 0 << false << int(SettingsItemTextId::SettingStartupMissingPrivilegesError)
                                       << "Action could not succeed due to missing administrator privileges.";
        QTest::newRow("helper failed") << true << 4 << false << int(SettingsItemTextId::SettingStartupFailed)
                                       << "Action could not succeed.";
    }
    void runOnStartupSwitch()
    {
        QFETCH(bool, updaterStarts);
        QFETCH(int, exitCode);
        QFETCH(bool, on);
        QFETCH(int, errorTextId);
        QFETCH(QString, errorText);

        // Installed for all users: the switch goes through the elevated helper.
        Zelq::Setting::Settings(3).setValue(Zelq::Setting::InstalledForAllUsers, true);
        Zelq::Simulation::Service::instance()->setUpdaterResult(updaterStarts, exitCode);
        Zelq::Sessions::SessionManagerBase session;
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&session));
        SettingsItem* runOnStartup = item(model, SettingsPageType::General, SettingsItemTextId::RunOnStartup);
        QVERIFY(runOnStartup);
        QVERIFY(!runOnStartup->isOn());
        QCOMPARE(runOnStartup->getDescription(), QString("Run this program when the system starts"));

        LogCapture log;
        runOnStartup->setOn(true);
        QCOMPARE(runOnStartup->isOn(), on);
        QCOMPARE(int(runOnStartup->getErrorTextId()), errorTextId);
        QCOMPARE(runOnStartup->getErrorText(), errorText);

        // Showing the page again re-reads the real state and clears the message.
        model.activatePage(SettingsPageType::General);
        QCOMPARE(runOnStartup->getErrorText(), QString());
        Zelq::Setting::Settings(3).remove(Zelq::Setting::InstalledForAllUsers);
    }

    void advancedPageReachesApplication()
    {
        Application* app = Application::instance();
        QVERIFY(app);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 56), true);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 57), true);
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* basic = item(model, SettingsPageType::Advanced, SettingsItemTextId::EnableBasicLogging);
        SettingsItem* advanced = item(model, SettingsPageType::Advanced, SettingsItemTextId::EnableAdvancedLogging);
        QVERIFY(basic && advanced);
        QVERIFY(basic->isOn() && advanced->isOn() && advanced->isEnabled());

        QSignalSpy basicSpy(app, &Application::basicLoggingEnabled);
        QSignalSpy advancedSpy(app, &Application::advancedLoggingEnabled);
        // Switching basic logging off takes detailed logging with it.
        basic->setOn(false);
        QCOMPARE(basicSpy.count(), 1);
        QCOMPARE(basicSpy.at(0).at(0).toBool(), false);
        QCOMPARE(advancedSpy.count(), 1);
        QCOMPARE(advancedSpy.at(0).at(0).toBool(), false);
        QVERIFY(!appSetting(56, true));
        QVERIFY(!appSetting(57, true));
        QVERIFY(!advanced->isEnabled() && !advanced->isOn());
        basic->setOn(true);
        QVERIFY(advanced->isEnabled() && !advanced->isOn());
        QVERIFY(appSetting(56, false));

        // A write made elsewhere moves the row.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 57), true);
        QTRY_VERIFY(advanced->isOn());

        TestSupport::UrlCatcher sink;
        QDesktopServices::setUrlHandler("file", &sink, "open");
        emit item(model, SettingsPageType::Advanced, SettingsItemTextId::OpenFolder)->clicked();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(sink.urls.size(), 1);

        // Logs go only after the user confirms.
        QSignalSpy cleared(app, &Application::clearLogs);
        SettingsItem* clearLogs = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearAllLogs);
        emit clearLogs->clicked();
        std::unique_ptr<Dialogs::MessageWindow> box(openMessageBox());
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Delete all log files for this application?"));
        QVERIFY(button(box.get(), "Cancel"));
        button(box.get(), "Cancel")->click();
        box.reset();
        QCOMPARE(cleared.count(), 0);
        emit clearLogs->clicked();
        box.reset(openMessageBox());
        QVERIFY(box && button(box.get(), "Delete Logs"));
        button(box.get(), "Delete Logs")->click();
        QCOMPARE(cleared.count(), 1);
    }

    void webCacheRowFollowsSingleSignOnWindow()
    {
        Application* app = Application::instance();
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* clearCache = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        QVERIFY(clearCache);
        QVERIFY(clearCache->isEnabled());

        const QString temp = QDir::cleanPath(Zelq::Sessions::SessionManagerBase::getAppWebCachePath() + "/../TempCache");
        QVERIFY(QDir().mkpath(temp));
        emit app->ssoLoginWindowStatusChanged(false);
        QVERIFY(!clearCache->isEnabled());
        QVERIFY(!QDir(temp).exists());
        // A page built while the window is open starts disabled.
        model.initializePages(SettingsConfig(&m_Handler));
        clearCache = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        QVERIFY(clearCache && !clearCache->isEnabled());
        emit app->ssoLoginWindowStatusChanged(true);
        QVERIFY(clearCache->isEnabled());
    }

    void containerShowsActivePage()
    {
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QQmlComponent component(engine);
        component.setData("import QtQuick 2.15\nimport Quorvane.Controls 2.0\nSettingsContainer { width: 560; height: 420 }",
                          QUrl("qrc:/tst_settings_container.qml"));
        QSignalSpy active(&model, &SettingsModel::activePageChanged);
        QQmlContext context(engine);
        // A window gives its documents the style; this view is made without one.
        context.setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        std::unique_ptr<QObject> object(component.beginCreate(&context));
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setProperty("settingsModel", QVariant::fromValue<QObject*>(&model));
        component.completeCreate();
        // Opens on General when nothing was shown before.
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::General));

        auto* root = qobject_cast<QQuickItem*>(object.get());
        QTRY_VERIFY(findItem(root, QString("settingsItem_%1").arg(int(SettingsItemTextId::Languages))));
        model.activatePage(SettingsPageType::Advanced);
        QTRY_VERIFY(findItem(root, QString("settingsItem_%1").arg(int(SettingsItemTextId::ClearAllLogs))));
        QVERIFY(findItem(root, QString("settingsSection_%1").arg(int(SettingsSectionType::Web))));

        // Closing the view tells the pages that none is shown; the page is still remembered.
        const int before = active.count();
        object.reset();
        QCOMPARE(active.count(), before + 1);
        QCOMPARE(active.last().at(0).value<QObject*>(), nullptr);
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::Advanced));
    }

    void settingsWindowLoads()
    {
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&callController, &config));
        model.activatePage(SettingsPageType::Media);
        QPointer<QML::SettingsWindow> window = new QML::SettingsWindow(&model);
        QVERIFY(window->getRootObject());
        QCOMPARE(window->title(), QCoreApplication::applicationName() + " - Options");
        QCOMPARE(window->computeMinimumSize(), QSize(328, 440));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::Media));
        delete window;
    }

    void signInWindowRebuildsPages()
    {
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QML::LoginWindow window(&m_Handler, &model, nullptr);
        QVERIFY(window.activate());

        QPointer<SettingsPage> general = page(model, SettingsPageType::General);
        m_Handler.setLoginState(Zelq::LoginHandler::SignedOut);
        QVERIFY(general.isNull());
        QVERIFY(page(model, SettingsPageType::General));
        QCOMPARE(model.rowCount(), 2);

        // Settings-only mode adds the pages of the current session's calls.
        window.setSettingsOnlyMode();
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced,
                                               SettingsPageType::IncomingCalls, SettingsPageType::Voicemail}));

        // The help follows the shown page.
        QCOMPARE(window.getHelpContext(), QString("loginWindow"));
        window.showSettings();
        model.activatePage(SettingsPageType::Advanced);
        QCOMPARE(window.getHelpContext(), QString("advanced"));
        window.hideSettings();
        QCOMPARE(window.getHelpContext(), QString("loginWindow"));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestPreferencesFramework, ZULKApplication, Made)

#include "tst_settings.moc"
