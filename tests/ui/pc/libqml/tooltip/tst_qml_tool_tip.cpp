/*
 * Checks how QmlToolTip items drive the one shared ToolTipView. Showing a text puts it into the
 * view at once and starts the item's show timer; when that runs out the view appears and the hide
 * timer starts, and its end hides the view and clears the text. Several tests call the timeout
 * methods directly and read the timer intervals, so they need not wait for real time to pass. As
 * the view is shared between items and tests, cleanup hides and empties it after each test.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/tool_tip_view.h"

#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/StringProvider.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>

#include <optional>
#include <qt_warnings.h>
#include <sim_part.h>

namespace {

Application* app() { return Application::instance(); }

} // namespace

using QML::QmlToolTip;
using QML::ToolTipView;

class TestQmlToolTip : public QObject
{
    Q_OBJECT
private:
    // Finds the timer by its object name, as the item offers no access to it. Renaming the timer
    // makes this return null, which the tests dereference without a check.
    static QTimer* showTimer(QmlToolTip& item) { return item.findChild<QTimer*>("showTimer"); }
    static QTimer* hideTimer(QmlToolTip& item) { return item.findChild<QTimer*>("hideTimer"); }

private slots:
    void initTestCase() { QVERIFY(app()->initialize()); }

    // Instance makes a new view if a test has destroyed the old one, so this works after every
    // test.
    void cleanup()
    {
        if (ToolTipView::Instance()->isVisible())
            ToolTipView::Instance()->hide();
        // A leftover text would change the next test: if the view still held "a",
        // textChangeNotifiesOnce would see one change instead of two.
        ToolTipView::Instance()->setText(QString());
    }

    void contentLoadsWithoutWarnings()
    {
        // The view is thrown away first, so that its content is loaded again while the warnings
        // are being collected.
        ToolTipView::Destroy();
        // Held in an optional so that collecting can be ended by reset, before the checks below,
        // instead of at the end of the test.
        std::optional<TestSupport::QtWarningCollector> warnings(std::in_place);
        ToolTipView* view = ToolTipView::Instance();
        view->setText("Hello tooltip");
        QCoreApplication::processEvents();
        const QStringList seen = warnings->lines();
        warnings.reset();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join('\n')));

        QQuickItem* root = view->rootObject();
        QVERIFY(root);
        auto* label = root->findChild<QQuickItem*>("toolTipText");
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QString("Hello tooltip"));
        // The root is sized from the label plus a fixed margin: a text 80 wide needs a root 90
        // wide, and a height of 16 becomes 20.
        QCOMPARE(root->width(), label->implicitWidth() + 10);
        QCOMPARE(root->height(), label->implicitHeight() + 4);
        // The view follows its content.
        QVERIFY(qAbs(view->width() - root->width()) < 1.0);
        QVERIFY(view->flags() & Qt::WindowDoesNotAcceptFocus);
        // Qt::ToolTip consists of several bits, some of them shared with other window types, so a
        // plain non-zero test would accept the wrong type.
        QCOMPARE(view->flags() & Qt::ToolTip, Qt::ToolTip);
    }

    void textChangeNotifiesOnce()
    {
        ToolTipView* view = ToolTipView::Instance();
        QSignalSpy changed(view, &ToolTipView::textChanged);
        view->setText("a");
        view->setText("a");
        view->setText("b");
        // The first "a" and the "b" are changes, the repeated "a" is not.
        QCOMPARE(changed.count(), 2);
        // Only the tooltip items set the text; the view's documents can merely read it.
        QVERIFY(!view->setProperty("text", QStringLiteral("c")));
        QCOMPARE(view->getText(), QStringLiteral("b"));
        QCOMPARE(changed.count(), 2);
    }

    void displayDuration_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("duration");
        QTest::newRow("empty") << 0 << 0 << 10000;
        QTest::newRow("100 characters") << 100 << 0 << 10000;
        // Up to 100 characters stay for 10000 ms, and each further one adds 40 ms: 101 gives
        // 10040, and 150 gives 10000 + 50 * 40 = 12000.
        QTest::newRow("101 characters") << 101 << 0 << 10040;
        QTest::newRow("150 characters") << 150 << 0 << 12000;
        QTest::newRow("asked for") << 150 << 3000 << 3000;
        // Only a positive request replaces the computed time. Zero and negative values both mean
        // automatic.
        QTest::newRow("negative is automatic") << 10 << -1 << 10000;
    }
    void displayDuration()
    {
        QFETCH(int, length);
        QFETCH(int, asked);
        QFETCH(int, duration);
        QCOMPARE(QmlToolTip::displayDuration(length, asked), duration);
    }

    void position_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1920, 1080);
        // This area starts at x = 1920, so its right limit is 3840. Code that took the width alone
        // as the limit would wrongly flip the tooltip at x = 2000.
        const QRect second(1920, 0, 1920, 1040);
        // View size 100 x 30.
        QTest::newRow("right and below") << QPoint(500, 500) << screen << QPoint(502, 521);
        // The normal place is 2 right of the cursor and 21 below it. Here 1850 + 2 + 100 = 1952
        // exceeds 1920, so the view goes to the left: 1850 - 2 - 100 = 1748.
        QTest::newRow("right edge opens left") << QPoint(1850, 500) << screen << QPoint(1748, 521);
        // 1818 + 2 + 100 is exactly 1920, and touching the edge still counts as fitting.
        QTest::newRow("just fits right") << QPoint(1818, 500) << screen << QPoint(1820, 521);
        // 1060 + 21 + 30 = 1111 exceeds 1080, so the view opens above the cursor at 1060 - 21 - 30
        // = 1009. The two directions are decided separately, and the corner case flips both.
        QTest::newRow("bottom edge opens above") << QPoint(500, 1060) << screen << QPoint(502, 1009);
        QTest::newRow("corner") << QPoint(1900, 1070) << screen << QPoint(1798, 1019);
        QTest::newRow("second screen, inside") << QPoint(2000, 100) << second << QPoint(2002, 121);
        QTest::newRow("second screen, right edge") << QPoint(3800, 1020) << second
                                                   << QPoint(3698, 969);
    }
    void position()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QRect, area);
        QFETCH(QPoint, expected);
        QCOMPARE(QmlToolTip::viewPosition(cursor, area, QSize(100, 30)), expected);
    }

    void showsAfterDelayAndHidesAfterDuration()
    {
        QmlToolTip item;
        ToolTipView* view = ToolTipView::Instance();
        item.showToolTip("short");
        QCOMPARE(view->getText(), QString("short"));
        QVERIFY(showTimer(item)->isActive());
        QVERIFY(showTimer(item)->isSingleShot());
        QCOMPARE(showTimer(item)->interval(), 500);
        QVERIFY(!view->isVisible());

        // Stands in for the timer running out, so the test does not wait for the 500 ms.
        item.showTimerTimeout();
        QVERIFY(view->isVisible());
        QVERIFY(hideTimer(item)->isActive());
        QCOMPARE(hideTimer(item)->interval(), 10000);

        item.hideTimerTimeout();
        QVERIFY(!view->isVisible());
        QCOMPARE(view->getText(), QString());
        // The show timer did not run out by itself, as its slot was called directly, so the item
        // must have stopped it. Otherwise it could bring the view back with an empty text.
        QVERIFY(!showTimer(item)->isActive());
        QVERIFY(!hideTimer(item)->isActive());
    }

    void durationFollowsTextAndRequest()
    {
        QmlToolTip item;
        item.showToolTip(QString(150, 'x'));
        item.showTimerTimeout();
        QCOMPARE(hideTimer(item)->interval(), 12000);
        // Asked while the view is still visible from the first text, so the new request must also
        // replace the running hide time of 12000.
        item.showToolTip("asked", 200, 3000);
        item.showTimerTimeout();
        QCOMPARE(hideTimer(item)->interval(), 3000);
        item.hideToolTip();
    }

    void timersDriveTheView()
    {
        // The real timers, with short delays: nothing waits for a fixed time.
        QmlToolTip item;
        ToolTipView* view = ToolTipView::Instance();
        // Appears after 1 ms but stays for a minute, so the view cannot vanish before the check
        // has seen it.
        item.showToolTip("timed", 1, 60000);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(hideTimer(item)->interval(), 60000);
        // Restarts the same timer with 1 ms, so its real timeout is exercised without waiting for
        // that minute.
        hideTimer(item)->start(1);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(view->getText(), QString());
    }

    void emptyTextHides()
    {
        QmlToolTip item;
        ToolTipView* view = ToolTipView::Instance();
        item.showToolTip("visible");
        item.showTimerTimeout();
        QVERIFY(view->isVisible());
        // An empty text acts as a request to hide and takes effect at once, without a timeout call
        // in between.
        item.showToolTip(QString());
        QVERIFY(!view->isVisible());
        QCOMPARE(view->getText(), QString());
    }

    void secondCallWhileVisibleSwitchesAtOnce()
    {
        QmlToolTip first;
        QmlToolTip second;
        ToolTipView* view = ToolTipView::Instance();
        first.showToolTip("first");
        first.showTimerTimeout();
        second.showToolTip("second");
        QCOMPARE(view->getText(), QString("second"));
        QVERIFY(showTimer(second)->isActive());
        // The usual delay is dropped because a tooltip is already on screen. The text has changed
        // even before this timer fires.
        QCOMPARE(showTimer(second)->interval(), 0);
        first.hideToolTip();
        second.hideToolTip();
    }

    void closeLeavesViewAlive()
    {
        QPointer<ToolTipView> view = ToolTipView::Instance();
        view->show();
        QCloseEvent close;
        QCoreApplication::sendEvent(view, &close);
        QVERIFY(!close.isAccepted());
        // Runs deletions that were posted with deleteLater. If the close had requested one, the
        // view would be gone at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(view);
        QCOMPARE(ToolTipView::Instance(), view.data());
    }

    void destroyAndRecreate()
    {
        QPointer<ToolTipView> view = ToolTipView::Instance();
        ToolTipView::Destroy();
        QVERIFY(view.isNull());
        ToolTipView::Destroy(); // nothing left: no harm
        QVERIFY(ToolTipView::Instance());
    }

    void userSettingSwitchesTooltipsOff()
    {
        // Created while nobody is signed in; the last part of the test depends on this order.
        QmlToolTip beforeSignIn;
        Zelq::Simulation::Service::instance()->openTestSession();
        // The session arrives through the event loop, so the check is repeated until it is there.
        // The settings below need its user data.
        QTRY_VERIFY(!app()->getCurrentSession().isNull());
        Zelq::Setting::Settings user(0, app()->getCurrentSession()->userLocalData());
        const Zelq::Setting::SettingKey key(Zelq::Setting::UserKey::EnableTooltips);
        user.setValue(key, false);

        ToolTipView* view = ToolTipView::Instance();
        {
            // The block ends this item's life before the session is closed further down.
            QmlToolTip item;
            item.showToolTip("hidden");
            QVERIFY(!showTimer(item)->isActive());
            QCOMPARE(view->getText(), QString());

            // The switch is live.
            user.setValue(key, true);
            item.showToolTip("shown");
            QVERIFY(showTimer(item)->isActive());
            item.hideToolTip();
            user.setValue(key, false);
        }

        // Made before sign-in: the setting does not apply.
        beforeSignIn.showToolTip("still shown");
        QVERIFY(showTimer(beforeSignIn)->isActive());
        beforeSignIn.hideToolTip();

        // Switched on again before the session closes, so the setting is not left off for whatever
        // uses the same user data later.
        user.setValue(key, true);
        TestSupport::simSession().closeSession();
        QTRY_VERIFY(app()->getCurrentSession().isNull());
    }

    void textHelperIsTheCoreProvider()
    {
        Zelq::Utils::StringProvider* provider =
            Zelq::Models::CommsSessionParticipants::getStringProvider();
        QVERIFY(provider);
        // The flag decides what stands in for a missing text: false gives the word "Unknown", true
        // gives an empty string.
        QCOMPARE(provider->text(false), QString("Unknown"));
        QCOMPARE(provider->text(true), QString());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestQmlToolTip, ZULKApplication, Made)

#include "tst_qml_tool_tip.moc"
