#include "widget_test_app.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/forgot_password_url.h"
#include "Utils/window_manager.h"
#include "application.h"
#include "libqml/components/login_window.h"
#include "libqml/utils/register_types.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>

using Zelq::LoginHandler;
using Zelq::Models::IdPListModel;

namespace {

struct Messages
{
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // The offscreen platform cannot raise windows; that says nothing about the view.
        if (type != QtDebugMsg && type != QtInfoMsg && text != QLatin1String("This plugin does not support raise()"))
            warnings() << text;
    }
};

QQuickItem* item(QQuickWindow* window, const char* name)
{
    return window->contentItem()->findChild<QQuickItem*>(name);
}

} // namespace

class TestLoginWindow : public QObject
{
    Q_OBJECT

    LoginHandler* m_Handler = nullptr;
    QML::LoginWindow* m_Window = nullptr;
    QStringList m_Log;

    void makeWindow()
    {
        m_Window = new QML::LoginWindow(m_Handler, nullptr, nullptr);
        QVERIFY2(m_Window->activate(), qPrintable(m_Log.join('\n')));
        m_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_Window));
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& line) {
            m_Log << QString::number(level) + QLatin1Char(' ') + line;
        });
    }
    void init()
    {
        Messages::warnings().clear();
        m_Log.clear();
        m_Handler = new LoginHandler();
    }
    void cleanup()
    {
        delete m_Window;
        m_Window = nullptr;
        delete m_Handler;
        m_Handler = nullptr;
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join(QLatin1Char('\n'))));
    }
    void cleanupTestCase() { Kwo::Core::Logging::setTestSink({}); }

    void modelsPassTester()
    {
        IdPListModel idps;
        QAbstractItemModelTester tester(&idps, QAbstractItemModelTester::FailureReportingMode::QtTest);
        idps.setEntries({{0, QUrl()}, {5, QUrl("https://idp.invalid/okta")}, {10, QUrl()}});
        QCOMPARE(idps.rowCount(), 3);
        QSignalSpy opened(&idps, &IdPListModel::openUrl);
        idps.handleLoginModeSelection(1);
        QCOMPARE(idps.getSelectedLoginMode(), 5);
        idps.openSelectedUrl();
        QCOMPARE(opened.count(), 1);
        idps.handleLoginModeSelection(7); // out of range: ignored
        QCOMPARE(idps.getCurrentIndex(), 1);
        idps.setEntries({});
        QCOMPARE(idps.getSelectedLoginMode(), int(IdPListModel::UserNameLogin));
    }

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
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QCOMPARE(window.getTranslatedNameFor(mode), name);
        const bool asserted = m_Log.filter(QRegularExpression("^4 .*false$")).size() == 1;
        QCOMPARE(asserted, name.isEmpty());
    }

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
        QTest::newRow("init") << 1 << 0 << false << "" << "Continue" << false;
        QTest::newRow("signedOut no password") << 5 << 0 << false << "" << "Sign In" << false;
        QTest::newRow("signedOut password") << 5 << 0 << false << "pw" << "Sign In" << true;
        QTest::newRow("signedOut token") << 5 << 0 << true << "" << "Sign In" << true;
        QTest::newRow("bam sso") << 5 << 10 << false << "" << "Go to Sign-in Screen" << true;
        QTest::newRow("bam sso token") << 5 << 10 << true << "" << "Sign In" << true;
        QTest::newRow("okta") << 5 << 5 << false << "" << "Sign In" << true;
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
        m_Handler->getIdPListModel()->setEntries({{mode, QUrl()}, {0, QUrl()}});
        m_Handler->setHasLongLiveToken(token);
        m_Handler->setPassword(password);
        m_Handler->setUsername("alice");
        m_Handler->setLoginState(LoginHandler::LoginState(state));
        makeWindow();
        QQuickItem* button = item(m_Window, "mainButton");
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), text);
        QCOMPARE(button->isVisible(), true);
        QCOMPARE(button->isEnabled(), enabled);
    }

    void stateWalk()
    {
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Handler->setUsername("alice");
        makeWindow();
        QQuickItem* button = item(m_Window, "mainButton");
        QQuickItem* password = item(m_Window, "passwordField");
        QVERIFY(password);
        password->setProperty("text", "secret");
        QMetaObject::invokeMethod(password, "textEdited");
        QCOMPARE(m_Handler->getPassword(), QStringLiteral("secret"));
        QSignalSpy signin(m_Handler, &LoginHandler::signin);
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(signin.count(), 1);
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningIn);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Cancel"));
        QCOMPARE(item(m_Window, "progressText")->property("text").toString(), QStringLiteral("Signing In..."));
        QVERIFY(item(m_Window, "progress")->isVisible());
        // Cancel signs out, which settles back in SignedOut.
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(m_Handler->getLoginState(), LoginHandler::SigningOut);
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Sign In"));
        for (const QString& line : qAsConst(m_Log))
            QVERIFY2(!line.contains("secret"), qPrintable(line));
    }

    void initializingContinuesAndSaves()
    {
        m_Handler->setLoginState(LoginHandler::Initializing);
        makeWindow();
        QQuickItem* url = item(m_Window, "urlField");
        QVERIFY(url && url->isVisible());
        url->setProperty("text", "https://server.invalid");
        QQuickItem* button = item(m_Window, "mainButton");
        QVERIFY(button->isEnabled());
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(m_Handler->property("qorxAddress").toString(), QStringLiteral("https://server.invalid"));
        QTRY_COMPARE(m_Handler->getLoginState(), LoginHandler::SignedOut);
        // Editing again shows "Save" and a Cancel that returns to SignedOut.
        QMetaObject::invokeMethod(m_Window->contentItem()->childItems().first(), "editLoginInfo");
        QCOMPARE(button->property("text").toString(), QStringLiteral("Save"));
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
        QCOMPARE(item(m_Window, "signInLoader")->property("source").toUrl().fileName(),
                 QStringLiteral("SmartCardLogin.qml"));
        QVERIFY(!item(m_Window, "mainButton")->isEnabled());
        QCOMPARE(m_Window->height(), qMin(688, m_Window->computeMaximumSize().height()));
        m_Handler->setProperty("usePIVLogin", false);
        m_Handler->getIdPListModel()->setEntries({{8, QUrl()}, {0, QUrl()}});
        QTRY_VERIFY(item(m_Window, "ssoNotice"));
        QCOMPARE(item(m_Window, "ssoNotice")->property("text").toString(),
                 QStringLiteral("By clicking the below \"Sign In\" button, you will be redirected to other login screen."));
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
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QSignalSpy visible(&window, &QML::LoginWindow::settingsVisibleChanged);
        window.showSettings();
        QCOMPARE(window.isSettingsVisible(), opens);
        QCOMPARE(visible.count(), opens ? 1 : 0);
        QCOMPARE(m_Log.filter("trying to open settings when not logged out").size(), opens ? 0 : 1);
    }

    void closing()
    {
        QML::LoginWindow window(m_Handler, nullptr, nullptr);
        QSignalSpy closed(&window, &QML::LoginWindow::windowClosed);
        QVERIFY(window.handleClose());
        QCOMPARE(closed.count(), 1);

        // Settings-only: the close quits through the Quit action and the window stays.
        QAction* quit = Application::instance()->getMenuActionProvider()->getAction(
            Providers::MenuActionId::ActionQuit);
        QVERIFY(quit);
        QObject::disconnect(quit, &QAction::triggered, nullptr, nullptr);
        QSignalSpy quitSpy(quit, &QAction::triggered);
        window.setSettingsOnlyMode();
        window.setSettingsOnlyMode();
        QVERIFY(window.isSettingsOnlyMode());
        QVERIFY(!window.handleClose());
        QCOMPARE(quitSpy.count(), 1);
        QCOMPARE(closed.count(), 1);
    }

    void forgotPasswordUrl_data()
    {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("url");
        QTest::newRow("with lang") << "https://portal.invalid/forgot?a=1" << "de" << "https://portal.invalid/forgot?a=1&lang=de";
        QTest::newRow("no lang") << " https://portal.invalid/forgot " << "" << "https://portal.invalid/forgot";
        QTest::newRow("blank") << "   " << "de" << "";
    }
    void forgotPasswordUrl()
    {
        QFETCH(QString, constant);
        QFETCH(QString, language);
        QFETCH(QString, url);
        const QString saved = Zelq::Setting::Settings::KForgotPasswordUrl;
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::UiLanguage, language);
        Zelq::Setting::Settings::KForgotPasswordUrl = constant;
        QCOMPARE(Utils::getForgotPasswordUrl().toString(), url);
        m_Handler->setLoginState(LoginHandler::SignedOut);
        makeWindow();
        QCOMPARE(m_Window->getShowPwHelpLink(), !url.isEmpty());
        QCOMPARE(item(m_Window, "forgotPassword")->isVisible(), !url.isEmpty());
        Zelq::Setting::Settings::KForgotPasswordUrl = saved;
    }

    void positionSavedOnDestruction()
    {
        makeWindow();
        m_Window->setPosition(QPoint(40, 30));
        delete m_Window;
        m_Window = nullptr;
        Zelq::Setting::Settings settings(1);
        QCOMPARE(settings.value(Zelq::Setting::LastWindowKind, -1, false).toInt(), 1);
        QCOMPARE(settings.value(Zelq::Setting::SignInWindowX, -1, false).toInt(), 40);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    return runWithApplication<TestLoginWindow>(argc, argv);
}

#include "tst_login_window.moc"
