/*
 * Runs the sign-in window against a real LoginHandler and checks that the view and the handler
 * stay in step. Before a test function or data row runs, init() makes a fresh handler; the test
 * usually puts it into a login state, then makeWindow() shows a window on it. Tests find QML items
 * by object name, type, click or emit their signals, and read the result back from the handler,
 * the items or the captured log. cleanup() deletes the window before the handler and fails the
 * test if Qt warnings were collected. Placement, height limits and menu contexts are checked as
 * plain calculations, without a shown window.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/forgot_password_url.h"
#include "Utils/window_manager.h"
#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/utils/style.h"
#include "register_types.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/KJSmartCard.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/CertificateDataModel.h>
#include <Zelq/Models/RegionsModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <default_dm_url_guard.h>
#include <qt_warnings.h>
#include <variant_guard.h>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sim_part.h>

using Zelq::LoginHandler;
using Zelq::Models::IdPListModel;

// QTest table columns hold metatypes, and placement_data() has a column with a whole list of
// screen rectangles.
Q_DECLARE_METATYPE(QVector<QRect>)

namespace {

using Messages = TestSupport::QtWarnings;

// QTest types into widgets only; a Quick window gets the keys one by one.
void typeText(QWindow* window, const char* text)
{
    // Stops at the terminating zero, so an empty text sends no key. One char is one key press,
    // which limits the text to plain ASCII: a multi-byte character would arrive as several
    // unrelated keys.
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// Finds an item by its objectName at any depth below the content item. The result is null if no
// such item exists, for example while a loader has not created it yet, so tests wrap the lookup in
// QTRY_VERIFY where content appears late.
QQuickItem* item(QQuickWindow* window, const char* name)
{
    return window->contentItem()->findChild<QQuickItem*>(name);
}

} // namespace

// Qt Test runs the private slots in declaration order and repeats a test for the rows of the slot
// with the same name plus "_data". init() and cleanup() surround each row, so rows do not share a
// handler or a window.
class TestLoginWindow : public QObject
{
    Q_OBJECT

    LoginHandler* m_Handler = nullptr;
    // Null unless makeWindow() has run. Tests that build their own window on the stack leave it
    // null, and deleting null in cleanup() does nothing.
    QML::LoginWindow* m_Window = nullptr;
    // Captured log lines, each starting with its numeric level and a space, so that a test can
    // filter by level as modeNames() does with "^4 ".
    QStringList m_Log;

    // Call this after the handler has its state, user name and password, so that the view is built
    // from them. It returns void because QVERIFY leaves a function with a bare return.
    void makeWindow()
    {
        m_Window = new QML::LoginWindow(m_Handler, nullptr, nullptr);
        // If activation fails, the log collected since init() is printed as the failure message,
        // which usually says more than the bare false.
        QVERIFY2(m_Window->activate(), qPrintable(m_Log.join('\n')));
        m_Window->show();
        // Clicks and geometry checks need a window that is on screen and laid out, so wait for the
        // expose event before handing it to the test.
        QVERIFY(QTest::qWaitForWindowExposed(m_Window));
    }

private slots:
    // Runs once, before the first test. The QML types must be registered before a window loads QML
    // that uses them, and both the message handler and the log sink must be in place before init()
    // creates the first handler.
    void initTestCase()
    {
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
        // The sink captures this object, so cleanupTestCase() replaces it with an empty one before
        // the object goes away.
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& line) {
            m_Log << QString::number(level) + QLatin1Char(' ') + line;
        });
    }
    // Both collections are emptied before the handler is created, so whatever its constructor logs
    // or warns about counts towards the coming test.
    void init()
    {
        Messages::warnings().clear();
        m_Log.clear();
        m_Handler = new LoginHandler();
    }
    // The window was given the handler's pointer, so it has to go first. The warnings are checked
    // last, after both deletions, which also catches messages printed during teardown.
    void cleanup()
    {
        delete m_Window;
        m_Window = nullptr;
        delete m_Handler;
        m_Handler = nullptr;
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join(QLatin1Char('\n'))));
    }
    void cleanupTestCase() { Kwo::Core::Logging::setTestSink({}); }

    // The model tester listens to the model's signals and reports a broken row or reset sequence
    // as a test failure while the list is filled, selected from and emptied.
    void modelsPassTester()
    {
        IdPListModel idps;
        QAbstractItemModelTester tester(&idps, QAbstractItemModelTester::FailureReportingMode::QtTest);
        idps.setEntries({{0, QUrl()}, {5, QUrl("https://idp.invalid/okta")}, {10, QUrl()}});
        QCOMPARE(idps.rowCount(), 3);
        QSignalSpy opened(&idps, &IdPListModel::openUrl);
        // The argument is a row, not a mode: row 1 holds the entry {5, ...}, so the selected mode
        // becomes 5.
        idps.handleLoginModeSelection(1);
        QCOMPARE(idps.getSelectedLoginMode(), 5);
        idps.openSelectedUrl();
        QCOMPARE(opened.count(), 1);
        idps.handleLoginModeSelection(7); // out of range: ignored
        QCOMPARE(idps.getCurrentIndex(), 1);
        // Emptying the list leaves no row to be selected, and the mode then falls back to the
        // user-name login instead of keeping the old 5.
        idps.setEntries({});
        QCOMPARE(idps.getSelectedLoginMode(), int(IdPListModel::UserNameLogin));
    }

    // Modes 8 and 10 share the name "Other". Modes 9 and 42 have no name, and the empty string
    // also tells the test to expect a logged complaint.
    void modeNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Corporate ID";
        QTest::newRow("1") << 1 << "Custom IdP 1";
        QTest::newRow("4") << 4 << "Custom IdP 4";
        QTest::newRow("5") << 5 << "Okta";
        QTest::newRow("6") << 6 << "Google";
        QTest::newRow("7") << 7 << "Microsoft";
        QTest::newRow("8") << 8 << "Other";
        QTest::newRow("10") << 10 << "Other";
        QTest::newRow("9") << 9 << "";
        QTest::newRow("unknown") << 42 << "";
    }
    void modeNames()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        // A window on the stack is destroyed when the test returns, before cleanup() deletes the
        // handler it points to.
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QCOMPARE(window.getTranslatedNameFor(mode), name);
        // A mode without a name must leave exactly one level 4 line ending in "false", a named
        // mode none. So 42 gives "" and one such line, while 5 gives "Okta" and no line; a second
        // line for 42 would fail as well.
        const bool asserted = m_Log.filter(QRegularExpression("^4 .*false$")).size() == 1;
        QCOMPARE(asserted, name.isEmpty());
    }

    // The limits depend on the screen the test runs on, so the expected values are worked out from
    // its free height less the title bar. With 600 pixels left both heights would be 600; with 688
    // or more they are 618 and 688. The width is fixed at 280.
    void sizeLimits()
    {
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        const int available = window.screen()->availableGeometry().height()
                              - Utils::WindowManager::getTitleBarHeight();
        QCOMPARE(window.computeMinimumSize(), QSize(280, qMin(available, 618)));
        QCOMPARE(window.computeMaximumSize(), QSize(280, qMin(available, 688)));
    }

    // Main button: state x mode x long-lived token x typed password -> text and enabled.
    void mainButton_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        // The state column holds raw numbers that the test casts to LoginState. In state 1 the
        // button reads "Continue" and is disabled here, as no server address has been entered.
        QTest::newRow("init") << 1 << 0 << false << "" << "Continue" << false;
        // For mode 0 in state 5, either a typed password or a long-lived token is enough to enable
        // the button; with neither it stays disabled.
        QTest::newRow("signedOut no password") << 5 << 0 << false << "" << "Sign In" << false;
        QTest::newRow("signedOut password") << 5 << 0 << false << "pw" << "Sign In" << true;
        QTest::newRow("signedOut token") << 5 << 0 << true << "" << "Sign In" << true;
        // Mode 10 needs no password. The token changes only the text here: without it the button
        // leads to another screen, with it the button signs in directly.
        QTest::newRow("bam sso") << 5 << 10 << false << "" << "Go to Sign-in Screen" << true;
        QTest::newRow("bam sso token") << 5 << 10 << true << "" << "Sign In" << true;
        QTest::newRow("okta") << 5 << 5 << false << "" << "Sign In" << true;
        // While a sign-in is under way the same button cancels it, so it must stay enabled even
        // with no password.
        QTest::newRow("signingIn") << 6 << 0 << false << "" << "Cancel" << true;
        QTest::newRow("intra") << 4 << 0 << false << "" << "Cancel" << true;
    }
    void mainButton()
    {
        QFETCH(int, state);
        QFETCH(int, mode);
        QFETCH(bool, token);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        // The mode under test goes in the first row, which the expected texts take to be the
        // selected one; mode 0 follows as a second choice.
        m_Handler->getIdPListModel()->setEntries({{mode, QUrl()}, {0, QUrl()}});
        m_Handler->setHasLongLiveToken(token);
        m_Handler->setPassword(password);
        m_Handler->setUsername("alice");
        m_Handler->setLoginState(LoginHandler::LoginState(state));
        makeWindow();
        QQuickItem* button = item(m_Window, "mainButton");
        QVERIFY(button);
        QCOMPARE(button->property("label").toString(), text);
        QCOMPARE(button->isVisible(), true);
        QCOMPARE(button->isEnabled(), enabled);
        // On screen: inside the window, above the bottom logo (a picture in the content once
        // pushed it out of sight).
        const QRectF onWindow = button->mapRectToScene(button->boundingRect());
        // Mapping an empty rectangle to the scene gives the item's own origin, so top() is the y
        // at which the bottom bar starts. The button's lower edge may touch that line but not
        // cross it.
        QVERIFY2(onWindow.bottom() <= item(m_Window, "bottomBar")->mapRectToScene(QRectF()).top(),
                 qPrintable(QString::number(onWindow.bottom())));
        QVERIFY(onWindow.top() > 0);
    }

    // "Continue" with an enterprise e-mail asked for: the e-mail must read as one (text with a
    // dot after an at sign, or no at sign), also when the build's default address hides the
    // address field; an address field that shows must be filled.
    void continueChecksTheEnterpriseEmail_data()
    {
        QTest::addColumn<QString>("defaultAddress");
        QTest::addColumn<bool>("askEmail");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("continues");
        const QString dm = QStringLiteral("https://dm.kestrov.invalid");
        QTest::newRow("default address, no e-mail asked") << dm << false << "" << true;
        QTest::newRow("default address, e-mail without a domain") << dm << true << "bob@corp" << false;
        QTest::newRow("default address, e-mail") << dm << true << "bob@corp.invalid" << true;
        QTest::newRow("default address, company name") << dm << true << "corp" << true;
        QTest::newRow("address field left empty") << "" << false << "" << false;
        QTest::newRow("address field left empty, e-mail") << "" << true << "bob@corp.invalid" << false;
    }
    void continueChecksTheEnterpriseEmail()
    {
        QFETCH(QString, defaultAddress);
        QFETCH(bool, askEmail);
        QFETCH(QString, email);
        QFETCH(bool, continues);
        // The guard must exist before makeWindow(), because the view decides from this default
        // address whether the address field shows: an empty default shows it, a given one hides
        // it.
        TestSupport::DefaultDmUrlGuard address(defaultAddress);
        m_Handler->setProperty("useCustomerSSOContext", askEmail);
        m_Handler->setLoginState(LoginHandler::Initializing);
        makeWindow();
        // Key events reach an item only in an active window, and exposure alone does not make it
        // active.
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
        QCOMPARE(item(m_Window, "urlField")->isVisible(), defaultAddress.isEmpty());
        QQuickItem* emailField = item(m_Window, "ssoContextField");
        QCOMPARE(emailField->isVisible(), askEmail);
        if (askEmail) {
            QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                              emailField->mapToScene(QPointF(emailField->width() / 2, emailField->height() / 2)).toPoint());
            // Focus can arrive a little after the click. Typing before that would send the first
            // keys to some other item.
            QTRY_VERIFY(emailField->hasActiveFocus());
            typeText(m_Window, qPrintable(email));
            // The handler has the complete text with no Return or focus change, so the field
            // passes edits on while the user types.
            QCOMPARE(m_Handler->property("customerSSOContext").toString(), email);
        }
        QQuickItem* button = item(m_Window, "mainButton");
        QCOMPARE(button->property("label").toString(), QStringLiteral("Continue"));
        QCOMPARE(button->isEnabled(), continues);

        // The spy is attached after the window is up, so it records only the state changes that
        // follow the click below.
        QSignalSpy states(m_Handler, &LoginHandler::loginStateChanged);
        QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        if (continues) {
            // The handler first reports FetchingPreLoginInfo and reaches SignedOut later. The wait
            // is for the final state; the spy's first entry then proves that the intermediate
            // state came first.
            QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
            QCOMPARE(states.first().first().toInt(), int(LoginHandler::FetchingPreLoginInfo));
        } else {
            // Give queued events a chance to run before checking that nothing happened; otherwise
            // a late state change would go unnoticed.
            QCoreApplication::processEvents();
            QCOMPARE(states.count(), 0);
            QCOMPARE(m_Handler->getLoginState(), LoginHandler::Initializing);
        }
    }

    // The check boxes under "Sign In": which show and which take a press, by sign-in kind,
    // authentication service, typed password and the boxes already checked. A press on a box
    // that takes it changes the handler's value; a disabled one changes nothing.
    void signInCheckBoxes_data()
    {
        // Each row describes one situation, the expected look of the four boxes as a
        // four-character string, and one box to press with the handler property it controls and
        // that property's value afterwards.
        QTest::addColumn<bool>("smartCard");
        QTest::addColumn<bool>("cardInserted");
        QTest::addColumn<bool>("authService");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remember");
        // Shown and enabled, in the order: system browser, remember password, save login, sign in
        // automatically; "-" hidden, "o" shown but disabled, "x" shown and enabled.
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QByteArray>("handlerValue");
        QTest::addColumn<bool>("valueAfter");
        // With no password typed there is nothing to remember, so the box is shown but disabled,
        // and the press must leave rememberPassword false.
        QTest::newRow("no password yet") << false << false << false << 0 << "" << false
                                         << "-o-o" << "rememberPasswordCheck" << QByteArray("rememberPassword") << false;
        QTest::newRow("password typed") << false << false << false << 0 << "pw" << false
                                        << "-x-o" << "rememberPasswordCheck" << QByteArray("rememberPassword") << true;
        // Signing in automatically depends on a remembered password: with rememberPassword already
        // true the last box turns from "o" to "x" and takes the press.
        QTest::newRow("password remembered") << false << false << false << 0 << "pw" << true
                                             << "-x-x" << "autoLoginCheck" << QByteArray("autoLogin") << true;
        // With the authentication service, the single save-login box takes the place of the
        // remember-password and automatic sign-in boxes.
        QTest::newRow("authentication service") << false << false << true << 0 << "pw" << false
                                                << "--x-" << "saveLoginCheck" << QByteArray("saveLogin") << true;
        QTest::newRow("single sign-on") << false << false << false << 5 << "" << false
                                        << "xo-o" << "systemBrowserCheck" << QByteArray("useSignInWithSystemBrowser") << true;
        QTest::newRow("single sign-on, authentication service") << false << false << true << 5 << "" << false
                                        << "x-x-" << "systemBrowserCheck" << QByteArray("useSignInWithSystemBrowser") << true;
        // Smart-card login without a card looks like the plain password case: the result is
        // "-x-o", as in the "password typed" row, although the authentication service is on here.
        QTest::newRow("smart card, no card") << true << false << true << 0 << "pw" << false
                                             << "-x-o" << "rememberPasswordCheck" << QByteArray("rememberPassword") << true;
        // With the card in, none of the boxes show. The empty name in the pressed column ends the
        // test after the look has been compared.
        QTest::newRow("smart card, card in") << true << true << false << 0 << "pw" << false
                                             << "----" << "" << QByteArray() << false;
    }
    void signInCheckBoxes()
    {
        QFETCH(bool, smartCard);
        QFETCH(bool, cardInserted);
        QFETCH(bool, authService);
        QFETCH(int, mode);
        QFETCH(QString, password);
        QFETCH(bool, remember);
        QFETCH(QString, boxes);
        QFETCH(QString, pressed);
        QFETCH(QByteArray, handlerValue);
        QFETCH(bool, valueAfter);
        m_Handler->getIdPListModel()->setEntries({{mode, QUrl()}, {0, QUrl()}});
        m_Handler->setProperty("usePIVLogin", smartCard);
        // The dynamic property is set as an int, so the enum value is cast first.
        m_Handler->setProperty("pivSmartCardState", cardInserted ? int(Zelq::KJSmartCard::KJCARD_IN)
                                                                 : int(Zelq::KJSmartCard::KJCARD_OUT));
        m_Handler->setProperty("authServiceAvailable", authService);
        m_Handler->setUsername("alice");
        m_Handler->setPassword(password);
        m_Handler->setProperty("rememberPassword", remember);
        m_Handler->setLoginState(LoginHandler::SignedOut);
        makeWindow();

        // The order must match the characters of the boxes column, since the string seen is built
        // by walking this list.
        const QStringList names{"systemBrowserCheck", "rememberPasswordCheck", "saveLoginCheck", "autoLoginCheck"};
        QString seen;
        for (const QString& name : names) {
            QQuickItem* box = item(m_Window, qPrintable(name));
            QVERIFY(box);
            // Visibility is tested first, so a hidden box gives "-" whether or not it is enabled.
            // A typed password in mode 0 thus builds "-", "x", "-", "o".
            seen += !box->isVisible() ? QLatin1Char('-') : box->isEnabled() ? QLatin1Char('x') : QLatin1Char('o');
        }
        QCOMPARE(seen, boxes);
        if (pressed.isEmpty())
            return;

        QQuickItem* box = item(m_Window, qPrintable(pressed));
        const QRectF onWindow = box->mapRectToScene(box->boundingRect());
        QVERIFY2(onWindow.bottom() <= item(m_Window, "bottomBar")->mapRectToScene(QRectF()).top(),
                 qPrintable(QString::number(onWindow.bottom())));
        // A real mouse click is needed here. Emitting the box's signal directly would bypass the
        // enabled check, and the row with the disabled box could not show that a press is ignored.
        QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                          box->mapToScene(QPointF(8, box->height() / 2)).toPoint());
        // The handler and the box are compared with the same value, so a box that toggled by
        // itself without the handler following, or the other way round, fails.
        QCOMPARE(m_Handler->property(handlerValue.constData()).toBool(), valueAfter);
        QCOMPARE(box->property("checked").toBool(), valueAfter);
    }

    // Keys go where the window expects input: the address at start, the user name after
    // "Continue", without a click.
    void typingReachesTheExpectedField()
    {
        m_Handler->setLoginState(LoginHandler::Initializing);
        makeWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
        QQuickItem* url = item(m_Window, "urlField");
        // Nothing has been clicked, so this focus can only come from the view itself.
        QTRY_VERIFY(url->hasActiveFocus());
        typeText(m_Window, "https://server.invalid");
        QCOMPARE(url->property("text").toString(), QStringLiteral("https://server.invalid"));

        // The signal is emitted without a mouse click, which keeps the click from moving the
        // focus. The keys typed next must find the user-name field by the view's own doing.
        QMetaObject::invokeMethod(item(m_Window, "mainButton"), "clicked");
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        typeText(m_Window, "bob");
        QCOMPARE(item(m_Window, "usernameField")->property("editText").toString(), QStringLiteral("bob"));
        // The handler is checked beside the field, because the name has to reach it before a
        // sign-in can use it.
        QCOMPARE(m_Handler->getUsername(), QStringLiteral("bob"));
    }

    // The empty user-name field says what goes in it, and the hint goes with the first key.
    void userNameHint()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        makeWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
        QQuickItem* hint = item(m_Window, "usernameHint");
        QVERIFY(hint);
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Username"));
        QVERIFY(hint->isVisible());
        QQuickItem* field = item(m_Window, "usernameField");
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(m_Window, "b");
        QCOMPARE(m_Handler->getUsername(), QStringLiteral("b"));
        QVERIFY(!hint->isVisible());
    }

    // The password field shows what the handler holds: the remembered password, or nothing
    // once a sign-out forgot it, and "Sign In" waits for a typed one.
    void passwordFieldFollowsTheHandler()
    {
        // The same field is filled from both sides: the handler sets and clears it, then the user
        // types into it. The button is checked at each turn because it must follow the current
        // password.
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setUsername("alice");
        m_Handler->setPassword("secret");
        makeWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
        QQuickItem* password = item(m_Window, "passwordField");
        QQuickItem* button = item(m_Window, "mainButton");
        QCOMPARE(password->property("text").toString(), QStringLiteral("secret"));
        QVERIFY(button->isEnabled());

        m_Handler->setPassword(QString()); // as a sign-out without "Remember password" does
        QCOMPARE(password->property("text").toString(), QString());
        // Clearing the password in the handler alone disables the button, with no edit in the
        // field.
        QVERIFY(!button->isEnabled());

        password->forceActiveFocus();
        QTRY_VERIFY(password->hasActiveFocus());
        typeText(m_Window, "typed");
        QCOMPARE(m_Handler->getPassword(), QStringLiteral("typed"));
        QVERIFY(button->isEnabled());
        // The handler's next change still reaches the field after typing.
        m_Handler->setPassword(QString());
        QCOMPARE(password->property("text").toString(), QString());
    }

    // A refused sign-in puts the focus back into the password field, its text selected, so
    // that the user types the password again; a cancelled one too.
    void refusedSignInFocusesThePassword()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setUsername("alice");
        makeWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
        QQuickItem* password = item(m_Window, "passwordField");
        QQuickItem* button = item(m_Window, "mainButton");
        QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                          password->mapToScene(QPointF(password->width() / 2, password->height() / 2)).toPoint());
        QTRY_VERIFY(password->hasActiveFocus());
        typeText(m_Window, "wrong");
        QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        // The state changes during the click itself, so no waiting is needed before the next step.
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningIn);
        // The focus is moved away on purpose. If it were still in the password field, the check
        // after the refusal would pass even when the view did nothing.
        button->forceActiveFocus();
        QVERIFY(!password->hasActiveFocus());

        // The service refuses the password.
        m_Handler->setLoginState(LoginHandler::SignedOut);
        QTRY_VERIFY(password->hasActiveFocus());
        // The whole text is selected, so the next key replaces "wrong" instead of adding to it.
        QCOMPARE(password->property("selectedText").toString(), QStringLiteral("wrong"));
    }

    // One full round: signed out, signing in, cancelled, signing out and signed out again, with
    // the button's label and the progress display checked on the way.
    void stateWalk()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setUsername("alice");
        makeWindow();
        QQuickItem* button = item(m_Window, "mainButton");
        QQuickItem* password = item(m_Window, "passwordField");
        QVERIFY(password);
        password->setProperty("text", "secret");
        // Qt emits textEdited for user edits only, not when the text property is set from code. It
        // is emitted by hand so that the view passes the text to the handler.
        QMetaObject::invokeMethod(password, "textEdited");
        QCOMPARE(m_Handler->getPassword(), QStringLiteral("secret"));
        QSignalSpy signin(m_Handler, &LoginHandler::signin);
        QMetaObject::invokeMethod(button, "clicked");
        // One press must ask for exactly one sign-in, so the signal is counted and not just
        // detected.
        QCOMPARE(signin.count(), 1);
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningIn);
        QCOMPARE(button->property("label").toString(), QStringLiteral("Cancel"));
        QCOMPARE(item(m_Window, "progressText")->property("text").toString(), QStringLiteral("Signing In..."));
        QVERIFY(item(m_Window, "progress")->isVisible());
        // Cancel signs out, which settles back in SignedOut.
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningOut);
        // SigningOut is visible straight after the press, but SignedOut comes later through the
        // event loop, hence the wait.
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        QCOMPARE(button->property("label").toString(), QStringLiteral("Sign In"));
        // The log has been collected since init(), so this covers the password being set as well
        // as the sign-in and the cancel. No captured line may contain it.
        for (const QString& line : qAsConst(m_Log))
            QVERIFY2(!line.contains("secret"), qPrintable(line));
    }

    void initializingContinuesAndSaves()
    {
        m_Handler->setLoginState(LoginHandler::Initializing);
        makeWindow();
        QQuickItem* url = item(m_Window, "urlField");
        QVERIFY(url && url->isVisible());
        // Setting the text is enough here, without textEdited: the button must become enabled from
        // the field's current text.
        url->setProperty("text", "https://server.invalid");
        QQuickItem* button = item(m_Window, "mainButton");
        QVERIFY(button->isEnabled());
        QMetaObject::invokeMethod(button, "clicked");
        // The address is stored by the press itself, before the handler has finished moving on to
        // SignedOut.
        QCOMPARE(m_Handler->property("qorxAddress").toString(), QStringLiteral("https://server.invalid"));
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        // Editing again shows "Save" and a Cancel that returns to SignedOut.
        QMetaObject::invokeMethod(m_Window->contentItem()->childItems().first(), "handleEditServerClicked");
        // The login state does not tell an edit from a first start: both use Initializing, with
        // "Save" for an edit and "Continue" for a first start.
        QCOMPARE(button->property("label").toString(), QStringLiteral("Save"));
        QQuickItem* cancel = item(m_Window, "cancelEditButton");
        QVERIFY(cancel->isVisible());
        QMetaObject::invokeMethod(cancel, "clicked");
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
    }

    void smartCardAndSso()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setProperty("usePIVLogin", true);
        m_Handler->setProperty("pivSmartCardState", 1);
        makeWindow();
        // Only the file name is compared, so the test does not depend on where the QML file is
        // kept.
        QCOMPARE(item(m_Window, "signInLoader")->property("source").toUrl().fileName(),
                 QStringLiteral("SmartCardLogin.qml"));
        // Card login and a card state are set, but that alone must not enable the button.
        QVERIFY(!item(m_Window, "mainButton")->isEnabled());
        // The smart-card view uses the full height of 688, cut down to the maximum height when the
        // screen is lower.
        QCOMPARE(m_Window->height(), qMin(688, m_Window->computeMaximumSize().height()));
        m_Handler->setProperty("usePIVLogin", false);
        m_Handler->getIdPListModel()->setEntries({{8, QUrl()}, {0, QUrl()}});
        // The sign-in area is replaced when the kind of login changes, so the notice is looked up
        // again after each change instead of keeping a pointer that might refer to a removed item.
        QTRY_VERIFY(item(m_Window, "ssoNotice"));
        QCOMPARE(item(m_Window, "ssoNotice")->property("text").toString(),
                 QStringLiteral("By clicking the below \"Sign In\" button, you will be redirected to other login screen."));
        // Mode 6 puts the provider's name into the sentence, while mode 8 above gives a general
        // "other".
        m_Handler->getIdPListModel()->setEntries({{6, QUrl()}, {0, QUrl()}});
        QTRY_VERIFY(item(m_Window, "ssoNotice"));
        QCOMPARE(item(m_Window, "ssoNotice")->property("text").toString(),
                 QStringLiteral("By clicking the below \"Sign In\" button, you will be redirected to Google login screen."));
    }

    void settingsOpenOnlyWhenSignedOut_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("opens");
        QTest::newRow("initializing") << 1 << true;
        QTest::newRow("signedOut") << 5 << true;
        QTest::newRow("signingIn") << 6 << false;
        QTest::newRow("signedIn") << 7 << false;
    }
    void settingsOpenOnlyWhenSignedOut()
    {
        QFETCH(int, state);
        QFETCH(bool, opens);
        m_Handler->setLoginState(LoginHandler::LoginState(state));
        // This window is never activated or shown: the rule about when settings may open is kept
        // by the window object and needs no loaded view.
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QSignalSpy visible(&window, &QML::LoginWindow::settingsVisibleChanged);
        window.showSettings();
        QCOMPARE(window.isSettingsVisible(), opens);
        // An accepted request signals the change once. A refused one leaves the settings hidden,
        // sends no signal and logs exactly one line.
        QCOMPARE(visible.count(), opens ? 1 : 0);
        QCOMPARE(m_Log.filter("trying to open settings when not logged out").size(), opens ? 0 : 1);
    }

    void closing()
    {
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QSignalSpy closed(&window, &QML::LoginWindow::windowClosed);
        // True means the close goes ahead, and windowClosed is emitted once for it.
        QVERIFY(window.handleClose());
        QCOMPARE(closed.count(), 1);

        // Settings-only: the close quits through the Quit action and the window stays.
        QAction* quit = Application::instance()->getMenuActionProvider()->getAction(
            Providers::MenuActionId::ActionQuit);
        QVERIFY(quit);
        // Removes all receivers of the action, so that triggering it does not end the test
        // program. This has to come before the spy is created, because the spy is a receiver too
        // and would be cut off as well.
        QObject::disconnect(quit, &QAction::triggered, nullptr, nullptr);
        QSignalSpy quitSpy(quit, &QAction::triggered);
        // Entering the mode twice must not connect things twice: the close below still triggers
        // the Quit action once.
        window.setSettingsOnlyMode();
        window.setSettingsOnlyMode();
        QVERIFY(window.isSettingsOnlyMode());
        QVERIFY(!window.handleClose());
        QCOMPARE(quitSpy.count(), 1);
        // The count is still 1 from the first close, so a refused close does not report the window
        // as closed.
        QCOMPARE(closed.count(), 1);
    }

    void forgotPasswordUrl_data()
    {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("url");
        // The address already has a query, so the language is joined with "&" and the existing
        // "a=1" is kept.
        QTest::newRow("with lang") << "https://portal.invalid/forgot?a=1" << "de" << "https://portal.invalid/forgot?a=1&lang=de";
        // Surrounding spaces are dropped, and an empty language adds no parameter.
        QTest::newRow("no lang") << " https://portal.invalid/forgot " << "" << "https://portal.invalid/forgot";
        // A constant of only spaces counts as not set. The result is empty in spite of the
        // language "de", and the link is hidden.
        QTest::newRow("blank") << "   " << "de" << "";
    }
    void forgotPasswordUrl()
    {
        QFETCH(QString, constant);
        QFETCH(QString, language);
        QFETCH(QString, url);
        // The constant is static and shared by the whole process, so its value is kept here and
        // put back at the end for the tests that follow.
        const QString saved = Zelq::Setting::Settings::KForgotPasswordUrl;
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::UiLanguage, language);
        Zelq::Setting::Settings::KForgotPasswordUrl = constant;
        QCOMPARE(Utils::getForgotPasswordUrl().toString(), url);
        m_Handler->setLoginState(LoginHandler::SignedOut);
        // The window is created after the constant is changed, so that both its property and the
        // link item are judged on the new value.
        makeWindow();
        QCOMPARE(m_Window->getShowPwHelpLink(), !url.isEmpty());
        QCOMPARE(item(m_Window, "forgotPassword")->isVisible(), !url.isEmpty());
        Zelq::Setting::Settings::KForgotPasswordUrl = saved;
    }

    // (available height, title bar) -> the window's height limits; 16777215 stands for no screen.
    void heightLimits_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("titleBar");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("roomy") << 1040 << 30 << 618 << 688;
        // 680 less 30 leaves 650: enough for the minimum of 618, but it cuts the maximum from 688
        // to 650.
        QTest::newRow("between the limits") << 680 << 30 << 618 << 650;
        // 630 less 30 leaves 600, below both wanted heights, so minimum and maximum become equal
        // and the height is fixed.
        QTest::newRow("600 left") << 630 << 30 << 600 << 600;
        QTest::newRow("no title bar") << 600 << 0 << 600 << 600;
        QTest::newRow("no screen") << 16777215 << 30 << 618 << 688;
    }
    void heightLimits()
    {
        QFETCH(int, available);
        QFETCH(int, titleBar);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        // The third argument is the wanted height; the result is that height or the space left on
        // the screen, whichever is smaller.
        QCOMPARE(QML::LoginWindow::heightLimit(available, titleBar, 618), minimum);
        QCOMPARE(QML::LoginWindow::heightLimit(available, titleBar, 688), maximum);
    }

    // Settings 35/36 (saved), 48 (kind shown last) with 17/18 and 40/41 on one or two screens.
    void placement_data()
    {
        QTest::addColumn<QVector<QRect>>("screens");
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("agreement");
        QTest::addColumn<QPoint>("main");
        // An expected screen of -1 means that the position column is to be used as it stands.
        // Otherwise it is the index of the screen to open on, and the position is left null.
        QTest::addColumn<int>("screen");
        QTest::addColumn<QPoint>("position");
        const QVector<QRect> one{QRect(0, 0, 1920, 1040)};
        // The second screen starts where the first ends, so an x from 1920 to 3199 lies on screen
        // 1.
        const QVector<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        QTest::newRow("kind 1 keeps the saved place")
            << two << QPoint(2000, 100) << 1 << QPoint(50, 50) << QPoint(100, 100) << -1 << QPoint(2000, 100);
        QTest::newRow("kind 2, same screen") << two << QPoint(100, 100) << 2 << QPoint() << QPoint(300, 200)
                                             << -1 << QPoint(100, 100);
        // Kind 2 is compared with the main window: the saved x of 100 is on screen 0 but the main
        // window's 2100 is on screen 1, so the answer is screen 1 and the saved place is dropped.
        QTest::newRow("kind 2, main window on the other screen")
            << two << QPoint(100, 100) << 2 << QPoint(2100, 50) << QPoint(2100, 50) << 1 << QPoint();
        // Kind 0 is compared with the agreement window instead. Its x of 50 gives screen 0,
        // although the main window is on screen 1 beside the saved place.
        QTest::newRow("kind 0, agreement on the other screen")
            << two << QPoint(2100, 100) << 0 << QPoint(50, 50) << QPoint(2200, 60) << 0 << QPoint();
        // A null point means never placed. It must not be read as the top left corner of screen 0,
        // which would pull the window away from its saved place.
        QTest::newRow("kind 0, agreement never placed")
            << two << QPoint(2100, 100) << 0 << QPoint() << QPoint(50, 50) << -1 << QPoint(2100, 100);
        QTest::newRow("kind 2, one screen") << one << QPoint(100, 100) << 2 << QPoint() << QPoint(300, 300)
                                            << -1 << QPoint(100, 100);
        // A place on neither screen is handed back unchanged; the main window on screen 0 does not
        // override it.
        QTest::newRow("saved place off every screen")
            << two << QPoint(5000, 5000) << 2 << QPoint() << QPoint(100, 100) << -1 << QPoint(5000, 5000);
        // With nothing saved, the main window's x of 2100 still decides, and the sign-in window
        // opens on screen 1.
        QTest::newRow("nothing saved, main window on the second screen")
            << two << QPoint() << 2 << QPoint() << QPoint(2100, 50) << 1 << QPoint();
        // Kind 7 has no window to compare with, so the saved place is kept even though both other
        // windows are on screen 1.
        QTest::newRow("unknown kind") << two << QPoint(100, 100) << 7 << QPoint(2100, 50) << QPoint(2100, 50)
                                      << -1 << QPoint(100, 100);
    }
    void placement()
    {
        QFETCH(QVector<QRect>, screens);
        QFETCH(QPoint, saved);
        QFETCH(int, kind);
        QFETCH(QPoint, agreement);
        QFETCH(QPoint, main);
        QFETCH(int, screen);
        QFETCH(QPoint, position);
        const QML::LoginWindow::Placement placement =
            QML::LoginWindow::planPlacement(saved, kind, agreement, main, screens);
        QCOMPARE(placement.screen, screen);
        QCOMPARE(placement.position, position);
    }

    // On the one offscreen screen: a saved place is used, none centres the window.
    void restoreOnOneScreen()
    {
        Zelq::Setting::Settings settings(1);
        settings.setValue(Zelq::Setting::LastWindowKind, 2);
        settings.setValue(Zelq::Setting::MainWindowX, 300);
        settings.setValue(Zelq::Setting::MainWindowY, 200);
        // A saved place of 0, 0 counts as none, so the window is centred. The main window's place
        // does not matter with a single screen.
        settings.setValue(Zelq::Setting::SignInWindowX, 0);
        settings.setValue(Zelq::Setting::SignInWindowY, 0);
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        // Centring depends on the window's size, so the size is set before the position is
        // restored.
        window.resize(280, 400);
        window.restoreWindowPosition();
        const QRect area = window.screen()->availableGeometry();
        // The centre of a QRect is rounded to whole pixels, so the two centres may differ by one.
        QVERIFY2(qAbs(window.frameGeometry().center().x() - area.center().x()) <= 1,
                 qPrintable(QString::number(window.frameGeometry().center().x())));
    }

    void menuBarLayoutContext_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<int>("menuContext");
        QTest::addColumn<int>("expected");
        // A menu context of 56 asks the layout to derive it from the window context: 16 gives 47,
        // 32 gives 48 and 2 gives 44. Another value, such as the 48 given below, is kept.
        QTest::newRow("sign-in, derived") << 16 << 56 << 47;
        QTest::newRow("meeting sign-in, derived") << 32 << 56 << 48;
        QTest::newRow("given context wins") << 16 << 48 << 48;
        QTest::newRow("main window, derived") << 2 << 56 << 44;
        // Window contexts are single bits, and 6 is 2 and 4 together. No one window can be derived
        // from it, so 56 stays.
        QTest::newRow("not a single window") << 6 << 56 << 56;
    }
    void menuBarLayoutContext()
    {
        QFETCH(int, windowContext);
        QFETCH(int, menuContext);
        QFETCH(int, expected);
        Utils::MenuBarLayout layout(unsigned(windowContext), menuContext);
        QCOMPARE(layout.getMenuContext(), expected);
        QCOMPARE(layout.getWindowContext(), unsigned(windowContext));
    }

    // The sign-in window's menu-bar entries: the view votes, the entries act on the handler.
    void menuBarFollowsTheView()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setUsername("alice");
        m_Handler->setPassword("pw");
        makeWindow();
        auto* bar = m_Window->findChild<Utils::MenuBarHandler*>();
        QVERIFY(bar);
        QCOMPARE(bar->getWindowContext(), int(Utils::MenuBar::WindowContext::ELoginWindow));
        Utils::Menu::MenuItem* signIn = bar->getMenuItem(Utils::MenuBar::ActionId::ESignIn);
        Utils::Menu::MenuItem* cancel = bar->getMenuItem(Utils::MenuBar::ActionId::ECancelSignIn);
        Utils::Menu::MenuItem* accessCode = bar->getMenuItem(Utils::MenuBar::ActionId::EEditAccessCode);
        Utils::Menu::MenuItem* server = bar->getMenuItem(Utils::MenuBar::ActionId::EEditServerAddress);
        QVERIFY(signIn && cancel && accessCode && server);
        // Asking twice for the same action and requester must return the same object, so that one
        // requester does not end up with two votes.
        QCOMPARE(bar->getVoterObject(Utils::MenuBar::ActionId::ESignIn, this),
                 bar->getVoterObject(Utils::MenuBar::ActionId::ESignIn, this));
        // This window's menu has no participants entry, and asking for its voter gives null.
        QVERIFY(!bar->getVoterObject(Utils::MenuBar::TextId::EParticipants, this));

        QVERIFY(signIn->isVisible() && signIn->isEnabled());
        QVERIFY(!cancel->isVisible());
        QVERIFY(server->isVisible());
        QVERIFY(!accessCode->isVisible()); // not the access-code variant
        m_Handler->setPassword(QString());
        // The entry follows the handler as the main button does: without a password it is visible
        // but disabled.
        QVERIFY(!signIn->isEnabled());
        m_Handler->setPassword("pw");
        m_Window->showSettings();
        // Open settings hold back both entries, even though the password is set again; hiding the
        // settings brings them back.
        QVERIFY(!signIn->isEnabled());
        QVERIFY(!server->isVisible());
        m_Window->hideSettings();
        QVERIFY(signIn->isEnabled());

        QSignalSpy editAccessCode(m_Window, &QML::LoginWindow::editAccessCode);
        // The entry is hidden in this variant, yet triggering it still emits the window's signal.
        // Being hidden affects the display only.
        accessCode->trigger();
        QCOMPARE(editAccessCode.count(), 1);

        server->trigger();
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::Initializing);
        QCOMPARE(item(m_Window, "mainButton")->property("label").toString(), QStringLiteral("Save"));
        // Cancelling the edit returns the handler to SignedOut, which the sign-in step below
        // starts from.
        QMetaObject::invokeMethod(item(m_Window, "cancelEditButton"), "clicked");
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);

        QSignalSpy signin(m_Handler, &LoginHandler::signin);
        // The menu entry takes the same path as the main button: one signin signal and an
        // immediate change to SigningIn, after which the Cancel entry takes the Sign In entry's
        // place.
        signIn->trigger();
        QCOMPARE(signin.count(), 1);
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningIn);
        QVERIFY(cancel->isVisible());
        QVERIFY(!signIn->isVisible());
        cancel->trigger();
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningOut);
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
    }

    // In the access-code edition Edit Access Code shows only while signed out with the
    // settings hidden. Choosing it always drops the on-the-fly branding, and opens the
    // access-code editor only in that same state, keeping the code to come back to.
    void editAccessCodeItem_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("settingsShown");
        QTest::addColumn<bool>("opensEditor");
        QTest::newRow("signed out") << int(LoginHandler::SignedOut) << false << true;
        QTest::newRow("settings shown") << int(LoginHandler::SignedOut) << true << false;
        QTest::newRow("signing in") << int(LoginHandler::SigningIn) << false << false;
    }
    void editAccessCodeItem()
    {
        QFETCH(int, state);
        QFETCH(bool, settingsShown);
        QFETCH(bool, opensEditor);
        // The variant has to be set before the window is created, because it decides which of the
        // two edit entries the menu shows.
        TestSupport::VariantGuard ucaas(QStringLiteral("ucaas"));
        m_Handler->setProperty("accessCode", QStringLiteral("K-1234"));
        m_Handler->setLoginState(LoginHandler::LoginState(state));
        makeWindow();
        if (settingsShown) {
            m_Window->showSettings();
            // The settings page is created some time after the request, so wait for it before
            // looking at the menu.
            QTRY_VERIFY(item(m_Window, "settingsContainer"));
        }
        auto* bar = m_Window->findChild<Utils::MenuBarHandler*>();
        Utils::Menu::MenuItem* accessCode = bar->getMenuItem(Utils::MenuBar::ActionId::EEditAccessCode);
        Utils::Menu::MenuItem* server = bar->getMenuItem(Utils::MenuBar::ActionId::EEditServerAddress);
        QVERIFY(accessCode && server);
        QCOMPARE(accessCode->isVisible(), opensEditor);
        // The server entry is hidden in all three rows, the reverse of the default variant in
        // menuBarFollowsTheView().
        QVERIFY(!server->isVisible());

        auto* style = qobject_cast<QML::Style*>(m_Window->getZulkStyle());
        QVERIFY(style);
        QSignalSpy branding(style, &QML::Style::logoSourceChanged);
        accessCode->trigger();
        // The logo changes once in each row, also where the editor does not open, so dropping the
        // branding does not depend on the login state or the settings.
        QCOMPARE(branding.count(), 1);
        QCOMPARE(m_Handler->getLoginState() == LoginHandler::Initializing, opensEditor);
        // The first child of the content item is the root of the QML view, which holds the editing
        // flag and the code to return to.
        QObject* view = m_Window->contentItem()->childItems().first();
        QCOMPARE(view->property("editingServerOrAccessCode").toBool(), opensEditor);
        if (opensEditor)
            QCOMPARE(view->property("prevAccessCode").toString(), QStringLiteral("K-1234"));
    }

    // The settings pop-over lists only the entries that apply; Escape closes it.
    void settingsMenuEntries_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("settingsShown");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("signed out") << 5 << false << QStringList{"editLoginInfo", "help"};
        // While the settings are shown, the entry for going back to the login replaces the one for
        // editing the login data.
        QTest::newRow("settings shown") << 5 << true << QStringList{"login", "help"};
        QTest::newRow("initializing") << 1 << false << QStringList{"help"};
    }
    void settingsMenuEntries()
    {
        QFETCH(int, state);
        QFETCH(bool, settingsShown);
        QFETCH(QStringList, entries);
        m_Handler->setLoginState(LoginHandler::LoginState(state));
        makeWindow();
        if (settingsShown) {
            m_Window->showSettings();
            QTRY_VERIFY(item(m_Window, "settingsContainer"));
        }
        QQuickItem* button = item(m_Window, "settingsButton");
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, button->mapToScene(QPointF(12, 12)).toPoint());
        // The menu is looked up as a plain QObject because item() finds only visual items.
        auto* menu = m_Window->contentItem()->findChild<QObject*>("settingsMenu");
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QStringList keys;
        for (const QVariant& entry : menu->property("shownEntries").toList())
            keys << entry.toMap().value("key").toString();
        // The list comparison also checks the order of the entries, and a surplus entry fails as
        // well.
        QCOMPARE(keys, entries);
        QTest::keyClick(m_Window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("opened").toBool());
    }

    // The simulated reader: card in lists the seed's certificates, Up and Down pick one,
    // card out goes back to the user-name view.
    void smartCardReader()
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        QVERIFY(service);
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setProperty("usePIVLogin", true);
        // The tester is attached before a card goes in, so it sees the certificate list being
        // filled and emptied below.
        QAbstractItemModelTester tester(m_Handler->getCertificateDataModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        makeWindow();
        QQuickItem* loader = item(m_Window, "signInLoader");
        // Smart-card login is on but no card is in, so the user-name view is loaded with a hint to
        // insert one.
        QCOMPARE(loader->property("source").toUrl().fileName(), QStringLiteral("UsernameLogin.qml"));
        QVERIFY(item(m_Window, "insertCardHint")->isVisible());

        TestSupport::simHost().setSmartCard(Zelq::KJSmartCard::KJCARD_IN);
        QCOMPARE(m_Handler->property("pivSmartCardState").toInt(), int(Zelq::KJSmartCard::KJCARD_IN));
        QCOMPARE(m_Handler->getCertificateDataModel()->rowCount(), 2);
        // The handler has the certificates at once, while the loader may need the event loop to
        // switch to the card view.
        QTRY_COMPARE(loader->property("source").toUrl().fileName(), QStringLiteral("SmartCardLogin.qml"));
        QVERIFY(item(m_Window, "mainButton")->isEnabled());
        // The first certificate is chosen without a key press, which is why the button is already
        // enabled.
        QCOMPARE(m_Handler->property("certificateId").toString(), QStringLiteral("cert-alice-auth"));
        QCOMPARE(item(m_Window, "certificateHeading")->property("text").toString(), QStringLiteral("Available Certificates"));

        // The arrow keys are handled by the view, so its root item needs the keyboard focus first.
        m_Window->contentItem()->childItems().first()->forceActiveFocus();
        QTest::keyClick(m_Window, Qt::Key_Down);
        QCOMPARE(m_Handler->property("certificateId").toString(), QStringLiteral("cert-alice-sign"));
        // The selection stops at the end of the list and does not wrap to the first certificate.
        QTest::keyClick(m_Window, Qt::Key_Down); // already the last one
        QCOMPARE(m_Handler->property("certificateId").toString(), QStringLiteral("cert-alice-sign"));
        QTest::keyClick(m_Window, Qt::Key_Up);
        QCOMPARE(m_Handler->property("certificateId").toString(), QStringLiteral("cert-alice-auth"));

        // A card without usable certificates cannot sign in.
        TestSupport::simHost().setSmartCard(Zelq::KJSmartCard::KJCARD_IN, {});
        // The card is still in, but its list is now empty. The view stays and shows the message,
        // and the button is disabled.
        QCOMPARE(m_Handler->getCertificateDataModel()->rowCount(), 0);
        QVERIFY(!item(m_Window, "mainButton")->isEnabled());
        QVERIFY(item(m_Window, "certificateHeading")->property("text").toString().startsWith("Could not find active certificates."));

        TestSupport::simHost().setSmartCard(Zelq::KJSmartCard::KJCARD_OUT);
        QCOMPARE(m_Handler->property("pivSmartCardState").toInt(), int(Zelq::KJSmartCard::KJCARD_OUT));
        QTRY_COMPARE(loader->property("source").toUrl().fileName(), QStringLiteral("UsernameLogin.qml"));
    }

    // Regions come from the seed; entries without a host are left out.
    void seedRegions()
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        QTemporaryDir dir;
        QFile seed(dir.filePath("seed.json"));
        QVERIFY(seed.open(QIODevice::WriteOnly));
        // Three regions are written, but the host of the middle one is only spaces, which counts
        // as missing, so two rows are expected.
        seed.write(R"({"account": {"user": "alice@kestrov.invalid"}, "password": "secret",
            "regions": {"showHost": true, "entries": [
            {"name": "Europe", "host": "eu.kestrov.invalid"},
            {"name": "Nowhere", "host": "  "},
            {"name": "Americas", "host": "us.kestrov.invalid"}]}})");
        // Closing writes the buffered text to disk, which must happen before the service reads the
        // file.
        seed.close();
        // The variable is set only around this reset, so later tests do not inherit a path into
        // the temporary directory.
        qputenv("ZELQ_SIM_SEED", dir.filePath("seed.json").toLocal8Bit());
        service->reset();
        qunsetenv("ZELQ_SIM_SEED");
        // The handler from init() was made before the seed changed. It is replaced before the
        // window exists, so nothing is left pointing to the old one, and cleanup() deletes the new
        // one.
        delete m_Handler;
        m_Handler = new LoginHandler();
        Zelq::Models::RegionsModel* regions = m_Handler->getRegions();
        QAbstractItemModelTester tester(regions, QAbstractItemModelTester::FailureReportingMode::QtTest);
        service->reset();
        QCOMPARE(regions->rowCount(), 2);
        QVERIFY(regions->getShowHost());

        m_Handler->setLoginState(LoginHandler::Initializing);
        makeWindow();
        QQuickItem* selector = item(m_Window, "regionSelector");
        QVERIFY(selector && selector->isVisible());
        // With regions to choose from, the selector takes the place of the free address field.
        QVERIFY(!item(m_Window, "urlField")->isVisible());
        QCOMPARE(selector->property("titleString").toString(), QStringLiteral("Select Region"));
        // The index counts the rows that were kept: Europe is 0 and Americas is 1, although
        // Americas is third in the seed.
        QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, 1));
        QCOMPARE(regions->getActiveRegionHost(), QStringLiteral("us.kestrov.invalid"));
        // The host appears beside the name because the seed sets showHost to true.
        QCOMPARE(selector->property("titleString").toString(), QStringLiteral("Americas \u2022 us.kestrov.invalid"));
        // Americas is the last row, so moving on wraps round to Europe.
        QMetaObject::invokeMethod(selector, "nextItem");
        QCOMPARE(regions->getActiveRegionLocalizedName(), QStringLiteral("Europe"));
    }

    void positionSavedOnStore()
    {
        makeWindow();
        m_Window->setPosition(QPoint(40, 30));
        m_Window->storePosition();
        // The window is deleted before the settings are read, so the values must have been stored
        // and not just held by it. The pointer is reset because cleanup() deletes it again.
        delete m_Window;
        m_Window = nullptr;
        Zelq::Setting::Settings settings(1);
        // The default of -1 differs from the expected values, so a key that was never written
        // fails the test.
        QCOMPARE(settings.value(Zelq::Setting::LastWindowKind, -1, false).toInt(), 1);
        QCOMPARE(settings.value(Zelq::Setting::SignInWindowX, -1, false).toInt(), 40);
    }
};

// The test class is declared in a source file, so the code moc generates for it has to be included
// after the class.
KC_OFFSCREEN_TEST_MAIN(TestLoginWindow, ZULKApplication, Made)

#include "tst_login_window.moc"
