/*
 * Checks the size, place and closing of the real main window, and the static helpers for its
 * extent and for taskbar pinning. A test builds its window through a fixture, and the window takes
 * its placement from stored values under numbered keys. The tests that depend on placement
 * therefore clear or fill those keys before the window is made, and the saving test reads them
 * back once the fixture has destroyed it. Limits that depend on the desktop are worked out from
 * the primary screen at run time, not written as numbers.
 */
#include "libqml/components/main_window.h"

#include "Utils/window_manager.h"
#include "register_types.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <main_window_fixture.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
// The result expected of maximumExtent() when its unbounded flag is set; the available size then
// no longer counts.
constexpr int kUnbounded = 16777215;

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// of the same name, so such a pair has to be renamed together.
class TestMainWindowGeometry : public QObject
{
    Q_OBJECT

private slots:

    // First start: 452 wide, the minimum height, centred on the screen.
    void firstStartIsCentred()
    {
        MainWindowFixture fixture;
        TestSupport::WindowPlacementGuard placement;
        // Without this a placement stored earlier could be restored, and the window would not be
        // centred.
        placement.clear();
        QML::MainWindow* window = fixture.make();
        window->activate();
        // The computed minimum is capped by the screen, but never goes below the window's own
        // minimumHeight(). Without a banner it is 56 + 532 = 588 plus the menu; on a screen with
        // 500 available, 500 is expected unless minimumHeight() is larger.
        const int expectedHeight =
            qMax(qMin(window->getMinimumHeight(), window->computeMaximumSize().height()), window->minimumHeight());
        QCOMPARE(window->width(), 452);
        QCOMPARE(window->height(), expectedHeight);
        QCOMPARE(window->getLeftAreaWidth(), 452);
        QCOMPARE(window->getCommunicationAreaWidth(), 672);
        const QPoint centre = window->geometry().center();
        // One pixel of slack takes up integer rounding: on a screen 1367 wide the centre is 683,
        // while a window 452 wide placed at 457 has its centre at 682.
        QVERIFY2(qAbs(centre.x() - available().center().x()) <= 1, qPrintable(QString::number(centre.x())));
    }

    // A stored placement comes back; the width above the limit is cut, the left area keeps it.
    void storedPlacementIsRestored()
    {
        MainWindowFixture fixture;
        TestSupport::WindowPlacementGuard placement;
        placement.clear();
        // Keys 40 and 41 hold the corner's x and y, 42 the left area width, 43 the window height
        // and 44 the communication area width.
        placement.set(40, 30);
        placement.set(41, 40);
        placement.set(42, 600);
        placement.set(43, 400);
        placement.set(44, 650);
        placement.set(48, 2);
        QML::MainWindow* window = fixture.make();
        window->activate();
        QCOMPARE(window->getLeftAreaWidth(), 600);
        QCOMPARE(window->getCommunicationAreaWidth(), 650);
        // The stored 600 is cut to 452 for the window alone. The height of 400 comes back as
        // stored, although it is below what getMinimumHeight() gives.
        QCOMPARE(window->size(), QSize(452, 400));
        QCOMPARE(window->position(), QPoint(30, 40));
    }

