/*
 * Checks the General preferences page, from its row objects up to the drawn main window: which
 * rows a configuration gives, what they store and what they ask of the service. A test usually
 * sets guards, settings and simulation state first, then opens a session and finds its rows by
 * text id. Many tests work on the application's own settings model through GeneralPageFixture,
 * while others build a separate SettingsModel after preparing the session's user settings. The
 * order counts, because rows take their first state when the pages are built. Guards declared
 * ahead of the session outlive it, as local objects are destroyed in reverse order.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <credentials_guard.h>
#include <language_guard.h>
#include <log_capture.h>
#include <manual_time.h>
#include <sim_requests.h>
#include <settings_page_selector.h>
#include <url_catcher.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "Utils/Settings/general_page_handler.h"
#include "Utils/i18n.h"
#include "app_context.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"
#include "libqml/utils/style.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::AppCallSession;
using TestSupport::LogCapture;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using T = SettingsItemTextId;

namespace {

// Every key the General page reads, off; a case turns on what it needs.
ConfigValues with(const ConfigValues& on = {})
{
    ConfigValues values{{KAudioCallsEnabled, false}, {KChatEnabled, false}, {KSoftwareUpdateMenu, false},
                        {KUpdatesAllowed, false}, {KUpdatesNeedAdmin, false}, {KUpdatesManagedElsewhere, false},
                        {KShareEnabled, false}, {KContactListActions, false}, {KLocationEnabled, false},
                        {KPasswordChangeOffered, false}, {KSpellCheckingAllowed, false}};
    // Entries passed in replace the defaults and may also add keys that the list above does not
    // have, as passwordSwitchFollowsTheNetwork does with KCallSettings.
    for (auto it = on.cbegin(); it != on.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

SettingsPage* generalPage(const SettingsModel& model)
{
    for (SettingsPage* p : model.getPages())
        if (p->getType() == SettingsPageType::General)
            return p;
    return nullptr;
}

// Null when the page or the section is missing. Together with rowIds(), which accepts null, a
// missing section can be compared as an empty list of rows.
SettingsSection* section(const SettingsModel& model, SettingsSectionType::Value type)
{
    if (SettingsPage* p = generalPage(model))
        for (SettingsSection* s : p->getSections())
            if (s->getType() == type)
                return s;
    return nullptr;
}

// Lists the section's own rows in order, without the rows nested under them. A null section gives
// an empty list.
QList<int> rowIds(const SettingsSection* s)
{
    QList<int> ids;
    for (SettingsItem* i : s ? s->getItems() : QList<SettingsItem*>())
        ids << i->getTextId();
    return ids;
}

// Searches depth first and tests a row before its children. That is how nested rows are found,
// such as the update channel choice, which sits in a column and not directly in its section.
SettingsItem* findRow(const QList<SettingsItem*>& items, T::Value textId)
{
    for (SettingsItem* i : items) {
        if (i->getTextId() == textId)
            return i;
        if (SettingsItem* child = findRow(i->getChildItems(), textId))
            return child;
    }
    return nullptr;
}

// Goes through the sections in page order and returns the first match at whatever depth, or null.
// Many tests use that null to prove that a row is not offered.
SettingsItem* row(const SettingsModel& model, T::Value textId)
{
    if (SettingsPage* p = generalPage(model))
        for (SettingsSection* s : p->getSections())
            if (SettingsItem* found = findRow(s->getItems(), textId))
                return found;
    return nullptr;
}

// The page's content provider is its handler. The cast gives null if the page is missing or is
// provided by another type.
GeneralPageHandler* handlerOf(const SettingsModel& model)
{
    SettingsPage* p = generalPage(model);
    return p ? qobject_cast<GeneralPageHandler*>(p->getContentProvider()) : nullptr;
}

// Reads the stored value from the session user's own data in scope 0, independently of the rows
// and guards, so a test can see what was really written.
QVariant userValue(Zelq::Sessions::SessionManagerBase* session, int key)
{
    return Zelq::Setting::Settings(0, session->userLocalData()).value(Zelq::Setting::SettingKey(0, key));
}

// The sign-in handler's flags as the service reports them, put back at the end.
struct LoginFlagsGuard
{
    LoginFlagsGuard(bool authService, bool vrnk, bool ci) { TestSupport::simSignIn().setLoginHandlerFlags(authService, vrnk, ci); }
    // Puts back three fixed values and not ones read at the start, so it takes "all false", the
    // password sign-in, as the normal state.
    ~LoginFlagsGuard() { TestSupport::simSignIn().setLoginHandlerFlags(false, false, false); }
};

// The update server's channels and permission, put back at the end.
struct UpdateServerGuard
{
    ~UpdateServerGuard()
    {
        // These are fixed values too, not saved ones. A test that needs another starting state has
        // to set it after creating the guard.
        TestSupport::simUpdates().setUpdateChannels({2, 1});
        TestSupport::simUpdates().setAutomaticUpdateAllowed(true);
    }
};

// The service's forgot-password address for the test, put back at the end.
struct ForgotPasswordAddressGuard
{
    // The old address is copied in the initialiser list, before the body overwrites the global it
    // comes from.
    explicit ForgotPasswordAddressGuard(const QString& address) : saved(Zelq::Setting::Settings::KForgotPasswordUrl)
    {
        Zelq::Setting::Settings::KForgotPasswordUrl = address;
    }
    ~ForgotPasswordAddressGuard() { Zelq::Setting::Settings::KForgotPasswordUrl = saved; }
    const QString saved;
};

// The installer's language put back at the end, when there was one.
struct InstallerLanguageGuard
{
    ~InstallerLanguageGuard()
    {
        // An empty text means there was no installer language to begin with, and then nothing is
        // written back.
        if (!saved.isEmpty())
            I18N::setInstallerLanguage(saved);
    }
    // Read when the guard is created, so the guard has to be declared before anything changes the
    // language.
    const QString saved = I18N::getInstallerLanguage();
};

// A session opened on the application, whose settings model is rebuilt for it, under the
// model tester.
struct GeneralPageFixture
{
    // Opening the session makes the application rebuild its model, and the tester is attached only
    // after that. It therefore checks the changes a test causes, not the rebuilding.
    explicit GeneralPageFixture(ZULKApplication* app, const ConfigValues& values = with())
        : session(app, values), model(*app->getSettingsModel())
    {
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    AppCallSession session;
    // A reference to the model shared by the whole application, so a fixture must not be used
    // after another session has rebuilt the pages.
    SettingsModel& model;
    // Declared last and so destroyed first: the tester is gone before the session member closes.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The General preferences page of a signed-in session: its rows, what they write and what
// they ask of the service.
class TestGeneralPage : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The table is handed out as const, so the cast is needed to add an entry. The entry stays for
    // the whole class, and languageChoice counts on finding it.
    void initTestCase()
    {
        // The shipped table lists English only; German texts are built into the resources.
        const_cast<QMap<QString, QString>&>(I18N::getLanguagesMap()).insert("de", "Deutsch");
    }
    // Takes the extra entry out again, so the shared table is left as it was shipped.
    void cleanupTestCase() { const_cast<QMap<QString, QString>&>(I18N::getLanguagesMap()).remove("de"); }

    void loginRows_data()
    {
        QTest::addColumn<bool>("authService");
        QTest::addColumn<bool>("vrnk");
        QTest::addColumn<bool>("ci");
        QTest::addColumn<QList<int>>("rows");
        // The first flag outranks the other two: with it set, the rows are the same whether they
        // are on or off. Without it, either of the others leaves just the start-up row, and
        // password sign-in gives three rows.
        QTest::newRow("password sign-in") << false << false << false
                                          << QList<int>{T::RememberPassword, T::SignInAutomatically, T::RunOnStartup};
        QTest::newRow("authentication service") << true << false << false << QList<int>{T::SaveLogin, T::RunOnStartup};
        QTest::newRow("authentication service, certificates")
            << true << true << true << QList<int>{T::SaveLogin, T::RunOnStartup};
        QTest::newRow("certificate sign-in") << false << true << false << QList<int>{T::RunOnStartup};
        QTest::newRow("single sign-on") << false << false << true << QList<int>{T::RunOnStartup};
    }
    void loginRows()
    {
        QFETCH(bool, authService);
        QFETCH(bool, vrnk);
        QFETCH(bool, ci);
        QFETCH(QList<int>, rows);
        LoginFlagsGuard flags(authService, vrnk, ci);
        // As the checks in this class show, setting 27 follows "Sign in automatically", 28 "Save
        // login" and 29 "Remember password".
        TestSupport::ApplicationSettingGuard settings({27, 28, 29});
        settings.set(27, false);
        settings.set(28, false);
        settings.set(29, false);
        // The flags and settings must be in place before this line, because the rows are chosen
        // while the page is built.
        GeneralPageFixture fixture(app);
        QVERIFY(fixture.session.session());
        QCOMPARE(rowIds(section(fixture.model, SettingsSectionType::Login)), rows);

        // The row exists only in the cases with the authentication service; in the others the list
        // of rows was the whole test.
        if (SettingsItem* saveLogin = row(fixture.model, T::SaveLogin)) {
            QCOMPARE(saveLogin->getDescription(), QString("Save login"));
            saveLogin->setOn(true);
            QCOMPARE(settings.value(28).toBool(), true);
            QCOMPARE(app->getClient()->getLoginHandler()->property("saveLogin").toBool(), true);
            // Saving the login must not switch on the remembered password, which has a setting of
            // its own.
            QCOMPARE(settings.value(29).toBool(), false);
        }
    }

    // Remember password governs Sign in automatically; both stay in step with the sign-in
    // window's options through their settings.
    void rememberPasswordGovernsAutomaticSignIn()
    {
        LoginFlagsGuard flags(false, false, false);
        TestSupport::ApplicationSettingGuard settings({27, 28, 29});
        // Both start on, so that switching the first off can be seen to take the second with it.
        settings.set(27, true);
        settings.set(29, true);
        GeneralPageFixture fixture(app);
        Zelq::LoginHandler* login = app->getClient()->getLoginHandler();
        SettingsItem* remember = row(fixture.model, T::RememberPassword);
        SettingsItem* automatic = row(fixture.model, T::SignInAutomatically);
        QVERIFY(remember && automatic);
        QCOMPARE(remember->getDescription(), QString("Remember password"));
        QCOMPARE(automatic->getDescription(), QString("Sign in automatically"));
        QVERIFY(remember->isOn());
        QVERIFY(automatic->isOn() && automatic->isEnabled());
        Zelq::Utils::Credentials::CredentialsManager* credentials = app->getClient()->getCredentialsManager();

        // One switch reaches five places: the dependent row, both stored settings, the sign-in
        // handler and the credentials manager. They are compared without waiting, so each has to
        // be updated before setOn() returns.
        remember->setOn(false);
        QVERIFY(!automatic->isOn());
        QVERIFY(!automatic->isEnabled());
        QCOMPARE(settings.value(29).toBool(), false);
        QCOMPARE(settings.value(27).toBool(), false);
        QCOMPARE(login->property("rememberPassword").toBool(), false);
        QCOMPARE(login->getAutoLogin(), false);
        QCOMPARE(credentials->getSavePassword(), false);

        // Coming back on only makes the dependent switch available again. It stays off, and so
        // does its setting, until the user chooses it.
        remember->setOn(true);
        QVERIFY(automatic->isEnabled());
        QVERIFY(!automatic->isOn());
        QCOMPARE(settings.value(29).toBool(), true);
        QCOMPARE(settings.value(27).toBool(), false);
        QCOMPARE(credentials->getSavePassword(), true);

        automatic->setOn(true);
        QCOMPARE(settings.value(27).toBool(), true);
        QCOMPARE(login->getAutoLogin(), true);
        // Written elsewhere, the setting moves the row.
        settings.set(29, false);
        // An outside write has the same effect as the user's own switch: the dependent row goes
        // off and is disabled.
        QVERIFY(!remember->isOn());
        QVERIFY(!automatic->isOn() && !automatic->isEnabled());
    }

    // Pressed on the main window's settings view, as the user does.
    void rememberPasswordOnTheMainWindow()
    {
        LoginFlagsGuard flags(false, false, false);
        TestSupport::ApplicationSettingGuard settings({27, 28, 29});
        settings.set(27, true);
        settings.set(29, true);
        AppCallSession fixture(app, {});
        QVERIFY(fixture.session());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        app->openPreferences(SettingsPageType::General);
        QQuickItem* root = main->contentItem();
        // Every row's switch has the same object name, so the row is found by its text id first.
        // The result is null until the view has created the row, and the caller retries.
        const auto control = [root](T::Value id) {
            QQuickItem* rowItem = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(int(id)));
            return rowItem ? TestSupport::findVisualItem(rowItem, "control") : nullptr;
        };
        QQuickItem* remember = nullptr;
        QQuickItem* automatic = nullptr;
        // Assigns while it waits: the second control is looked up only after the first was found,
        // and the test goes on once both exist.
        QTRY_VERIFY((remember = control(T::RememberPassword)) && (automatic = control(T::SignInAutomatically)));
        // The drawn switch has to show the stored state before it is pressed; otherwise a late
        // update could be taken for the effect of the press.
        QTRY_VERIFY(automatic->property("checked").toBool() && automatic->isEnabled());

        bool clicked = false;
        // The flag keeps the retrying macro from pressing again after a click that worked, which
        // would undo the change.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(remember)));
        QTRY_COMPARE(settings.value(29).toBool(), false);
        QCOMPARE(settings.value(27).toBool(), false);
        QTRY_VERIFY(!automatic->property("checked").toBool() && !automatic->isEnabled());
        QCOMPARE(app->getClient()->getLoginHandler()->getAutoLogin(), false);

        clicked = false;
        // The second press brings the remembered password back, but automatic sign-in stays off,
        // as in the test on the row objects.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(remember)));
        QTRY_COMPARE(settings.value(29).toBool(), true);
        QTRY_VERIFY(automatic->isEnabled());
        QVERIFY(!automatic->property("checked").toBool());
        QCOMPARE(settings.value(27).toBool(), false);
        main->showContactList();
    }

    // On the main window a switch's text takes the primary colour only while rows show under
    // it, else the secondary one, before and after one press on the switch.
    void switchTextColours_data()
    {
        QTest::addColumn<int>("textId");
        // The user setting the switch writes (0: none) and its state before the press.
        QTest::addColumn<int>("key");
        // The state expected before the press; the test expects the opposite afterwards.
        QTest::addColumn<bool>("on");
        QTest::addColumn<ConfigValues>("needs");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        using S = SettingsItemTextId;
        QTest::newRow("on, nothing under it") << int(S::AskBeforeDeletingContact) << 35 << true << ConfigValues()
                                              << "Secondary" << "Secondary";
        QTest::newRow("off, nothing under it") << int(S::EnablePopupErrors) << 39 << false << ConfigValues()
                                               << "Secondary" << "Secondary";
        // The only case whose switch has rows under it. They appear when it is switched on, which
        // turns the text from the secondary to the primary colour; it writes no user setting,
        // hence key 0.
        QTest::newRow("opens its rows") << int(S::UpdatePassword) << 0 << false
                                        << ConfigValues{{KPasswordChangeOffered, true}} << "Secondary" << "Primary";
    }
    void switchTextColours()
    {
        QFETCH(int, textId);
        QFETCH(int, key);
        QFETCH(bool, on);
        QFETCH(ConfigValues, needs);
        QFETCH(QString, before);
        QFETCH(QString, after);
        AppCallSession fixture(app, with(needs));
        QVERIFY(fixture.session());
        // Puts the switch in a known state, whatever an earlier test left in the user's settings.
        // Key 0 has no setting to write.
        if (key)
            fixture.userSetting(key)->set(on);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::General);
        QVERIFY(root);
        QQuickItem* row = nullptr;
        QQuickItem* text = nullptr;
        QQuickItem* control = nullptr;
        // Stops at the first part that is missing and starts again on the next try, so the text
        // and the control come from the row just found.
        QTRY_VERIFY((row = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId)))
                    && (text = TestSupport::findVisualItem(row, "switchText"))
                    && (control = TestSupport::findVisualItem(row, "control")));
        // The colour set follows the background the view is drawn on.
        bool content = true;
        // The nearest parent that has the property decides, and the search ends there. If none has
        // it, the content colours are assumed.
        for (QQuickItem* above = row; above; above = above->parentItem())
            if (above->property("inContentBackground").isValid()) {
                content = above->property("inContentBackground").toBool();
                break;
            }
        // Builds the colour's name from two parts: "Primary" becomes "PrimaryContentText" on the
        // content background and "PrimaryText" elsewhere.
        const auto colour = [content](const QString& kind) {
            return QML::Style::instance()->getColor(kind + (content ? "ContentText" : "Text"));
        };
        // If the two colours were equal, the comparisons below would pass whichever one was drawn.
        QVERIFY(colour("Primary") != colour("Secondary"));
        QTRY_COMPARE(control->property("checked").toBool(), on);
        QCOMPARE(text->property("color").value<QColor>(), colour(before));

        TestSupport::scrollIntoView(control);
        // Pressed just once and not retried, since the control has already been found and brought
        // into view.
        QVERIFY(TestSupport::clickItem(control));
        QTRY_COMPARE(control->property("checked").toBool(), !on);
        // Waited for, because the rows under the switch have to appear or go before the text can
        // change colour.
        QTRY_COMPARE(text->property("color").value<QColor>(), colour(after));
        main->showContactList();
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picked");
        // An empty text here means that the choice must write nothing. It drives the checks on the
        // stored value, the analytics, the installer and the page title alike.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("text");
        QTest::newRow("the stored one") << "en" << "English" << "" << "Initialization Error";
        QTest::newRow("another") << "en" << "Deutsch" << "de" << "Initialisierungsfehler";
        QTest::newRow("back to English") << "de" << "English" << "en" << "Initialization Error";
        QTest::newRow("not offered") << "en" << "Klingon" << "" << "Initialization Error";
    }
    // A new language is stored, handed to the analytics and applied at once: the open page
    // re-reads its texts. The stored one, or one not offered, changes nothing.
    void languageChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, picked);
        QFETCH(QString, written);
        QFETCH(QString, text);
        // Both guards come before the first write, as each has to note the language it will put
        // back.
        TestSupport::LanguageGuard language;
        InstallerLanguageGuard installer;
        Zelq::Setting::Settings(1).setValue(TestSupport::LanguageGuard::key(), stored);
        // The stored language is the one the program runs in, as after a start.
        if (stored != "en")
            QVERIFY(AppContext::instance()->setTranslator(0, "ui_" + stored, ":/translations"));
        Zelq::Utils::GoogleAnalyticsHelper& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();
        const QString analyticsBefore = analytics.getApplicationLanguage();
        // A marker that is no language code: if it is still there afterwards, the analytics were
        // not told anything.
        analytics.setApplicationLanguage("untouched");
        GeneralPageFixture fixture(app);
        SettingsItem* languages = row(fixture.model, T::Languages);
        QVERIFY(languages);
        QCOMPARE(languages->getValues(), (QStringList{"Deutsch", "English"}));
        // Changes still posted by earlier language switches are handled first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // Created after the pending events were delivered, so it records only the title changes
        // that the choice below causes.
        QSignalSpy retitled(generalPage(fixture.model), &SettingsPage::titleChanged);
        // The row takes the language's shown name and not its code; "Klingon" matches no entry, so
        // it must be ignored.
        languages->setValue(picked);
        QCOMPARE(Zelq::Setting::Settings(1).value(TestSupport::LanguageGuard::key()).toString(),
                 written.isEmpty() ? stored : written);
        QCOMPARE(analytics.getApplicationLanguage(), written.isEmpty() ? QString("untouched") : written);
        QCOMPARE(QCoreApplication::translate("Application", "Initialization Error"), text);
        // English goes to the installer as its id (1033), read back through the table.
        if (written == "en")
            QCOMPARE(I18N::getInstallerLanguage(), QString("en"));
        // Re-installed translators post the change that the open page re-reads its title on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The title is read anew exactly when a language was written: both are empty or neither
        // is.
        QCOMPARE(retitled.isEmpty(), written.isEmpty());
        // The analytics object is shared by the whole process and has no guard here, so its
        // language is put back by hand.
        analytics.setApplicationLanguage(analyticsBefore);
    }

    void boundSwitches_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("defaultOn");
        QTest::addColumn<ConfigValues>("needs");
        QTest::addColumn<QString>("text");
        using S = SettingsItemTextId;
        QTest::newRow("deleting a contact") << int(S::AskBeforeDeletingContact) << 35 << true << ConfigValues()
                                            << "Ask before deleting a contact";
        QTest::newRow("deleting history") << int(S::AskBeforeDeletingHistoryInformation) << 37 << true
                                          << ConfigValues{{KChatEnabled, true}} << "Ask before deleting history information";
        // This row appears twice with different keys because one of them is enough: calls without
        // sharing, or sharing without calls.
        QTest::newRow("ending, calls") << int(S::AskBeforeEndingCommunication) << 38 << true
                                       << ConfigValues{{KAudioCallsEnabled, true}} << "Ask before ending a communication";
        QTest::newRow("ending, sharing") << int(S::AskBeforeEndingCommunication) << 38 << true
                                         << ConfigValues{{KShareEnabled, true}} << "Ask before ending a communication";
        QTest::newRow("holding") << int(S::AskBeforeHoldingCall) << 36 << true << ConfigValues{{KAudioCallsEnabled, true}}
                                 << "Ask to hold a call when starting a new call";
        QTest::newRow("message tone") << int(S::PlayIncomingMessageTone) << 75 << true
                                      << ConfigValues{{KChatEnabled, true}} << "Play tone for incoming message";
        // Needs both keys, so the test first tries it with each one missing in turn.
        QTest::newRow("single click") << int(S::EnableSingleClick) << 41 << false
                                      << ConfigValues{{KChatEnabled, true}, {KContactListActions, true}}
                                      << "Enable single-click mode";
        QTest::newRow("dark mode") << int(S::EnableDarkMode) << 43 << false << ConfigValues() << "Enable dark mode";
        QTest::newRow("pop-up errors") << int(S::EnablePopupErrors) << 39 << false << ConfigValues() << "Enable pop-up errors";
        QTest::newRow("tooltips") << int(S::EnableTooltips) << 40 << true << ConfigValues() << "Enable tooltips";
        QTest::newRow("spell checker") << int(S::EnableSpellChecker) << 45 << false
                                       << ConfigValues{{KSpellCheckingAllowed, true}} << "Enable spell checker";
    }
    // A fresh profile shows the row's default; a toggle writes the user setting at once, and a
    // write made elsewhere moves the row. Without its configuration the row is not there.
    void boundSwitches()
    {
        QFETCH(int, textId);
        QFETCH(int, key);
        QFETCH(bool, defaultOn);
        QFETCH(ConfigValues, needs);
        QFETCH(QString, text);
        const auto id = T::Value(textId);
        // Leaves out one needed key at a time and keeps the others. For the single-click row this
        // gives two sessions, one without chat and one without the contact list actions, and the
        // row must be missing from both. Rows that need nothing skip the loop.
        for (auto it = needs.cbegin(); it != needs.cend(); ++it) {
            ConfigValues without = needs;
            without.insert(it.key(), false);
            GeneralPageFixture fixture(app, with(without));
            // Prints the number of the key that was left out, as the loop otherwise gives no hint
            // which one failed.
            QVERIFY2(!row(fixture.model, id), qPrintable(QString::number(it.key())));
        }
        AppCallSession probe(app, with(needs));
        TestSupport::UserSettingGuard* setting = probe.userSetting(key);
        // Removes the stored value before the model is built, so the row has to come up with its
        // own default.
        setting->clear();
        // A model of its own, filled after the setting was cleared. The application's model was
        // already built when the session opened and could have started from the old value.
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(probe.session()));
        SettingsItem* item = row(model, id);
        QVERIFY(item);
        QCOMPARE(item->getType(), SettingsItemType::SwitchWithColumn);
        QCOMPARE(item->getDescription(), text);
        QCOMPARE(item->isOn(), defaultOn);
        // Moves away from the default, so the value found in the store must come from this switch.
        item->setOn(!defaultOn);
        QCOMPARE(setting->value(), QVariant(!defaultOn));
        // The reverse direction: the setting is written behind the row's back, and the row must
        // return to its default.
        setting->set(defaultOn);
        QCOMPARE(item->isOn(), defaultOn);
    }

    // The location question is the negation of "do not ask" (user setting 8).
    void askBeforePublishingLocationIsInverted()
    {
        AppCallSession probe(app, with({{KLocationEnabled, true}}));
        TestSupport::UserSettingGuard* doNotAsk = probe.userSetting(8);
        // With nothing stored the user has not asked to be left alone, so the question starts
        // switched on.
        doNotAsk->clear();
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(probe.session()));
        SettingsItem* ask = row(model, T::AskBeforePublishingLocation);
        QVERIFY(ask);
        QCOMPARE(ask->getDescription(), QString("Ask before publishing location information"));
        QVERIFY(ask->isOn());
        ask->setOn(false);
        // Off on the page is true in the store, and the next two lines check the opposite pair.
        QCOMPARE(doNotAsk->value(), QVariant(true));
        ask->setOn(true);
        QCOMPARE(doNotAsk->value(), QVariant(false));
        doNotAsk->set(true);
        QVERIFY(!ask->isOn());
    }

    void spellChecking()
    {
        {
            // The inner block closes this session before the second one is opened with the key
            // allowed.
            AppCallSession probe(app, with({{KSpellCheckingAllowed, false}}));
            // Both settings are on when the page is built, so the false values read below can only
            // have been written by the page itself once spell checking was not allowed.
            probe.userSetting(45)->set(true);
            probe.userSetting(46)->set(true);
            SettingsModel model(nullptr);
            model.initializePages(SettingsConfig(probe.session()));
            // Neither spell-checking row may be listed; the two rows left do not depend on that
            // key.
            QCOMPARE(rowIds(section(model, SettingsSectionType::Accessibility)),
                     (QList<int>{T::EnablePopupErrors, T::EnableTooltips}));
            QCOMPARE(userValue(probe.session(), 45), QVariant(false));
            QCOMPARE(userValue(probe.session(), 46), QVariant(false));
        }
        AppCallSession probe(app, with({{KSpellCheckingAllowed, true}}));
        probe.userSetting(45)->set(true);
        probe.userSetting(46)->set(true);
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(probe.session()));
        SettingsItem* spell = row(model, T::EnableSpellChecker);
        SettingsItem* capitals = row(model, T::EnableSpellCheckerAutoCapitalization);
        QVERIFY(spell && capitals);
        QCOMPARE(capitals->getDescription(), QString("Enable auto-capitalization"));
        QVERIFY(capitals->isOn() && capitals->isEnabled());
        // Auto-capitalization depends on the spell checker: it goes off, is disabled and is stored
        // as off.
        spell->setOn(false);
        QVERIFY(!capitals->isOn() && !capitals->isEnabled());
        QCOMPARE(userValue(probe.session(), 46), QVariant(false));
        spell->setOn(true);
        // Switching the spell checker on again frees the dependent row but does not bring its
        // earlier state back.
        QVERIFY(capitals->isEnabled() && !capitals->isOn());
    }

    void displayScaling()
    {
        TestSupport::ApplicationSettingGuard settings({86});
        const bool scaled = QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
        // Stored as the opposite of what the process is running with. The check below that the row
        // shows the running state would prove nothing if the two agreed.
        settings.set(86, !scaled);
        // The sign-in window's Appearance holds this row only.
        SettingsModel signIn(nullptr);
        // A configuration made from the sign-in handler, with no session, gives the pages as they
        // are before anyone has signed in.
        signIn.initializePages(SettingsConfig(app->getClient()->getLoginHandler()));
        QCOMPARE(rowIds(section(signIn, SettingsSectionType::Appearance)), QList<int>{T::FollowWindowsDisplayScaling});

        GeneralPageFixture fixture(app);
        SettingsItem* scaling = row(fixture.model, T::FollowWindowsDisplayScaling);
        QVERIFY(scaling);
        QCOMPARE(scaling->isOn(), scaled);
        QCOMPARE(scaling->getDescription(), QString("Enable Windows display scaling"));
        // The single child row is the restart hint. It is not forced into view while the switch
        // matches the running state, and it is shown once the two differ, since only then is a
        // restart needed.
        QVERIFY(!scaling->getShowColumnContentAlways());
        QCOMPARE(scaling->getChildItemsCount(), 1);
        QCOMPARE(scaling->getChildItems().at(0)->getDescription(),
                 QString("Application needs to be restarted to reflect this change"));
        scaling->setOn(!scaled);
        QCOMPARE(settings.value(86), QVariant(!scaled));
        QVERIFY(scaling->getShowColumnContentAlways());
        scaling->setOn(scaled);
        QCOMPARE(settings.value(86), QVariant(scaled));
    }

    // Typing enables the next field: new once current has text, verify once both have.
    void passwordFieldsFollowTyping()
    {
        GeneralPageFixture fixture(app, with({{KPasswordChangeOffered, true}}));
        SettingsItem* update = row(fixture.model, T::UpdatePassword);
        SettingsItem* current = row(fixture.model, T::CurrentPassword);
        SettingsItem* fresh = row(fixture.model, T::NewPassword);
        SettingsItem* verify = row(fixture.model, T::VerifyNewPassword);
        QVERIFY(update && current && fresh && verify);
        // Only the switch itself stands in the section, as its last row. The three fields are
        // found through row(), which also searches below the rows.
        QCOMPARE(rowIds(section(fixture.model, SettingsSectionType::Login)).last(), int(T::UpdatePassword));
        QVERIFY(!update->isOn());
        QCOMPARE(current->getType(), SettingsItemType::PasswordInputField);
        // Typing is tested here without committing anything; passwordCommits covers what a commit
        // does.
        QVERIFY(current->isEnabled() && !fresh->isEnabled() && !verify->isEnabled());
        current->setEditedText("old");
        QVERIFY(fresh->isEnabled() && !verify->isEnabled());
        fresh->setEditedText("new");
        QVERIFY(verify->isEnabled());
        // Emptying the first field disables both later ones, even though the new password still
        // has its text.
        current->setEditedText(QString());
        QVERIFY(!fresh->isEnabled() && !verify->isEnabled());
    }

    void passwordCommits_data()
    {
        // Each entry is one action, carried out in order. "c:old" types and commits "old" in the
        // current field, and "n:" commits an empty new password.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("newError");
        QTest::addColumn<int>("verifyError");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("newErrorText");
        QTest::addColumn<QString>("verifyErrorText");
        // c, n, v: the current, new and verify fields, typed then committed; "off": the switch.
        QTest::newRow("all three, verify last") << QStringList{"c:old", "n:new", "v:new"} << int(T::NoError)
                                                << int(T::NoError) << 1 << "" << "";
        // The order of commits does not matter. The request goes out with the commit that
        // completes the three, here that of the current password.
        QTest::newRow("all three, current last") << QStringList{"t", "v:new", "n:new", "c:old"} << int(T::NoError)
                                                 << int(T::NoError) << 1 << "" << "";
        QTest::newRow("switch off") << QStringList{"c:old", "n:new", "off", "v:new"} << int(T::NoError)
                                    << int(T::NoError) << 0 << "" << "";
        // A new password that was filled in and then emptied is an error, shown on its own field.
        QTest::newRow("new emptied") << QStringList{"c:old", "n:new", "n:"} << int(T::NewPasswordEmpty)
                                     << int(T::NoError) << 0 << "New password can't be empty" << "";
        // A mismatch is reported on the verify field, not on the new one, and nothing is sent.
        QTest::newRow("verify differs") << QStringList{"c:old", "n:new", "v:other"} << int(T::NoError)
                                        << int(T::VerifyPasswordDifferentFromNewPassword) << 0 << ""
                                        << "New passwords don't match";
        // A verify field that has not been committed yet is not a mismatch, so no error appears
        // while the user is still on the way there.
        QTest::newRow("new differs from unset verify") << QStringList{"c:old", "n:new"} << int(T::NoError)
                                                       << int(T::NoError) << 0 << "" << "";
        // The corrected commit clears the earlier error and sends the single request.
        QTest::newRow("mismatch corrected") << QStringList{"c:old", "n:new", "v:other", "v:new"} << int(T::NoError)
                                            << int(T::NoError) << 1 << "" << "";
        // Committing the same verify text again while the first request is under way must not send
        // a second one.
        QTest::newRow("same again") << QStringList{"c:old", "n:new", "v:new", "v:new"} << int(T::NoError)
                                    << int(T::NoError) << 1 << "" << "";
    }
    void passwordCommits()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, newError);
        QFETCH(int, verifyError);
        QFETCH(int, sent);
        QFETCH(QString, newErrorText);
        QFETCH(QString, verifyErrorText);
        GeneralPageFixture fixture(app, with({{KPasswordChangeOffered, true}}));
        // This test never runs the pending work, so the service's answer stays out and the switch
        // can still be seen waiting at the end.
        TestSupport::ManualTime time;
        // Opening the session may have left requests on record; only those of the steps below
        // should count.
        simService()->clearRequests();
        SettingsItem* update = row(fixture.model, T::UpdatePassword);
        QVERIFY(update);
        QMap<QChar, SettingsItem*> fields{{'c', row(fixture.model, T::CurrentPassword)},
                                          {'n', row(fixture.model, T::NewPassword)},
                                          {'v', row(fixture.model, T::VerifyNewPassword)}};
        QSignalSpy requests(handlerOf(fixture.model), &GeneralPageHandler::updatePassword);
        // Switched on before the first step, as commits are only acted on while it is on.
        update->setOn(true);
        for (const QString& step : steps) {
            if (step == "off") {
                update->setOn(false);
            } else if (step == "t") {
                // Everything typed before any commit.
                fields['c']->setEditedText("old");
                fields['n']->setEditedText("new");
                fields['v']->setEditedText("new");
            } else {
                // For "n:new" the first character picks the field and the text from position 2 on,
                // "new", is its content. The text is typed first and then committed, as a user
                // would do it.
                SettingsItem* field = fields.value(step.at(0));
                field->setEditedText(step.mid(2));
                field->setValue(step.mid(2));
            }
        }
        QCOMPARE(int(fields['n']->getErrorTextId()), newError);
        QCOMPARE(int(fields['v']->getErrorTextId()), verifyError);
        QCOMPARE(fields['n']->getErrorText(), newErrorText);
        QCOMPARE(fields['v']->getErrorText(), verifyErrorText);
        // Both ends are counted: the handler's signal and the request that reaches the service
        // have to agree.
        QCOMPARE(requests.count(), sent);
        QCOMPARE(TestSupport::requestsNamed("session.sendCredentials").size(), sent);
        QCOMPARE(update->isWaiting(), sent > 0);
        // The signal carries the current and the new password, in that order. The verify text is
        // only compared and is not passed on.
        if (sent)
            QCOMPARE(requests.at(0), (QVariantList{"old", "new"}));
        // Switched off before the verify commit: the earlier texts are gone.
        if (steps.contains("off")) {
            QCOMPARE(fields['c']->getValue(), QString());
            QCOMPARE(fields['n']->getValue(), QString());
        }
    }

    void passwordChangeAnswer_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("success") << false << "" << "";
        // The tags in the server's text come out escaped, so they are shown as characters and not
        // applied as formatting. The code follows on a line of its own.
        QTest::newRow("refused") << true << "Password <b>too</b> short" << "Password &lt;b&gt;too&lt;/b&gt; short\nError Code: 7";
        // With no server text the message is just the code, and the line break in front of it
        // stays.
        QTest::newRow("refused without text") << true << "" << "\nError Code: 7";
    }
    // The server answers a round trip later: success stores the new password and empties the
    // fields; a failure shows the server's text, as text, with its code.
    void passwordChangeAnswer()
    {
        QFETCH(bool, fails);
        QFETCH(QString, serverText);
        QFETCH(QString, errorText);
        // The first flag gives the page its "Save login" row, whose state is checked after the
        // answer.
        LoginFlagsGuard flags(true, false, false);
        GeneralPageFixture fixture(app, with({{KPasswordChangeOffered, true}}));
        TestSupport::CredentialsGuard credentials(app->getClient());
        // A known stored password, so that its replacement on success and its survival on failure
        // can be told apart.
        credentials.setServicesPassword("old");
        TestSupport::ManualTime time;
        // The failure has to be arranged before the fields are committed, because the third commit
        // already sends the request.
        if (fails)
            TestSupport::simSession().failPasswordChange(7, serverText);
        SettingsItem* update = row(fixture.model, T::UpdatePassword);
        SettingsItem* saveLogin = row(fixture.model, T::SaveLogin);
        QVERIFY(update && saveLogin);
        update->setOn(true);
        // The loop ends with the verify field; its commit completes the three and starts the
        // request.
        for (auto [id, text] : {qMakePair(T::CurrentPassword, QString("old")), qMakePair(T::NewPassword, QString("new")),
                                qMakePair(T::VerifyNewPassword, QString("new"))}) {
            row(fixture.model, id)->setEditedText(text);
            row(fixture.model, id)->setValue(text);
        }
        // The answer is still pending at this point, which is the state the second model below is
        // created in.
        QVERIFY(update->isWaiting());
        // Another view of the page, which asked for nothing, leaves the answer alone.
        SettingsModel other(nullptr);
        other.initializePages(SettingsConfig(fixture.session.session()));
        QSignalSpy answered(fixture.session.session(), &Zelq::Sessions::SessionManagerBase::passwordChangeResult);
        // Delivers the delayed answer. The spy was set up before this, and exactly one answer must
        // arrive.
        time.runPending();
        QCOMPARE(answered.count(), 1);
        QVERIFY(!update->isWaiting());
        QCOMPARE(update->getErrorText(), errorText);
        Zelq::Utils::Credentials::CredentialsData stored;
        QVERIFY(app->getClient()->getCredentialsManager()->getCurrentCredentials(Zelq::Utils::Credentials::Qorx, stored));
        // The stored password changes only on success; after a refusal the old one is still the
        // valid one.
        QCOMPARE(stored.password, QString(fails ? "old" : "new"));
        // After a successful change "Save login" is disabled, while a refusal leaves it available.
        QCOMPARE(saveLogin->isEnabled(), fails);
        QVERIFY(update->isOn());
        // A refusal keeps what was typed, so the user can correct it; success clears the fields.
        // The switch stays on in both cases.
        QCOMPARE(row(fixture.model, T::NewPassword)->getValue(), QString(fails ? "new" : ""));
        QCOMPARE(row(fixture.model, T::CurrentPassword)->getValue(), QString(fails ? "old" : ""));

        // Switching off removes every text and error.
        update->setOn(false);
        QCOMPARE(update->getErrorText(), QString());
        QCOMPARE(row(fixture.model, T::VerifyNewPassword)->getValue(), QString());
    }

    // The switch follows the network sub-session once the group is built.
    void passwordSwitchFollowsTheNetwork()
    {
        GeneralPageFixture fixture(app, with({{KPasswordChangeOffered, true}, {KCallSettings, true}}));
        SettingsItem* update = row(fixture.model, T::UpdatePassword);
        QVERIFY(update);
        QVERIFY(update->isEnabled());
        // Two causes are tried in turn, the session reconnecting as a whole and one sub-session
        // still connecting. Either disables the switch, and it becomes available again once the
        // cause is gone.
        TestSupport::simSession().setReconnecting(true);
        QVERIFY(!update->isEnabled());
        TestSupport::simSession().setReconnecting(false);
        QVERIFY(update->isEnabled());
        TestSupport::simSession().setSubSessionState(2, Zelq::Sessions::SubSession::Connecting);
        QVERIFY(!update->isEnabled());
        TestSupport::simSession().setSubSessionState(2, Zelq::Sessions::SubSession::Connected);
        QVERIFY(update->isEnabled());
    }

    void forgotPassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("opened");
        // The stored language is added to the address as a query, here "?lang=de".
        QTest::newRow("web page") << "https://portal.invalid/forgot" << true << "https://portal.invalid/forgot?lang=de";
        // An address of blanks counts as none, so the row is not made at all.
        QTest::newRow("none") << "  " << false << "";
        // The row is made for this address, but a click opens nothing, because the address is not
        // a web page.
        QTest::newRow("not a web page") << "file:///etc/passwd" << true << "";
    }
    void forgotPassword()
    {
        QFETCH(QString, address);
        QFETCH(bool, link);
        QFETCH(QString, opened);
        // Set before the session is opened, since the page decides while it is built whether to
        // offer the link.
        ForgotPasswordAddressGuard forgotAddress(address);
        TestSupport::ApplicationSettingGuard language({62});
        language.set(62, "de");
        // "file" is caught as well, so that an attempt to open the address that is not a web page
        // would show up in the list.
        TestSupport::UrlHandlers handlers({"http", "https", "file"});
        {
            GeneralPageFixture fixture(app, with({{KPasswordChangeOffered, true}}));
            SettingsItem* forgot = row(fixture.model, T::ForgotPassword);
            QCOMPARE(forgot != nullptr, link);
            if (forgot) {
                QCOMPARE(forgot->getType(), SettingsItemType::Link);
                QCOMPARE(forgot->getDescription(), QString("Forgot password?"));
                // The row's signal is sent directly, which tests the handler without drawing the
                // link.
                emit forgot->clicked();
                QCOMPARE(handlers.catcher.urls,
                         opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
            }
        }
    }

    // One channel gives no choice; more arrive and the next showing of the page offers them.
    void updateChannels()
    {
        // Created before the first change to the channels, so the server is put back even if a
        // check further down ends the test early.
        UpdateServerGuard restore;
        TestSupport::ApplicationSettingGuard settings({93});
        TestSupport::simUpdates().setUpdateChannels({2});
        GeneralPageFixture fixture(app, with({{KSoftwareUpdateMenu, true}, {KUpdatesAllowed, true}}));
        GeneralPageHandler* handler = handlerOf(fixture.model);
        QVERIFY(handler);
        // The second row, with no text id, is a column that exists from the start. The choice is
        // added to it or taken out as the number of channels changes.
        QCOMPARE(rowIds(section(fixture.model, SettingsSectionType::SoftwareUpdate)),
                 (QList<int>{T::EnableAutomaticUpdate, T::None}));
        SettingsItem* column = section(fixture.model, SettingsSectionType::SoftwareUpdate)->getItems().at(1);
        QCOMPARE(column->getChildItemsCount(), 0);

        QSignalSpy names(handler, &GeneralPageHandler::updateChannelsChanged);
        // Four numbers give three names: 7 has none and is left out. The names do not follow the
        // order of arrival either, as 1, which is "Beta", comes after 0 and 2 here.
        TestSupport::simUpdates().setUpdateChannels({2, 0, 1, 7});
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toStringList(), (QStringList{"Alpha", "Beta", "Recommended"}));
        // New channels alone do not change the rows of a page that is showing; activating the page
        // does.
        QCOMPARE(column->getChildItemsCount(), 0);
        fixture.model.activatePage(SettingsPageType::General);
        QCOMPARE(column->getChildItemsCount(), 1);
        SettingsItem* channels = row(fixture.model, T::UpdateChannels);
        QVERIFY(channels);
        QCOMPARE(channels->getDescription(), QString("Update Channel"));
        QCOMPARE(channels->getValues(), (QStringList{"Alpha", "Beta", "Recommended"}));
        QCOMPARE(channels->getValue(), QString("Recommended"));

        // Picking the current channel asks nothing; another is handed to the service.
        simService()->clearRequests();
        QSignalSpy chosen(handler, &GeneralPageHandler::updateChannelChanged);
        // This is the channel already in use, so the handler sends neither its signal nor a
        // request.
        channels->setValue("Recommended");
        QCOMPARE(chosen.count(), 0);
        channels->setValue("Beta");
        QCOMPARE(chosen.count(), 1);
        const QList<QVariantMap> asked = TestSupport::requestsNamed("versionUpdate.updateChannelChanged");
        QCOMPARE(asked.size(), 1);
        // The service gets the channel's number and not its shown name.
        QCOMPARE(asked.at(0).value("channel").toInt(), 1);

        // The service moves the client for availability: the choice follows, asked once more.
        LogCapture log;
        // Sent in the service's name. The row has to follow, although no one has picked anything
        // on the page.
        emit fixture.session.session()->getVersionUpdateHandler()->updateChannelChangedOnAvailability(
            Zelq::VersionUpdateControl::VersionUpdateData::Alpha);
        QCOMPARE(channels->getValue(), QString("Alpha"));
        // A channel without a name is refused with one logged assertion, and the choice keeps the
        // last good channel.
        emit fixture.session.session()->getVersionUpdateHandler()->updateChannelChangedOnAvailability(
            Zelq::VersionUpdateControl::VersionUpdateData::NoChannel);
        QCOMPARE(log.countEndingWith("!channelName.isEmpty() failed. Returning from failed assertion", 4), 1);
        QCOMPARE(channels->getValue(), QString("Alpha"));

        // A language change names the channels anew.
        names.clear();
        QEvent languageChange(QEvent::LanguageChange);
        // Sent to the handler alone and handled before the call returns, so no translator has to
        // be exchanged for this step.
        QCoreApplication::sendEvent(handler, &languageChange);
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.at(0).at(0).toStringList(), (QStringList{"Alpha", "Beta", "Recommended"}));

        // Back to one channel: the next showing drops the choice.
        TestSupport::simUpdates().setUpdateChannels({2});
        // Leaving the page first makes the next activation a new showing, which is when the rows
        // are brought up to date.
        fixture.model.activatePage(SettingsPageType::Invalid);
        fixture.model.activatePage(SettingsPageType::General);
        QCOMPARE(column->getChildItemsCount(), 0);
    }

    void automaticUpdate_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("allowed, on") << true << true << true;
        QTest::newRow("allowed, off") << true << false << false;
        // The stored value is on here, so the switch can only be off because updates are not
        // allowed.
        QTest::newRow("not allowed") << false << true << false;
    }
    void automaticUpdate()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, stored);
        QFETCH(bool, on);
        UpdateServerGuard restore;
        TestSupport::ApplicationSettingGuard settings({93});
        settings.set(93, stored);
        // The section's own rule, asked directly: the page makes it only with 216 on.
        if (!allowed) {
            // Without a model there is no page to decide whether the section is wanted, so the
            // section's own conditions can be tested by filling it directly.
            GeneralPageHandler handler(nullptr);
            {
                AppCallSession probe(app, with({{KSoftwareUpdateMenu, true}, {KUpdatesAllowed, false}}));
                SettingsSection direct(SettingsSectionType::SoftwareUpdate);
                handler.populateSection(&direct, SettingsConfig(probe.session()), &direct);
                // Both rows are still made; the switch is shown off and disabled, not left out.
                QCOMPARE(direct.getItems().size(), 2);
                QCOMPARE(direct.getItems().at(0)->getTextId(), T::EnableAutomaticUpdate);
                QCOMPARE(direct.getItems().at(0)->isOn(), false);
                QCOMPARE(direct.getItems().at(0)->isEnabled(), false);
            }
            // Without the update menu key the section stays empty.
            AppCallSession noMenu(app, with({{KUpdatesAllowed, true}}));
            SettingsSection empty(SettingsSectionType::SoftwareUpdate);
            handler.populateSection(&empty, SettingsConfig(noMenu.session()), &empty);
            QCOMPARE(empty.getItems().size(), 0);
            return;
        }
        GeneralPageFixture fixture(app, with({{KSoftwareUpdateMenu, true}, {KUpdatesAllowed, true}}));
        SettingsItem* automatic = row(fixture.model, T::EnableAutomaticUpdate);
        QVERIFY(automatic);
        QCOMPARE(automatic->getDescription(), QString("Enable Automatic Update"));
        QCOMPARE(automatic->isOn(), on);
        QVERIFY(automatic->isEnabled());

        simService()->clearRequests();
        // One press stores the setting and informs the service once.
        automatic->setOn(!on);
        QCOMPARE(settings.value(93), QVariant(!on));
        QCOMPARE(TestSupport::requestsNamed("versionUpdate.setAutomaticUpdateOn").size(), 1);

        // Forbidden by the service: off and disabled; allowed again, it stays off.
        TestSupport::simUpdates().setAutomaticUpdateAllowed(false);
        QVERIFY(!automatic->isOn() && !automatic->isEnabled());
        // The ban is also written to the store. That is why the switch comes back enabled but off
        // when updates are allowed again.
        QCOMPARE(settings.value(93), QVariant(false));
        TestSupport::simUpdates().setAutomaticUpdateAllowed(true);
        QVERIFY(!automatic->isOn() && automatic->isEnabled());
    }

    void runOnStartupSwitch_data()
    {
        QTest::addColumn<bool>("updaterStarts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("errorTextId");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("switched on") << true << 0 << true << int(SettingsItemTextId::NoError) << "";
        // The helper never starts, so its exit code of 0 means nothing; the missing start alone
        // leads to the message about privileges.
        QTest::newRow("no privileges") << false << 0 << false << int(SettingsItemTextId::SettingStartupMissingPrivilegesError)
                                       << "Action could not succeed due to missing administrator privileges.";
        // The helper starts but ends with a code other than 0, which gives the general message.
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
        TestSupport::InstallSettingGuard install({Zelq::Setting::InstalledForAllUsers});
        install.set(Zelq::Setting::InstalledForAllUsers, true);
        // Arranged before the switch is pressed, as the helper's outcome decides whether the
        // switch may stay on.
        TestSupport::simHost().setUpdaterResult(updaterStarts, exitCode);
        GeneralPageFixture fixture(app);
        SettingsModel& model = fixture.model;
        SettingsItem* runOnStartup = row(model, SettingsItemTextId::RunOnStartup);
        QVERIFY(runOnStartup);
        QVERIFY(!runOnStartup->isOn());
        QCOMPARE(runOnStartup->getDescription(), QString("Run this program when the system starts"));

        LogCapture log;
        // Everything is compared right after this call, so the outcome of the helper has to be
        // known when it returns. On failure the switch falls back to off and the row carries the
        // reason.
        runOnStartup->setOn(true);
        QCOMPARE(runOnStartup->isOn(), on);
        QCOMPARE(int(runOnStartup->getErrorTextId()), errorTextId);
        QCOMPARE(runOnStartup->getErrorText(), errorText);

        // Showing the page again re-reads the real state and clears the message.
        model.activatePage(SettingsPageType::General);
        QCOMPARE(runOnStartup->getErrorText(), QString());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestGeneralPage, ZULKApplication, Initialized)

#include "tst_general_page.moc"
