/*
 * Exercises Tray on Qt's offscreen platform: the menu it builds, its tool tip, its reaction to
 * activation and what it deletes. init() makes four fresh actions before each case and cleanup()
 * deletes them, so a case that deletes one itself has to null the member. A case builds a Tray
 * around these actions, changes something and compares layout(), a flat text form of the context
 * menu, with an expected list. main() picks the platform before the application object exists,
 * then hands the cases to QTest.
 */
#include "tray.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

// No notification area offscreen: the tray is tested through its icon's context menu.
class TestTray : public QObject
{
    Q_OBJECT

private:
    QAction* m_SignOut = nullptr;
    QAction* m_Quit = nullptr;
    QAction* m_About = nullptr;
    QAction* m_Open = nullptr;

    // Gives null when the tray has no icon child. layout() dereferences the result unchecked, so
    // construction() verifies it first.
    static QSystemTrayIcon* icon(Tray& tray) { return tray.findChild<QSystemTrayIcon*>(); }

    // Sub-menus by title, actions by text, "-" for a separator.
    static QStringList layout(Tray& tray)
    {
        QStringList items;
        // Entries come in display order. With one added menu "Extra" the list starts "menu:Extra",
        // "-", "Open", "-", "About".
        for (QAction* action : icon(tray)->contextMenu()->actions()) {
            if (action->isSeparator())
                items << "-";
            else if (action->menu())
                items << "menu:" + action->menu()->title();
            else
                items << action->text();
        }
        return items;
    }

    // The tail of the menu in the cases where all four actions exist; added menus are expected in
    // front of it.
    const QStringList m_Fixed{"Open", "-", "About", "-", "Sign Out", "Exit"};

private slots:
    void init()
    {
        m_SignOut = new QAction("Sign Out", this);
        m_Quit = new QAction("Exit", this);
        m_About = new QAction("About", this);
        m_Open = new QAction("Open", this);
    }

    void cleanup()
    {
        // Deleting null does nothing, so an action that a case deleted and nulled is skipped here;
        // a stale pointer would be deleted twice.
        delete m_SignOut;
        delete m_Quit;
        delete m_About;
        delete m_Open;
    }

    void construction()
    {
        // Set before the tray is built, because the first tool tip is expected to hold this name.
        QCoreApplication::setApplicationName("Kestrov Connect");
        Tray tray(m_SignOut, m_Quit, m_About, m_Open, this);
        QSystemTrayIcon* trayIcon = icon(tray);
        QVERIFY(trayIcon);
        QCOMPARE(layout(tray), m_Fixed);
        // QWidget keeps the opacity in steps of 1/255, so 0.9 reads back as about 0.898 and needs
        // a tolerance.
        QVERIFY(qAbs(trayIcon->contextMenu()->windowOpacity() - 0.9) < 0.01);
        QVERIFY(!trayIcon->contextMenu()->parent());
        QVERIFY(!trayIcon->icon().isNull());
        QVERIFY(trayIcon->isVisible());
        QCOMPARE(trayIcon->toolTip(), QString("Kestrov Connect"));

        QCoreApplication::setApplicationName("Kestrov Verbinden");
        tray.updateToolTip();
        QCOMPARE(trayIcon->toolTip(), QString("Kestrov Verbinden"));
        // The application name is shared by the whole process, so it is put back for the cases
        // that follow.
        QCoreApplication::setApplicationName("Kestrov Connect");
    }

