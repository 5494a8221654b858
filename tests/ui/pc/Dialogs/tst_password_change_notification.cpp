/*
 * Drives the password change dialog through its real child widgets and checks what it shows and
 * which signals it emits. A fixture builds one dialog per data row and puts a signal spy on each
 * outcome; the tests then show the notice or the form, type, click, and play the server's part by
 * calling the dialog's result slots directly. The dialog's state is compared as a plain number: 0
 * notice, 1 form, 2 sending, 3 changed, 4 refused, 5 network error. A row's expected state of -1
 * means that the dialog must have been destroyed, so the fixture tracks it with a guarded pointer
 * and keeps the spies readable afterwards.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/password_change_notification.h"

#include <application_setting_guard.h>

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <memory>

using Dialogs::PasswordChangeNotification;
using Zelq::Utils::Credentials::CredentialsData;
using Zelq::Utils::Credentials::UserCredentials;

namespace {
// Compared with the field's whole style sheet, so it has to match the dialog's text character for
// character.
const QString kRed = QStringLiteral("QLineEdit {border: 2px solid red}");

// The dialog for an account whose services password has that many days left, with a spy
// on each of its reports.
struct DialogUnderTest
{
    DialogUnderTest(int days, bool hasSession, bool loginServices = false)
    {
        // Has to precede the spies: saveCredentials carries a UserCredentials, which the spy
        // records as a QVariant and states() reads back with value<UserCredentials>().
        qRegisterMetaType<UserCredentials>();
        UserCredentials credentials;
        credentials.setCredentials(Zelq::Utils::Credentials::Qorx,
                                   CredentialsData{QStringLiteral("ann"), QStringLiteral("old"), days});
        dialog = new PasswordChangeNotification(credentials, Zelq::Utils::Credentials::Qorx, hasSession, false,
                                                loginServices, false);
        // The spies are attached before anything is shown, so their counts cover the dialog's
        // whole visible life.
        saved = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::saveCredentials);
        sent = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::sendCredentials);
        failed = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::pwdUpdateFailedOrCancelled);
        succeeded = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::pwdUpdateSuccessful);
        cancelled = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::expiryNotifyCancelled);
        settings = std::make_unique<QSignalSpy>(dialog.data(), &PasswordChangeNotification::openSettings);
    }
    // A dialog that has already destroyed itself leaves the QPointer null, and deleting null does
    // nothing. The spies are members, so they outlive this call.
    ~DialogUnderTest() { delete dialog; }

    // Looks a widget up by its objectName and type. findChild gives null when either differs and
    // the callers use the result unchecked, so renaming a widget in the dialog means changing the
    // name here too.
    template <class T>
    T* child(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Finds the button by its standard role, because its text changes with the state.
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return child<QDialogButtonBox>("buttons")->button(which);
    }
    QString message() const { return child<QLabel>("textLabel")->text(); }
    // Sends key events rather than calling setText, so the field reacts as it does to a user. An
    // empty text types nothing.
    void type(const char* field, const QString& text) const { QTest::keyClicks(child<QLineEdit>(field), text); }
    // The reports in the order: expiryNotifyCancelled, pwdUpdateFailedOrCancelled,
    // pwdUpdateSuccessful, openSettings, saveCredentials.
    QList<int> reports() const
    {
        // The order must match the lists in states_data(). sendCredentials is left out and is
        // checked through the "sends" column instead.
        return {int(cancelled->count()), int(failed->count()), int(succeeded->count()), int(settings->count()),
                int(saved->count())};
    }

    // Turns null when the dialog is destroyed, which is how states() recognises a closed dialog.
    QPointer<PasswordChangeNotification> dialog;
    std::unique_ptr<QSignalSpy> saved, sent, failed, succeeded, cancelled, settings;
};
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the one
// it is named after. A failed QCOMPARE or QVERIFY returns from the test at once, so cleanup has to
// sit in destructors.
class TestPasswordChangeNotification : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The notice's message by the days left.
    void expiryText_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("form");
        QTest::addColumn<QString>("text");
        // INT_MIN is no day count here: it selects the message for a change demanded before
        // sign-in. Ordinary negative values count days since expiry, so -3 reads "3 day(s) ago".
        QTest::newRow("before sign-in") << INT_MIN << true << "You must change your password before logging in.";
        QTest::newRow("expired 3 days") << -3 << true
                                         << "Your password expired 3 day(s) ago. Please update your password.";
        QTest::newRow("today") << 0 << false << "Your password expires today. Please update your password.";
        QTest::newRow("5 days") << 5 << false << "Your password expires in 5 day(s). Please update your password.";
    }
    void expiryText()
    {
        QFETCH(int, days);
        QFETCH(bool, form);
        QFETCH(QString, text);
        DialogUnderTest t(days, true);
        if (form)
            t.dialog->showPasswordChangeRequired();
        else
            t.dialog->showExpiryNotification();
        QCOMPARE(t.message(), text);
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("Update Password"));
        QCOMPARE(t.dialog->state(), form ? 1 : 0);
        // isVisibleTo tells whether the widget would show if the dialog did, so it can be checked
        // before the window is up.
        QCOMPARE(t.child<QWidget>("inputWidget")->isVisibleTo(t.dialog), form);
        QCOMPARE(t.button(QDialogButtonBox::Ok)->text(), form ? QStringLiteral("Update") : QStringLiteral("Update Now"));
        QCOMPARE(t.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // Polls while events are processed, since the window need not be visible as soon as the
        // show call returns.
        QTRY_VERIFY(t.dialog->isVisible());
    }

    // From the notice or the form, what the user and the server do; the state reached (-1
    // closed), its message, title and warning, and every report with its count.
    void states_data()
    {
        QTest::addColumn<bool>("session");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("typed"); // current, new, verify
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("warning"); // field name, then text
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<int>("sends");
        const QString update = QStringLiteral("Update Password");
        const QString failed = QStringLiteral("Password update failed");
        const QString notice = QStringLiteral("Your password expires in 5 day(s). Please update your password.");
        // The current password is left blank on purpose: only the new one is required, and the
        // blank is sent as it is.
        const QStringList valid{"", "n3w", "n3w"};
        // Update Now counts as leaving the notice as well as opening the settings, so both
        // expiryNotifyCancelled and openSettings are expected.
        QTest::newRow("notice, Update Now") << true << 0 << QStringList() << QStringList{"ok"} << -1 << "" << ""
                                            << "" << QList<int>{1, 0, 0, 1, 0} << 0;
        QTest::newRow("notice, Cancel") << true << 0 << QStringList() << QStringList{"cancel"} << -1 << "" << ""
                                        << "" << QList<int>{1, 0, 0, 0, 0} << 0;
        // Without a session the same Cancel is reported as pwdUpdateFailedOrCancelled instead of
        // expiryNotifyCancelled.
        QTest::newRow("notice, Cancel, no session") << false << 0 << QStringList() << QStringList{"cancel"} << -1
                                                    << "" << "" << "" << QList<int>{0, 1, 0, 0, 0} << 0;
        QTest::newRow("notice, closed by frame") << true << 0 << QStringList() << QStringList{"close"} << -1 << ""
                                                 << "" << "" << QList<int>{1, 0, 0, 0, 0} << 0;
        // The new and verify fields also differ here ("" and "x"), so the row fixes the
        // precedence: the empty check wins over the mismatch check.
        QTest::newRow("empty new password") << true << 1 << QStringList{"o", "", "x"} << QStringList{"ok"} << 1
                                            << notice << update << "newPassEdit|Cannot be Empty"
                                            << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("mismatch") << true << 1 << QStringList{"o", "a", "b"} << QStringList{"ok"} << 1 << notice
                                  << update << "newPassEdit2|Check Password" << QList<int>{0, 0, 0, 0, 0} << 0;
        // Must end exactly as clicking OK on a mismatch does. Return is pressed in all three
        // fields, so the row does not tell which press started the check.
        QTest::newRow("Return through the fields") << true << 1 << QStringList{"o", "a", "b"}
                                                   << QStringList{"return"} << 1 << notice << update
                                                   << "newPassEdit2|Check Password" << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("sending") << true << 1 << valid << QStringList{"ok"} << 2 << "Sending request, please wait..."
                                 << update << "" << QList<int>{0, 0, 0, 0, 0} << 1;
        // saveCredentials is expected as soon as the server accepts, before the user confirms with
        // OK.
        QTest::newRow("changed") << true << 1 << valid << QStringList{"ok", "success"} << 3
                                 << "The password has been changed successfully." << update << ""
                                 << QList<int>{0, 0, 0, 0, 1} << 1;
        QTest::newRow("changed, OK") << true << 1 << valid << QStringList{"ok", "success", "ok"} << -1 << "" << ""
                                     << "" << QList<int>{0, 0, 0, 0, 1} << 1;
        // OK after success adds pwdUpdateSuccessful only when there is no session; with one, the
        // dialog closes without a further report.
        QTest::newRow("changed, OK, no session") << false << 1 << valid << QStringList{"ok", "success", "ok"} << -1
                                                 << "" << "" << "" << QList<int>{0, 0, 1, 0, 1} << 1;
        // The message is the server's text followed by its code on a new line.
        QTest::newRow("refused") << true << 1 << valid << QStringList{"ok", "refused"} << 4
                                 << "Password too short\nError Code:4012" << failed << ""
                                 << QList<int>{0, 0, 0, 0, 0} << 1;
        // A refusal can be retried: OK leads back to state 1 with the original notice, and the
        // count of sends stays at 1.
        QTest::newRow("refused, OK back to the form") << true << 1 << valid << QStringList{"ok", "refused", "ok"}
                                                      << 1 << notice << update << "" << QList<int>{0, 0, 0, 0, 0} << 1;
        QTest::newRow("network error") << true << 1 << valid << QStringList{"ok", "network"} << 5
                                       << "Password update failed. Please check your network connection." << failed
                                       << "" << QList<int>{0, 0, 0, 0, 0} << 1;
        // Unlike a refusal, a network error ends the dialog on OK. With a session nothing is
        // reported; without one, the next row expects pwdUpdateFailedOrCancelled.
        QTest::newRow("network error, OK") << true << 1 << valid << QStringList{"ok", "network", "ok"} << -1 << ""
                                           << "" << "" << QList<int>{0, 0, 0, 0, 0} << 1;
        QTest::newRow("network error, OK, no session") << false << 1 << valid << QStringList{"ok", "network", "ok"}
                                                       << -1 << "" << "" << "" << QList<int>{0, 1, 0, 0, 0} << 1;
        QTest::newRow("form, Cancel") << true << 1 << QStringList() << QStringList{"cancel"} << -1 << "" << "" << ""
                                      << QList<int>{1, 0, 0, 0, 0} << 0;
        QTest::newRow("form, Cancel, no session") << false << 1 << QStringList() << QStringList{"cancel"} << -1 << ""
                                                  << "" << "" << QList<int>{0, 1, 0, 0, 0} << 0;
    }
    void states()
    {
        QFETCH(bool, session);
        QFETCH(int, start);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, warning);
        QFETCH(QList<int>, reports);
        QFETCH(int, sends);
        // Sending the form writes RememberPassword, hence a guard on that key. Declared before the
        // dialog, it is destroyed after it.
        TestSupport::ApplicationSettingGuard remember({Zelq::Setting::RememberPassword});
        // Five days left is what gives the "in 5 day(s)" notice expected in the table.
        DialogUnderTest t(5, session);
        if (start == 0)
            t.dialog->showExpiryNotification();
        else
            t.dialog->showPasswordChangeRequired();
        QTRY_VERIFY(t.dialog->isVisible());
        // Same order as the "typed" column, which is matched to it by index and so may hold at
        // most three texts.
        const char* fields[] = {"oldPassEdit", "newPassEdit", "newPassEdit2"};
        for (int i = 0; i < typed.size(); ++i)
            t.type(fields[i], typed.at(i));
        // The steps run back to back on the live dialog, so one that closes it must come last in
        // its row. A click on a disabled button does nothing, so while sending (state 2) a server
        // step has to come before the next "ok".
        for (const QString& step : steps) {
            if (step == QLatin1String("ok"))
                t.button(QDialogButtonBox::Ok)->click();
            else if (step == QLatin1String("cancel"))
                t.button(QDialogButtonBox::Cancel)->click();
            else if (step == QLatin1String("close"))
                t.dialog->close();
            else if (step == QLatin1String("return"))
                for (const char* field : fields)
                    QTest::keyClick(t.child<QLineEdit>(field), Qt::Key_Return);
            else if (step == QLatin1String("success"))
                t.dialog->passwordChangeResult(true, {});
            else if (step == QLatin1String("refused"))
                t.dialog->passwordChangeResult(false, Zelq::Qorx::QorxErrorInfo(4012, QStringLiteral("Password too short")));
            else if (step == QLatin1String("network"))
                t.dialog->pwdUpdateNetworkError();
        }
        if (state < 0) {
            // Waits with events running, so that a deletion left to the event loop can take place.
            QTRY_VERIFY(t.dialog.isNull());
        } else {
            QCOMPARE(t.dialog->state(), state);
            QCOMPARE(t.message(), message);
            QCOMPARE(t.dialog->windowTitle(), title);
            QCOMPARE(t.child<QWidget>("inputWidget")->isVisibleTo(t.dialog), state == 1);
            // Cancel is there while something can still be cancelled (states 0 to 2) and hidden
            // once a result is shown (3 to 5).
            QCOMPARE(t.button(QDialogButtonBox::Cancel)->isVisibleTo(t.dialog), state < 3);
            // Both buttons are locked only while the request is under way, which prevents a second
            // send.
            QCOMPARE(t.button(QDialogButtonBox::Ok)->isEnabled(), state != 2);
            QCOMPARE(t.button(QDialogButtonBox::Cancel)->isEnabled(), state != 2);
            QCOMPARE(t.button(QDialogButtonBox::Ok)->text(),
                     state == 1 || state == 2 ? QStringLiteral("Update") : QStringLiteral("OK"));
            QLabel* warningLabel = t.child<QLabel>("warningLabel");
            QCOMPARE(warningLabel->isVisibleTo(t.dialog), !warning.isEmpty());
            for (const char* field : fields) {
                // The bar is part of the prefix because one field name begins another:
                // "newPassEdit2|Check Password" starts with "newPassEdit" but not with
                // "newPassEdit|".
                const bool marked = warning.startsWith(QLatin1String(field) + QLatin1Char('|'));
                // Fields without the warning must have no style sheet at all, so a leftover red
                // border fails too.
                QCOMPARE(t.child<QLineEdit>(field)->styleSheet(), marked ? kRed : QString());
                if (marked) {
                    // Takes everything after the first bar, such as "Check Password".
                    QCOMPARE(warningLabel->text(), warning.section(QLatin1Char('|'), 1));
                    // The warning is also appended to the field's accessible name, so that it does
                    // not depend on colour alone.
                    QVERIFY(t.child<QLineEdit>(field)->accessibleName().endsWith(", " + warningLabel->text()));
                }
            }
            // Coming back from a refusal must empty the fields, so the rejected passwords are not
            // offered again.
            if (state == 1 && steps.contains(QStringLiteral("refused")))
                for (const char* field : fields)
                    QVERIFY(t.child<QLineEdit>(field)->text().isEmpty());
        }
        QCOMPARE(t.reports(), reports);
        QCOMPARE(t.sent->count(), sends);
        // The signal carries the current password and then the new one, here {"", "n3w"}. Index 2
        // is the verify field, equal to the new password whenever something is sent.
        if (sends)
            QCOMPARE(t.sent->first(), (QList<QVariant>{typed.at(0), typed.at(2)}));
        if (t.settings->count())
            QCOMPARE(t.settings->first(), (QList<QVariant>{0, 1, 4}));
        // The saved copy must hold the new password in place of "old" and keep the user name.
        if (t.saved->count()) {
            const auto saved = t.saved->first().first().value<UserCredentials>();
            QCOMPARE(saved.getCredentials(Zelq::Utils::Credentials::Qorx).password, QStringLiteral("n3w"));
            QCOMPARE(saved.getCredentials(Zelq::Utils::Credentials::Qorx).username, QStringLiteral("ann"));
        }
        // The flag is false both for a cancel and for a network error.
        if (t.failed->count())
            QCOMPARE(t.failed->first().first().toBool(), false);
    }

    // "Remember Password" is offered with the form unless sign-in services are used; its
    // box is stored into the setting when the change is sent.
    void rememberPassword_data()
    {
        QTest::addColumn<bool>("loginServices");
        QTest::addColumn<bool>("stored");
        // A click toggles the box, so the result is the opposite of "stored": false becomes true
        // in the first row, true becomes false in the second.
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("expected");
        QTest::newRow("offered, checked") << false << false << true << true;
        QTest::newRow("offered, unchecked") << false << true << true << false;
        // With the box hidden, sending still overwrites the setting: a stored true ends up false.
        QTest::newRow("sign-in services") << true << true << false << false;
    }
    void rememberPassword()
    {
        QFETCH(bool, loginServices);
        QFETCH(bool, stored);
        QFETCH(bool, check);
        QFETCH(bool, expected);
        TestSupport::ApplicationSettingGuard remember({Zelq::Setting::RememberPassword});
        // Written before the dialog is built, so that its box starts from this value.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::RememberPassword, stored);
        DialogUnderTest t(5, true, loginServices);
        t.dialog->showPasswordChangeRequired();
        QCheckBox* box = t.child<QCheckBox>("rememberPwdcheckBox");
        QCOMPARE(box->isVisibleTo(t.dialog), !loginServices);
        if (!loginServices) {
            QCOMPARE(box->isChecked(), stored);
            if (check)
                box->click();
        }
        // Two equal, non-empty entries are enough to pass the form's checks; the current password
        // stays blank.
        t.type("newPassEdit", QStringLiteral("p"));
        t.type("newPassEdit2", QStringLiteral("p"));
        t.button(QDialogButtonBox::Ok)->click();
        // The setting is written on sending, so a form that was held back would make the next
        // check meaningless.
        QCOMPARE(t.sent->count(), 1);
        QCOMPARE(Zelq::Setting::Settings(1).value(Zelq::Setting::RememberPassword).toBool(), expected);
    }

    // The help link shows with the form only when there is an address for it.
    void forgotPasswordLink()
    {
        const QString before = Zelq::Setting::Settings::KForgotPasswordUrl;
        // The address is a static shared by the whole program. Restoring it in a destructor also
        // works when a failed check leaves the test early.
        struct Restore
        {
            QString url;
            ~Restore() { Zelq::Setting::Settings::KForgotPasswordUrl = url; }
        } restore{before};
        for (const QString& address : {QString(), QStringLiteral("https://help.kestrov.invalid/reset")}) {
            // Set before the dialog is built, and each address gets a new dialog, so nothing
            // carries over from the first pass.
            Zelq::Setting::Settings::KForgotPasswordUrl = address;
            DialogUnderTest t(5, true);
            t.dialog->showPasswordChangeRequired();
            QLabel* link = t.child<QLabel>("forgotPwdLink");
            QCOMPARE(link->isVisibleTo(t.dialog), !address.isEmpty());
            if (!address.isEmpty()) {
                QVERIFY(link->text().contains(address));
                QVERIFY(link->text().contains(QStringLiteral(">Forgot Password?</a>")));
                QVERIFY(link->openExternalLinks());
            }
        }
    }

    // A language change in the form clears the three fields.
    void languageChangeClearsTheForm()
    {
        DialogUnderTest t(5, true);
        t.dialog->showPasswordChangeRequired();
        t.type("oldPassEdit", QStringLiteral("o"));
        t.type("newPassEdit", QStringLiteral("n"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers at once and leaves ownership with the caller, so the event can live
        // on the stack and the results can be checked right away.
        QCoreApplication::sendEvent(t.dialog, &change);
        QVERIFY(t.child<QLineEdit>("oldPassEdit")->text().isEmpty());
        QVERIFY(t.child<QLineEdit>("newPassEdit")->text().isEmpty());
        // The form must stay open: only its contents are dropped.
        QCOMPARE(t.dialog->state(), 1);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
KC_OFFSCREEN_TEST_MAIN(TestPasswordChangeNotification, ZULKApplication, Made)
#include "tst_password_change_notification.moc"
