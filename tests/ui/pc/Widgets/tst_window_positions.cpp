/*
 * Checks the placement arithmetic on plain rectangles, points and sizes, without any window or GUI
 * application. Most tests are tables: a data slot lists inputs with expected results and the slot
 * of the same name makes a single call per row. Centring comes first because the cascade starts
 * from the centred point, and the cascade tests derive their expectations from it. The restore and
 * keep-inside functions return plans that say what to move or resize, and the tests read a
 * position or restored size only when the plan sets the matching flag. QRect's right and bottom
 * are inclusive, x + width - 1, and the expected numbers depend on that.
 */
#include "Utils/window_positions.h"

#include <QTest>

using Utils::WindowSample;
using namespace Utils::Placement;

// QTest stores table cells by meta type, so these types have to be declared before they can be
// used as columns.
Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QVector<QRect>)
Q_DECLARE_METATYPE(Utils::Placement::RestorePlan::Then)

namespace {
// Typical layout: a primary screen with a task bar, a second screen to its right and a
// third one left of it at negative coordinates.
const QRect kPrimary(0, 0, 1920, 1040);
// Sits flush against the primary: 1919 is the last primary column and 1920 the first one here.
const QRect kRight(1920, 0, 1280, 1024);
// Spans x -1600 to -1 and y -200 to 699, so it catches arithmetic that assumes a screen starts at
// zero or rounds the same way on both sides of it.
const QRect kLeft(-1600, -200, 1600, 900);
} // namespace