    // Closing the window saves the left area, the communication area, the height and the
    // corner; (0, 0) is kept as (1, 0) so that it is restored rather than centred.
    void closeSavesPlacement_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QPoint>("saved");
        QTest::newRow("inside") << QPoint(20, 30) << QPoint(20, 30);
        QTest::newRow("top left") << QPoint(0, 0) << QPoint(1, 0);
    }

    void closeSavesPlacement()
    {
        QFETCH(QPoint, corner);
        QFETCH(QPoint, saved);
        MainWindowFixture fixture;
        TestSupport::WindowPlacementGuard placement;
        placement.clear();
        QML::MainWindow* window = fixture.make();
        window->activate();
        // 430 and 690 differ from the first-start widths of 452 and 672, so saved defaults would
        // not pass.
        window->setLeftAreaWidth(430);
        window->setCommunicationAreaWidth(690);
        window->resize(452, 400);
        window->setPosition(corner);
        // Read back instead of assuming 400, as the window may not take the requested height
        // exactly, and read before the window is destroyed.
        const int height = window->height();
        // The placement is written as the window goes away, so the keys can be compared only after
        // this.
        fixture.destroy();
        QCOMPARE(placement.value(42).toInt(), 430);
        QCOMPARE(placement.value(44).toInt(), 690);
        QCOMPARE(placement.value(43).toInt(), height);
        QCOMPARE(QPoint(placement.value(40).toInt(), placement.value(41).toInt()), saved);
        QCOMPARE(placement.value(48).toInt(), 2);
    }

    // The banner height comes from the portal banner, then the plain banner; below 57 it is 56.
    void bannerHeight_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<int>("height");
        // The rows cover the floor (40 gives 56), the first height kept as it is (57), and both
        // banners at once, where the portal's 90 beats the plain 70.
        QTest::newRow("none") << Config{} << 56;
        QTest::newRow("portal 40") << Config{{468, true}, {471, 40}} << 56;
        QTest::newRow("portal 80") << Config{{468, true}, {471, 80}} << 80;
        QTest::newRow("portal wins") << Config{{468, true}, {471, 90}, {424, true}, {426, 70}} << 90;
        QTest::newRow("plain 70") << Config{{424, true}, {426, 70}} << 70;
        QTest::newRow("plain 57") << Config{{424, true}, {426, 57}} << 57;
    }

    void bannerHeight()
    {
        QFETCH(Config, configuration);
        QFETCH(int, height);
        MainWindowFixture fixture(configuration);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->getBannerHeight(), height);
        // The banner pushes the minimum up one for one: a height of 80 gives 612 plus the menu.
        QCOMPARE(window->getMinimumHeight(), height + 532 + Utils::WindowManager::getMenuHeight());
    }

    void executiveSelectorAddsToMinimumHeight()
    {
        MainWindowFixture fixture({{489, true}});
        QCOMPARE(fixture.make()->getMinimumHeight(), 56 + 532 + 28 + Utils::WindowManager::getMenuHeight());
    }

    // Without tabs or single-click mode the window stays 452 wide; single-click lifts it.
    void maximumWidth()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->computeMaximumSize(), QSize(452, available().height()));
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), true);
        // The setting is changed while the window exists, so the test waits for the window to take
        // it up before asking for the new limit.
        QTRY_VERIFY(window->isSingleClickMode());
        QCOMPARE(window->computeMaximumSize(), available().size());
    }

    // The available size is already logical: the ratio does not enlarge it.
    void maximumExtent_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("unbounded");
        QTest::addColumn<int>("expected");
        QTest::newRow("ratio 1.5") << 1000 << 1.5 << false << 1000;
        QTest::newRow("ratio 1") << 800 << 1.0 << false << 800;
        QTest::newRow("full screen") << 1000 << 1.5 << true << kUnbounded;
    }

    void maximumExtent()
    {
        // This local hides the available() helper inside the test.
        QFETCH(int, available);
        QFETCH(qreal, ratio);
        QFETCH(bool, unbounded);
        QFETCH(int, expected);
        QCOMPARE(QML::MainWindow::maximumExtent(available, ratio, unbounded), expected);
    }

    void screenQueries()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->getScreenSize(), available().size());
        // Four fifths of the available size each way: 1920 by 1040 gives 1536 by 832.
        QCOMPARE(window->getUsableScreenSize(),
                 QSize(qRound(available().width() * 0.8), qRound(available().height() * 0.8)));
        // The screen is identified by its pointer value, which means nothing once that QScreen is
        // gone.
        QCOMPARE(window->getCurrentScreen(), qint64(reinterpret_cast<quintptr>(window->screen())));
    }

    void imageWidth()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->getImageWidth(QStringLiteral("/nonexistent/missing.png")), 0);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("seven.png"));
        // Width and height differ, so returning the height would fail. The fill is needed because
        // a new QImage has uninitialised pixels.
        QImage image(7, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));
        QCOMPARE(window->getImageWidth(file), 7);
    }

    // Closing never ends the program: without a tray to bring it back, the window minimises.
    void closeKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("close") << false;
        QTest::newRow("ctrl+w") << true;
    }

    void closeKeepsTheWindow()
    {
        QFETCH(bool, byKey);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        window->activate();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Becomes null if closing deletes the window, where a plain pointer would dangle.
        QPointer<QML::MainWindow> kept(window);
        if (byKey)
            QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        else
            window->close();
        // Runs a pending deleteLater() now; otherwise the check below could pass with the deletion
        // still queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QTRY_VERIFY(!window->isVisible());
        else
            QTRY_COMPARE(window->windowState() & Qt::WindowMinimized, Qt::WindowMinimized);
    }

    // Closing minimises a program pinned to the taskbar: a shortcut file of the taskbar folder
    // names the program's path, with its first letter as a capital (the drive letter).
    void pinnedToTheTaskbar_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("pinned");
        // The explicit length of 4 keeps the zero bytes, at which a plain string literal would
        // end. The path has a capital C and the program a small one, so the match must allow for
        // that letter.
        const QByteArray shortcut =
            QByteArray("L\0\0\0", 4) + "C:\\Programs\\Kestrov\\kestrov.exe" + QByteArray(3, '\0');
        const QByteArray other = QByteArray("L\0\0\0", 4) + "C:\\Programs\\browser.exe";
        const QString program = QStringLiteral("c:\\Programs\\Kestrov\\kestrov.exe");
        QTest::newRow("shortcut among others") << true << QByteArrayList{other, shortcut} << program << true;
        QTest::newRow("only other shortcuts") << true << QByteArrayList{other} << program << false;
        QTest::newRow("empty folder") << true << QByteArrayList{} << program << false;
        QTest::newRow("no folder") << false << QByteArrayList{} << program << false;
        QTest::newRow("no program path") << true << QByteArrayList{shortcut} << QString() << false;
        // The file name is the same but the folder differs, so matching the name alone would fail
        // this row.
        QTest::newRow("path elsewhere") << true << QByteArrayList{shortcut}
                                        << QStringLiteral("D:\\Kestrov\\kestrov.exe") << false;
    }
    void pinnedToTheTaskbar()
    {
        QFETCH(bool, folder);
        QFETCH(QByteArrayList, files);
        QFETCH(QString, program);
        QFETCH(bool, pinned);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString taskbar = home.path() + QStringLiteral("/TaskBar");
        if (folder)
            QVERIFY(QDir().mkpath(taskbar));
        for (int n = 0; n < files.size(); ++n) {
            QFile file(taskbar + QStringLiteral("/%1.lnk").arg(n));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of each pass, so its bytes are on disk before
            // isPinnedIn() reads the folder.
            file.write(files.at(n));
        }
        QCOMPARE(QML::MainWindow::isPinnedIn(taskbar, program), pinned);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowGeometry)
#include "tst_main_window_geometry.moc"
