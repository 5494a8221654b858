/*
 * Runs the real application inside the test process and checks that web-engine helper processes
 * appear only once a page is opened. Start-up is followed as far as the sign-in window, with no
 * helper and no cookie store; opening an identity provider's page must then bring up both. The
 * settings file has to be written before the application initialises.
 */
#include "process_entry.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Simulation/Service.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEngineProfile>

#include <app_arguments.h>
#include <child_processes.h>
#include <log_capture.h>
#include <qt_warnings.h>
#include <test_sandbox.h>

namespace {

// The same name is counted before and after the page opens, so the later count above zero proves
// that the earlier zero was not just a wrong name.
const QByteArray kHelper = "QtWebEngineProcess";

// The agreement was accepted before, so start-up goes straight to the sign-in window.
void acceptAgreement(const TestSupport::Sandbox& sandbox)
{
    const QString folder = sandbox.data.path() + "/Kestrov Connect/Kestrov Connect";
    QDir().mkpath(folder);
    QFile file(folder + "/application_setting.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[settings]\nagreement_accepted=true\n");
}

} // namespace

class TestWebEngineOnDemand : public QObject
{
    Q_OBJECT

private slots:
    void helpersStartWithTheFirstWebView()
    {
        TestSupport::Sandbox sandbox;
        acceptAgreement(sandbox);
        TestSupport::LogCapture log;
        Zelq::Simulation::Service::instance()->reset();
        ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
        QVERIFY(app.initialize());

        QTRY_VERIFY_WITH_TIMEOUT(log.indexOf("First frame of the sign-in window") >= 0, 20000);
        // Lets work queued behind the first frame run, so that a helper it started would be
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(TestSupport::childProcessCount(kHelper), 0);
        QVERIFY(!Zelq::Sessions::VestoLogin::cookieStore());
        // Collecting begins here, so warnings from start-up do not count.
        TestSupport::QtWarningCollector warnings;

        Zelq::LoginHandler* handler = app.getClient()->getLoginHandler();
        QVERIFY(handler);
        // The signal is emitted directly, as if a provider had been chosen. A data URL holds the
        // whole page, so no network is needed.
        emit handler->getIdPListModel()->openUrl(
            QUrl("data:text/html,<html><head><title>Identity provider</title></head></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::childProcessCount(kHelper) > 0, 20000);
        QVERIFY(Zelq::Sessions::VestoLogin::cookieStore());
        QCOMPARE(Zelq::Sessions::VestoLogin::cookieStore(),
                 QWebEngineProfile::defaultProfile()->cookieStore());
        // Nothing asked for a shared OpenGL context the web engine would have needed, nor
        // warned of anything else.
        KC_VERIFY_NO_WARNINGS(warnings);
    }
};

int main(int argc, char** argv)
{
    // Qt reads these when the application object and the engine start, so they are set first.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");

    // The start-up's own switches (none given: the software renderer) and web-engine step,
    // before the application object exists.
    ProcessEntry::applySwitches(ProcessEntry::parseSwitches({}));
    ProcessEntry::prepareWebEngine();
    Zelq::KwoProvider provider;
    TestWebEngineOnDemand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_engine_on_demand.moc"
