/*
 * Drives one running ZULKApplication through simulated sessions, menu actions and hand-emitted
 * signals, and checks what it shows, opens, logs or requests. Most tests call openSession with
 * configuration values keyed by number, act on the application, then read windows, signal spies,
 * the captured log or the simulator's recorded requests. All tests and data rows share that
 * application, so cleanup closes the session, resets the simulator and empties the URL catcher
 * after each. initTestCase has to come first, as it records the state before sign-in and routes
 * URL schemes to the catcher. Tests that cut a menu action off from the application connect it
 * again at their end.
 */
#include "zulk_application.h"
#include <test_main.h>
#include <message_boxes.h>
#include <url_catcher.h>
#include <url_opener_guard.h>
#include <settings_fixture_provider.h>

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/external_service_verification.h"
#include "libqml/components/about.h"
#include "libqml/components/connector_notification.h"
#include "Models/left_pane_buttons_model.h"
#include "libqml/components/main_window.h"
#include "Utils/notification_manager.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/components/session_debug_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QDesktopServices>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>
#include "libqml/components/communication_notification.h"

#include <log_capture.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>
#include <scripted_http_server.h>
#include <verification_page_windows.h>
#include <qt_warnings.h>
#include <manual_time.h>
#include <test_sandbox.h>
#include <sim_part.h>

using TestSupport::messageBoxes;
using TestSupport::ShownBoxes;
using Providers::MenuActionId;
using Zelq::Simulation::Service;
using Utils::Settings::SettingsPageType;

// Qt Test runs each private slot without parameters as a test function, apart from initTestCase,
// cleanup and the slots ending in _data. A _data slot fills the rows for the function of the same
// name, and that function and cleanup then run once per row.
class TestAppServices : public QObject
{
    Q_OBJECT
public:
    // Null until it is set from outside the class. initTestCase already dereferences it, so it has
    // to point to the application before the first slot runs.
    ZULKApplication* app = nullptr;

private:
    QAction* action(int id) const { return app->getMenuActionProvider()->getAction(id); }

    // The old session is closed first, then the values are set, then the new session opens: tests
    // count on values that are read while the session and its main window are built, such as value
    // 4 for a minimised start. Called without values it sets none. QVERIFY returns from this
    // helper alone, so a sign-in that fails is recorded as a failure while the calling test
    // carries on.
    void openSession(const QMap<int, QVariant>& values = {})
    {
        TestSupport::simSession().closeSession();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        Service::instance()->openTestSession();
        QVERIFY(!app->getCurrentSession().isNull());
    }

    // Gives -2 when the model has no active page or the page is not a SettingsPage. That matches
    // none of the types the tests expect (0, 4 and 7), so a missing page shows up as a plain
    // mismatch instead of a crash.
    int activePageType() const
    {
        auto* page = qobject_cast<Utils::Settings::SettingsPage*>(
            app->getSettingsModel()->getActivePage());
        return page ? int(page->getType()) : -2;
    }

    // Goes through the application's top-level windows, hidden ones included, and keeps those that
    // cast to W. A window that was closed but not deleted therefore still counts.
    template <typename W>
    static QList<W*> windowsOf()
    {
        QList<W*> list;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (auto* typed = qobject_cast<W*>(w))
                list << typed;
        return list;
    }

private slots:
    // The configuration stays with the client once a session has opened, so the state
    // before sign-in is read in initTestCase, which runs before any function opens one.
    void apiServerMissingBeforeSignIn()
    {
        // The first check proves that there was no configuration when the answer was recorded, so
        // the false in the second is the answer given without one.
        QVERIFY(!m_HadConfigBeforeSignIn);
        QCOMPARE(m_ServerMissingBeforeSignIn, false);
    }

