#include "zulk_application.h"
#include <test_main.h>
#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <test_sandbox.h>
#include <QTimer>

#include <message_boxes.h>
#include <url_catcher.h>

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
    ZULKApplication* app = nullptr;

private:
    void openSession(const QMap<int, QVariant>& values)
    {
        Service::instance()->closeSession();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            Service::instance()->setConfigValue(it.key(), it.value());
        Service::instance()->openTestSession();
        QVERIFY(app->getConfig());
    }

private slots:
    void initTestCase()
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_Urls, "open");
        // The simulated core closes the program on a declined disclosure; only the
        // application's own answer is under test here.
        QObject::disconnect(app, &ZULKApplication::disclaimerRejected, app->getClient(), nullptr);
    }

    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        delete app->passwordChangeDialog();
        m_Urls.urls.clear();
        Service::instance()->closeSession();
        Service::instance()->reset();
    }

    void passwordMode_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("onlyNotify");
        QTest::addColumn<int>("mode");
        QTest::newRow("expired") << -1 << false << int(Dialogs::PasswordChangeNotification::PasswordChangeRequired);
        QTest::newRow("expired, notify") << -1 << true << int(Dialogs::PasswordChangeNotification::ExpiryNotification);
        QTest::newRow("five days") << 5 << false << int(Dialogs::PasswordChangeNotification::ExpiryNotification);
        QTest::newRow("today") << 0 << false << int(Dialogs::PasswordChangeNotification::ExpiryNotification);
    }

    void passwordMode()
    {
        QFETCH(int, days);
        QFETCH(bool, onlyNotify);
        QFETCH(int, mode);
        openSession({{407, QStringLiteral("https://qorx.example/profile")}});
        Service::instance()->passwordExpiresIn(days, onlyNotify);
        Dialogs::PasswordChangeNotification* dialog = app->passwordChangeDialog();
        QVERIFY(dialog);
        QCOMPARE(int(dialog->mode()), mode);
        QTRY_VERIFY(dialog->isVisible());

        // A repeat, even for the other mode, only brings the same dialog forward.
        Service::instance()->passwordExpiresIn(days < 0 ? 5 : -1, false);
        QCOMPARE(app->passwordChangeDialog(), dialog);
        QCOMPARE(int(dialog->mode()), mode);
    }

    void passwordWithoutProfile()
    {
        openSession({});
        Service::instance()->passwordExpiresIn(-1, false);
        QVERIFY(!app->passwordChangeDialog());
    }

    void configurationUpdate()
    {
        QSignalSpy loggingOut(app, &Application::loggingOut);
        Service::instance()->offerConfigurationUpdate();
        Dialogs::MessageWindow* box = app->configureUpdateDialog();
        QVERIFY(box);
        QCOMPARE(buttonTexts(box, TestSupport::SortedTexts), QStringList({"Ignore", "Sign Out"}));
        Service::instance()->offerConfigurationUpdate();
        QCOMPARE(app->configureUpdateDialog(), box);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);

        QVERIFY(clickButton(box, QStringLiteral("Sign Out")));
        QCOMPARE(loggingOut.count(), 1);
        QVERIFY(app->getClient()->getLoginHandler()->isReconfigure());
        QTRY_VERIFY(!app->configureUpdateDialog());
    }

    void tokenFailure_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Configuration error, please contact your service provider.";
        QTest::newRow("-3") << -3 << "Configuration error, please contact your service provider.";
        QTest::newRow("1") << 1
                           << "We encountered an error processing your login request. Please try again.";
    }

    void tokenFailure()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        Service::instance()->failLoginToken(code);
        QTRY_COMPARE(messageBoxes(ShownBoxes).size(), 1);
        QCOMPARE(messageBoxes(ShownBoxes).first()->text(), text);
    }

    // Last: a disclosure declined under the "exit" policy quits the event loop for good.
    void disclosure_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("answer"); // button text, or empty: closed by the window
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("buttons");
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
        QTest::newRow("cancel, file") << "" << "Cancel" << "file:///etc/passwd" << both
                                      << "rejected" << false << false;
        QTest::newRow("cancel, javascript") << "" << "Cancel" << "javascript:alert(1)" << both
                                            << "rejected" << false << false;
        QTest::newRow("disabled, ok") << "disabled" << "OK" << web << ok << "accepted" << false << false;
        QTest::newRow("disabled, closed") << "disabled" << "" << web << ok << "rejected" << true << false;
        QTest::newRow("exit, cancel") << "exit" << "Cancel" << web << both << "" << true << true;
    }

    void disclosure()
    {
        QFETCH(QString, policy);
        QFETCH(QString, answer);
        QFETCH(QString, url);
        QFETCH(QStringList, buttons);
        QFETCH(QString, signal);
        QFETCH(bool, opened);
        QFETCH(bool, quits);

        openSession({{430, policy}, {431, url}});
        QSignalSpy accepted(app, &ZULKApplication::disclaimerAccepted);
        QSignalSpy rejected(app, &ZULKApplication::disclaimerRejected);
        QStringList seenButtons;

        // The modal box runs its own loop: answer it from a timer once it shows.
        QEventLoop loop;
        TestSupport::BoxAnswerer answerer([&](Dialogs::MessageWindow* box) {
            seenButtons = buttonTexts(box, TestSupport::SortedTexts);
            if (answer.isEmpty())
                box->close();
            else
                clickButton(box, answer);
        });
        QTimer::singleShot(0, this, [&] {
            app->onShowDisclaimerDialog();
            QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
        });
        const int result = loop.exec();

        QCOMPARE(seenButtons, buttons);
        QCOMPARE(result != 7, quits);
        QCOMPARE(accepted.count(), signal == QLatin1String("accepted") ? 1 : 0);
        QCOMPARE(rejected.count(), signal == QLatin1String("rejected") ? 1 : 0);
        QCOMPARE(m_Urls.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_Urls.urls.first(), QUrl(url));
    }

private:
    UrlCatcher m_Urls;
};

KC_OFFSCREEN_TEST_MAIN(TestSigninChecks, ZULKApplication, Initialized)

#include "tst_signin_checks.moc"
