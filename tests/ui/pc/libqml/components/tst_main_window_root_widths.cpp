// The window's widths following the conversation tab area: maximised and full-screen windows,
// single-click mode and changes of the screen's available area.

#include "libqml/components/main_window.h"

#include "Utils/web_tab_data.h"

#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QScreen>
#include <QtWebEngine/qtwebengineglobal.h>
#include <QSignalSpy>
#include <QTest>

#include <main_window_fixture.h>
#include <main_window_root.h>
#include <qt_warnings.h>
#include <user_setting_guard.h>

using TestSupport::MainWindowFixture;
using TestSupport::rootChild;
using TestSupport::UserSettingGuard;

namespace {
constexpr int kXmpp = 390;
constexpr int kChat = 158;
constexpr int kCapped = 452;
constexpr int kUncapped = 16777215;

QList<QWindow::Visibility> visibilities(const QSignalSpy& spy)
{
    QList<QWindow::Visibility> seen;
    for (const QList<QVariant>& args : spy)
        seen << args.at(0).value<QWindow::Visibility>();
    return seen;
}
} // namespace

class TestMainWindowRootWidths : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(resources);
        qRegisterMetaType<QWindow::Visibility>();
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
    }
    void cleanupTestCase() { m_Environment.reset(); }

    // A maximised window that gains and then loses the tab area is shown normal, takes the
    // new limits and is maximised again each time.
    void maximisedWindowIsRestoredAroundTheChange()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        const int left = window->getLeftAreaWidth();
        const int comms = window->getCommunicationAreaWidth();
        window->showMaximized();
        QTRY_COMPARE(window->visibility(), QWindow::Maximized);
        QSignalSpy spy(window, &QWindow::visibilityChanged);

        Utils::WebTabData* tab = fixture.comms()->openTabWebView(QStringLiteral("https://example.invalid/"));
        QVERIFY(tab);
        QTRY_COMPARE(window->maximumWidth(), kUncapped);
        QTRY_COMPARE(window->visibility(), QWindow::Maximized);
        QCOMPARE(visibilities(spy), (QList<QWindow::Visibility>{QWindow::Windowed, QWindow::Maximized}));
        QVERIFY(rootChild(window, "tabArea")->isVisible());
        QCOMPARE(window->width(), left + comms + 1);
        // The maximised tab area's width is no choice of the user's.
        QCOMPARE(window->getCommunicationAreaWidth(), comms);

        spy.clear();
        delete tab;
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        QTRY_COMPARE(window->visibility(), QWindow::Maximized);
        QCOMPARE(visibilities(spy), (QList<QWindow::Visibility>{QWindow::Windowed, QWindow::Maximized}));
        QVERIFY(!rootChild(window, "tabArea")->isVisible());
        QCOMPARE(window->width(), left);
        QCOMPARE(window->minimumWidth(), window->getRootObject()->property("leftAreaMinimumWidth").toInt());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Full screen hides the left side beside the tabs; leaving it with no tab puts the limits
    // of the left area back.
    void fullScreenHidesTheLeftSideAndLeavingItResets()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        const int minimum = window->getRootObject()->property("leftAreaMinimumWidth").toInt();
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        window->showFullScreen();
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);

        Utils::WebTabData* tab = fixture.comms()->openTabWebView(QStringLiteral("https://example.invalid/"));
        QTRY_VERIFY(rootChild(window, "tabArea")->isVisible());
        QVERIFY(!rootChild(window, "leftSide")->isVisible());
        QCOMPARE(window->visibility(), QWindow::FullScreen);
        delete tab;
        QTRY_VERIFY(!rootChild(window, "tabArea")->isVisible());
        QVERIFY(rootChild(window, "leftSide")->isVisible());

        // Limits lost while in full screen come back when it ends.
        window->setMinimumWidth(0);
        window->setMaximumWidth(kUncapped);
        window->showNormal();
        QTRY_COMPARE(window->minimumWidth(), minimum);
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        QCOMPARE(window->width(), window->getLeftAreaWidth());
    }

    // A change of the screen's available area runs the width rules again.
    void screenChangeRecomputesTheLimits()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        const int minimum = window->getRootObject()->property("leftAreaMinimumWidth").toInt();
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        window->setMinimumWidth(0);
        window->setMaximumWidth(kUncapped);
        QScreen* screen = window->screen();
        QVERIFY(QMetaObject::invokeMethod(screen, "availableGeometryChanged",
                                          Q_ARG(QRect, screen->availableGeometry())));
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        QCOMPARE(window->minimumWidth(), minimum);
    }

    // Single-click mode shows the tab area without tabs and lifts the cap; leaving it puts
    // the left area's width and cap back.
    void singleClickModeShowsTheTabArea()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kXmpp, true}, {kChat, true}}, {}, true, QStringLiteral("desktop"));
        UserSettingGuard singleClick(fixture.session(), Zelq::Setting::SingleClickMode);
        singleClick.set(false);
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        const int left = window->getLeftAreaWidth();
        const int comms = window->getCommunicationAreaWidth();

        singleClick.set(true);
        QTRY_VERIFY(window->isSingleClickMode());
        QTRY_VERIFY(rootChild(window, "tabArea")->isVisible());
        QTRY_COMPARE(window->maximumWidth(), kUncapped);
        QCOMPARE(window->width(), left + comms + 1);
        QVERIFY(window->minimumWidth() > window->getRootObject()->property("leftAreaMinimumWidth").toInt());

        singleClick.set(false);
        QTRY_VERIFY(!rootChild(window, "tabArea")->isVisible());
        QTRY_COMPARE(window->maximumWidth(), kCapped);
        QCOMPARE(window->width(), left);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Before the window shows, the root sizes it to the stored left-area width; activation's
    // stored placement then decides.
    void firstPassSizesTheWindowBeforeItShows()
    {
        MainWindowFixture fixture;
        TestSupport::WindowPlacementGuard placement;
        placement.clear();
        placement.set(42, 400);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->getLeftAreaWidth(), 400);
        QCOMPARE(window->width(), 400);
    }
};

// The web tabs show their pages in the web engine, which is set up before the application and
// runs here as root, without its sandbox.
int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMainWindowRootWidths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_window_root_widths.moc"