    void initTestCase()
    {
        m_HadConfigBeforeSignIn = app->getConfig() != nullptr;
        m_ServerMissingBeforeSignIn = app->isApiProviderServerMissing();
        // From here on QDesktopServices::openUrl hands URLs of these schemes to the open slot of
        // m_Urls and starts no outside program. The schemes that should be refused are caught as
        // well, so a wrongly opened file or javascript address is counted by the tests.
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_Urls, "open");
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    // Runs after each test function and each data row, also when a check failed and the function
    // returned early. Events are processed last, so that what closing the session and resetting
    // the simulator have queued is delivered here and not in the middle of the next test.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        m_Urls.urls.clear();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        QCoreApplication::processEvents();
    }

    // A Voicemail page, as a configuration offering voicemail gives it, with a row of a
    // fixture (the page has no rows of its own yet).
    static void addVoicemailPage(Utils::Settings::SettingsModel* model)
    {
        // The guard lasts until the function returns, so the fixture's rows are in place while
        // addPage builds the page. The controller and the configuration are locals too: the
        // addresses given to SettingsConfig are good for the length of the addPage call.
        TestSupport::PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        Zelq::MediaEngine::CallControllerBase callController(false);
        Zelq::Configuration::Config config({{Zelq::Configuration::KVoicemailOffered, true}});
        model->addPage(Utils::Settings::SettingsConfig(&callController, &config), SettingsPageType::Voicemail);
    }

    // Options reads the page, section and item from the action it was triggered by, and
    // clears them; without them it opens the model's active page.
    void optionsProperties_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QVariant>("pageProperty");
        QTest::addColumn<int>("expected");

        QTest::newRow("voicemail") << int(SettingsPageType::General) << QVariant(4) << 4;
        // An invalid QVariant makes the test leave the page property unset. The page that was
        // active then stays: Voicemail before, 4 after.
        QTest::newRow("plain keeps active") << int(SettingsPageType::Voicemail) << QVariant() << 4;
        QTest::newRow("99 ignored") << int(SettingsPageType::General) << QVariant(99) << 0;
        // Starting from Advanced tells an ignored value from a fall back to the General page. With
        // 99 refused the result stays 7, while the row before, which starts on General, would give
        // 0 either way.
        QTest::newRow("99 keeps active") << int(SettingsPageType::Advanced) << QVariant(99) << 7;
        QTest::newRow("text ignored") << int(SettingsPageType::General) << QVariant("abc") << 0;
    }

    void optionsProperties()
    {
        QFETCH(int, before);
        QFETCH(QVariant, pageProperty);
        QFETCH(int, expected);

        Utils::Settings::SettingsModel* model = app->getSettingsModel();
        QVERIFY(model);
        addVoicemailPage(model);
        model->activatePage(before, -1, -1);
        // Proves that the starting page really became active. Without this, a row that expects the
        // page to stay could pass or fail for the wrong reason.
        QCOMPARE(activePageType(), before);

        QAction* options = action(MenuActionId::ActionPreferences);
        QVERIFY(options);
        if (pageProperty.isValid())
            options->setProperty("SettingsPageTypeProperty", pageProperty);
        // The section and item are set in every row, also where no page is given, so that their
        // clearing is tested along with the page's. Neither value may change which page opens.
        options->setProperty("SettingsSectionTypeProperty", 12345);
        options->setProperty("SettingsItemTextIdProperty", 54321);
        options->trigger();
        QCOMPARE(activePageType(), expected);
        // The application keeps using the same action, so a property left on it would steer the
        // next plain trigger. A dynamic property that has been cleared reads as an invalid
        // QVariant.
        for (const char* name : {"SettingsPageTypeProperty", "SettingsSectionTypeProperty",
                                 "SettingsItemTextIdProperty"})
            QVERIFY2(!options->property(name).isValid(), name);
    }

    // openPreferences goes through the action; the next plain trigger opens the active page.
    void openPreferencesThenPlain()
    {
        Utils::Settings::SettingsModel* model = app->getSettingsModel();
        addVoicemailPage(model);
        model->activatePage(SettingsPageType::General, -1, -1);
        app->openPreferences(4);
        QCOMPARE(activePageType(), 4);
        // The model is moved to another page before the plain trigger. Had openPreferences left
        // its page on the action, the trigger would go back to 4; with the property cleared it
        // stays on Advanced.
        model->activatePage(SettingsPageType::Advanced, -1, -1);
        action(MenuActionId::ActionPreferences)->trigger();
        QCOMPARE(activePageType(), int(SettingsPageType::Advanced));
    }

    void communicationControlsPolicy_data()
    {
        // The policy "always" allows the controls whoever started the call, and "api" passes the
        // API flag on as the answer. Other text denies them even with the flag set: the rows try
        // "never", an empty string and "Always", as the comparison heeds case.
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("apiInitiating");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("always") << "always" << false << true;
        QTest::newRow("always, api") << "always" << true << true;
        QTest::newRow("api, api") << "api" << true << true;
        QTest::newRow("api, user") << "api" << false << false;
        QTest::newRow("other, api") << "never" << true << false;
        QTest::newRow("empty, api") << "" << true << false;
        QTest::newRow("case differs") << "Always" << true << false;
    }

    void communicationControlsPolicy()
    {
        QFETCH(QString, policy);
        QFETCH(bool, apiInitiating);
        QFETCH(bool, allowed);
        // Without a session the local API cannot have started anything.
        QCOMPARE(app->isApiInitiatingCommunication(), false);
        openSession();
        Zelq::Controllers::CommsSessionController* comms =
            app->getCurrentSession()->commsSessionController();
        QVERIFY(comms);
        // The flag belongs to the session's controller, so it can be set once a session is open.
        // The application has to report the controller's value, and the policy check then uses it.
        comms->setApiInitiatingCommunication(apiInitiating);
        QCOMPARE(app->isApiInitiatingCommunication(), apiInitiating);
        QCOMPARE(app->isAllowedToShowCommunicationControls(policy), allowed);
    }

    // A call that starts brings its controls forward; the dial pad is forced open only as
    // the policy allows, and the main window's minimise flag survives it.
    void ensureControlsDialpad_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("apiInitiating");
        QTest::addColumn<bool>("dialpad");
        QTest::newRow("always") << "always" << false << true;
        QTest::newRow("api, by api") << "api" << true << true;
        QTest::newRow("api, by user") << "api" << false << false;
        QTest::newRow("other") << "sometimes" << true << false;
    }

    void ensureControlsDialpad()
    {
        QFETCH(QString, policy);
        QFETCH(bool, apiInitiating);
        QFETCH(bool, dialpad);
        // Here the policy reaches the application as configuration value 121, while
        // communicationControlsPolicy hands it over as an argument. This covers the reading of the
        // value as well as the decision made from it.
        openSession({{121, policy}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        app->getCurrentSession()->commsSessionController()->setApiInitiatingCommunication(apiInitiating);
        main->showContactList(); // the last view of an earlier row is restored at sign-in
        // The flag is set and the window hidden before the call. Its being visible afterwards is
        // thus the work of ensureCommunicationControlsAreVisible, and the last check can tell
        // whether the flag was lost on the way.
        main->setNeedsToMinimize(true);
        main->hide();
        TestSupport::LogCapture log;
        app->ensureCommunicationControlsAreVisible(7);
        // No conversation shows the call: the main window comes forward in any case.
        QVERIFY(main->isVisible());
        QVERIFY(log.contains("1|AppLogger|Showing main window"));
        const int activeView = main->getLeftpaneButtonsModel()->property("activeView").toInt();
        // Compares both ways: a row with dialpad false fails if the dial pad was opened after all,
        // and accepts any other view.
        QCOMPARE(activeView == Models::LeftPaneButtonsModel::Dialpad, dialpad);
        QVERIFY(main->needsToMinimize());
    }

    void ensureControlsAccepted_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("not accepted") << false;
    }

    void ensureControlsAccepted()
    {
        QFETCH(bool, accepted);
        openSession();
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        // Hidden first, so that the window's visibility at the end depends on the call alone: it
        // has to come forward for an accepted call and stay hidden for the other.
        // ensureControlsDialpad leaves the second argument out and sees the window shown, as for
        // an accepted call.
        main->hide();
        TestSupport::LogCapture log;
        app->ensureCommunicationControlsAreVisible(9, accepted);
        QVERIFY(log.contains(QStringLiteral("1|AppLogger|callId: 9, accepted: %1")
                                 .arg(accepted ? "true" : "false")));
        QCOMPARE(main->isVisible(), accepted);
    }

    // A user who left the client in single-click mode signs in again: a chat that arrives
    // shows its toast, which goes away by itself after a few seconds, ignored, without a click.
    void singleClickChatToastClosesItselfAfterSignIn()
    {
        // Audio calls; XMPP and chat, which single-click mode needs.
        const QMap<int, QVariant> values{{125, true}, {390, true}, {158, true}};
        const Zelq::Setting::SettingKey mode(Zelq::Setting::SingleClickMode);
        // Two sessions are needed. The first gives access to the user's local data, where the mode
        // is stored; the second builds a main window that reads it.
        openSession(values);
        // The mode is the user's stored setting, read as the main window of the next session
        // is made; put back as it was at the end.
        const QVariant before = Zelq::Setting::Settings(0, app->getCurrentSession()->userLocalData()).value(mode);
        Zelq::Setting::Settings(0, app->getCurrentSession()->userLocalData()).setValue(mode, true);
        // Runs on every way out of the function, a failed check included, and before cleanup
        // closes the session. It asks for the current session again because the one that was open
        // when the guard was made has been replaced by then. If no value was stored before, the
        // key is removed, so that an unset mode does not turn into a stored one.
        auto restore = qScopeGuard([&] {
            if (!app->getCurrentSession())
                return;
            Zelq::Setting::Settings settings(0, app->getCurrentSession()->userLocalData());
            if (before.isValid())
                settings.setValue(mode, before);
            else
                settings.remove(mode);
        });
        openSession(values);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QVERIFY(main->isSingleClickMode());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TestSupport::ManualTime clock;
        TestSupport::QtWarningCollector warnings;

        const QString peer = QStringLiteral("hugo.harrowby@kestrov.invalid");
        const QString text = QStringLiteral("Are you free at three?");
        TestSupport::simChat().incomingChat(peer, text);
        // The conversation and its toast are looked up right after this without a retry, so the
        // work that the incoming chat has queued must be done by here.
        clock.runPending();
        Zelq::Controllers::CommunicationSession* conversation =
            app->getCurrentSession()->commsSessionController()->getChatSession(peer);
        QVERIFY(conversation);
        // The toast deletes itself, so it is held in a QPointer, which turns null at that moment.
        // The wait for the timeout further down tests just that.
        QPointer<QML::CommunicationNotification> toast = app->notificationManager()->findNotification(
            conversation, QML::CommunicationNotification::ChatNotification);
        QVERIFY(toast);
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        QQuickItem* preview = TestSupport::findVisualItem(toast->contentItem(), QStringLiteral("preview"));
        QVERIFY(preview);
        QTRY_COMPARE(preview->property("text").toString(), text);
        Utils::CommunicationSessionUiData* uiData = app->commsWindowManager()->getUiData(conversation);
        QVERIFY(uiData);
        // The spies are attached while the toast still stands, and to the conversation's UI data,
        // which can still be read when the toast has gone. Running out of time has to be reported
        // as ignored, once, and not as accepted.
        QSignalSpy ignored(uiData, &Utils::CommunicationSessionUiData::chatNotificationIgnored);
        QSignalSpy accepted(uiData, &Utils::CommunicationSessionUiData::chatNotificationAccepted);

        // The toast waits five seconds of an unchanged preview; allow a loaded machine more.
        QTRY_VERIFY_WITH_TIMEOUT(!toast, 20000);
        QCOMPARE(ignored.count(), 1);
        QCOMPARE(accepted.count(), 0);
        // The manager must have let go of the toast too: a lookup after the window's deletion may
        // not find an entry for it.
        QVERIFY(!app->notificationManager()->findNotification(conversation,
                                                               QML::CommunicationNotification::ChatNotification));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A call link handed to the running application lands in the main window's dial pad that
    // shows, without separators and with the focus, so that Return calls it.
    void callLinkNumberShowsReadyToCall_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<QString>("pad");
        // The number is what remains of the link once the scheme and the separators are gone; a
        // leading plus stays. So "tel:+1-555-010-0199" becomes "+15550100199", and in
        // "tel:555%20010%200199" the escaped blanks have to be decoded before they can be dropped,
        // which gives "5550100199".
        QTest::newRow("tel with dashes") << "tel:+1-555-010-0199" << "+15550100199" << false << "dialpad";
        QTest::newRow("callto with dots") << "callto:555.010.0199" << "5550100199" << false << "dialpad";
        QTest::newRow("tel with blanks") << "tel:555%20010%200199" << "5550100199" << false << "dialpad";
        QTest::newRow("single-click: the tab area's pad") << "tel:(555) 010-0199" << "5550100199" << true
                                                          << "tabDialpad";
    }
    void callLinkNumberShowsReadyToCall()
    {
        QFETCH(QString, link);
        QFETCH(QString, number);
        QFETCH(bool, singleClick);
        QFETCH(QString, pad);
        // Audio calls; XMPP and chat for the single-click mode.
        openSession({{125, true}, {390, true}, {158, true}});
        TestSupport::UserSettingGuard mode(app->getCurrentSession(), Zelq::Setting::SingleClickMode);
        mode.set(singleClick);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        // The setting is changed while the main window already exists, and the window has to
        // follow it. The toast test takes the other way, where a new window reads the stored mode
        // as it is made.
        QTRY_COMPARE(main->isSingleClickMode(), singleClick);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Empties the record, so that the comms.createCall requests counted below stem from the
        // link or the Return key and not from the sign-in.
        Service::instance()->clearRequests();
        TestSupport::QtWarningCollector warnings;

        // The message has the form of a command line: the program's path, a blank, and the link
        // joined straight to two dashes, as in "--tel:+1-555-010-0199". The application has to cut
        // the link out of it.
        app->onMessageReceived(QStringLiteral("/opt/kc/KestrovConnect --") + link);
        QQuickItem* shown = TestSupport::findVisualItem(main->contentItem(), pad);
        QVERIFY(shown);
        QQuickItem* field = TestSupport::findVisualItem(shown, QStringLiteral("dialpadField"));
        QVERIFY(field);
        // The item is looked up by the name given in the row, so its visibility shows that the
        // link went to the pad of the current mode.
        QTRY_VERIFY(shown->isVisible());
        QTRY_COMPARE(field->property("text").toString(), number);
        // keyClick sends the key to the window, which passes it to the item with active focus.
        // Without an active window the field cannot have that focus, so both are waited for before
        // Return is pressed.
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTRY_VERIFY(field->hasActiveFocus());
        // The link by itself may fill in the number but not place a call. This check comes before
        // the key press, and the single request after it is then due to Return.
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.createCall")).isEmpty());

        QTest::keyClick(main, Qt::Key_Return);
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("comms.createCall")).size(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.createCall")).first().value(QStringLiteral("action")).toInt(),
                 4);
        QCOMPARE(app->getCurrentSession()->commsSessionController()->getLastDialedNumber(), number);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A link from a left-pane web button reaches the link handling only once the personal
    // room is ready.
    void zulkLinkNeedsReadyRoom_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::newRow("not ready") << false;
        QTest::newRow("ready") << true;
    }

    void zulkLinkNeedsReadyRoom()
    {
        QFETCH(bool, ready);
        openSession();
        QVERIFY(app->getCurrentSession()->myroomController());
        TestSupport::simSession().setMyRoomReady(ready);
        TestSupport::LogCapture log;
        // Emits the window's signal in place of a click on a web button. The check covers the gate
        // alone: the log line has to appear when the room is not ready and be absent when it is,
        // whatever becomes of the link later.
        emit app->mainWindow()->zulkLinkClicked(QStringLiteral("zulk:invalid"));
        QCOMPARE(log.contains("Personal room not ready: link ignored"), !ready);
    }

    // Chat, audio, video and other-device calls enabled by the configuration are reported
    // as communication features 1 to 4 when the main window is built.
    void communicationFeatures_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("calls");
        QTest::addColumn<bool>("otherDevice");
        QTest::addColumn<QVariantList>("features");
        // Chat gives feature 1, calls give 2 and 3 together, other-device calls give 4. With calls
        // alone the expected list is thus {2, 3}. The lists are compared in order, so a feature
        // reported twice or out of turn fails the row.
        QTest::newRow("all") << true << true << true << QVariantList{1, 2, 3, 4};
        QTest::newRow("chat only") << true << false << false << QVariantList{1};
        QTest::newRow("calls") << false << true << false << QVariantList{2, 3};
        QTest::newRow("none") << false << false << false << QVariantList{};
    }

    void communicationFeatures()
    {
        QFETCH(bool, chat);
        QFETCH(bool, calls);
        QFETCH(bool, otherDevice);
        QFETCH(QVariantList, features);
        // The old session is closed and the record emptied before the new one opens, so that
        // requests made while closing are not taken for reports of the new session. The close
        // inside openSession then has no session left to end.
        TestSupport::simSession().closeSession();
        Service::instance()->clearRequests();
        openSession({{158, chat}, {125, calls}, {418, otherDevice}});
        QVariantList reported;
        // Picks the reports out of all the requests in the order they were made, and keeps the
        // feature number from their arguments.
        for (const QVariant& request : Service::instance()->requests()) {
            const QVariantMap map = request.toMap();
            if (map.value("what").toString() == QLatin1String("analytics.communicationFeatureFound"))
                reported << map.value("args").toMap().value("feature");
        }
        QCOMPARE(reported, features);
    }

    // Where the user's shared screen lies against the main window's screen, and what a chat
    // message of a conversation does meanwhile.
    // A received file of a type the configuration prohibits is shown in its folder, not opened.
    void receivedFilesOfProhibitedTypesStayClosed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::newRow("allowed type") << "notes.txt" << true;
        QTest::newRow("prohibited type") << "report.pdf" << false;
        // The pattern "*.pdf" does not match this name as a whole, which ends in ".txt". The row
        // demands that a prohibited type in the middle of the name counts as well.
        QTest::newRow("prohibited inner type") << "report.pdf.txt" << false;
    }
    void receivedFilesOfProhibitedTypesStayClosed()
    {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        openSession({{212, QStringList{QStringLiteral("*.pdf")}}});
        TestSupport::UrlOpenerGuard folders;
        QTemporaryDir dir;
        // An empty file is enough, as the decision under test rests on the name. It is created so
        // that the transfer's local path leads to a file that exists.
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString peer = QStringLiteral("ada@example.test");
        Zelq::Models::FTModel* transfers = app->getCurrentSession()->ftController()->getCreateFTModel(peer);
        Zelq::Data::FTAdapter::Values values;
        values.id = QStringLiteral("received");
        values.senderJid = peer;
        values.remoteParty = peer;
        values.fileName = name;
        values.state = Zelq::Data::FTAdapter::SDone;
        values.localFilePath = file.fileName();
        // The transfer is entered as finished, with its sender and local path, in place of a real
        // download. The message model below gets the same transfer model and finds the file by the
        // id "received".
        transfers->addTransfer(values, false);
        Zelq::Models::ChatModel chat(peer, nullptr);
        Models::Chat::MessageModel messages(&chat, transfers, nullptr, app->getCurrentSession()->contactsManager(),
                                            nullptr);

        messages.openFileClicked(values.id);
        // The two outcomes exclude each other. For "notes.txt" the catcher holds the file's own
        // URL and no folder was shown; for "report.pdf" the catcher is empty and one folder was
        // shown.
        QCOMPARE(m_Urls.urls, opened ? QList<QUrl>{QUrl::fromLocalFile(file.fileName())} : QList<QUrl>());
        QCOMPARE(folders.opened.size(), opened ? 0 : 1);
    }

    void sharedScreenAndMessageAlerts_data()
    {
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        QTest::addColumn<QRect>("shared");
        QTest::addColumn<int>("showMode");
        QTest::addColumn<int>("overlap");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<int>("tones");
        const int hidden = Utils::CommsUIDefs::NoUiShown;
        const int tab = Utils::CommsUIDefs::ShownInTab;
        // The two results follow different inputs. The alerts depend on the overlap: one with 0,
        // none with 1 or 2. The sound depends on the show mode: one when the conversation is shown
        // in a tab, none when it has no UI.
        QTest::newRow("nothing shared, not shown") << QRect() << hidden << 0 << 1 << 0;
        QTest::newRow("nothing shared, shown") << QRect() << tab << 0 << 1 << 1;
        // Moving the area right by its width less one leaves a single column in common. With an
        // area 1000 pixels wide that starts at 0, the copy starts at 999, and column 999 lies in
        // both. That is the smallest partial overlap, expected as 1, while full cover gives 2.
        QTest::newRow("last column shared only, not shown")
            << area.translated(area.width() - 1, 0) << hidden << 1 << 0 << 0;
        QTest::newRow("main screen shared, not shown") << area << hidden << 2 << 0 << 0;
        QTest::newRow("main screen shared, shown") << area << tab << 2 << 0 << 1;
    }
    void sharedScreenAndMessageAlerts()
    {
        QFETCH(QRect, shared);
        QFETCH(int, showMode);
        QFETCH(int, overlap);
        QFETCH(int, alerts);
        QFETCH(int, tones);
        // Asked before the session opens: without one nothing can be shared, and the answer has to
        // be 0 and not a failure.
        QCOMPARE(Utils::getSharedScreenOverlap(), 0);
        openSession();
        TestSupport::simShares().setSharedScreen(shared);
        QCOMPARE(Utils::getSharedScreenOverlap(), overlap);

        const QString peer = QStringLiteral("ada@example.test");
        QCOMPARE(TestSupport::simConversations().createConversation(peer, {{"chat", true}}), peer);
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        Zelq::Controllers::CommunicationSession* conversation = session->commsSessionController()->getSession(peer);
        QVERIFY(conversation);
        // The test builds its own UI data and message model on the simulated conversation, so that
        // the show mode can be chosen freely and the signals counted are those of this object.
        Providers::Factory factory(session, session->contactsManager(), nullptr);
        Utils::CommunicationSessionUiData uiData(conversation, &factory, session, nullptr, nullptr);
        auto* messages = new Models::Chat::MessageModel(conversation->getChatModel(), nullptr, nullptr,
                                                        session->contactsManager(), nullptr);
        uiData.setMessageModel(messages);
        // The mode is set before the spies are attached, so signals that the change itself might
        // send are not counted. alertWindow is overloaded, hence the QOverload that picks the int
        // form.
        uiData.setUiShowMode(Utils::CommsUIDefs::UiShowMode(showMode));
        QSignalSpy users(&uiData, &Utils::CommunicationSessionUiData::alertUser);
        QSignalSpy windows(&uiData, QOverload<int>::of(&Utils::CommunicationSessionUiData::alertWindow));
        QSignalSpy sounds(&uiData, &Utils::CommunicationSessionUiData::playIncomingMessageSound);

        // Emits the model's signal directly, so the test starts where a message has already
        // arrived. The counts are read right afterwards, with no event loop in between.
        emit messages->incomingMessage(QStringLiteral("Hi"), peer);

        QCOMPARE(users.count(), alerts);
        QCOMPARE(windows.count(), alerts);
        QCOMPARE(sounds.count(), tones);
    }

    // Configuration value 4 starts the main window minimised.
    void mainWindowStartMinimized_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("minimised") << true;
        QTest::newRow("normal") << false;
    }

    void mainWindowStartMinimized()
    {
        QFETCH(bool, minimized);
        openSession({{4, minimized}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        // windowState is a set of flags, so the one bit is tested and not the whole value. A
        // minimised window still counts as visible in Qt, which is why the next check holds for
        // both rows.
        QCOMPARE(bool(main->windowState() & Qt::WindowMinimized), minimized);
        QVERIFY(main->isVisible());
        QVERIFY(!app->loginWindow());
    }

    // What the main window hears from the session and what it asks of the application.
    void mainWindowWiring()
    {
        openSession();
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        Zelq::Contacts::Contacts* contacts = app->getCurrentSession()->contactsManager().Ptr();
        QVERIFY(contacts);

        QSignalSpy groups(main, &QML::MainWindow::hasGroupsChanged);
        // Adding the group and removing it each have to raise hasGroupsChanged, which makes 2. The
        // removal also leaves the contacts without the test's group.
        contacts->addGroup(QStringLiteral("Team"));
        contacts->removeGroup(QStringLiteral("Team"));
        QCOMPARE(groups.count(), 2);

        // The signals are emitted by hand, without a real change of focus or setting, so that the
        // connections are what is tested. The single-click signal is sent both ways, which also
        // leaves the notification manager out of that mode.
        emit main->mainWindowFocusedChanged(true);
        QVERIFY(app->commsWindowManager()->isMainWindowFocused());
        emit main->singleClickModeChanged(true);
        QVERIFY(app->notificationManager()->isSingleClickMode());
        emit main->singleClickModeChanged(false);
        QVERIFY(!app->notificationManager()->isSingleClickMode());

        // The main window's settings request reaches the Options action.
        QSignalSpy options(action(MenuActionId::ActionPreferences), &QAction::triggered);
        emit main->openSettingsPage(SettingsPageType::General, -1, -1);
        QCOMPARE(options.count(), 1);

        // An earlier myroom.start in the record would satisfy the search below, so it is emptied
        // first. The room is made ready before the signal because the start is expected to go
        // through.
        Service::instance()->clearRequests();
        TestSupport::simSession().setMyRoomReady(true);
        emit main->startMyRoom(QStringLiteral("room"));
        bool started = false;
        for (const QVariant& request : Service::instance()->requests())
            started |= request.toMap().value("what").toString() == QLatin1String("myroom.start");
        QVERIFY(started);
    }

    // With the main window's own hover card there, no card is made ahead: the sign-in would
    // pay for it before the main window's first frame.
    void noSpareHoverCardBesideTheMainWindow()
    {
        openSession();
        QVERIFY(app->mainWindow() && app->mainWindow()->getContactMouseOver());
        Utils::CommunicationsWindowManager* manager = app->commsWindowManager();
        QVERIFY(manager);
        // The manager's prepared component is found among its children by the URL of the card's
        // document. It is the basis of the test: without a component that has loaded, a missing
        // spare card would prove nothing.
        QQmlComponent* prepared = nullptr;
        for (QQmlComponent* component : manager->findChildren<QQmlComponent*>())
            if (component->url() == QUrl(QStringLiteral("qrc:/windows/MainWindow/ContactMouseOver.qml")))
                prepared = component;
        QVERIFY(prepared);
        QTRY_COMPARE(prepared->status(), QQmlComponent::Ready);
        // The manager's turn at idle was queued when the document became ready: before this one.
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
        QVERIFY(!manager->spareHoverCard());
    }

    void apiServerMissing_data()
    {
        QTest::addColumn<bool>("session");
        QTest::addColumn<QVariant>("needsServer");
        QTest::addColumn<bool>("missing");
        QTest::newRow("server needed") << true << QVariant(true) << true;
        QTest::newRow("not needed") << true << QVariant(false) << false;
        // An invalid QVariant is set as value 370 here, and it has to count like false. Each row
        // has a session; the answer without one is the business of apiServerMissingBeforeSignIn.
        QTest::newRow("unset") << true << QVariant() << false;
    }

    void apiServerMissing()
    {
        QFETCH(bool, session);
        QFETCH(QVariant, needsServer);
        QFETCH(bool, missing);
        QVERIFY(session);
        openSession({{370, needsServer}});
        QCOMPARE(app->isApiProviderServerMissing(), missing);
    }

    void aboutTwiceShowsOneWindow()
    {
        QAction* about = action(MenuActionId::ActionAbout);
        QVERIFY(about);
        about->trigger();
        about->trigger();
        const QList<QML::About*> windows = windowsOf<QML::About>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), app->aboutWindow());
        QVERIFY(windows.first()->isVisible());

        // A closed and deleted About window is made again on the next trigger.
        delete windows.first();
        // The window was deleted behind the application's back. The application has to have
        // noticed, as this trigger may neither touch the old window nor take it for one that is
        // still open.
        about->trigger();
        QCOMPARE(windowsOf<QML::About>().size(), 1);
        // cleanup does not remove About windows, so the test deletes its own. Otherwise it would
        // still stand in the test that follows.
        delete app->aboutWindow();
    }

    void aboutOpensSessionDebugWindow()
    {
        TestSupport::LogCapture log;
        action(MenuActionId::ActionAbout)->trigger();
        QML::About* about = app->aboutWindow();
        QVERIFY(about);
        // Without a session the request is logged and no window is made. The same About window
        // then repeats the request with a session open, so the session has to be looked up at each
        // request.
        emit about->showSessionDebugWindow();
        QVERIFY(log.endsWith("Session not set!", 4));
        QVERIFY(!app->sessionDebugWindow());

        openSession();
        emit about->showSessionDebugWindow();
        QML::SessionDebugWindow* debug = app->sessionDebugWindow();
        QVERIFY(debug);
        QVERIFY(debug->isVisible());
        QCOMPARE(debug->getModel(), app->getCurrentSession()->getSessionModel());
        // Attached after the first showing. The second request has to reuse the window, and since
        // the session's model is the same, modelChanged may not fire again.
        QSignalSpy modelChanged(debug, &QML::SessionDebugWindow::modelChanged);
        emit about->showSessionDebugWindow();
        QCOMPARE(app->sessionDebugWindow(), debug);
        QCOMPARE(modelChanged.count(), 0);
        // Both windows were opened through the application and are not touched by cleanup, so they
        // are deleted here.
        delete about;
        delete debug;
    }

    void forcedLogoutText_data()
    {
        QTest::addColumn<bool>("fromOtherClient");
        QTest::addColumn<QString>("text");
        QTest::newRow("other client") << true
                                      << "You have been signed out due to signing in from another "
                                         "Kestrov Connect client.";
        QTest::newRow("expired") << false
                                 << "Your account has expired. Please contact your service provider.";
    }

    void forcedLogoutText()
    {
        QFETCH(bool, fromOtherClient);
        QFETCH(QString, text);
        app->showForcedLogoutDialog(fromOtherClient);
        // The box is found after the call has returned, so showing it does not hold up the caller.
        // cleanup deletes it, as no button is pressed here.
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = messageBoxes(ShownBoxes).first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Forced Logout"));
        QCOMPARE(box->text(), text);
        QCOMPARE(TestSupport::buttonTexts(box), QStringList{"OK"});
    }

    void keyGenerationError_data()
    {
        QTest::addColumn<int>("keyType");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "Extension configuration data lost, please go to Options to re-configure.";
        QTest::newRow("2") << 2 << "Chat history lost, due to \"key storage\" corruption.";
        QTest::newRow("3") << 3 << "Saved options lost, please re-configure.";
        // Types 0 and 4 lie just outside the range of 1 to 3 that has a text. An empty text in a
        // row means that no box may appear.
        QTest::newRow("4") << 4 << "";
        QTest::newRow("0") << 0 << "";
    }

    void keyGenerationError()
    {
        QFETCH(int, keyType);
        QFETCH(QString, text);
        app->onKeyGenerationError(keyType);
        // Gives a box that was merely queued the chance to appear. Without it, the rows that
        // expect none would pass before the box could show.
        QCoreApplication::processEvents();
        if (text.isEmpty()) {
            QCOMPARE(messageBoxes(ShownBoxes).size(), 0);
            return;
        }
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        QCOMPARE(messageBoxes(ShownBoxes).first()->windowTitle(), QStringLiteral("Kestrov Connect"));
        QCOMPARE(messageBoxes(ShownBoxes).first()->text(), text);
    }

    // Whatever closes the box, a lost graphics context ends the session (or the program).
    void sceneGraphError_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("byOk");
        QTest::addColumn<QString>("text");
        const QString out = "The client was unable to display any content. The client will logout. "
                            "Please sign in again and if the problem persists contact your system "
                            "administrator.";
        const QString exit = "The client was unable to display any content. The client will exit. "
                             "Restart the client and if the problem persists contact your system "
                             "administrator.";
        QTest::newRow("signed in, ok") << true << true << out;
        QTest::newRow("signed in, closed") << true << false << out;
        QTest::newRow("signed out, ok") << false << true << exit;
        QTest::newRow("signed out, closed") << false << false << exit;
    }

    void sceneGraphError()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, byOk);
        QFETCH(QString, text);
        // A signed-out row needs no step of its own, because cleanup closed the session of the row
        // before it.
        if (signedIn)
            openSession();
        // Only which action fires is under test here.
        QAction* signOut = action(MenuActionId::ActionSignOut);
        QAction* quit = action(MenuActionId::ActionQuit);
        QObject::disconnect(signOut, &QAction::triggered, app, nullptr);
        QObject::disconnect(quit, &QAction::triggered, app, nullptr);
        QSignalSpy signOutSpy(signOut, &QAction::triggered);
        QSignalSpy quitSpy(quit, &QAction::triggered);

        // Set up before the call, because the box is answered while handleSceneGraphError is still
        // running: title, text and counts are read directly after it without a wait.
        TestSupport::BoxAnswerer answerer([byOk](Dialogs::MessageWindow* box) {
            if (byOk)
                TestSupport::clickButton(box, QStringLiteral("OK"));
            else
                box->close();
        });
        app->handleSceneGraphError();
        QCOMPARE(answerer.title, QStringLiteral("Unable to Show Content"));
        QCOMPARE(answerer.text, text);
        // One action fires, and not the other: sign-out with a session, quit without one. How the
        // box was closed makes no difference to the counts.
        QCOMPARE(signOutSpy.count(), signedIn ? 1 : 0);
        QCOMPARE(quitSpy.count(), signedIn ? 0 : 1);

        // The disconnect above removed the connections of both signals to the application, so the
        // way to startingLogout is put back for later tests. It is queued, so the logout begins
        // from the event loop and not inside the trigger.
        CHECKED_CONNECT(signOut, &QAction::triggered, app, &Application::startingLogout,
                        Qt::QueuedConnection);
        CHECKED_CONNECT(quit, &QAction::triggered, app, &Application::startingLogout,
                        Qt::QueuedConnection);
    }

    // The platform's commit-data request: logged with the desktop session's id and key, and
    // reaches the Quit action through aboutToShutdown.
    void commitData_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("both") << "1234-abcd" << "key_1";
        QTest::newRow("empty") << "" << "";
    }

    void commitData()
    {
        QFETCH(QString, id);
        QFETCH(QString, key);
        QAction* quit = action(MenuActionId::ActionQuit);
        // The trigger is to be counted without starting a real shutdown, so the action is cut off
        // from the application here and connected again at the end.
        QObject::disconnect(quit, &QAction::triggered, app, nullptr);
        QSignalSpy shutdown(app, &Application::aboutToShutdown);
        QSignalSpy quitSpy(quit, &QAction::triggered);
        TestSupport::LogCapture log;
        app->commitData(id, key);
        // Both counts are read straight after commitData, so the signal and the Quit action have
        // to fire before the call returns.
        QCOMPARE(shutdown.count(), 1);
        QCOMPARE(quitSpy.count(), 1);
        // The id and the key are joined by a colon, so the first row's line ends in
        // "1234-abcd:key_1". With both empty the colon still stands there alone.
        QVERIFY(log.contains("2|AppLogger|System session closing (shutting down): " + id + ":" + key));
        CHECKED_CONNECT(quit, &QAction::triggered, app, &Application::startingLogout,
                        Qt::QueuedConnection);
    }

    void startDragGuards_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no type") << "" << QByteArray("sip:alice@example.com")
                                 << "mimeType empty: true, data empty: false";
        QTest::newRow("no data") << "text/x-contact" << QByteArray()
                                 << "mimeType empty: false, data empty: true";
        QTest::newRow("neither") << "" << QByteArray() << "mimeType empty: true, data empty: true";
    }

    void startDragGuards()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, data);
        QFETCH(QString, logged);
        TestSupport::LogCapture log;
        // IgnoreAction says that no drop took place. The type, the data or both are empty in each
        // row, and the log line has to name which: with data but no type it reads "mimeType empty:
        // true, data empty: false".
        QCOMPARE(app->startDrag(mimeType, data, QPixmap()), Qt::IgnoreAction);
        QVERIFY2(log.contains("0|AppLogger|" + logged + ", drag in progress: false"),
                 qPrintable(log.lines().join('\n')));
        // The refusal has to rest on the arguments alone, so no message about the main window may
        // turn up in the log.
        QVERIFY(!log.contains("m_MainWindow failed"));
    }

    void resolveUrlWithoutSession()
    {
        QString url = QStringLiteral("https://portal.example/help?lang={lang}&user={user}");
        // The string is changed in place. "{lang}" becomes "en", and "{user}" becomes nothing as
        // there is no signed-in user, so the address ends in "user=" and no placeholder is left in
        // it.
        app->resolveUrl(url);
        QCOMPARE(url, QStringLiteral("https://portal.example/help?lang=en&user="));
    }

    // Without a verification object the menu opens the configured page, web pages only.
    void emergencyAddressPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://e911.example/address" << true;
        QTest::newRow("http") << "http://e911.example/address" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }

    void emergencyAddressPage()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        openSession({{483, address}});
        // Value 483 alone gives an address but does not create a verification object. That is the
        // condition for the menu to open the page itself.
        QVERIFY(!app->externalServiceVerification());
        app->cbActionUpdateEmergencyAddress();
        // Because initTestCase routes the file and javascript schemes to the catcher too, an
        // address that was opened against the rule would make this 1 and fail the row.
        QCOMPARE(m_Urls.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_Urls.urls.first(), QUrl(address));
    }

    void emergencyAddressWithoutSession()
    {
        TestSupport::LogCapture log;
        // Without a session there is no configuration to take the address from. The call has to
        // log that and return before it opens anything.
        app->cbActionUpdateEmergencyAddress();
        QVERIFY(m_Urls.urls.isEmpty());
        QVERIFY(log.endsWith("config failed. Returning from failed assertion", 4));
    }

    // Values 481/482 (at start / after reconnecting) and 484 (required) decide whether the
    // verification exists; 481 asks at once.
    void verificationSetUp_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("onReconnect");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("created");
        // The object is made when the check is required and at least one of the two occasions is
        // set. Start without required gives none, and neither does required with no occasion.
        QTest::newRow("start, required") << true << false << true << true;
        QTest::newRow("reconnect, required") << false << true << true << true;
        QTest::newRow("both, required") << true << true << true << true;
        QTest::newRow("start, not required") << true << false << false << false;
        QTest::newRow("none, required") << false << false << true << false;
    }

    void verificationSetUp()
    {
        QFETCH(bool, atStart);
        QFETCH(bool, onReconnect);
        QFETCH(bool, required);
        QFETCH(bool, created);
        TestSupport::LogCapture log;
        openSession({{481, atStart}, {482, onReconnect}, {484, required},
                     {483, QStringLiteral("https://e911.example/session")}});
        // verificationFailure finds the object right after openSession, so the sign-in already
        // sets it up; this call does it a second time. The single box expected below shows that
        // the replaced object's question went with it.
        app->initExternalServiceVerification();
        Utils::ExternalServiceVerification* verification = app->externalServiceVerification();
        QCOMPARE(verification != nullptr, created);
        if (!created)
            return;
        QCOMPARE(verification->confirmDialog() != nullptr, atStart);
        if (atStart) {
            QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
            QCOMPARE(messageBoxes(ShownBoxes).first()->windowTitle(), QStringLiteral("Address Verification"));
        } else {
            // Asked first when a reconnection of the session ends.
            TestSupport::simSession().setReconnecting(true);
            // While the session is still reconnecting no question may be open; it follows when the
            // reconnection is over.
            QVERIFY(!verification->confirmDialog());
            TestSupport::simSession().setReconnecting(false);
            QTRY_VERIFY(verification->confirmDialog());
            QTRY_COMPARE(messageBoxes(ShownBoxes, QStringLiteral("Address Verification")).size(), 1);
        }
        // A second set-up replaces the first object.
        QPointer<Utils::ExternalServiceVerification> first = verification;
        app->initExternalServiceVerification();
        // The QPointer is null as soon as the call returns, so the old object is deleted within
        // the call and cannot react to the session beside its successor.
        QVERIFY(first.isNull());
        QVERIFY(app->externalServiceVerification());
    }

    // A failed verification signs out unless the user started it from the menu.
    void verificationFailure_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("started at sign-in") << false;
        QTest::newRow("started from menu") << true;
    }

    void verificationFailure()
    {
        QFETCH(bool, fromMenu);
        // The requests go to a server inside the test, so a proxy set for the machine must not
        // come between.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // The service reports the address as not confirmed (status 1).
        TestSupport::ScriptedHttpServer server;
        TestSupport::VerificationPageWindows pages;
        // The chain runs over two answers. The first, from "/session", names the page to show and
        // the address to ask for the status; both are built from the running server's own URL. The
        // second, from "/status", gives the code that makes the verification fail.
        server.script(QStringLiteral("/session"),
                      {TestSupport::HttpAnswer::json("{\"redirect_url\":\"" + server.url(QStringLiteral("/page")).toUtf8()
                                                     + "\",\"status_url\":\"" + server.url(QStringLiteral("/status")).toUtf8()
                                                     + "\"}")});
        server.script(QStringLiteral("/status"), {TestSupport::HttpAnswer::json("{\"statusCode\":1}")});
        openSession({{240, true}, {481, true}, {484, true}, {483, server.url(QStringLiteral("/session"))}});
        Utils::ExternalServiceVerification* verification = app->externalServiceVerification();
        QVERIFY(verification);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        QAction* signOut = action(MenuActionId::ActionSignOut);
        QObject::disconnect(signOut, &QAction::triggered, app, nullptr);
        QSignalSpy signOutSpy(signOut, &QAction::triggered);
        QSignalSpy failed(verification, &Utils::ExternalServiceVerification::verificationFailed);

        if (fromMenu) {
            // "No" ends the question without a report; then the user asks from the menu.
            QVERIFY(TestSupport::clickButton(messageBoxes(ShownBoxes).first(), QStringLiteral("No")));
            QCOMPARE(failed.count(), 0);
            // The menu's update is refused while the question is open, as
            // verificationUpdateWhileAsking shows, so the dialog has to be gone before it is
            // called.
            QTRY_VERIFY(!verification->confirmDialog());
            app->cbActionUpdateEmergencyAddress();
        } else {
            QVERIFY(TestSupport::clickButton(messageBoxes(ShownBoxes).first(), QStringLiteral("Yes")));
        }
        // Runs the event loop until the signal comes, which is where the exchange with the server
        // takes place. It gives false if the signal stays out.
        QVERIFY(failed.wait());
        QCOMPARE(failed.count(), 1);
        // The one difference between the rows: a failure after the sign-in question triggers the
        // sign-out action once, and a failure after the menu's request leaves the user signed in.
        QCOMPARE(signOutSpy.count(), fromMenu ? 0 : 1);
        QCOMPARE(server.requests(QStringLiteral("/status")).size(), 1);
        // The page has to open in a window of the client. The empty catcher shows that it was not
        // handed to the system's browser.
        QCOMPARE(pages.count(), 1);
        QVERIFY(m_Urls.urls.isEmpty());
        CHECKED_CONNECT(signOut, &QAction::triggered, app, &Application::startingLogout,
                        Qt::QueuedConnection);
    }

    // The menu's update is refused while the question is open; the password never reaches
    // a log line.
    void verificationUpdateWhileAsking()
    {
        TestSupport::LogCapture log;
        openSession({{481, true}, {484, true}, {483, QStringLiteral("https://e911.example/s")}});
        Utils::ExternalServiceVerification* verification = app->externalServiceVerification();
        QVERIFY(verification);
        // The credentials are set so that there is a password which could end up in the log. The
        // capture has run since before the sign-in, so the count at the end covers all lines of
        // this test.
        verification->setCredentials(QStringLiteral("alice"), QStringLiteral("S3cr3t-pw!"));
        QVERIFY(verification->confirmDialog());
        QSignalSpy failed(verification, &Utils::ExternalServiceVerification::verificationFailed);
        app->cbActionUpdateEmergencyAddress();
        QVERIFY(log.endsWith("Trying to update while still confirming", 4));
        // The refusal may not count as a failed verification, because a failure that is reported
        // can sign the user out.
        QCOMPARE(failed.count(), 0);
        QCOMPARE(log.count("S3cr3t-pw!"), 0);
    }

    void secureServiceUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << "https://e911.example/s?x=1" << true;
        // URL schemes do not depend on case, so this has to count as https.
        QTest::newRow("HTTPS") << "HTTPS://e911.example/s" << true;
        QTest::newRow("http") << "http://e911.example/s" << false;
        // The scheme alone is not enough: with three slashes the host is empty and "/s" is the
        // path. Without a scheme, as in the relative row, the whole text is a path and has no host
        // either.
        QTest::newRow("no host") << "https:///s" << false;
        QTest::newRow("file") << "file:///tmp/x" << false;
        QTest::newRow("relative") << "e911.example/s" << false;
        QTest::newRow("empty") << "" << false;
    }

    void secureServiceUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, secure);
        QCOMPARE(Utils::ExternalServiceVerification::isSecureServiceUrl(url), secure);
    }

    // Every view added here loads with no QML warning.
    void viewsLoad()
    {
        TestSupport::QtWarningCollector warnings;

        QML::About about(nullptr, false, nullptr);
        QVERIFY(about.rootObject());
        QCOMPARE(about.rootObject()->findChild<QQuickItem*>("productName")->property("text").toString(),
                 QStringLiteral("Kestrov Connect"));

        QML::SessionDebugWindow debug;
        QVERIFY(debug.loadQML(QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true));
        // The model has the window as its parent but is deleted before it. The window must then
        // give up its pointer, which the getModel check after the deletion tests.
        auto* sessions = new QStandardItemModel(&debug);
        sessions->appendRow(new QStandardItem(QStringLiteral("SIP")));
        debug.setModel(sessions);
        debug.show();
        QTRY_COMPARE(debug.rootObject()->findChild<QQuickItem*>("sessionList")->property("count").toInt(), 1);
        delete sessions;
        QVERIFY(!debug.getModel());

        // Declared before the dialog that uses it. Locals are destroyed in reverse order, so the
        // rows outlive the dialog.
        QStandardItemModel requests;
        requests.appendRow(new QStandardItem(QStringLiteral("bob@example.com")));
        QML::PresenceRequestDialog presence(&requests, true);
        QVERIFY(presence.rootObject());
        QVERIFY(presence.isAlwaysOnTop());
        // Lets bindings and handlers that run from the event loop do so before the warnings are
        // compared, so that a late warning is caught too.
        QCoreApplication::processEvents();

        QCOMPARE(warnings.lines(), QStringList());
    }

    // The add-in notice shows while its list has rows.
    void connectorNoticeFollowsRows()
    {
        TestSupport::QtWarningCollector warnings;
        QStandardItemModel connectors;
        QML::ConnectorNotification notice(&connectors);
        QVERIFY(notice.rootObject());
        QVERIFY(!notice.isVisible());
        // The notice follows the number of rows: 0 to 1 shows it, 2 to 1 leaves it there, 1 to 0
        // hides it. Its visibility is read right after each change, so it has to follow without
        // the event loop.
        connectors.appendRow(new QStandardItem(QStringLiteral("Add-in A")));
        QVERIFY(notice.isVisible());
        connectors.appendRow(new QStandardItem(QStringLiteral("Add-in B")));
        connectors.removeRows(0, 1);
        QVERIFY(notice.isVisible());
        connectors.removeRows(0, 1);
        QVERIFY(!notice.isVisible());
        connectors.appendRow(new QStandardItem(QStringLiteral("Add-in C")));
        // clear resets the model as a whole and does not report rows as removed, so a notice that
        // heeded nothing but row removals would stay open here.
        connectors.clear();
        QVERIFY(!notice.isVisible());
        QCOMPARE(warnings.lines().join('\n'), QString());
    }

    // Signing out, quitting and the session's close delete every toast at once.
    void toastsGoWithTheSession_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("session closes") << "sessionClosed";
        QTest::newRow("signing out") << "loggingOut";
        QTest::newRow("quitting") << "quitting";
    }
    void toastsGoWithTheSession()
    {
        QFETCH(QString, ending);
        openSession();
        // Two contacts, so that two toasts stand at once and the ending has to clear them both.
        // They are locals that last until the function returns, longer than the toasts that were
        // given their addresses.
        Zelq::Contacts::IContact ines, hugo;
        QPointer<QML::CommunicationNotification> first = app->notificationManager()->showMyRoomNotification(&ines);
        QPointer<QML::CommunicationNotification> second = app->notificationManager()->showMyRoomNotification(&hugo);
        QVERIFY(first && second);
        if (ending == QLatin1String("sessionClosed"))
            TestSupport::simSession().closeSession();
        else if (ending == QLatin1String("loggingOut"))
            emit app->loggingOut();
        else
            emit app->quitting();
        // The test runs no event loop of its own before this check: the toasts have to be deleted
        // during the ending itself and not at some later turn.
        QVERIFY(!first && !second);
        QCOMPARE(app->notificationManager()->getNotificationsCount(), 0);
    }

private:
    // Filled through the URL handlers that initTestCase registers and emptied by cleanup, so it
    // holds the URLs opened in the current row. It is a member because the handlers keep using it
    // across all tests.
    TestSupport::UrlCatcher m_Urls;
    // Both start as true, the opposite of what apiServerMissingBeforeSignIn expects, so that test
    // fails if initTestCase did not record the real answers.
    bool m_HadConfigBeforeSignIn = true;
    bool m_ServerMissingBeforeSignIn = true;
};

// The test class with its Q_OBJECT macro is defined in this source file and not in a header, so
// its moc output has to be included here, after the class.
KC_OFFSCREEN_TEST_MAIN(TestAppServices, ZULKApplication, Initialized)

#include "tst_app_services.moc"
