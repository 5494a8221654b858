/*
 * Checks what the sign-in form gets back after a restart or a sign-out, depending on whether the
 * password is remembered and sign-in is automatic. A program run is a SignInStart object: leaving
 * its scope ends the run, and the next one reads what it stored in the same data folder. That
 * folder object is therefore declared before the runs and outlives them. The tests fill the form,
 * sign in and out, and then compare the handler's fields, its state and the reported errors.
 */
#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <sign_in_restart.h>
#include <test_sandbox.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using Zelq::LoginHandler;
using TestSupport::SignInDataFolder;
using TestSupport::SignInStart;

namespace {

// The account of the simulation's built-in seed.
const char* const kUser = "alice@kestrov.invalid";
// Also the text searched for in the stored files, so any file containing this word counts as a
// leak.
const char* const kPassword = "secret";
const char* const kAddress = "https://server.invalid";

// The sign-in form as the user fills it before pressing "Sign In".
void fillForm(LoginHandler* handler, const QString& password, bool remember, bool autoLogin)
{
    // Set by property name: with a misspelt name Qt would quietly attach a dynamic property to the
    // object and leave the real field alone.
    handler->setProperty("qorxAddress", QString::fromLatin1(kAddress));
    handler->setUsername(QString::fromLatin1(kUser));
    handler->setPassword(password);
    handler->setProperty("rememberPassword", remember);
    handler->setAutoLogin(autoLogin);
}

// A row of the General preferences page.
Utils::Settings::SettingsItem* generalRow(const Utils::Settings::SettingsModel& model,
                                          Utils::Settings::SettingsItemTextId::Value textId)
{
    // Skips pages of other types and returns the first match in page, section and item order.
    for (Utils::Settings::SettingsPage* page : model.getPages())
        if (page->getType() == Utils::Settings::SettingsPageType::General)
            for (Utils::Settings::SettingsSection* section : page->getSections())
                for (Utils::Settings::SettingsItem* item : section->getItems())
                    if (item->getTextId() == textId)
                        return item;
    // Null tells the caller that the page has no such row, so the result has to be checked before
    // use.
    return nullptr;
}

} // namespace

