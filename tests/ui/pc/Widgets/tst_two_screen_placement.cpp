/*
 * Tests where Utils::WindowManager puts windows when there are two screens. The table in
 * placement_data() combines an operation, the main window's screen, the kind of window and its
 * starting screen; placement() builds that situation, runs the operation and compares both the
 * position and the screen the window reports. Screens are passed around as indexes, 0 for the
 * primary and 1 for the second, with -1 meaning none. The two screens are set up once for the
 * whole class, while the session and the windows last for a single row.
 */
#include "zulk_application.h"
#include <sim_part.h>
#include <test_main.h>

#include "Utils/window_manager.h"
#include "libqml/components/main_window.h"
#include "libqml/window/window.h"

#include <Zelq/Simulation/Service.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <two_screens.h>

using TestSupport::TwoScreens;

// Window classes of their own, so the cascade counts only these.
class PlacedWindow : public QML::Window
{
    Q_OBJECT
};
// Counterpart of PlacedWindow without QML::Window. The rows that use it expect the new position
// but an unchanged screen(), while the QML rows expect the screen to follow.
class PlainPlacedWindow : public QWindow
{
    Q_OBJECT
};

namespace {
// Any index but 0 gives the second screen, so callers must rule out -1 first.
QRect areaOf(int screen)
{
    return screen == 0 ? TwoScreens::primaryArea() : TwoScreens::secondArea();
}

// Top-left corner that centres a window of this size in the area. QRect::center() rounds down for
// even sizes: in an area of 1000 x 800 at (0, 0) the centre is (499, 399), so a 400 x 300 window
// goes to (299, 249), not (300, 250).
QPoint centred(const QRect& area, const QSize& size)
{
    return QPoint(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

// Keeps a signed-in session, and so a main window, open while alive.
struct SessionGuard
{
    // Returns false if no main window appears before the wait times out, so the caller has to
    // check the result.
    bool open()
    {
        Zelq::Simulation::Service::instance()->openTestSession();
        return QTest::qWaitFor([] { return Application::instance()->getMainWindow() != nullptr; });
    }
    // Waits until the main window is really gone, since the next row may be one that expects none.
    // Does not try to close a session if none is open, as in the rows with -1.
    ~SessionGuard()
    {
        if (Application::instance()->getCurrentSession())
            TestSupport::simSession().closeSession();
        QTest::qWaitFor([] { return Application::instance()->getMainWindow() == nullptr; });
    }
};
} // namespace

class TestTwoScreenPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TwoScreens> m_Screens;

    QScreen* screen(int index) const
    {
        return index == 0 ? m_Screens->primary() : m_Screens->second();
    }

    // The caller owns the window, which is not shown. It is frameless and 400 x 300, and both
    // kinds are set up alike, so a differing result comes from the class.
    std::unique_ptr<QWindow> makeWindow(bool qml, int onScreen)
    {
        std::unique_ptr<QWindow> window;
        if (qml)
            window = std::make_unique<PlacedWindow>();
        else
            window = std::make_unique<PlainPlacedWindow>();
        window->setFlags(window->flags() | Qt::FramelessWindowHint);
        window->setScreen(screen(onScreen));
        window->resize(400, 300);
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Application::instance()->initialize());
        m_Screens = std::make_unique<TwoScreens>();
        // Index 0 means the primary screen throughout, so the expectations hold only if Qt agrees
        // on which one that is.
        QCOMPARE(QGuiApplication::primaryScreen(), m_Screens->primary());
    }
    void cleanupTestCase() { m_Screens.reset(); }

    void placement_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("mainScreen"); // -1: no main window
        QTest::addColumn<bool>("qml");
        QTest::addColumn<int>("startScreen");
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<int>("expectedArea");        // centred in this screen's area, or -1
        QTest::addColumn<QPoint>("expectedPosition"); // added to that centre, or absolute
        QTest::addColumn<int>("expectedScreen");

        const QRect none;
        QTest::newRow("area, no main window") << "available" << -1 << true << 0 << none << 0 << QPoint() << 0;
        QTest::newRow("area, main on primary") << "available" << 0 << true << 0 << none << 0 << QPoint() << 0;
        QTest::newRow("area, main on second") << "available" << 1 << true << 0 << none << 1 << QPoint() << 1;

        QTest::newRow("centre qml, main on second") << "center" << 1 << true << 0 << none << 1 << QPoint() << 1;
        QTest::newRow("centre plain, main on second") << "center" << 1 << false << 0 << none << 1 << QPoint() << 0;
        QTest::newRow("centre qml from second, main on primary") << "center" << 0 << true << 1 << none << 0 << QPoint() << 0;

