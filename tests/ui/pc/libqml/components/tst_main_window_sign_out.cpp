// The own-contact popover's sign-out goes through the application's sign-out action.

#include "zulk_application.h"
#include <sim_part.h>
#include <test_main.h>

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "libqml/components/main_window.h"

#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using Zelq::Simulation::Service;

class TestMainWindowSignOut : public QObject
{
    Q_OBJECT
public:
    // Nothing in the class assigns this, and the test dereferences it without a check, so it has
    // to be set before the slot runs.
    ZULKApplication* app = nullptr;

private slots:
    void triggerSignOutTriggersTheAction()
    {
        // The session opens first, and only then does the test wait for the main window.
        Service::instance()->openTestSession();
        QTRY_VERIFY(app->getMainWindow());
        QAction* signOut = app->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionSignOut);
        QVERIFY(signOut);
        // Only which action fires is under test: the session stays open.
        QObject::disconnect(signOut, &QAction::triggered, app, nullptr);
        // The disconnect above names app as receiver, so it leaves the spy's own connection alone;
        // the spy starts at zero just before the trigger.
        QSignalSpy triggered(signOut, &QAction::triggered);
        app->getMainWindow()->triggerSignOut();
        QCOMPARE(triggered.count(), 1);
        TestSupport::simSession().closeSession();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestMainWindowSignOut, ZULKApplication, Initialized)

#include "tst_main_window_sign_out.moc"
