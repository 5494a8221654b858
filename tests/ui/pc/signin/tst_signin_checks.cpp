/*
 * Runs the application against a simulated session and checks the windows it raises around
 * sign-in: password expiry, configuration updates, login token errors and the disclosure. A test
 * sets configuration values, has the simulation report an event, answers the window and then looks
 * at signals, opened addresses or recorded requests. One application object serves all the tests,
 * so windows, caught addresses, session and simulation state are cleared between them. Addresses
 * go to a catcher instead of the desktop.
 */
#include "zulk_application.h"
#include <test_main.h>
#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <test_sandbox.h>
#include <QTimer>

#include <marking_translator.h>
#include <message_boxes.h>
#include <url_catcher.h>
#include <sim_part.h>

using Zelq::Simulation::Service;

using TestSupport::UrlCatcher;
using TestSupport::buttonTexts;
using TestSupport::clickButton;
using TestSupport::messageBoxes;
using TestSupport::ShownBoxes;

class TestSigninChecks : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class assigns it, so it has to be set before the tests run; initTestCase
    // already uses it without a check.
    ZULKApplication* app = nullptr;

private:
    // Opens a fresh session with the given configuration. The values are set after the old session
    // is closed and before the new one opens. A failing QVERIFY in here returns from this helper
    // only; the calling test is marked as failed but runs on.
    void openSession(const QMap<int, QVariant>& values)
    {
        TestSupport::simSession().closeSession();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        Service::instance()->openTestSession();
        QVERIFY(app->getConfig());
    }