    void subMenus()
    {
        Tray tray(m_SignOut, m_Quit, m_About, m_Open, this);
        QMenu availability("Availability");
        QAction* available = availability.addAction("Available");
        // On the heap, unlike the other two, because it is deleted halfway through the case.
        auto* dialing = new QMenu("Dialing Service");
        QMenu extra("Extra");

        tray.addMenu(&availability);
        tray.addMenu(dialing);
        // Each added menu brings its own separator, in the order of adding: two menus give 4
        // entries before the 6 fixed ones.
        QCOMPARE(layout(tray), QStringList({"menu:Availability", "-", "menu:Dialing Service", "-"}) + m_Fixed);

        // Added twice, shown twice, each entry opening the same actions.
        tray.addMenu(&availability);
        QCOMPARE(layout(tray), QStringList({"menu:Availability", "-", "menu:Dialing Service", "-",
                                            "menu:Availability", "-"}) + m_Fixed);
        // The first two menus and their separators take indexes 0 to 3, so the repeated one sits
        // at 4.
        QMenu* second = icon(tray)->contextMenu()->actions().at(4)->menu();
        // A QMenu has a single menuAction() and a widget lists an action only once, so a second
        // entry needs a separate QMenu that shares the same actions and follows the title.
        QVERIFY(second != &availability);
        QCOMPARE(second->actions(), QList<QAction*>{available});
        availability.setTitle("Presence");
        QCOMPARE(second->title(), QString("Presence"));
        availability.setTitle("Availability");

        // A menu deleted elsewhere is left out at the next rebuild, with its separator.
        delete dialing;
        tray.addMenu(&extra);
        QCOMPARE(layout(tray), QStringList({"menu:Availability", "-", "menu:Availability", "-",
                                            "menu:Extra", "-"}) + m_Fixed);

        tray.clearMenus();
        QCOMPARE(layout(tray), m_Fixed);
        // The menus stay their owners'.
        QVERIFY(!availability.title().isEmpty());
        // A QMenu is the parent of its own menu action; this still holds, so the tray did not take
        // that action over.
        QCOMPARE(availability.menuAction()->parent(), &availability);
    }

    void missingActionsAreSkipped_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QStringList>("expected");
        // Without "Open" its separator goes too, so the menu never starts with "-"; "Sign Out" and
        // "Exit" share one group, which keeps its separator while either remains.
        QTest::newRow("open") << "Open" << QStringList{"About", "-", "Sign Out", "Exit"};
        QTest::newRow("about") << "About" << QStringList{"Open", "-", "Sign Out", "Exit"};
        QTest::newRow("sign out") << "Sign Out" << QStringList{"Open", "-", "About", "-", "Exit"};
        QTest::newRow("quit") << "Exit" << QStringList{"Open", "-", "About", "-", "Sign Out"};
    }

    void missingActionsAreSkipped()
    {
        QFETCH(QString, gone);
        QFETCH(QStringList, expected);
        Tray tray(m_SignOut, m_Quit, m_About, m_Open, this);
        // Pointers to the members, so that the matching member itself can be nulled after the
        // delete.
        for (QAction** action : {&m_SignOut, &m_Quit, &m_About, &m_Open}) {
            if ((*action)->text() == gone) {
                delete *action;
                *action = nullptr;
            }
        }
        // No menu was added; the call is here because it rebuilds the entries from the actions
        // still alive.
        tray.clearMenus();
        QCOMPARE(layout(tray), expected);
    }

    void activation_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("opened");
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 1;
        QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << 0;
        QTest::newRow("context") << int(QSystemTrayIcon::Context) << 0;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 0;
        QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0;
    }

    void activation()
    {
        QFETCH(int, reason);
        QFETCH(int, opened);
        Tray tray(m_SignOut, m_Quit, m_About, m_Open, this);
        QSignalSpy openSpy(m_Open, &QAction::triggered);
        // Emitted by hand in place of a real click. The count is read with no wait, so the action
        // has to be triggered within the emit.
        emit icon(tray)->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(openSpy.count(), opened);
    }

    // With the open action gone a double click runs nothing: no other entry stands in for it.
    void doubleClickWithoutOpenAction()
    {
        Tray tray(m_SignOut, m_Quit, m_About, m_Open, this);
        // Deleted after the tray took it and with no rebuild in between, so the tray must notice
        // the loss by itself.
        delete m_Open;
        m_Open = nullptr;
        QSignalSpy signOut(m_SignOut, &QAction::triggered);
        QSignalSpy quit(m_Quit, &QAction::triggered);
        QSignalSpy about(m_About, &QAction::triggered);
        emit icon(tray)->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(signOut.count(), 0);
        QCOMPARE(quit.count(), 0);
        QCOMPARE(about.count(), 0);
    }

    void destructionDeletesTheMenuOnly()
    {
        QMenu availability("Availability");
        auto* tray = new Tray(m_SignOut, m_Quit, m_About, m_Open, this);
        tray->addMenu(&availability);
        // The menu has no parent, so only the tray can delete it; the QPointer turns null when
        // that happens.
        QPointer<QMenu> menu = icon(*tray)->contextMenu();
        delete tray;
        QVERIFY(menu.isNull());
        QCOMPARE(availability.title(), QString("Availability"));
        QCOMPARE(m_Open->text(), QString("Open"));
    }
};

int main(int argc, char** argv)
{
    // The platform plugin is chosen in the QApplication constructor, so the variable has to be set
    // earlier.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestTray test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tray.moc"
