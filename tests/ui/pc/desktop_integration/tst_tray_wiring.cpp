/*
 * Starts the whole application in a sandbox and checks that its tray is connected to the rest: it
 * appears during initialize(), shows the actions of the application's own menu provider, follows a
 * language change and is gone with the application. The single case runs these steps in order
 * within an inner scope, whose end destroys the application.
 */
#include "Providers/menu_action_provider.h"
#include "tray.h"
#include "zulk_application.h"

#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <app_arguments.h>

#include <test_main.h>
#include <test_sandbox.h>

// The application makes the tray once its initial window exists and deletes it on exit.
class TestTrayWiring : public QObject
{
    Q_OBJECT

private slots:
    void applicationOwnsTheTray()
    {
        TestSupport::Sandbox sandbox;

        // Declared outside the inner scope so that it can still be asked after the application is
        // gone.
        QPointer<QMenu> menu;
        {
            auto app = std::make_unique<ZULKApplication>(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
            QVERIFY(!app->findChild<Tray*>());
            QVERIFY(app->initialize());
            Tray* tray = app->findChild<Tray*>();
            QVERIFY(tray);
            QSystemTrayIcon* icon = tray->findChild<QSystemTrayIcon*>();
            menu = icon->contextMenu();

            using Providers::MenuActionId;
            auto* actions = app->getMenuActionProvider();
            // Compared by pointer and in menu order, so the tray must show the provider's own
            // actions and not copies with equal texts.
            QList<QAction*> expected{actions->getAction(MenuActionId::ActionOpenApplication),
                                     actions->getAction(MenuActionId::ActionAbout),
                                     actions->getAction(MenuActionId::ActionSignOut),
                                     actions->getAction(MenuActionId::ActionQuit)};
            QList<QAction*> shown;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    shown << action;
            QCOMPARE(shown, expected);

            // The tool tip is refreshed on a language change.
            QCOMPARE(icon->toolTip(), QString("Kestrov Connect"));
            QCoreApplication::setApplicationName("Kestrov Connect (de)");
            // The event queue takes ownership of the posted event. It is delivered only when the
            // event loop runs, which the waiting comparison below sees to.
            QCoreApplication::postEvent(app.get(), new QEvent(QEvent::LanguageChange));
            QTRY_COMPARE(icon->toolTip(), QString("Kestrov Connect (de)"));
            QCoreApplication::setApplicationName("Kestrov Connect");
        }
        QVERIFY(menu.isNull());
    }
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestTrayWiring test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tray_wiring.moc"