private slots:
    void initTestCase()
    {
        // Covers schemes that the application should refuse as well, so that an address opened by
        // mistake is caught and counted instead of reaching the desktop.
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_Urls, "open");
        // The simulated core closes the program on a declined disclosure; only the
        // application's own answer is under test here.
        QObject::disconnect(app, &ZULKApplication::disclaimerRejected, app->getClient(), nullptr);
    }

    // Runs after each data row, also when a check has failed, so the next row starts without
    // windows, addresses or a session from this one.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        // Null, and then without effect, when the test left no password dialog behind.
        delete app->passwordChangeDialog();
        // The disclosure test compares the number of caught addresses, so entries must not carry
        // over from row to row.
        m_Urls.urls.clear();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
    }

    void passwordMode_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("onlyNotify");
        QTest::addColumn<int>("mode");
        QTest::newRow("expired") << -1 << false << int(Dialogs::PasswordChangeNotification::Form);
        // The notify flag outweighs the expiry: without it the same -1 days bring up the change
        // form.
        QTest::newRow("expired, notify") << -1 << true << int(Dialogs::PasswordChangeNotification::Notice);
        QTest::newRow("five days") << 5 << false << int(Dialogs::PasswordChangeNotification::Notice);
        // The boundary: with 0 days left the password has not expired yet, so this is a notice and
        // not the form.
        QTest::newRow("today") << 0 << false << int(Dialogs::PasswordChangeNotification::Notice);
    }

    void passwordMode()
    {
        QFETCH(int, days);
        QFETCH(bool, onlyNotify);
        QFETCH(int, mode);
        // The profile address; without this value no dialog appears, as passwordWithoutProfile
        // checks.
        openSession({{407, QStringLiteral("https://qorx.example/profile")}});
        TestSupport::simSignIn().passwordExpiresIn(days, onlyNotify);
        // Expected to exist as soon as the event has been reported; only its appearance on screen
        // is waited for.
        Dialogs::PasswordChangeNotification* dialog = app->passwordChangeDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->state(), mode);
        QTRY_VERIFY(dialog->isVisible());

        // A repeat, even for the other mode, only brings the same dialog forward.
        TestSupport::simSignIn().passwordExpiresIn(days < 0 ? 5 : -1, false);
        // In the row with 5 days the repeat sends -1, which by itself would bring up the form; the
        // open dialog has to remain a notice.
        QCOMPARE(app->passwordChangeDialog(), dialog);
        QCOMPARE(dialog->state(), mode);
    }

    // Signed in as the account's user with the services profile configured, the notice of a
    // password expiring in five days offers "Update Now": it opens the preferences on the
    // General page, closes the notice and tells the credentials control once.
    void expiryNoticeOpensPreferences()
    {
        // Prepares the session by hand instead of calling openSession, because this test needs a
        // sign-in with a user name and password.
        TestSupport::simSession().closeSession();
        TestSupport::simSession().setConfigValue(407, QStringLiteral("https://qorx.example/profile"));
        Service::instance()->signIn(QStringLiteral("alice@kestrov.invalid"), QStringLiteral("secret"));
        // The sign-in completes through the event loop, and the session's credentials control used
        // below is available only after that.
        QTRY_VERIFY(app->getCurrentSession());
        Utils::Settings::SettingsModel* preferences = app->getSettingsModel();
        QVERIFY(preferences);
        // Moves away from the General page first, so that finding it active at the end shows that
        // the button switched to it.
        preferences->activatePage(Utils::Settings::SettingsPageType::Advanced, -1, -1);
        QSignalSpy removed(app->getCurrentSession()->getQorxCredentialsControl(),
                           &Zelq::Qorx::QorxCredentialsControl::removeExpiryNotification);

        TestSupport::simSignIn().passwordExpiresIn(5, true);
        // A QPointer becomes null when the dialog is destroyed, which is how the test sees below
        // that it has closed.
        QPointer<Dialogs::PasswordChangeNotification> dialog = app->passwordChangeDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Password"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("textLabel"))->text(),
                 QStringLiteral("Your password expires in 5 day(s). Please update your password."));
        QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Update Now"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

        buttons->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(dialog.isNull());
        auto* page = qobject_cast<Utils::Settings::SettingsPage*>(preferences->getActivePage());
        QVERIFY(page);
        QCOMPARE(int(page->getType()), int(Utils::Settings::SettingsPageType::General));
        // One signal for one click: closing the notice must not report a second time.
        QCOMPARE(removed.count(), 1);
    }

    // The change form of an expired password goes through the client to the server and shows
    // its answer: a refusal with the server's text and code, then success; with a session, OK
    // then reports nothing more.
    void changeThroughTheServer()
    {
        // The whole exchange in one dialog: form, refusal, back to the form, success. Its state is
        // checked at each step, since the same OK button does something different in each of them.
        openSession({{407, QStringLiteral("https://qorx.example/profile")}});
        // Drops what opening the session recorded, so that the counts at the end cover the
        // password change alone.
        Service::instance()->clearRequests();
        // The sign marks the expiry as past and the text shows the number without it: -3 becomes
        // "expired 3 day(s) ago".
        TestSupport::simSignIn().passwordExpiresIn(-3, false);
        QPointer<Dialogs::PasswordChangeNotification> dialog = app->passwordChangeDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->state(), int(Dialogs::PasswordChangeNotification::Form));
        QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
        QLabel* message = dialog->findChild<QLabel*>(QStringLiteral("textLabel"));
        QCOMPARE(message->text(), QStringLiteral("Your password expired 3 day(s) ago. Please update your password."));
        // Used for the refused attempt and again for the accepted one. Both fields get the same
        // keys, as the new password has to be entered twice.
        const auto submit = [&] {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPassEdit")), QStringLiteral("n3w"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPassEdit2")), QStringLiteral("n3w"));
            buttons->button(QDialogButtonBox::Ok)->click();
        };
        // Set up before submitting and used up by that attempt: the second submit succeeds without
        // anything being reset here.
        TestSupport::simSession().failPasswordChange(4012, QStringLiteral("Password too short"));
        submit();
        // The answer arrives through the event loop, so the state is polled after submitting.
        QTRY_COMPARE(dialog->state(), int(Dialogs::PasswordChangeNotification::Refused));
        QCOMPARE(message->text(), QStringLiteral("Password too short\nError Code:4012"));
        // OK on the refusal only leads back to the form, at once and without sending anything,
        // which is why the count of sent requests below is 2 and not 3.
        buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog->state(), int(Dialogs::PasswordChangeNotification::Form));
        submit();
        QTRY_COMPARE(dialog->state(), int(Dialogs::PasswordChangeNotification::Changed));
        QCOMPARE(message->text(), QStringLiteral("The password has been changed successfully."));
        buttons->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(dialog.isNull());
        int sent = 0, successful = 0, failed = 0;
        // Each comparison adds 1 or 0, so the three sums count the requests of each name.
        for (const QVariant& request : Service::instance()->requests()) {
            const QString what = request.toMap().value(QStringLiteral("what")).toString();
            sent += what == QLatin1String("client.sendCredentials");
            successful += what == QLatin1String("client.pwdUpdateSuccessful");
            failed += what == QLatin1String("client.pwdUpdateFailedOrCancelled");
        }
        QCOMPARE(sent, 2);
        // Neither outcome is reported to the client from this dialog while a session is open, not
        // even after the final OK.
        QCOMPARE(successful, 0);
        QCOMPARE(failed, 0);
    }

    // Counterpart of passwordMode: the password has expired, but no profile address is configured,
    // so no dialog may be created.
    void passwordWithoutProfile()
    {
        openSession({});
        TestSupport::simSignIn().passwordExpiresIn(-1, false);
        QVERIFY(!app->passwordChangeDialog());
    }

    // The main window of a session hears the offer.
    void configurationUpdate()
    {
        openSession({});
        QVERIFY(app->mainWindow());
        // Attached before the offer, so that a sign-out set off by the offer alone, without the
        // click, would show in the count.
        QSignalSpy loggingOut(app, &Application::loggingOut);
        TestSupport::simSignIn().offerConfigurationUpdate();
        Dialogs::MessageWindow* box = app->configureUpdateDialog();
        QVERIFY(box);
        // Sorted texts, so the expected list is alphabetical whatever the layout of the box.
        QCOMPARE(buttonTexts(box, TestSupport::SortedTexts), QStringList({"Ignore", "Sign Out"}));
        TestSupport::simSignIn().offerConfigurationUpdate();
        // The second offer has to reuse the open box; the next check makes sure that no other one
        // is shown beside it.
        QCOMPARE(app->configureUpdateDialog(), box);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);

        QVERIFY(clickButton(box, QStringLiteral("Sign Out")));
        QCOMPARE(loggingOut.count(), 1);
        // The sign-out has to leave the login handler marked for reconfiguring; the signal alone
        // would not tell it from an ordinary one.
        QVERIFY(app->getClient()->getLoginHandler()->isReconfigure());
        QTRY_VERIFY(!app->configureUpdateDialog());
    }

    void tokenFailure_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Zero and negative codes share the configuration text, while 1 gives the text that
        // invites another try.
        QTest::newRow("0") << 0 << "Configuration error, please contact your service provider.";
        QTest::newRow("-3") << -3 << "Configuration error, please contact your service provider.";
        QTest::newRow("1") << 1
                           << "We encountered an error processing your login request. Please try again.";
    }

    // The application's own login error boxes, with their texts and translations.
    void tokenFailure()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // Has to exist before the box is built. It puts "T:" in front of texts translated in this
        // context, so a text that bypassed translation would appear without the mark and fail the
        // comparison.
        TestSupport::MarkingTranslator marking("Application");
        TestSupport::simSignIn().failLoginToken(code);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        QCOMPARE(messageBoxes(ShownBoxes).first()->text(), QStringLiteral("T:") + text);
        QCOMPARE(messageBoxes(ShownBoxes).first()->windowTitle(), QStringLiteral("T:Login Failed"));
    }

    // Last: a disclosure declined under the "exit" policy quits the event loop for good.
    void disclosure_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("answer"); // button text, or empty: closed by the window
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("buttons");
        // Empty means that neither the accepted nor the rejected signal may be emitted.
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("quits");

        const QStringList both{"Cancel", "OK"};
        const QStringList ok{"OK"};
        const QString web = QStringLiteral("https://e911.example/decline");
        QTest::newRow("ok") << "" << "OK" << web << both << "accepted" << false << false;
        QTest::newRow("cancel, https") << "" << "Cancel" << web << both << "rejected" << true << false;
        QTest::newRow("cancel, http") << "" << "Cancel" << "http://e911.example/" << both
                                      << "rejected" << true << false;
        // A declined disclosure opens its address for http and https only. This row and the
        // javascript one still count as rejected, but no address may be caught.
        QTest::newRow("cancel, file") << "" << "Cancel" << "file:///etc/passwd" << both
                                      << "rejected" << false << false;
        QTest::newRow("cancel, javascript") << "" << "Cancel" << "javascript:alert(1)" << both
                                            << "rejected" << false << false;
        QTest::newRow("disabled, ok") << "disabled" << "OK" << web << ok << "accepted" << false << false;
        // This policy leaves OK as the only button, yet closing the window still counts as
        // declining and opens the address.
        QTest::newRow("disabled, closed") << "disabled" << "" << web << ok << "rejected" << true << false;
        // Declining opens the address and ends the program's event loop instead of emitting the
        // rejected signal.
        QTest::newRow("exit, cancel") << "exit" << "Cancel" << web << both << "" << true << true;
    }

    // Shows the disclosure inside a local event loop and uses the result of that loop to tell
    // whether the application quit. Signals, buttons and caught addresses are compared after the
    // loop has ended.
    void disclosure()
    {
        QFETCH(QString, policy);
        QFETCH(QString, answer);
        QFETCH(QString, url);
        QFETCH(QStringList, buttons);
        QFETCH(QString, signal);
        QFETCH(bool, opened);
        QFETCH(bool, quits);

        // The first value is the policy and the second the address to open on declining; both have
        // to be known before the disclosure is shown.
        openSession({{430, policy}, {431, url}});
        QSignalSpy accepted(app, &ZULKApplication::disclaimerAccepted);
        QSignalSpy rejected(app, &ZULKApplication::disclaimerRejected);
        QStringList seenButtons;

        // The modal box runs its own loop: answer it from a timer once it shows.
        QEventLoop loop;
        TestSupport::BoxAnswerer answerer([&](Dialogs::MessageWindow* box) {
            // Noted before the answer, because the box is closed afterwards and its buttons can no
            // longer be read.
            seenButtons = buttonTexts(box, TestSupport::SortedTexts);
            if (answer.isEmpty())
                box->close();
            else
                clickButton(box, answer);
        });
        // Queued before the loop starts, so that the modal call runs inside it. The call returns
        // once the box has been answered, and only then is the exit queued.
        QTimer::singleShot(0, this, [&] {
            app->onShowDisclaimerDialog();
            // The value 7 marks a loop that ran to its planned end. If the application quits
            // first, the loop ends with another result. With the loop as context, a timer still
            // pending is dropped when the loop is destroyed.
            QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
        });
        const int result = loop.exec();

        QCOMPARE(seenButtons, buttons);
        // A result of 7 gives false, meaning the application stayed; any other result means it
        // quit, as expected in the "exit" row alone.
        QCOMPARE(result != 7, quits);
        QCOMPARE(accepted.count(), signal == QLatin1String("accepted") ? 1 : 0);
        QCOMPARE(rejected.count(), signal == QLatin1String("rejected") ? 1 : 0);
        // Accepting, or declining with a scheme that is not allowed, has to leave this at 0;
        // otherwise exactly one address is caught.
        QCOMPARE(m_Urls.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_Urls.urls.first(), QUrl(url));
    }

private:
    // Registered as the handler for the schemes listed in initTestCase. Being a member, it
    // outlives every test that may open an address.
    UrlCatcher m_Urls;
};

KC_OFFSCREEN_TEST_MAIN(TestSigninChecks, ZULKApplication, Initialized)

#include "tst_signin_checks.moc"