// What one start leaves for the next, and what a sign-out leaves in memory.
class TestRememberedSignIn : public QObject
{
    Q_OBJECT

private slots:
    void restart_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("autoLogin");
        QTest::addColumn<QString>("password"); // the form's password at the next start
        QTest::addColumn<bool>("signsInAlone");
        QTest::newRow("neither") << false << false << QString() << false;
        // Automatic sign-in depends on a remembered password: the next start expects remember &&
        // autoLogin, here false && true, so the choice itself comes back as off.
        QTest::newRow("auto only") << false << true << QString() << false;
        QTest::newRow("remember only") << true << false << QString::fromLatin1(kPassword) << false;
        QTest::newRow("both") << true << true << QString::fromLatin1(kPassword) << true;
    }
    // Signs in and out during one run, then starts again on the same data and compares the form
    // with the row's choices. Address and user name are expected back in every row; the password
    // only where it was remembered.
    void restart()
    {
        QFETCH(bool, remember);
        QFETCH(bool, autoLogin);
        QFETCH(QString, password);
        QFETCH(bool, signsInAlone);

        SignInDataFolder data;
        {
            // The inner scope ends the first run before the second begins, so the second has to
            // rely on what was stored.
            SignInStart first;
            QVERIFY(first.initialized());
            // On an empty data folder the handler is still initializing; the second start, with an
            // account stored, is expected to be signed out instead.
            QCOMPARE(first.handler()->getLoginState(), LoginHandler::Initializing);
            fillForm(first.handler(), QString::fromLatin1(kPassword), remember, autoLogin);
            QVERIFY(first.signIn());
            QVERIFY(first.signOut());
        }
        SignInStart next;
        QVERIFY(next.initialized());
        LoginHandler* handler = next.handler();
        QCOMPARE(handler->getLoginState(), LoginHandler::SignedOut);
        QCOMPARE(handler->property("qorxAddress").toString(), QString::fromLatin1(kAddress));
        QCOMPARE(handler->getUsername(), QString::fromLatin1(kUser));
        QCOMPARE(handler->property("usernames").toStringList(), QStringList{QString::fromLatin1(kUser)});
        QCOMPARE(handler->getPassword(), password);
        QCOMPARE(handler->property("rememberPassword").toBool(), remember);
        QCOMPARE(handler->getAutoLogin(), remember && autoLogin);
        QCOMPARE(handler->isAutoLoginEnabled(), signsInAlone);
        // No form is filled in this run, so the sign-in works only if address, user name and
        // password were all restored.
        if (signsInAlone)
            QVERIFY(next.signIn()); // without a keystroke: what the store gave back is enough

        // Rows that remember the password are searched too: it may be stored, but not in a form
        // that contains its plain text.
        const QStringList leaks = data.filesContaining(kPassword);
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QLatin1Char(' '))));
    }

    // Remember password switched off in the preferences: the next start neither fills in the
    // password nor signs in, and the stored password is gone even if remembering comes back.
    void preferencesForgetThePassword()
    {
        using Utils::Settings::SettingsItemTextId;
        // Serves three runs in turn: the first switches remembering off, the second checks the
        // result and switches it back on, the third looks for a password that survived.
        SignInDataFolder data;
        {
            SignInStart first;
            QVERIFY(first.initialized());
            fillForm(first.handler(), QString::fromLatin1(kPassword), true, true);
            QVERIFY(first.signIn());
            Utils::Settings::SettingsModel model(nullptr);
            // The configuration is made from the current session, so the pages can be built only
            // after the sign-in.
            model.initializePages(Utils::Settings::SettingsConfig(first.client()->currentSession()));
            Utils::Settings::SettingsItem* remember = generalRow(model, SettingsItemTextId::RememberPassword);
            Utils::Settings::SettingsItem* automatic = generalRow(model, SettingsItemTextId::SignInAutomatically);
            QVERIFY(remember && automatic);
            // Both rows have to start switched on, as the form was filled, or switching one off
            // below would prove nothing.
            QVERIFY(remember->isOn() && automatic->isOn());
            remember->setOn(false);
            // Switching off remembering takes the dependent row with it: it goes off and can no
            // longer be switched on by itself.
            QVERIFY(!automatic->isOn() && !automatic->isEnabled());
            QVERIFY(first.signOut());
        }
        {
            SignInStart next;
            QVERIFY(next.initialized());
            QCOMPARE(next.handler()->getPassword(), QString());
            QCOMPARE(next.handler()->property("rememberPassword").toBool(), false);
            QVERIFY(!next.handler()->getAutoLogin());
            QVERIFY(!next.handler()->isAutoLoginEnabled());
            QCOMPARE(next.handler()->getLoginState(), LoginHandler::SignedOut);
            // Remembering comes back without a new sign-in: nothing is left to fill in.
            next.handler()->setProperty("rememberPassword", true);
            // Written to the settings as well as to the handler, so that the last start reads
            // remembering as on. An empty password there then shows that the stored one was
            // deleted and not just ignored.
            Zelq::Setting::Settings(1).setValue(Zelq::Setting::ApplicationKey::RememberPassword, true);
        }
        SignInStart last;
        QVERIFY(last.initialized());
        QCOMPARE(last.handler()->property("rememberPassword").toBool(), true);
        QCOMPARE(last.handler()->getPassword(), QString());
    }

    // Sign-out, then "Sign In" with what the form holds.
    void signOutThenSignIn_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("typed"); // typed after the sign-out; null: nothing typed
        QTest::addColumn<QString>("heldAfterSignOut");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<int>("error");
        // Kept as plain ints because the error column is an int; the test casts the reported value
        // the same way.
        const int none = Zelq::Sessions::SessionManagerBase::ErrNone;
        const int auth = Zelq::Sessions::SessionManagerBase::ErrAuthentication;
        // Ends early in the test, before signsIn and error are looked at, because both the form
        // and the typed text are empty.
        QTest::newRow("forgotten, nothing typed") << false << QString() << QString() << false << none;
        QTest::newRow("forgotten, right password typed")
            << false << QString::fromLatin1(kPassword) << QString() << true << none;
        QTest::newRow("forgotten, wrong password typed")
            << false << QStringLiteral("wrong") << QString() << false << auth;
        QTest::newRow("remembered, nothing typed")
            << true << QString() << QString::fromLatin1(kPassword) << true << none;
    }
    // Signs in a second time within the same run. Forgetting has to clear the password from memory
    // at sign-out, while a remembered one has to remain and be enough for the new attempt.
    void signOutThenSignIn()
    {
        QFETCH(bool, remember);
        QFETCH(QString, typed);
        QFETCH(QString, heldAfterSignOut);
        QFETCH(bool, signsIn);
        QFETCH(int, error);

        SignInDataFolder data;
        SignInStart start;
        QVERIFY(start.initialized());
        fillForm(start.handler(), QString::fromLatin1(kPassword), remember, false);
        QVERIFY(start.signIn());
        QVERIFY(start.signOut());
        QCOMPARE(start.handler()->getPassword(), heldAfterSignOut);
        // Null and empty differ here: a null typed value means the user entered nothing, whereas
        // an empty but non-null one would count as typed and be sent.
        if (start.handler()->getPassword().isEmpty() && typed.isNull())
            return; // the sign-in window keeps "Sign In" disabled: nothing to send

        // Left alone when nothing was typed, so that the remembered password is the one being
        // tried.
        if (!typed.isNull())
            start.handler()->setPassword(typed);
        // Attached after the first sign-in and sign-out, so it counts errors of the second attempt
        // only.
        QSignalSpy errors(start.client(), &Zelq::Client::sessionError);
        QCOMPARE(start.signIn(), signsIn);
        if (error == Zelq::Sessions::SessionManagerBase::ErrNone) {
            QCOMPARE(errors.count(), 0);
        } else {
            QCOMPARE(errors.count(), 1);
            // The third signal argument carries the error code; a wrong password has to give the
            // authentication error exactly once.
            QCOMPARE(int(qvariant_cast<Zelq::Sessions::SessionManagerBase::Error>(errors.first().at(2))), error);
        }
    }
};

int main(int argc, char** argv)
{
    // Comes first so that it is in place before any Qt object exists. The platform variable also
    // has to be set before QApplication, which picks its platform plugin while it is constructed.
    TestSupport::Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestRememberedSignIn test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_remembered_sign_in.moc"