        // The cascade's box centre lies one pixel up and left of the centred point; a window
        // of the class already there pushes the new one 20 px on.
        QTest::newRow("cascade qml, main on second") << "cascade" << 1 << true << 0 << none << 1 << QPoint(19, 19) << 1;
        // The other window sits on the second screen, so it does not push this one: the offset
        // stays at (-1, -1), without the 20 px that give (19, 19) in the rows around it.
        QTest::newRow("cascade qml, other on second only") << "cascade" << -1 << true << 1 << none << 0 << QPoint(-1, -1) << 0;
        QTest::newRow("cascade plain, main on second") << "cascade" << 1 << false << 0 << none << 1 << QPoint(19, 19) << 0;

        // With -1 as the area, the position is absolute: the saved corner is expected back
        // unchanged.
        QTest::newRow("restore qml on second") << "restore" << -1 << true << 0 << QRect(1400, 300, 400, 300) << -1 << QPoint(1400, 300) << 1;
        QTest::newRow("restore plain on second") << "restore" << -1 << false << 0 << QRect(1400, 300, 400, 300) << -1 << QPoint(1400, 300) << 0;
        // The saved top of 1300 lies outside both screens. The window is expected centred on the
        // primary one, although it starts on the second and the main window is there too.
        QTest::newRow("restore qml off all screens") << "restore" << 1 << true << 1 << QRect(1400, 1300, 400, 300) << 0 << QPoint() << 0;
    }

    void placement()
    {
        QFETCH(QString, operation);
        QFETCH(int, mainScreen);
        QFETCH(bool, qml);
        QFETCH(int, startScreen);
        QFETCH(QRect, saved);
        QFETCH(int, expectedArea);
        QFETCH(QPoint, expectedPosition);
        QFETCH(int, expectedScreen);

        // Declared before the windows, so they are destroyed first and the session closes after
        // them, also when a failed check returns early.
        SessionGuard session;
        if (mainScreen >= 0) {
            QVERIFY(session.open());
            QWindow* main = Application::instance()->getMainWindow();
            main->setScreen(screen(mainScreen));
            main->QWindow::setPosition(areaOf(mainScreen).topLeft() + QPoint(30, 30));
            // Confirms the starting situation, so that a main window left on the wrong screen is
            // not mistaken for a placement error.
            QCOMPARE(main->screen(), screen(mainScreen));
        }

        if (operation == "available") {
            QScreen* chosen = nullptr;
            QCOMPARE(Utils::WindowManager::getAvailableGeometry(&chosen), areaOf(expectedArea));
            QCOMPARE(chosen, screen(expectedScreen));
            return;
        }

        std::unique_ptr<QWindow> window = makeWindow(qml, startScreen);
        // Measured before the operation, so the expected position does not depend on what the
        // operation does to the window.
        const QSize frame = window->frameGeometry().size();
        std::unique_ptr<QWindow> other;
        if (operation == "center") {
            Utils::WindowManager::centerWindow(window.get());
        } else if (operation == "cascade") {
            other = makeWindow(qml, 1);
            // Takes the very spot the cascade would choose first on the second screen, one pixel
            // up and left of the centred point, so a window cascaded there must move on by 20 px
            // to (19, 19).
            other->QWindow::setPosition(centred(areaOf(1), frame) - QPoint(1, 1));
            Utils::WindowManager::positionCascadingWindow(window.get());
        } else {
            Utils::WindowManager::restoreWindowGeometry(window.get(), saved);
        }

        QPoint expected = expectedPosition;
        // An unset saved rectangle has size 0 x 0, so expandedTo() leaves the frame size as it is;
        // in the off-screen row both sizes are 400 x 300.
        if (expectedArea >= 0)
            expected += centred(areaOf(expectedArea), frame.expandedTo(saved.size()));
        QCOMPARE(window->position(), expected);
        QCOMPARE(window->screen(), screen(expectedScreen));
    }

    // A saved top inside the second screen's title-bar band goes below the band, measured
    // from that screen's own top.
    void restoreBelowTitleBarOfSecondScreen()
    {
        std::unique_ptr<QWindow> window = makeWindow(true, 0);
        const int band = Utils::WindowManager::getTitleBarHeight();
        // The saved top lies one pixel below the screen's top, so it is inside the band only if
        // the band is higher than that.
        QVERIFY(band > 1);
        const int top = TwoScreens::secondArea().top();
        QRect saved(1400, top + 1, 400, 300);
        Utils::WindowManager::restoreWindowGeometry(window.get(), saved);
        QCOMPARE(window->position(), QPoint(1400, top + band));
        // The bottom edge stays where it was, at top + 1 + 300, so the height shrinks by what the
        // top moves down. With a band of 30, the top moves by 29 and the height becomes 271.
        QCOMPARE(window->size(), QSize(400, 301 - band));
        QCOMPARE(window->screen(), m_Screens->second());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestTwoScreenPlacement, ZULKApplication, Made)

#include "tst_two_screen_placement.moc"
