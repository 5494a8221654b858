/*
 * Drives the preferences model and its pages, sections and rows, along with the windows and QML
 * container that show them, against real application settings or fixture providers. Most tests
 * build a SettingsConfig from a login handler, a session or a call controller, let SettingsModel
 * build its pages from it, look rows up with the helpers below, and then check signals, stored
 * settings and captured log lines. Rebuilding the model deletes its pages, so pointers to pages,
 * sections and rows must be fetched again afterwards. Qt warnings collect in one shared list that
 * is emptied before each test and must still be empty after it. The login handler, the stored
 * settings and the installed language are shared too, so tests that depend on them first set the
 * state they need or put it back.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Providers/branded_image_provider.h"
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
#include <settings_fixture_provider.h>
#include <signal_log.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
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
#include <QMetaProperty>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <message_boxes.h>
#include <url_catcher.h>

using namespace Utils::Settings;
using TestSupport::FixturePageProvider;
using TestSupport::LogCapture;
using TestSupport::PageProviderFactoryGuard;

namespace {

using Messages = TestSupport::QtWarnings;

// Reads the types through data() and TypeRole as a view would, so a comparison covers row order
// and role together. page() below goes through getPages() instead.
QList<int> pageTypes(const SettingsModel& model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), SettingsModel::TypeRole).toInt();
    return types;
}

// Returns nullptr when the model does not list the page. The pointer lasts only until the page is
// replaced or the model is rebuilt, so look it up again after addPage() or initializePages().
SettingsPage* page(const SettingsModel& model, SettingsPageType::Value type)
{
    for (SettingsPage* p : model.getPages())
        if (p->getType() == type)
            return p;
    return nullptr;
}

// Walks the rows that the sections list and does not descend into getChildItems(). A missing page
// and a missing row both give nullptr, so a caller that must tell them apart has to check page()
// first.
SettingsItem* item(const SettingsModel& model, SettingsPageType::Value type, SettingsItemTextId::Value textId)
{
    if (SettingsPage* p = page(model, type))
        for (SettingsSection* section : p->getSections())
            for (SettingsItem* i : section->getItems())
                if (i->getTextId() == textId)
                    return i;
    return nullptr;
}

// Expects a page and does not test p, so callers verify the page first or know that the
// configuration lists it. A section type the page lacks gives nullptr.
SettingsSection* section(const SettingsPage* p, SettingsSectionType::Value type)
{
    for (SettingsSection* s : p->getSections())
        if (s->getType() == type)
            return s;
    return nullptr;
}

// The cast succeeds only for pages whose content provider comes from the fixture factory, so use
// it while a PageProviderFactoryGuard is alive. A page with a shipped provider gives nullptr, as
// does a page that is not listed.
FixturePageProvider* fixtureOf(const SettingsModel& model, SettingsPageType::Value type)
{
    SettingsPage* p = page(model, type);
    return p ? dynamic_cast<FixturePageProvider*>(p->getContentProvider()) : nullptr;
}

// Keeps the page's own section order, so comparisons fail on a reordering as well as on a missing
// section. Like section(), it needs a page that exists.
QList<int> sectionTypes(const SettingsPage* p)
{
    QList<int> types;
    for (SettingsSection* section : p->getSections())
        types << section->getType();
    return types;
}

// Reads through a fresh Settings object, not through the row under test. To prove that a write
// took place, pass the opposite of the expected value as default: !appSetting(57, true) holds only
// if false was really stored, because a missing entry would return true.
bool appSetting(int key, bool defaultValue)
{
    return Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, key), defaultValue).toBool();
}

// The one open message box; the caller deletes it.
Dialogs::MessageWindow* openMessageBox()
{
    // Several open boxes give nullptr just as none does, so a null check in the caller also
    // catches a box left over from an earlier step.
    const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Matches the whole visible text, so it depends on the installed language. It searches nested
// children too and returns nullptr when no button carries the text.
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
    // The root itself can match. The search goes depth first, so of several items with the same
    // name the first one in child order is returned.
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

// The initializePages table has a column of this type, and QTest stores its cells by metatype. The
// declaration therefore stands ahead of the class that uses it.
Q_DECLARE_METATYPE(QList<int>)

class TestPreferencesFramework : public QObject
{
    Q_OBJECT

    Zelq::LoginHandler m_Handler;

private slots:
    // QTest calls this once before the first test. Types and languages are process-wide, so the
    // later tests rely on them without registering anything again.
    void initTestCase()
    {
        QML::registerTypes();
        // generalPageLanguage expects exactly Deutsch and English in its drop-down: English comes
        // from this load and Deutsch from the entry inserted below.
        I18N::loadLanguages();
        // The shipped table lists English only; German texts are built into the resources.
        const_cast<QMap<QString, QString>&>(I18N::getLanguagesMap()).insert("de", "Deutsch");
        // Installed last, so messages from the registration and language loading above do not pass
        // through the collecting handler.
        qInstallMessageHandler(Messages::handler);
    }
    // Runs before every data row as well, so a warning is charged to the row that raised it and
    // not to the next one.
    void init() { Messages::warnings().clear(); }
    // Runs even when a test returned early from a failed check, which makes it the place to clear
    // what that test left open.
    void cleanup()
    {
        // Boxes go before the warnings are judged: the check below returns on failure and would
        // leave them open for the next test, where openMessageBox() would count them. Warnings
        // raised while the boxes are deleted are judged as well.
        TestSupport::deleteMessageBoxes();
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join('\n')));
    }

    // The column kind picks the SettingsConfig constructor in the test, mode is the mode the
    // configuration must report, types are the pages in row order, and assertion is the end of the
    // log line expected from the constructor. An empty assertion means that none may be logged.
    void initializePages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QString>("assertion");
        const QList<int> signIn{SettingsPageType::General, SettingsPageType::Advanced};
        QTest::newRow("sign-in") << 0 << 0 << signIn << "";
        // The Audio/Video page has no rows of its own yet, so it is not listed.
        QTest::newRow("meeting-only") << 1 << 2 << QList<int>{SettingsPageType::Advanced} << "";
        // A null argument is tolerated: the constructor logs one failed assertion and the
        // configuration falls back to mode 0. That is why these rows expect the same two pages as
        // the sign-in row.
        QTest::newRow("no handler") << 2 << 0 << signIn << "handler failed. Returning from failed assertion";
        QTest::newRow("meeting without configuration") << 3 << 0 << signIn
                                                       << "callControllerBase && zelqConfig failed. Returning from failed assertion";
        QTest::newRow("no session") << 4 << 0 << signIn << "session failed. Returning from failed assertion";
    }
    // Checks one configuration from its constructor to the finished page list: the mode and the
    // logged assertion first, then the reset, the order of the pages, their titles and their
    // sections.
    void initializePages()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(QList<int>, types);
        QFETCH(QString, assertion);

        // The controller and the configuration are declared before the objects that receive their
        // addresses, so they are destroyed after the model that was built from them.
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        // Has to exist before the configuration is made, because the assertion for a null argument
        // is logged inside the constructor.
        LogCapture log;
        // The lambda runs at once. It lets the configuration stay const while each case picks a
        // different constructor.
        const SettingsConfig settingsConfig = [&] {
            switch (kind) {
            case 0: return SettingsConfig(&m_Handler);
            case 1: return SettingsConfig(&callController, &config);
            // A plain nullptr would fit both the login handler and the session constructor and not
            // compile. The cast names the overload, here and in the default case.
            case 2: return SettingsConfig(static_cast<Zelq::LoginHandler*>(nullptr));
            case 3: return SettingsConfig(&callController, nullptr);
            default: return SettingsConfig(static_cast<Zelq::Sessions::SessionManagerBase*>(nullptr));
            }
        }();
        QCOMPARE(settingsConfig.mode(), mode);
        QCOMPARE(log.countEndingWith(assertion, 4), assertion.isEmpty() ? 0 : 1);

        SettingsModel model(nullptr);
        // Attached while the model is still empty, so it follows the first build too. In QtTest
        // mode a broken model contract, such as a row count that changes without notification,
        // fails the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy collected(&model, &SettingsModel::itemsCollected);
        // A page added before the first build must not survive it. The checks below expect a
        // single reset, so addPage() itself resets nothing, and a page list without Voicemail.
        model.addPage(settingsConfig, SettingsPageType::Voicemail);
        model.initializePages(settingsConfig);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(pageTypes(model), types);
        // The values of exported rows are handed over only for a session, which none of these
        // configurations has. sessionPagesExportValues covers the other case.
        QCOMPARE(collected.count(), 0);
        // The comparison of the page types above guarantees that types has as many entries as the
        // model has rows, so types.at(row) stays in range.
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto type = SettingsPageType::Value(types.at(row));
            QCOMPARE(model.data(model.index(row), SettingsModel::TitleRole).toString(), SettingsPage::titleFor(type));
            QVERIFY(!model.data(model.index(row), SettingsModel::TitleRole).toString().isEmpty());
        }
        // The sign-in window shows the language choice and the display scaling; the
        // meeting-only edition has no web section.
        if (mode == 0) {
            // Only mode 0 lists General here, and sectionTypes() needs a page that exists, so this
            // check belongs inside the branch. The expected list stands in parentheses because the
            // preprocessor would otherwise split it at the commas between its braces.
            QCOMPARE(sectionTypes(page(model, SettingsPageType::General)),
                     (QList<int>{SettingsSectionType::Language, SettingsSectionType::Appearance}));
            QCOMPARE(sectionTypes(page(model, SettingsPageType::Advanced)),
                     (QList<int>{SettingsSectionType::Troubleshoot, SettingsSectionType::Proxy,
                                  SettingsSectionType::Web}));
        } else {
            QCOMPARE(sectionTypes(page(model, SettingsPageType::Advanced)), QList<int>{SettingsSectionType::Troubleshoot});
        }
    }

    // A session configuration makes the model gather the exported values of its rows during the
    // build and hand them over in one itemsCollected signal, with the names of the text ids as
    // keys.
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
        // Without a configuration the keyed pages are left out, and Services has no section;
        // a session without login handler has no Login rows.
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        QCOMPARE(sectionTypes(page(model, SettingsPageType::General)),
                 (QList<int>{SettingsSectionType::Language, SettingsSectionType::Notifications,
                             SettingsSectionType::Appearance, SettingsSectionType::Accessibility}));
        // One signal for the whole build, not one for each page or row.
        QCOMPARE(collected.count(), 1);
        const auto items = collected.at(0).at(0).value<Zelq::Utils::SettingsMap>();
        QCOMPARE(items.value("Languages"), QString("en"));
        // The expected text is computed from the stored setting, because
        // advancedPageReachesApplication writes the same keys. The default matters only when
        // nothing is stored: key 56 then counts as on and key 57 as off.
        QCOMPARE(items.value("EnableBasicLogging"), QString(appSetting(56, true) ? "true" : "false"));
        QCOMPARE(items.value("EnableAdvancedLogging"), QString(appSetting(57, false) ? "true" : "false"));
        // The size closes the list: any further row that started to export its value would make
        // this fail.
        QCOMPARE(items.size(), 3);
        // Handed over once: the next rebuild starts from an empty collection.
        model.initializePages(config);
        QCOMPARE(collected.count(), 2);
        QCOMPARE(collected.at(1).at(0).value<Zelq::Utils::SettingsMap>().size(), 3);
    }

    // Adding a page type that is already listed replaces the page in place: its row stays, the old
    // object is deleted, and the remembered page moves on to the new object.
    void addPageReplacesInItsRow()
    {
        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const SettingsConfig config(&m_Handler);
        model.initializePages(config);
        // General has to be the remembered page before it is replaced. Otherwise there would be no
        // successor to announce.
        model.activatePage(SettingsPageType::General);
        // A QPointer turns null when its object is deleted. The check right after addPage() runs
        // no event loop, so the old page must be gone by the time addPage() returns.
        QPointer<SettingsPage> old = page(model, SettingsPageType::General);
        QSignalSpy active(&model, &SettingsModel::activePageChanged);

        model.addPage(config, SettingsPageType::General);
        QVERIFY(old.isNull());
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        // A view showing the replaced page goes on with its successor.
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::General));
        // Exactly one signal, and it already carries the new page, so a view never gets a null
        // page in between.
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).value<QObject*>(), model.getActivePage());

        // Call pages with rows of a fixture, offered by the configuration.
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        // The guard above lives until the end of the test, so the rebuild at the end still gets
        // its rows from the fixture as well.
        Zelq::MediaEngine::CallControllerBase callController(false);
        // These two keys are what the call pages depend on. With an empty configuration the same
        // kind of call controller lists only Advanced, as the meeting-only row of initializePages
        // shows.
        Zelq::Configuration::Config calls({{Zelq::Configuration::KCallSettings, true},
                                           {Zelq::Configuration::KVoicemailOffered, true}});
        const SettingsConfig callConfig(&callController, &calls);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.addPage(callConfig, SettingsPageType::IncomingCalls);
        model.addPage(callConfig, SettingsPageType::Voicemail);
        // The second request for IncomingCalls must land in the row of the first and not behind
        // Voicemail.
        model.addPage(callConfig, SettingsPageType::IncomingCalls);
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced,
                                               SettingsPageType::IncomingCalls, SettingsPageType::Voicemail}));
        // Three insertions: IncomingCalls goes to row 2, Voicemail to row 3, and the replacement
        // goes to row 2 again. Argument 1 of rowsInserted is the first inserted row, so the last
        // signal must say 2.
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(page(model, SettingsPageType::Voicemail)->getHelpContext(), QString("voicemail"));

        // Rebuilding everything lets go of the remembered page.
        model.initializePages(config);
        // A rebuild deletes the pages, so keeping the remembered pointer would leave it dangling.
        // Views learn of the change through a last signal that carries null.
        QCOMPARE(model.getActivePage(), nullptr);
        QCOMPARE(active.last().at(0).value<QObject*>(), nullptr);
    }

    // Each row starts with General shown. The column expectedType is the page remembered after the
    // request, and emitted is the number of activePageChanged signals the request causes.
    void activatePage_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("expectedType"); // of the remembered page; -1: none
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("log");
        QTest::newRow("advanced") << int(SettingsPageType::Advanced) << int(SettingsPageType::Advanced) << 1 << "";
        // Asking for the page that is already shown is no change, so nothing is emitted.
        QTest::newRow("general again") << int(SettingsPageType::General) << int(SettingsPageType::General) << 0 << "";
        // A valid type without a page clears the remembered page and announces null. The unknown
        // number in the next row is refused before anything changes, so General stays and no
        // signal goes out.
        QTest::newRow("not held") << int(SettingsPageType::Media) << -1 << 1 << "trying to activate a page the model does not hold: Media";
        QTest::newRow("unknown") << 42 << int(SettingsPageType::General) << 0
                                 << "trying to activate unknown page: Utils::Settings::SettingsPageType::Value(42)";
        // Invalid means that no view shows a page any more. The signal carries null, yet General
        // stays remembered so that a view can reopen on it.
        QTest::newRow("no view") << int(SettingsPageType::Invalid) << int(SettingsPageType::General) << 1 << "";
    }
    // Runs one request against a model that already shows General, then compares the signals, the
    // remembered page, the log and the active role of the rows.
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
        // Both spies start after General was activated, so they count only the request under test.
        QSignalSpy active(&model, &SettingsModel::activePageChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        LogCapture capture;

        model.activatePage(pageType, SettingsSectionType::Invalid, SettingsItemTextId::Invalid);
        QCOMPARE(active.count(), emitted);
        const auto* remembered = qobject_cast<SettingsPage*>(model.getActivePage());
        // The value -1 stands for a null page, which keeps the result comparable with the integer
        // column of the table.
        QCOMPARE(remembered ? int(remembered->getType()) : -1, expectedType);
        QCOMPARE(capture.count(log, 3), log.isEmpty() ? 0 : 1);
        // Invalid is left out because there the signal carries null while getActivePage() still
        // returns General, so the two would not match.
        if (emitted && pageType != SettingsPageType::Invalid) {
            QCOMPARE(active.at(0).at(0).value<QObject*>(), model.getActivePage());
            // One dataChanged has to cover both the row that was left and the row that was
            // entered. Afterwards just the row of the remembered page reports the active role, and
            // none does when the page was not held.
            QCOMPARE(changed.count(), 1);
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(model.data(model.index(row), SettingsModel::ActiveRole).toBool(),
                         model.getPages().at(row) == model.getActivePage());
        }
        if (pageType == SettingsPageType::Invalid)
            QCOMPARE(active.at(0).at(0).value<QObject*>(), nullptr);
    }

    // The row shows the names of languages but stores and exports their codes. Choosing a name
    // must write the setting, switch the translations of the running application and report the
    // new code.
    void generalPageLanguage()
    {
        Zelq::Setting::Settings settings(1);
        const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey::UiLanguage);
        // Written before the page is built, so the row starts on English whatever an earlier run
        // left in the settings.
        settings.setValue(key, "en");
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* languages = item(model, SettingsPageType::General, SettingsItemTextId::Languages);
        QVERIFY(languages);
        QCOMPARE(languages->getType(), SettingsItemType::DropDown);
        // The German entry comes from initTestCase. Without it the row would offer English alone
        // and the switch below could not work.
        QCOMPARE(languages->getValues(), (QStringList{"Deutsch", "English"}));
        QCOMPARE(languages->getValue(), QString("English"));

        QSignalSpy exported(languages, &SettingsItem::settingsChanged);
        languages->setValue("Deutsch");
        QCOMPARE(settings.value(key).toString(), QString("de"));
        QCOMPARE(languages->getValue(), QString("Deutsch"));
        // Looking up a real text proves that the German translations are in use, which the stored
        // code alone would not show.
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialisierungsfehler"));
        QCOMPARE(exported.count(), 1);
        // The exported value is the code de, although the view passed in the name Deutsch.
        QCOMPARE(exported.at(0), (QVariantList{"Languages", "de"}));

        // A name the table does not offer changes nothing.
        languages->setValue("Klingon");
        QCOMPARE(settings.value(key).toString(), QString("de"));
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialisierungsfehler"));

        // Switching back is part of the check and also needed by others: the language is
        // process-wide, and later tests compare English texts such as button labels, titles and
        // headers.
        languages->setValue("English");
        QCOMPARE(settings.value(key).toString(), QString("en"));
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), QString("Initialization Error"));
    }

    // Follows the rows of the Advanced page out to the application: the logging switches write
    // settings and raise application signals, the folder row opens a URL, and clearing the logs
    // waits for an answer.
    void advancedPageReachesApplication()
    {
        Application* app = Application::instance();
        QVERIFY(app);
        // Both settings are stored before the model is built, so the rows start switched on
        // whatever an earlier test or run left behind.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 56), true);
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 57), true);
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* basic = item(model, SettingsPageType::Advanced, SettingsItemTextId::EnableBasicLogging);
        SettingsItem* advanced = item(model, SettingsPageType::Advanced, SettingsItemTextId::EnableAdvancedLogging);
        // The pointers are checked in a statement of their own, because the next line already
        // dereferences them.
        QVERIFY(basic && advanced);
        QVERIFY(basic->isOn() && advanced->isOn() && advanced->isEnabled());

        QSignalSpy basicSpy(app, &Application::basicLoggingEnabled);
        QSignalSpy advancedSpy(app, &Application::advancedLoggingEnabled);
        // Switching basic logging off takes detailed logging with it.
        basic->setOn(false);
        // One click on the basic switch gives one signal for each kind of logging, both with
        // false. The default true in the two setting checks below shows that false was really
        // stored for both keys.
        QCOMPARE(basicSpy.count(), 1);
        QCOMPARE(basicSpy.at(0).at(0).toBool(), false);
        QCOMPARE(advancedSpy.count(), 1);
        QCOMPARE(advancedSpy.at(0).at(0).toBool(), false);
        QVERIFY(!appSetting(56, true));
        QVERIFY(!appSetting(57, true));
        QVERIFY(!advanced->isEnabled() && !advanced->isOn());
        // Switching basic logging on again only makes the detailed switch available. Its earlier
        // state is not restored, so it stays off until someone turns it on.
        basic->setOn(true);
        QVERIFY(advanced->isEnabled() && !advanced->isOn());
        QVERIFY(appSetting(56, false));

        // A write made elsewhere moves the row.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 57), true);
        // QTRY runs the event loop while it waits, so the row may follow the foreign write with a
        // delay.
        QTRY_VERIFY(advanced->isOn());

        // Catches the file URL that the folder row opens, so the test starts no file manager.
        TestSupport::UrlCatcher sink;
        QDesktopServices::setUrlHandler("file", &sink, "open");
        emit item(model, SettingsPageType::Advanced, SettingsItemTextId::OpenFolder)->clicked();
        // The handler must go while sink is still alive, and before the comparison: a failed
        // QCOMPARE returns at once and would leave Qt holding a handler whose object has been
        // destroyed.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(sink.urls.size(), 1);

        // Logs go only after the user confirms.
        QSignalSpy cleared(app, &Application::clearLogs);
        SettingsItem* clearLogs = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearAllLogs);
        emit clearLogs->clicked();
        // openMessageBox() leaves ownership with the caller, so the unique_ptr deletes the box
        // even when one of the checks below returns early.
        std::unique_ptr<Dialogs::MessageWindow> box(openMessageBox());
        QVERIFY(box);
        QCOMPARE(box->text(), QString("Delete all log files for this application?"));
        QVERIFY(button(box.get(), "Cancel"));
        button(box.get(), "Cancel")->click();
        // Deletes the first box before the second one opens. With both alive, openMessageBox()
        // would find two and return nullptr.
        box.reset();
        QCOMPARE(cleared.count(), 0);
        emit clearLogs->clicked();
        // The same request is answered with the other button. The spy has counted since before the
        // first box, so a total of 1 means that Cancel contributed nothing.
        box.reset(openMessageBox());
        QVERIFY(box && button(box.get(), "Delete Logs"));
        button(box.get(), "Delete Logs")->click();
        QCOMPARE(cleared.count(), 1);
    }

    // The row for clearing the web cache is disabled while the single sign-on window is open. The
    // signal carries false when the window opens and true when the cache may be cleared again.
    void webCacheRowFollowsSingleSignOnWindow()
    {
        Application* app = Application::instance();
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsItem* clearCache = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        QVERIFY(clearCache);
        QVERIFY(clearCache->isEnabled());

        // The temporary cache lies next to the web cache, not inside it: cleanPath turns a path
        // such as /data/Cache/../TempCache into /data/TempCache.
        const QString temp = QDir::cleanPath(Zelq::Sessions::SessionManagerBase::getAppWebCachePath() + "/../TempCache");
        // The directory has to exist beforehand, or the later check that it is gone would prove
        // nothing.
        QVERIFY(QDir().mkpath(temp));
        emit app->ssoLoginWindowStatusChanged(false);
        QVERIFY(!clearCache->isEnabled());
        QVERIFY(!QDir(temp).exists());
        // A page built while the window is open starts disabled.
        model.initializePages(SettingsConfig(&m_Handler));
        // The rebuild deleted the old row, so the pointer is fetched again. The new row received
        // no signal of its own, so the window's status must have been kept somewhere outside the
        // page.
        clearCache = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        QVERIFY(clearCache && !clearCache->isEnabled());
        // Apart from checking the way back, this leaves the application reporting a closed window
        // again for pages built later.
        emit app->ssoLoginWindowStatusChanged(true);
        QVERIFY(clearCache->isEnabled());
    }

    // Loads the settings container from QML text and follows it through opening, changing pages
    // and closing, while the model holds the state.
    void containerShowsActivePage()
    {
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QQmlComponent component(engine);
        // The URL gives the inline document a name for error messages and a base inside the
        // resources.
        component.setData("import QtQuick 2.15\nimport Quorvane.Controls 2.0\nSettingsContainer { width: 560; height: 420 }",
                          QUrl("qrc:/tst_settings_container.qml"));
        QSignalSpy active(&model, &SettingsModel::activePageChanged);
        QQmlContext context(engine);
        // A window gives its documents the style; this view is made without one.
        context.setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        context.setContextProperty(QStringLiteral("brandedImgs"), Providers::BrandedImageProvider::instance());
        // Creation is split in two so that the model can be set in between: completeCreate() then
        // finishes the bindings and completion handlers with the model in place. The object is
        // declared after the context and the model, so it is destroyed before either of them.
        std::unique_ptr<QObject> object(component.beginCreate(&context));
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setProperty("model", QVariant::fromValue<QObject*>(&model));
        component.completeCreate();
        // Opens on General when nothing was shown before.
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::General));

        auto* root = qobject_cast<QQuickItem*>(object.get());
        // Row names are built from the numeric text id. QTRY gives the view time to create its
        // rows, which need not all exist when completeCreate() returns.
        QTRY_VERIFY(findItem(root, QString("settingsItem_%1").arg(int(SettingsItemTextId::Languages))));
        model.activatePage(SettingsPageType::Advanced);
        QTRY_VERIFY(findItem(root, QString("settingsItem_%1").arg(int(SettingsItemTextId::ClearAllLogs))));
        QVERIFY(findItem(root, QString("settingsSection_%1").arg(int(SettingsSectionType::Web))));

        // Closing the view tells the pages that none is shown; the page is still remembered.
        const int before = active.count();
        // Destroying the root object stands for closing the view. It has the effect of activating
        // Invalid: null is announced while Advanced stays remembered.
        object.reset();
        QCOMPARE(active.count(), before + 1);
        QCOMPARE(active.last().at(0).value<QObject*>(), nullptr);
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::Advanced));
    }

    // Shows the real settings window over a model for meetings and checks its title, its minimum
    // size, the layout of its parts and how it closes.
    void settingsWindowLoads()
    {
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&callController, &config));
        // With an empty configuration this model lists only Advanced, so the request leaves no
        // page remembered. The comparison after the window is shown then has null on both sides:
        // opening the window must not pick a page by itself.
        model.activatePage(SettingsPageType::Media);
        // The window deletes itself when it is closed, so it lives on the heap and is watched by a
        // QPointer, which turns null at that moment.
        QPointer<QML::SettingsWindow> window = new QML::SettingsWindow(&model);
        QVERIFY(window->getRootObject());
        QCOMPARE(window->title(), QCoreApplication::applicationName() + " - Options");
        QCOMPARE(window->computeMinimumSize(), QSize(328, 440));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::Media));
        // The title line under the window title, and the container over the model.
        auto* root = qobject_cast<QQuickItem*>(window->getRootObject());
        QQuickItem* titleLine = findItem(root, "titleLine");
        QVERIFY(titleLine && titleLine->isVisible());
        // The title line is 22 high and the container below starts at y = 22, so the two meet
        // without a gap or an overlap.
        QCOMPARE(titleLine->height(), 22.0);
        QCOMPARE(titleLine->property("text").toString(), QCoreApplication::applicationName() + " - Preferences");
        QQuickItem* container = findItem(root, "settingsContainer");
        QVERIFY(container);
        // The container has to work on the very model given to the window, so the addresses are
        // compared.
        QCOMPARE(container->property("model").value<QObject*>(), &model);
        QCOMPARE(container->y(), 22.0);
        // A click on the window frame closes the page drop-down.
        QQuickItem* selector = findItem(root, "pageSelector");
        QVERIFY(selector);
        // The selector is a QML item without a C++ type here, so its function is called by name.
        // The drop-down must be seen open first, or finding it closed later would mean nothing.
        QVERIFY(QMetaObject::invokeMethod(selector, "open"));
        QTRY_VERIFY(selector->property("expanded").toBool());
        // The signal is raised directly, since a click on the native frame cannot be produced
        // dependably from a test.
        emit window->ncAreaClicked();
        QTRY_VERIFY(!selector->property("expanded").toBool());
        // Closing deletes the window.
        window->close();
        QTRY_VERIFY(window.isNull());
        delete window;
    }

    // The sign-in window keeps the model in step with the login state, adds call pages in
    // settings-only mode, and answers with the help context that suits what it currently shows.
    void signInWindowRebuildsPages()
    {
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        // Attached after the first build, so it starts from a filled model and watches the changes
        // that the window causes.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QML::LoginWindow window(&m_Handler, &model, nullptr);
        QVERIFY(window.activate());

        QPointer<SettingsPage> general = page(model, SettingsPageType::General);
        // Signing out rebuilds the pages during the call: the old General page is already deleted
        // on the next line and a new one is listed. Two rows afterwards show that the rebuild
        // replaced the pages and did not append to them.
        m_Handler.setLoginState(Zelq::LoginHandler::SignedOut);
        QVERIFY(general.isNull());
        QVERIFY(page(model, SettingsPageType::General));
        QCOMPARE(model.rowCount(), 2);

        // Settings-only mode adds the pages of the current session's calls; without a session
        // they have no rows and are not listed.
        window.setSettingsOnlyMode();
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));

        // The help follows the shown page.
        QCOMPARE(window.getHelpContext(), QString("loginWindow"));
        // The page's help counts only while the settings are shown. Showing them comes before the
        // page change here, and hiding them brings back the window's own context.
        window.showSettings();
        model.activatePage(SettingsPageType::Advanced);
        QCOMPARE(window.getHelpContext(), QString("advanced"));
        window.hideSettings();
        QCOMPARE(window.getHelpContext(), QString("loginWindow"));
    }

    // A new row as a view first reads it.
    void itemDefaults()
    {
        // The fixture provider answers from its texts map and records the writes it receives, so
        // the row can be tested without a page or a model.
        FixturePageProvider provider(nullptr);
        // A text is planted under NoError on purpose. The empty error text checked below then
        // shows that the row did not ask the provider, not merely that the provider had no answer.
        provider.texts[SettingsItemTextId::NoError] = "asked for no error";
        SettingsItem item(SettingsItemType::InputField, &provider, SettingsItemTextId::DMUrl, nullptr, "[a-z]+");
        QVERIFY(item.isEnabled());
        QVERIFY(!item.isReadOnly());
        QVERIFY(!item.isOn());
        QVERIFY(!item.isActive());
        QVERIFY(!item.isWaiting());
        QVERIFY(!item.getUseErrorResetLink());
        QCOMPARE(item.getCurrentIndex(), -1);
        QCOMPARE(item.getWidthRatio(), 1.0);
        QCOMPARE(item.getLevel(), 0);
        QCOMPARE(item.getErrorTextId(), SettingsItemTextId::NoError);
        QCOMPARE(item.getErrorText(), QString());
        QCOMPARE(item.getChildItemsCount(), 0);
        // The pattern ignores case.
        QVERIFY(item.getValidatorRegExp().exactMatch("Kestrov"));
        QVERIFY(!item.getValidatorRegExp().exactMatch("k1"));

        // An error id shows the provider's text; NoError shows none without asking.
        provider.texts[SettingsItemTextId::WebpopError] = "The address is not valid.";
        QSignalSpy error(&item, &SettingsItem::errorTextChanged);
        // The first change fetches the provider's text, the second gives an empty one. Both are
        // announced, so the spy ends at 2 and its second entry is empty although the map holds a
        // text for NoError.
        item.setErrorTextId(SettingsItemTextId::WebpopError);
        QCOMPARE(item.getErrorText(), QString("The address is not valid."));
        item.setErrorTextId(SettingsItemTextId::NoError);
        QCOMPARE(error.count(), 2);
        QCOMPARE(error.at(0).at(0).toString(), QString("The address is not valid."));
        QCOMPARE(error.at(1).at(0).toString(), QString());
    }

    // Each row names a property and a value that differs from the property's default. A value
    // equal to the default would cause no signal and fail the count, so keep this in mind when
    // adding a property.
    void itemSetters_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("enabled") << QByteArray("enabled") << QVariant(false);
        QTest::newRow("readOnly") << QByteArray("readOnly") << QVariant(true);
        QTest::newRow("on") << QByteArray("on") << QVariant(true);
        QTest::newRow("active") << QByteArray("active") << QVariant(true);
        QTest::newRow("level") << QByteArray("level") << QVariant(7);
        QTest::newRow("waiting") << QByteArray("waiting") << QVariant(true);
        QTest::newRow("widthRatio") << QByteArray("widthRatio") << QVariant(0.25);
        QTest::newRow("useErrorResetLink") << QByteArray("useErrorResetLink") << QVariant(true);
        QTest::newRow("editedText") << QByteArray("editedText") << QVariant(QString("typed"));
        QTest::newRow("currentIndex") << QByteArray("currentIndex") << QVariant(2);
        QTest::newRow("validatorRegExp") << QByteArray("validatorRegExp") << QVariant(QRegExp("[0-9]+"));
        QTest::newRow("showColumnContentAlways") << QByteArray("showColumnContentAlways") << QVariant(true);
        QTest::newRow("showColumnOnToggle") << QByteArray("showColumnOnToggle") << QVariant(true);
    }
    // Each setter announces a new value once; the same value again changes nothing.
    void itemSetters()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        FixturePageProvider provider(nullptr);
        SettingsItem item(SettingsItemType::Switch, &provider, SettingsItemTextId::EnableTooltips);
        const QMetaObject* meta = item.metaObject();
        // indexOfProperty() gives -1 for a misspelt name, and property(-1) is an invalid property,
        // so the check below catches it before anything is written.
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property));
        QVERIFY(metaProperty.isValid() && metaProperty.hasNotifySignal());
        // The signal to watch is taken from the property itself, so one test body serves
        // properties of different types.
        QSignalSpy changed(&item, metaProperty.notifySignal());
        QSignalSpy exported(&item, &SettingsItem::settingsChanged);
        // Returns whether the value could be delivered at all. This separates a missing setter
        // from a setter that ignores its value.
        const auto set = [&] {
            if (metaProperty.isWritable())
                return metaProperty.write(&item, value);
            // Views only read these: providers call the slots.
            const QByteArray slot = "set" + property.left(1).toUpper() + property.mid(1);
            // The argument carries the type name of the QVariant, which has to match the slot's
            // parameter. The call returns false when no such slot exists.
            return QMetaObject::invokeMethod(&item, slot.constData(),
                                             QGenericArgument(value.typeName(), value.constData()));
        };
        QVERIFY(set());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(metaProperty.read(&item), value);
        // Writes the value a second time. The counter must stay at 1, which is what keeps views
        // and bindings from reacting to a change that is none.
        QVERIFY(set());
        QCOMPARE(changed.count(), 1);
        // A plain switch is not exported.
        QCOMPARE(exported.count(), 0);
        // The index is the one property in the table whose write is looked up in the provider's
        // record: the row passes on its text id and the index, once for the two writes above.
        if (property == "currentIndex")
            QCOMPARE(provider.setIndexCalls, (QList<QPair<int, int>>{{SettingsItemTextId::EnableTooltips, 2}}));
    }

    // setDisabled() is the inverse way into the same state, so it uses the signal of enabled and
    // also stays silent when nothing changes.
    void disabledIsTheOppositeOfEnabled()
    {
        FixturePageProvider provider(nullptr);
        SettingsItem item(SettingsItemType::Button, &provider, SettingsItemTextId::ClearAllLogs);
        QSignalSpy enabled(&item, &SettingsItem::enabledChanged);
        item.setDisabled(true);
        QVERIFY(!item.isEnabled());
        item.setDisabled(true);
        QCOMPARE(enabled.count(), 1);
    }

    // A switch with a column reports its exported value before it turns, and opens its
    // column when asked to on toggle.
    void switchWithColumnReportsBeforeItTurns()
    {
        // The settings export reads the reported value, so its signal has a fixed place ahead of
        // onChanged.
        FixturePageProvider provider(nullptr);
        SettingsItem item(SettingsItemType::SwitchWithColumn, &provider, SettingsItemTextId::EnableAutomaticUpdate);
        item.setShowColumnOnToggle(true);
        // A single log records three signals in the order they arrive. Separate spies would count
        // them but could not show which came first.
        TestSupport::SignalLog log;
        log.watch(&item, &SettingsItem::settingsChanged, "settingsChanged");
        log.watch(&item, &SettingsItem::onChanged, "onChanged");
        log.watch(&item, &SettingsItem::showColumnContentAlwaysChanged, "showColumnContentAlwaysChanged");
        item.setOn(true);
        // take() also empties the log, so the second comparison sees only the signals of switching
        // off.
        QCOMPARE(log.take(), (QStringList{"settingsChanged(EnableAutomaticUpdate, true)", "onChanged(true)",
                                          "showColumnContentAlwaysChanged"}));
        // Switching off does not touch the column: only the export and the state change are
        // reported.
        item.setOn(false);
        QCOMPARE(log.take(), (QStringList{"settingsChanged(EnableAutomaticUpdate, false)", "onChanged(false)"}));
    }

    // A text the provider already reports is not written again; a text written last time is
    // not written at all.
    void setValueAsksTheProviderOnlyForNewText()
    {
        FixturePageProvider provider(nullptr);
        // The provider already reports Stable, which separates the two questions below: whether
        // the provider is written to, and whether the row announces a value.
        provider.texts[SettingsItemTextId::UpdateChannels] = "Stable";
        SettingsItem item(SettingsItemType::DropDown, &provider, SettingsItemTextId::UpdateChannels);
        QSignalSpy value(&item, &SettingsItem::valueChanged);
        QSignalSpy exported(&item, &SettingsItem::settingsChanged);

        // The first call announces and exports the value although nothing is written, because the
        // row itself has not passed on a value before.
        item.setValue("Stable");
        QVERIFY(provider.setTextCalls.isEmpty());
        QCOMPARE(value.count(), 1);
        QCOMPARE(exported.count(), 1);
        QCOMPARE(exported.at(0), (QVariantList{"UpdateChannels", "Stable"}));

        // Now the row remembers Stable, so both counters stay at 1.
        item.setValue("Stable");
        QCOMPARE(value.count(), 1);
        QCOMPARE(exported.count(), 1);

        // Beta differs from the remembered text and from the provider's, so it is written once.
        // The repeated call below adds no second write.
        item.setValue("Beta");
        QCOMPARE(provider.setTextCalls, (QList<QPair<int, QString>>{{SettingsItemTextId::UpdateChannels, "Beta"}}));
        QCOMPARE(value.count(), 2);
        QCOMPARE(exported.at(1), (QVariantList{"UpdateChannels", "Beta"}));
        item.setValue("Beta");
        QCOMPARE(provider.setTextCalls.size(), 1);

        // The language row hands over the code of the language.
        provider.languageCodes["Deutsch"] = "de";
        SettingsItem languages(SettingsItemType::DropDown, &provider, SettingsItemTextId::Languages);
        QSignalSpy languageExported(&languages, &SettingsItem::settingsChanged);
        languages.setValue("Deutsch");
        QCOMPARE(languageExported.count(), 1);
        QCOMPARE(languageExported.at(0), (QVariantList{"Languages", "de"}));
    }

    // The two text ids that SettingsItem treats as sound rows. Both must skip the comparison with
    // the previous value that other drop-downs make.
    void soundRowsGoStraightToTheProvider_data()
    {
        QTest::addColumn<int>("textId");
        QTest::newRow("ring signals") << int(SettingsItemTextId::RingSignals);
        QTest::newRow("choose sound") << int(SettingsItemTextId::ChooseSound);
    }
    // A sound row plays or picks the same file again on every request and holds nothing.
    void soundRowsGoStraightToTheProvider()
    {
        QFETCH(int, textId);
        FixturePageProvider provider(nullptr);
        SettingsItem item(SettingsItemType::DropDown, &provider, SettingsItemTextId::Value(textId));
        TestSupport::SignalLog log;
        log.watch(&item, &SettingsItem::valueChanged, "valueChanged");
        log.watch(&item, &SettingsItem::settingsChanged, "settingsChanged");
        log.watch(&item, &SettingsItem::currentIndexChanged, "currentIndexChanged");
        // The same file twice gives two provider calls. An ordinary drop-down would drop the
        // second one, as setValueAsksTheProviderOnlyForNewText shows, and the user could not
        // replay a sound.
        item.setValue("bell.wav");
        item.setValue("bell.wav");
        QCOMPARE(provider.setTextCalls, (QList<QPair<int, QString>>{{textId, "bell.wav"}, {textId, "bell.wav"}}));
        // The index is ignored completely: it stays at -1, the provider is not asked, and none of
        // the three watched signals appears.
        item.setCurrentIndex(3);
        QCOMPARE(item.getCurrentIndex(), -1);
        QVERIFY(provider.setIndexCalls.isEmpty());
        QCOMPARE(log.lines(), QStringList());
    }

    // A read the provider does not answer is logged; the re-read after a language change is
    // quiet and comes in a fixed order.
    void languageChangeReadsAgainQuietly()
    {
        FixturePageProvider provider(nullptr);
        // The provider has no text for this id, so each ordinary read of the value goes
        // unanswered.
        SettingsItem item(SettingsItemType::Label, &provider, SettingsItemTextId::SaveLogin);
        item.setTooltipText("Remembered on this computer");
        {
            // This capture ends with its block, so the line logged by the ordinary read cannot be
            // mixed up with what the language change logs.
            LogCapture log;
            // Read through the property system, the way a view reads it. The result is an empty
            // text and one log line that names the text id.
            QCOMPARE(item.property("value").toString(), QString());
            QCOMPARE(log.count("Using text id: Utils::Settings::SettingsItemTextId::Value(SaveLogin)", 4), 1);
        }
        TestSupport::SignalLog signalsSeen;
        signalsSeen.watch(&item, &SettingsItem::descriptionChanged, "description");
        signalsSeen.watch(&item, &SettingsItem::inactiveTextChanged, "inactiveText");
        signalsSeen.watch(&item, &SettingsItem::valuesChanged, "values");
        signalsSeen.watch(&item, &SettingsItem::valueChanged, "value");
        signalsSeen.watch(&item, &SettingsItem::errorTextChanged, "errorText");
        signalsSeen.watch(&item, &SettingsItem::tooltipTextChanged, "tooltipText");
        LogCapture log;
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers the event to the row before it returns, so no translator has to be
        // installed and no event loop has to run.
        QCoreApplication::sendEvent(&item, &change);
        // The order is part of the check. The tooltip was set by hand and not read from the
        // provider, so it is announced with the text it had.
        QCOMPARE(signalsSeen.lines(), (QStringList{"description()", "inactiveText()", "values()", "value()", "errorText()",
                                                   "tooltipText(Remembered on this computer)"}));
        QCOMPARE(log.count("Using text id: "), 0);
    }

    // Child rows keep their order and leave the list when they go.
    void childRowsFollowTheirLives()
    {
        FixturePageProvider provider(nullptr);
        SettingsItem parent(SettingsItemType::Column, &provider, SettingsItemTextId::WebpopSwitch);
        // Each child has the parent row as its QObject parent, but that alone does not list it:
        // addChildItem() or addChildItemAt() does. The QPointers show later which children were
        // deleted.
        QPointer<SettingsItem> a = new SettingsItem(SettingsItemType::Label, &provider, SettingsItemTextId::WebpopURL, &parent);
        QPointer<SettingsItem> b = new SettingsItem(SettingsItemType::Label, &provider, SettingsItemTextId::DMUrl, &parent);
        QPointer<SettingsItem> c = new SettingsItem(SettingsItemType::Label, &provider, SettingsItemTextId::CallBridge, &parent);
        QSignalSpy changed(&parent, &SettingsItem::childItemsChanged);
        parent.addChildItem(a);
        parent.addChildItem(b);
        // Step by step the list is [a], then [a, b], then [c, a, b], because position 0 puts c in
        // front.
        parent.addChildItemAt(c, 0);
        QCOMPARE(parent.getChildItems(), (QList<SettingsItem*>{c, a, b}));
        // Inserting a listed child moves it.
        parent.addChildItemAt(b, 0);
        QCOMPARE(parent.getChildItems(), (QList<SettingsItem*>{b, c, a}));
        // Three insertions and one move give four signals: a move is announced once, not as a
        // removal followed by an insertion.
        QCOMPARE(changed.count(), 4);

        // A child deleted from outside removes itself from the list, so the parent never keeps a
        // dangling pointer.
        delete c.data();
        QCOMPARE(parent.getChildItems(), (QList<SettingsItem*>{b, a}));
        QCOMPARE(changed.count(), 5);

        LogCapture log;
        // Deletes the children as well as unlisting them. Each of the two remaining rows is
        // announced separately, which takes the count from 5 to 7.
        parent.removeAllChildItems();
        QVERIFY(a.isNull() && b.isNull());
        QCOMPARE(parent.getChildItemsCount(), 0);
        QCOMPARE(changed.count(), 7);
        QCOMPARE(log.count("m_ChildItems.isEmpty() failed"), 0);
    }

    // The headers are compared in English. The empty one for the test call is intended: that
    // section shows no header.
    void sectionHeaders_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("header");
        QTest::newRow("language") << int(SettingsSectionType::Language) << "Language";
        QTest::newRow("register to call") << int(SettingsSectionType::RegisterCall) << "Register to Call";
        QTest::newRow("portal") << int(SettingsSectionType::Vesto) << "Vesto";
        QTest::newRow("test call") << int(SettingsSectionType::TestCall) << "";
        QTest::newRow("emergency") << int(SettingsSectionType::EmergencyService) << "Emergency Services";
    }
    void sectionHeaders()
    {
        QFETCH(int, type);
        QFETCH(QString, header);
        SettingsSection section(SettingsSectionType::Value(type), nullptr);
        // An unhandled section type would also return an empty text but log a failed assertion.
        // The capture tells this apart from a header that is meant to be empty.
        LogCapture log;
        QCOMPARE(section.getHeader(), header);
        QCOMPARE(log.count("failed"), 0);
    }

    // The model under its tester: a page that loses its last row leaves with row-removal
    // notifications, and the view goes to General when it was the one shown.
    void pageLosingItsLastSectionLeaves()
    {
        // The fixture gives each section a single label, so deleting one row empties its section.
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initializePages(SettingsConfig(&m_Handler));
        QCOMPARE(pageTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        QCOMPARE(sectionTypes(page(model, SettingsPageType::Advanced)),
                 (QList<int>{SettingsSectionType::Troubleshoot, SettingsSectionType::Proxy, SettingsSectionType::Web}));
        model.activatePage(SettingsPageType::Advanced);
        QPointer<SettingsPage> advanced = page(model, SettingsPageType::Advanced);
        QSignalSpy sectionsChanged(advanced.data(), &SettingsPage::sectionsChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        // A copy of the list, because the page's own list shrinks while its sections go.
        const QList<SettingsSection*> sections = advanced->getSections();
        QPointer<SettingsSection> first = sections.first();
        // Emptying the first section changes the page's sections once but leaves the page in the
        // model, since other sections still have rows.
        delete first->getItems().first();
        QCOMPARE(sectionsChanged.count(), 1);
        QCOMPARE(removed.count(), 0);
        // The emptied section is not deleted inside the destruction of its last row but shortly
        // after, so the test waits for it.
        QTRY_VERIFY(first.isNull());
        // Starts at the second entry, because the first pointer in the copied list refers to a
        // section that no longer exists.
        for (SettingsSection* s : sections.mid(1))
            qDeleteAll(s->getItems());
        // The page leaves with its last row, in one removal. Argument 1 of rowsRemoved is the
        // first removed row: with General in row 0, Advanced must be row 1.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(pageTypes(model), QList<int>{SettingsPageType::General});
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::General));
        // The model has already dropped the page at this point, while the object itself is deleted
        // later. The view may still be using it when the signals arrive.
        QTRY_VERIFY(advanced.isNull());
    }

    void pageWithoutRowsIsNotKept()
    {
        // Only General gets a row from the fixture, so Advanced is built without any and must not
        // be listed.
        PageProviderFactoryGuard rows({{SettingsPageType::General, {{SettingsSectionType::Language,
                                                                     {{SettingsItemType::Label, SettingsItemTextId::None}}}}}});
        SettingsModel model(nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initializePages(SettingsConfig(&m_Handler));
        QCOMPARE(pageTypes(model), QList<int>{SettingsPageType::General});
        // Added alone, outside a rebuild, it announces nothing.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // An attempt to add an empty page must not raise an insertion that is then taken back. The
        // tester and the spy would both notice it.
        model.addPage(SettingsConfig(&m_Handler), SettingsPageType::Advanced);
        QCOMPARE(pageTypes(model), QList<int>{SettingsPageType::General});
        QCOMPARE(inserted.count(), 0);
    }

    void dataOutsideTheListIsEmpty()
    {
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        LogCapture log;
        // The model has two rows, so index(5) is invalid. The answer is an empty QVariant and one
        // log line, not an access outside the list.
        QCOMPARE(model.data(model.index(5), SettingsModel::TitleRole), QVariant());
        QCOMPARE(log.count("trying to access invalid item, valid: ", 3), 1);
        // The row is valid here but 9 is not a role of the model. This takes a different path,
        // which logs a failed assertion.
        QCOMPARE(model.data(model.index(0), 9), QVariant());
        QCOMPARE(log.count("false failed", 4), 1);
        QCOMPARE(model.roleNames().value(SettingsModel::IconBaseRole), QByteArray("iconBase"));
        // Row 1 is Advanced. Only the scheme and the end of the address are compared, because the
        // part between them belongs to the image provider.
        const QString icon = model.data(model.index(1), SettingsModel::IconBaseRole).toString();
        QVERIFY2(icon.startsWith("image://") && icon.endsWith("/windows/Settings/settings_advanced"), qPrintable(icon));
    }

    // The value -1 means no page throughout: none shown in the first column, and none in that
    // direction in the other two. The column logged counts failed assertions over both calls.
    void pageNavigation_data()
    {
        QTest::addColumn<int>("shown"); // -1: none shown yet
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("prev");
        QTest::addColumn<int>("logged");
        QTest::newRow("first") << int(SettingsPageType::General) << int(SettingsPageType::Advanced) << -1 << 0;
        QTest::newRow("last") << int(SettingsPageType::Advanced) << -1 << int(SettingsPageType::General) << 0;
        // With no page shown, next offers the first page so that a view has somewhere to start,
        // while prev has nothing to offer. Each call logs one assertion, which makes two.
        QTest::newRow("none") << -1 << int(SettingsPageType::General) << -1 << 2;
    }
    void pageNavigation()
    {
        QFETCH(int, shown);
        QFETCH(int, next);
        QFETCH(int, prev);
        QFETCH(int, logged);
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        if (shown != -1)
            model.activatePage(shown);
        // Created after the activation, so only the two navigation calls can add to the count.
        LogCapture log;
        QCOMPARE(model.nextPageType(), next);
        QCOMPARE(model.prevPageType(), prev);
        QCOMPARE(log.count("index != -1 failed", 4), logged);
    }

    // Asked for a page it does not hold, the model shows none and opens no section.
    void activatePageWithoutThatPage()
    {
        // Only the Media page has a row in this fixture, so it is the one page listed and Advanced
        // can be requested as a missing page.
        PageProviderFactoryGuard rows({{SettingsPageType::Media, {{SettingsSectionType::Audio,
                                                                   {{SettingsItemType::Label, SettingsItemTextId::None}}}}}});
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&callController, &config));
        QCOMPARE(pageTypes(model), QList<int>{SettingsPageType::Media});
        model.activatePage(SettingsPageType::Media);
        QSignalSpy sectionActivated(section(page(model, SettingsPageType::Media), SettingsSectionType::Audio),
                                    &SettingsSection::activated);
        QSignalSpy active(&model, &SettingsModel::activePageChanged);
        // The request names a section and an item as well. They must be dropped along with the
        // missing page and not be looked up on the page shown before.
        model.activatePage(SettingsPageType::Advanced, SettingsSectionType::Proxy, SettingsItemTextId::None);
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).value<QObject*>(), nullptr);
        QCOMPARE(model.getActivePage(), nullptr);
        // No activation timer was started.
        QVERIFY(section(page(model, SettingsPageType::Media), SettingsSectionType::Audio)->findChildren<QTimer*>().isEmpty());
        QCOMPARE(sectionActivated.count(), 0);
    }

    // Views close with Invalid and reopen on the remembered page: its provider wakes again.
    void invalidThenRememberedPageWakesItsProvider()
    {
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config;
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&callController, &config));
        model.activatePage(SettingsPageType::Media);
        // Both casts work because the guard above supplies fixture providers, which record each
        // activation call in activeCalls.
        FixturePageProvider* media = fixtureOf(model, SettingsPageType::Media);
        FixturePageProvider* advanced = fixtureOf(model, SettingsPageType::Advanced);
        QVERIFY(media && advanced);
        // Forgets the calls made by the first activation, so the lists below start at the closing
        // of the view.
        media->activeCalls.clear();
        advanced->activeCalls.clear();
        QSignalSpy active(&model, &SettingsModel::activePageChanged);

        // Closing tells both providers false, including that of Advanced, which was not shown.
        // Media nevertheless stays the remembered page.
        model.activatePage(SettingsPageType::Invalid);
        QCOMPARE(media->activeCalls, QList<bool>{false});
        QCOMPARE(advanced->activeCalls, QList<bool>{false});
        QCOMPARE(model.getActivePage(), page(model, SettingsPageType::Media));

        // The remembered page is requested again, yet this counts as a change because no view
        // showed it in between. Compare the row "general again" in activatePage_data, where the
        // page was still shown and nothing is emitted.
        model.activatePage(SettingsPageType::Media);
        QCOMPARE(active.count(), 2);
        QCOMPARE(active.at(1).at(0).value<QObject*>(), page(model, SettingsPageType::Media));
        // Each request reaches both providers: Media receives false and then true, Advanced
        // receives false twice.
        QCOMPARE(media->activeCalls, (QList<bool>{false, true}));
        QCOMPARE(advanced->activeCalls, (QList<bool>{false, false}));
    }

    // The last two columns say how often one request activates the top-level row and the child
    // row. Ids that name no row give 0 for both.
    void activateSection_data()
    {
        QTest::addColumn<int>("sectionType");
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("rowActivations");
        QTest::addColumn<int>("childActivations");
        QTest::newRow("row") << int(SettingsSectionType::Web) << int(SettingsItemTextId::ClearWebCache) << 1 << 0;
        QTest::newRow("child row") << int(SettingsSectionType::Web) << int(SettingsItemTextId::WebpopURL) << 0 << 1;
        QTest::newRow("section only") << int(SettingsSectionType::Web) << int(SettingsItemTextId::None) << 0 << 0;
        QTest::newRow("no item") << int(SettingsSectionType::Web) << int(SettingsItemTextId::Invalid) << 0 << 0;
        // ClearWebCache exists, but under Web. A request for Proxy must not reach into another
        // section, so nothing is activated although Proxy itself comes into view.
        QTest::newRow("row of another section") << int(SettingsSectionType::Proxy) << int(SettingsItemTextId::ClearWebCache)
                                                << 0 << 0;
    }
    // The section comes into view first; its row, one event-loop turn later, and only once.
    void activateSection()
    {
        // Sends each request twice and checks the order of events: the section reports first, its
        // row follows after one event-loop turn, and the second request works like the first.
        QFETCH(int, sectionType);
        QFETCH(int, textId);
        QFETCH(int, rowActivations);
        QFETCH(int, childActivations);
        using Row = FixturePageProvider::Row;
        PageProviderFactoryGuard rows(
            {{SettingsPageType::Advanced,
              {{SettingsSectionType::Proxy, {Row{SettingsItemType::ProxySelection, SettingsItemTextId::ProxyRestartText}}},
               {SettingsSectionType::Web, {Row{SettingsItemType::Button, SettingsItemTextId::ClearWebCache},
                                           Row{SettingsItemType::SwitchWithColumn, SettingsItemTextId::WebpopSwitch}}}}}});
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsPage* advanced = page(model, SettingsPageType::Advanced);
        QVERIFY(advanced);
        SettingsItem* clearCache = item(model, SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        SettingsItem* webpop = item(model, SettingsPageType::Advanced, SettingsItemTextId::WebpopSwitch);
        // The fixture describes only top-level rows, so the child is added by hand. It needs the
        // QObject parent for its lifetime and addChildItem() to be found among the child rows.
        auto* url = new SettingsItem(SettingsItemType::UrlInputField, advanced->getContentProvider(),
                                     SettingsItemTextId::WebpopURL, webpop);
        webpop->addChildItem(url);
        QSignalSpy rowActivated(clearCache, &SettingsItem::activated);
        QSignalSpy childActivated(url, &SettingsItem::activated);
        SettingsSection* target = section(advanced, SettingsSectionType::Value(sectionType));

        for (int round = 0; round < 2; ++round) {
            model.activatePage(SettingsPageType::Advanced, sectionType, textId);
            // Connected after the section's own: runs one turn after the row's activation.
            int rowsWhenShown = -1;
            bool turned = false;
            // The section reports later and not inside activatePage(), otherwise this connection
            // would come too late. Direct slots run in the order they were connected, so this one
            // runs after the section's own.
            const QMetaObject::Connection watch = connect(target, &SettingsSection::activated, this, [&] {
                rowsWhenShown = rowActivated.count() + childActivated.count();
                // Queued behind whatever the section's own slot has posted, so turned becomes true
                // only once the row's activation has had its chance.
                QMetaObject::invokeMethod(this, [&] { turned = true; }, Qt::QueuedConnection);
            });
            QTRY_VERIFY(turned);
            // The lambda refers to variables of this round, so it must be disconnected before they
            // go out of scope and the next round emits the signal again.
            disconnect(watch);
            // When the section reports, only rows of earlier rounds may have been activated. For
            // the first data row that is 0 in round 0 and 1 in round 1, while the count after the
            // extra turn is 1 and then 2.
            QCOMPARE(rowsWhenShown, (rowActivations + childActivations) * round);
            // A second request activates the row again; one request reaches it once.
            QCOMPARE(rowActivated.count(), rowActivations * (round + 1));
            QCOMPARE(childActivated.count(), childActivations * (round + 1));
        }
        QCOMPARE(childActivated.count(), childActivations * 2);
    }

    // Three groups: ids with a help context of their own, ids that are known to use the page's
    // help, and ids the lookup does not handle. The last two both give an empty context, and only
    // the logged assertion tells them apart.
    void helpContextForItem_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("logged");
        QTest::newRow("do not disturb") << int(SettingsItemTextId::DoNotDisturb) << "doNotDisturb" << 0;
        QTest::newRow("anonymous") << int(SettingsItemTextId::AnonymousCallRejection) << "anonymousCallRejection" << 0;
        // Several ids share one context. The first and the last forwarding id are both listed so
        // that an error at either end of the group is noticed.
        QTest::newRow("forwarding first") << int(SettingsItemTextId::CallForwarding) << "callForwarding" << 0;
        QTest::newRow("forwarding last") << int(SettingsItemTextId::CallForwardingWhenUnreachable) << "callForwarding" << 0;
        QTest::newRow("simultaneous ring") << int(SettingsItemTextId::SimultaneousRingDetail) << "simultaneousRingPersonal" << 0;
        QTest::newRow("remote office") << int(SettingsItemTextId::RemoteOfficeNumber) << "remoteOffice" << 0;
        QTest::newRow("call waiting") << int(SettingsItemTextId::CallWaiting) << "callWaiting" << 0;
        QTest::newRow("anywhere") << int(SettingsItemTextId::VarnholtAnywhereLocation) << "varnholtAnywhere" << 0;
        QTest::newRow("callback") << int(SettingsItemTextId::AutomaticCallback) << "automaticCallback" << 0;
        QTest::newRow("highlight") << int(SettingsItemTextId::HighlightCallServicesLinkText) << "highlightToCall" << 0;
        QTest::newRow("hide number") << int(SettingsItemTextId::HideNumber) << "hideNumber" << 0;
        QTest::newRow("register") << int(SettingsItemTextId::RegisterCallHelpText) << "registerToCall" << 0;
        QTest::newRow("review") << int(SettingsItemTextId::ReviewBeforeDialingHelpText) << "reviewBeforeDialing" << 0;
        QTest::newRow("page's help") << int(SettingsItemTextId::Languages) << "" << 0;
        QTest::newRow("last row id") << int(SettingsItemTextId::PluvoUserName) << "" << 0;
        QTest::newRow("spell checker") << int(SettingsItemTextId::EnableSpellChecker) << "" << 1;
        QTest::newRow("headset") << int(SettingsItemTextId::Headset) << "" << 1;
        QTest::newRow("web cache") << int(SettingsItemTextId::ClearWebCache) << "" << 1;
        QTest::newRow("none") << int(SettingsItemTextId::None) << "" << 1;
        QTest::newRow("error text") << int(SettingsItemTextId::NoError) << "" << 1;
    }
    // The lookup is static and needs no page or model, so one call for each id is enough.
    void helpContextForItem()
    {
        QFETCH(int, textId);
        QFETCH(QString, context);
        QFETCH(int, logged);
        LogCapture log;
        QCOMPARE(SettingsPage::getHelpContextForItem(SettingsItemTextId::Value(textId)), context);
        QCOMPARE(log.count("false failed", 4), logged);
    }

    // The row of the focused control: the nearest object naming a known text id.
    void focusChainNamesTheRow()
    {
        // The search starts at inner, skips 9999 because it is no known text id, skips Invalid on
        // control, and stops at row. The outer objects are declared first, so the inner ones are
        // destroyed before their parents, which would otherwise try to delete objects on the
        // stack.
        QObject row;
        row.setProperty("settingsTextId", int(SettingsItemTextId::DoNotDisturb));
        QObject control(&row);
        control.setProperty("settingsTextId", int(SettingsItemTextId::Invalid));
        QObject inner(&control);
        inner.setProperty("settingsTextId", 9999);
        QCOMPARE(SettingsPage::findFocusItemSettingsTextId(&inner), int(SettingsItemTextId::DoNotDisturb));

        LogCapture log;
        QObject lone;
        // The chain ends without any id, so the result is -1 and the search says where it started.
        // A null object gives the same result with a message of its own.
        QCOMPARE(SettingsPage::findFocusItemSettingsTextId(&lone), -1);
        QCOMPARE(log.count("wasn't able to find settingsTextId from "), 1);
        QCOMPARE(SettingsPage::findFocusItemSettingsTextId(nullptr), -1);
        QCOMPARE(log.count("object is NULL, returning Utils::Settings::SettingsItemTextId::Value(Invalid)"), 1);
    }

    // The help of a page follows the focused row when that row has help of its own.
    void helpFollowsTheFocusedRow()
    {
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsPage* advanced = page(model, SettingsPageType::Advanced);
        QVERIFY(advanced);
        QQuickWindow window;
        // The items are declared after the window and destroyed before it. Only row names a text
        // id, while control, which gets the focus, has none.
        QQuickItem row(window.contentItem());
        row.setProperty("settingsTextId", int(SettingsItemTextId::DoNotDisturb));
        QQuickItem control(&row);
        control.setFlag(QQuickItem::ItemAcceptsInputMethod);
        window.show();
        // The application's focus object follows the active window, so the window has to be active
        // before the control takes the focus.
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        control.forceActiveFocus();
        QTRY_COMPARE(QGuiApplication::focusObject(), &control);
        // The page asks for the focused object and climbs from control to row, where it finds an
        // id with help of its own.
        QCOMPARE(advanced->getHelpContext(), QString("doNotDisturb"));
        // A row without help of its own leaves the page's.
        row.setProperty("settingsTextId", int(SettingsItemTextId::EnableBasicLogging));
        QCOMPARE(advanced->getHelpContext(), QString("advanced"));
    }

    // A language change re-announces every page title and section header.
    void languageChangeRetitles()
    {
        // With a row in each section the Web section is certain to be listed, so its header can be
        // watched.
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsPage* advanced = page(model, SettingsPageType::Advanced);
        SettingsSection* web = section(advanced, SettingsSectionType::Web);
        QVERIFY(web);
        QSignalSpy title(advanced, &SettingsPage::titleChanged);
        QSignalSpy header(web, &SettingsSection::headerChanged);
        QEvent change(QEvent::LanguageChange);
        // sendEvent() reaches only the object it is given, so page and section each get the event.
        // No translator changes here, and the signals must come even though the texts stay the
        // same.
        QCoreApplication::sendEvent(advanced, &change);
        QCoreApplication::sendEvent(web, &change);
        QCOMPARE(title.count(), 1);
        QCOMPARE(title.at(0).at(0).toString(), QString("Advanced"));
        QCOMPARE(header.count(), 1);
        QCOMPARE(header.at(0).at(0).toString(), QString("Web"));
    }
};

// Supplies main() for the test class and names the application class to create, which the tests
// reach through Application::instance(). The moc file has to be included below because the class
// with Q_OBJECT is defined in a source file and not in a header.
KC_OFFSCREEN_TEST_MAIN(TestPreferencesFramework, ZULKApplication, Made)

#include "tst_settings.moc"