class TestWindowPositions : public QObject
{
    Q_OBJECT

private slots:
    void centeredPosition_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QSize>("size");
        // Qt's centre of (0,0,1920,1040) is (959,519); halves round toward zero.
        QTest::newRow("frame only") << kPrimary << QSize(401, 301) << QRect() << QPoint(759, 369)
                                    << QSize(401, 301);
        // The used size is the larger of frame and reference on each axis: 800 from the reference,
        // 300 from the frame. That gives 959 - 400 = 559 and 519 - 150 = 369.
        QTest::newRow("reference wider") << kPrimary << QSize(400, 300) << QRect(5, 5, 800, 100)
                                         << QPoint(559, 369) << QSize(800, 300);
        // The centre of x -1600 to -1 is -800.5, rounded to -800, and of y -200 to 699 is 249.
        // Subtracting (200, 150) gives (-1000, 99).
        QTest::newRow("negative screen") << kLeft << QSize(400, 300) << QRect()
                                         << QPoint(-1000, 99) << QSize(400, 300);
    }
    void centeredPosition()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, frame);
        QFETCH(QRect, reference);
        QFETCH(QPoint, point);
        QFETCH(QSize, size);
        QSize used;
        // The size comes back through the pointer; other callers here leave that argument out.
        QCOMPARE(Utils::Placement::centeredPosition(area, frame, reference, &used), point);
        QCOMPARE(used, size);
    }

    void cascade_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QList<QPoint>>("open");
        QTest::addColumn<QPoint>("expected");

        // Centre C of a 400x300 frame in kPrimary is (759, 369); the window lands one pixel
        // left of and above the point the search box is built around.
        const QPoint c(759, 369);
        const QPoint first = c - QPoint(1, 1);
        QTest::newRow("first is centred") << kPrimary << QSize(400, 300) << QList<QPoint>() << first;
        QTest::newRow("second 20 further")
            << kPrimary << QSize(400, 300) << QList<QPoint>{first} << first + QPoint(20, 20);
        // The open windows are listed in reverse to show that the result doesn't depend on their
        // order: the search walks on from the centre until a spot is free.
        QTest::newRow("third 40 further, any order")
            << kPrimary << QSize(400, 300) << QList<QPoint>{first + QPoint(20, 20), first}
            << first + QPoint(40, 40);
        // Only a window close to the candidate blocks it; (10, 10) is far outside the small box
        // searched around (759, 369).
        QTest::newRow("far away window ignored")
            << kPrimary << QSize(400, 300) << QList<QPoint>{QPoint(10, 10)} << first;

        // Small area: centre (99, 99) for a 100x100 frame gives C = (49, 49), footprint right
        // edge 148. Steps of 20 reach the right border (199) after three moves.
        const QRect small(0, 0, 200, 200);
        const QPoint s0(48, 48);
        QList<QPoint> chain{s0, s0 + QPoint(20, 20), s0 + QPoint(40, 40)};
        // The third step has footprint right 208 >= 199: wrap to (A.left + 20, A.top + 20).
        QTest::newRow("right and bottom wrap")
            << small << QSize(100, 100) << chain << QPoint(20 - 1, 40 - 1);
    }
    void cascade()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, frame);
        QFETCH(QList<QPoint>, open);
        QFETCH(QPoint, expected);
        // The third argument is a zero size in all the cascade tests, so no frame margins enter
        // the numbers.
        QCOMPARE(cascadePosition(area, frame, QSize(0, 0), open), expected);
    }

    void cascadeRightWrap()
    {
        // Frame 300x50 in (0,0,360,1000): C = (29, 474), footprint right 328 of 359.
        const QRect area(0, 0, 360, 1000);
        const QSize frame(300, 50);
        const QPoint c = Utils::Placement::centeredPosition(area, frame, QRect());
        QCOMPARE(c, QPoint(29, 474));
        // One step still fits: 49 + 299 = 348 is short of the border at 359.
        QCOMPARE(cascadePosition(area, frame, QSize(0, 0), {c - QPoint(1, 1)}), c + QPoint(19, 19));
        // The second step puts the right edge at 368: wrap to (A.left + 20, A.top + 20).
        const QList<QPoint> two{c - QPoint(1, 1), c + QPoint(19, 19)};
        QCOMPARE(cascadePosition(area, frame, QSize(0, 0), two), QPoint(19, 19));
        // After the wrap the search goes on by 20 while the footprint fits.
        QCOMPARE(cascadePosition(area, frame, QSize(0, 0), two + QList<QPoint>{{19, 19}}),
                 QPoint(39, 39));
        // Narrower area: every step crosses the border, so the second wrap uses y offset 40.
        const QRect tight(0, 0, 330, 1000);
        const QPoint t = Utils::Placement::centeredPosition(tight, frame, QRect());
        QCOMPARE(t, QPoint(14, 474));
        QCOMPARE(cascadePosition(tight, frame, QSize(0, 0), {t - QPoint(1, 1), QPoint(19, 19)}),
                 QPoint(19, 39));
    }

    void cascadeBottomWrap()
    {
        // Tall frame in a short area: only the bottom border is crossed; x takes the x offset
        // (20, then 40 on the next wrap) and y the y offset.
        const QRect area(0, 0, 1000, 360);
        const QSize frame(50, 300);
        const QPoint c = Utils::Placement::centeredPosition(area, frame, QRect()); // (474, 29)
        QCOMPARE(c, QPoint(474, 29));
        const QList<QPoint> two{c - QPoint(1, 1), c + QPoint(19, 19)};
        // The centred frame ends at y 29 + 299 = 328. One step gives 348, which fits above 359;
        // the second gives 368 and wraps.
        QCOMPARE(cascadePosition(area, frame, QSize(0, 0), two), QPoint(19, 19));
        // The next bottom wrap in the same search takes x offset 40.
        const QRect tight(0, 0, 1000, 330);
        const QPoint t = Utils::Placement::centeredPosition(tight, frame, QRect()); // (474, 14)
        // Mirror image of the tight right-hand case: there y advances to 39 and x stays at 19,
        // here x advances and y stays.
        QCOMPARE(cascadePosition(tight, frame, QSize(0, 0), {t - QPoint(1, 1), QPoint(19, 19)}),
                 QPoint(39, 19));
    }

    void cascadeOnNegativeScreen()
    {
        const QSize frame(400, 300);
        const QPoint c = Utils::Placement::centeredPosition(kLeft, frame, QRect());
        QCOMPARE(c, QPoint(-1000, 99));
        // Qt's centre of the 10x10 box rounds toward zero, so at negative x it is the
        // candidate itself horizontally.
        const QPoint first = cascadePosition(kLeft, frame, QSize(0, 0), {});
        QCOMPARE(first, QPoint(-1000, 98));
        QCOMPARE(cascadePosition(kLeft, frame, QSize(0, 0), {first}), first + QPoint(20, 20));
    }

    // Only windows of the same class on the same screen count, and the main window is left out.
    // Each rejected sample has its own position and margins, so a wrong match would be visible in
    // the result.
    void sameClassPositions()
    {
        QVector<WindowSample> others;
        auto add = [&](const char* cls, int screen, QPoint pos, QSize margins, bool main) {
            WindowSample s;
            s.className = QString::fromLatin1(cls);
            s.screen = screen;
            s.position = pos;
            s.frameMargins = margins;
            s.isMainWindow = main;
            others << s;
        };
        add("QML::CommunicationWindow", 0, {10, 10}, {0, 0}, true);     // main window
        add("QML::CommunicationWindow", 1, {20, 20}, {2, 2}, false);    // other screen
        add("QML::ContactsWindow", 0, {30, 30}, {3, 3}, false);         // other class
        add("CommunicationWindow", 0, {40, 40}, {8, 30}, false);        // same once QML:: is gone
        add("QML::CommunicationWindow", 0, {50, 50}, {9, 9}, false);
        // Starts at an impossible size so that the check below proves it was written.
        QSize margins(-1, -1);
        const QList<QPoint> found = Utils::Placement::sameClassPositions(
            QStringLiteral("QML::CommunicationWindow"), 0, others, margins);
        QCOMPARE(found, (QList<QPoint>{{40, 40}, {50, 50}}));
        // The margins come from the first match, (8, 30), and are not overwritten by the later (9,
        // 9).
        QCOMPARE(margins, QSize(8, 30));

        // With the prefix removed nothing is left of this name, and it must match no window.
        QSize none(-1, -1);
        QVERIFY(Utils::Placement::sameClassPositions(QStringLiteral("QML::"), 0, others, none)
                    .isEmpty());
    }

    void restore_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QVector<QRect>>("areas");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<RestorePlan::Then>("then");
        QTest::addColumn<QRect>("adjusted");

        const QVector<QRect> three{kPrimary, kRight, kLeft};
        const QVector<QRect> one{kPrimary};
        // Title bar 30, menu 20, frame 400x300.
        QTest::newRow("on second screen") << QRect(2000, 100, 600, 400) << three << true
                                          << QPoint(2000, 100) << true << QSize(600, 400)
                                          << RestorePlan::Nothing << QRect(2000, 100, 600, 400);
        // Moving y from 10 to 30 takes the same 20 pixels off the height, 400 to 380, so the
        // bottom edge stays at 409. The saved rectangle is changed to match.
        QTest::newRow("in title-bar band") << QRect(100, 10, 600, 400) << three << true
                                           << QPoint(100, 30) << true << QSize(600, 380)
                                           << RestorePlan::Nothing << QRect(100, 30, 600, 380);
        // The band is measured from the screen's own top: -200 + 30 = -170, again 20 pixels lower
        // and 20 shorter.
        QTest::newRow("band of a screen above") << QRect(-1500, -190, 600, 400) << three << true
                                                << QPoint(-1500, -170) << true << QSize(600, 380)
                                                << RestorePlan::Nothing
                                                << QRect(-1500, -170, 600, 380);
        // A saved position of exactly (0, 0) brings no move and no band correction, although y
        // lies in the band; only the size is restored.
        QTest::newRow("top-left corner not moved") << QRect(0, 0, 600, 400) << three << false
                                                   << QPoint() << true << QSize(600, 400)
                                                   << RestorePlan::Nothing << QRect(0, 0, 600, 400);
        // Centred on the primary with the saved size as reference: (959-300, 519-200).
        QTest::newRow("screen gone") << QRect(5000, 100, 600, 400) << three << true
                                     << QPoint(659, 319) << true << QSize(600, 400)
                                     << RestorePlan::Nothing << QRect(5000, 100, 600, 400);
        // Centring alone would give y = 519 - 500 = 19. The limit is menu plus title bar, 20 + 30
        // = 50, so y is raised; the size is then not restored and a follow-up centring is
        // requested.
        QTest::newRow("screen gone, tall window kept below menus")
            << QRect(5000, 0, 600, 1000) << three << true << QPoint(659, 50) << false << QSize()
            << RestorePlan::CenterWindow << QRect(5000, 0, 600, 1000);
        // Same numbers as the row above; having a single screen changes only the follow-up step.
        QTest::newRow("screen gone, one screen")
            << QRect(5000, 0, 600, 1000) << one << true << QPoint(659, 50) << false << QSize()
            << RestorePlan::ShowAndCenterOnItsScreen << QRect(5000, 0, 600, 1000);
        // A null rectangle supplies no reference size, so the 400x300 frame is centred and nothing
        // is resized.
        QTest::newRow("nothing saved") << QRect() << three << true << QPoint(759, 369) << false
                                       << QSize() << RestorePlan::Nothing << QRect();
    }
    void restore()
    {
        QFETCH(QRect, saved);
        QFETCH(QVector<QRect>, areas);
        QFETCH(bool, move);
        QFETCH(QPoint, position);
        QFETCH(bool, resize);
        QFETCH(QSize, size);
        QFETCH(RestorePlan::Then, then);
        QFETCH(QRect, adjusted);
        const RestorePlan plan =
            Utils::Placement::restore(saved, areas, 0, QSize(400, 300), 30, 20);
        QCOMPARE(plan.move, move);
        // Without a move the position carries no meaning, so rows that expect none leave it empty.
        if (move)
            QCOMPARE(plan.position, position);
        QCOMPARE(plan.resize, resize);
        if (resize)
            QCOMPARE(plan.size, size);
        QCOMPARE(plan.then, then);
        QCOMPARE(saved, adjusted);
    }

    void positionInside_data()
    {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QRect(100, 100, 400, 300) << kPrimary << QPoint(100, 100);
        // Pulling both edges in would give (0, 0), which is never returned, so x becomes 1.
        QTest::newRow("left and top out") << QRect(-50, -20, 400, 300) << kPrimary << QPoint(1, 0);
        // The right edge may reach 1919 at most: 1919 - 399 = 1520.
        QTest::newRow("right out") << QRect(1700, 100, 400, 300) << kPrimary << QPoint(1520, 100);
        // Same rule vertically: 1039 - 299 = 740.
        QTest::newRow("bottom out") << QRect(100, 900, 400, 300) << kPrimary << QPoint(100, 740);
        QTest::newRow("corner is never (0, 0)") << QRect(0, 0, 400, 300) << kPrimary << QPoint(1, 0);
        // A window that cannot fit is aligned with the left border, keeping its start visible. (0,
        // 100) is not the origin, so x stays 0.
        QTest::newRow("wider than area") << QRect(100, 100, 2500, 300) << kPrimary << QPoint(0, 100);
        // Left screen: x = -300 + (-1) - 99 = -400, still on that screen.
        QTest::newRow("negative screen, right out")
            << QRect(-300, 100, 400, 300) << kLeft << QPoint(-400, 100);
        QTest::newRow("negative screen, wider than area")
            << QRect(-1000, 100, 2000, 300) << kLeft << QPoint(-1600, 100);
        // The bottom edge at 600 + 299 = 899 is 200 past the border at 699, so y drops to 400.
        QTest::newRow("negative screen, bottom out")
            << QRect(-1000, 600, 400, 300) << kLeft << QPoint(-1000, 400);
        // Aligned exactly with the screen's left border; the extra pixel applies only to the point
        // (0, 0).
        QTest::newRow("second screen, left out")
            << QRect(1900, 100, 400, 300) << kRight << QPoint(1920, 100);
    }
    void positionInside()
    {
        QFETCH(QRect, client);
        QFETCH(QRect, area);
        QFETCH(QPoint, expected);
        QCOMPARE(Utils::Placement::positionInside(client, area), expected);
    }

    void keepInside_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QPoint>("position");
        // Frame margins 16 x 39.
        QTest::newRow("inside") << kPrimary << QRect(100, 100, 400, 300) << -1 << -1 << false
                                << QPoint();
        QTest::newRow("right out") << kPrimary << QRect(1700, 100, 400, 300) << -1 << -1 << true
                                   << QPoint(1520, 100);
        // The new x is the horizontal margin of 16, not the border itself.
        QTest::newRow("left out") << kPrimary << QRect(-10, 100, 400, 300) << -1 << -1 << true
                                  << QPoint(16, 100);
        // The new width excludes the frame: 1920 - 16 = 1904. The frame then starts at the left
        // border.
        QTest::newRow("too wide") << kPrimary << QRect(100, 100, 2000, 300) << 1904 << -1 << true
                                  << QPoint(0, 100);
        // The height becomes 1040 - 39 = 1001, and the negative y is replaced by the vertical
        // margin of 39.
        QTest::newRow("too tall, top out") << kPrimary << QRect(100, -5, 400, 1200) << -1 << 1001
                                           << true << QPoint(100, 39);
        QTest::newRow("negative screen, bottom out")
            << kLeft << QRect(-1000, 600, 400, 300) << -1 << -1 << true << QPoint(-1000, 400);
        // An empty area stands for a window without a screen; the plan must then ask for nothing.
        QTest::newRow("no screen") << QRect() << QRect(100, 100, 400, 300) << -1 << -1 << false
                                   << QPoint();
    }
    void keepInside()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, frame);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, move);
        QFETCH(QPoint, position);
        const KeepInsidePlan plan = Utils::Placement::keepInside(area, frame, QSize(16, 39));
        QCOMPARE(plan.width, width);
        QCOMPARE(plan.height, height);
        QCOMPARE(plan.move, move);
        if (move)
            QCOMPARE(plan.framePosition, position);
    }
};

// A core application is enough, as nothing here creates a window or queries a screen.
QTEST_GUILESS_MAIN(TestWindowPositions)
#include "tst_window_positions.moc"
