/*
 * Runs the application's initialize() with the simulated client succeeding or failing, then counts
 * the Preferences::Watcher objects below the application: one or none. Each row starts from a
 * reset simulation service. The application lives in an inner block so that its destructor has run
 * before the last check, where a QPointer shows that the LanguageChangeHelper went with it.
 */
#include "Dialogs/message_window.h"
#include "Utils/language_change_helper.h"
#include "Utils/preferences_watcher.h"
#include "zulk_application.h"

#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <app_arguments.h>
#include <message_boxes.h>

#include <test_main.h>
#include <test_sandbox.h>
#include <QTimer>
#include <QWidget>
#include <sim_part.h>

using TestSupport::Sandbox;

class TestHelpPrefsApplication : public QObject
{
    Q_OBJECT

private slots:
    void init() { Zelq::Simulation::Service::instance()->reset(); }

    void initializeMakesOneWatcherOnlyWithAClient_data()
    {
        QTest::addColumn<bool>("clientFails");
        QTest::addColumn<int>("watchers");
        QTest::newRow("client created") << false << 1;
        QTest::newRow("client failed") << true << 0;
    }
    void initializeMakesOneWatcherOnlyWithAClient()
    {
        QFETCH(bool, clientFails);
        QFETCH(int, watchers);
        Sandbox sandbox;
        QPointer<Utils::LanguageChangeHelper> helper;
        {
            ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
            // The failure has to be arranged before initialize() is called, as that call is what
            // meets it.
            if (clientFails)
                TestSupport::simHost().failInitialize();
            // The failure is reported in a modal box: dismiss it.
            QTimer closer;
            connect(&closer, &QTimer::timeout, [] {
                for (Dialogs::MessageWindow* box : TestSupport::messageBoxes(TestSupport::ShownBoxes))
                    box->buttonBox()->button(QDialogButtonBox::Ok)->click();
            });
            // The timer must be running before initialize(): a modal box spins its own event loop
            // inside that call, and the timer, firing there every 20 ms, is what lets the call
            // return.
            closer.start(20);
            QCOMPARE(app.initialize(), !clientFails);
            closer.stop();
            // findChildren() searches the whole object tree, so a watcher owned by a child of the
            // application is counted as well.
            const auto found = app.findChildren<Preferences::Watcher*>();
            QCOMPARE(found.size(), watchers);

            // Declared after the application, so it is destroyed first and the helper outlives its
            // subscriber.
            QObject subscriber;
            Utils::LanguageChangeHelper::Subscribe(&subscriber);
            helper = Utils::LanguageChangeHelper::Instance();
        }
        // The application takes the broadcaster down with it.
        QVERIFY(!helper);
    }
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestHelpPrefsApplication tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_help_prefs_application.moc"
