// The agreement on a fresh profile, as the program shows it on its first start: one press of
// "I Agree" with the end of the text in sight accepts it and brings up the sign-in window; with
// the text still at its start, the press shows the end and the sign-in window waits.
#include "libqml/components/eula_dialog.h"
#include "libqml/components/login_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <app_arguments.h>
#include <event_drain.h>
#include <qt_warnings.h>
#include <test_main.h>
#include <test_sandbox.h>
#include <visual_items.h>
#include <wheel_scroll.h>

#include <memory>

using QML::EulaDialog;

namespace {

bool agreementAccepted()
{
    return Zelq::Setting::Settings(1).value(Zelq::Setting::AgreementAccepted, false).toBool();
}

// A first start of the full client: the agreement was never accepted in this profile. A quit
// is cut off from the event loop (a real one would end every later loop of the test).
struct FirstStart
{
    ZULKApplication app{TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv()};

    bool start()
    {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, false);
        if (!app.initialize())
            return false;
        QObject::disconnect(app.getClient(), &Zelq::Client::quit, &app, nullptr);
        return true;
    }
};

// The agreement window left open goes before the application does.
struct AgreementGone
{
    QPointer<EulaDialog> dialog;
    ~AgreementGone() { delete dialog.data(); }
};

} // namespace

class TestEulaFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_Sandbox.reset(new TestSupport::Sandbox);
        Zelq::Simulation::Service::instance()->reset();
    }
    void cleanup() { m_Sandbox.reset(); }

    void oneAgreePress_data()
    {
        QTest::addColumn<bool>("endInSight");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("read to the end: accepts") << true << true;
        QTest::newRow("at the start: shows the end") << false << false;
    }
    // Right after the window shows, no key pressed before: the reader may turn the wheel to the
    // end of the text, then presses "I Agree" once.
    void oneAgreePress()
    {
        QFETCH(bool, endInSight);
        QFETCH(bool, accepted);
        TestSupport::QtWarningCollector warnings;
        FirstStart first;
        QVERIFY(first.start());
        AgreementGone gone{EulaDialog::Instance()};
        QPointer<EulaDialog> dialog = gone.dialog;
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        QSignalSpy answer(dialog.data(), &EulaDialog::licenseAccepted);
        QQuickItem* view = dialog->contentItem()->findChild<QQuickItem*>(QStringLiteral("agreementView"));
        QQuickItem* agree = dialog->contentItem()->findChild<QQuickItem*>(QStringLiteral("agreeButton"));
        QVERIFY(view && agree);
        // The shipped text is longer than the window: there is an end to bring into sight.
        QVERIFY(view->property("contentHeight").toReal() > view->height());
        QVERIFY(first.app.loginWindow());
        QVERIFY(!first.app.loginWindow()->isVisible());

        if (endInSight)
            QVERIFY(TestSupport::wheelToEnd(view));
        QVERIFY(TestSupport::clickItem(agree));

        if (!accepted) {
            QTRY_VERIFY(view->property("atYEnd").toBool());
            QCOMPARE(answer.count(), 0);
            QVERIFY(dialog->isVisible());
            QVERIFY(!agreementAccepted());
            // The sign-in window still waits for the answer.
            TestSupport::drainEvents();
            QVERIFY(!first.app.loginWindow()->isVisible());
            KC_VERIFY_NO_WARNINGS(warnings);
            return;
        }
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer.first().first().toBool(), true);
        QVERIFY(agreementAccepted());
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(first.app.loginWindow() && first.app.loginWindow()->isVisible());
        KC_VERIFY_NO_WARNINGS(warnings);
    }

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestEulaFirstStart test;
    // QTest needs an application object for its own parsing; each case makes its own.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eula_first_start.moc"
