/*
 * Tests the style view window: opening it through the shortcut handler, its hidden font row,
 * closing with Escape, and the changes it shares with QML::Style. Tests get the window from
 * open(), which waits until it is active, and then send keys or clicks to it. Key presses that
 * toggle the font row take effect only after runQueuedCalls(). StyleView::instance() and
 * Style::instance() are shared by all tests, so cleanup() deletes the window and tests that alter
 * the style restore it through scope guards.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/shortcut_handler.h"
#include "libqml/components/style_view.h"
#include "libqml/utils/style.h"
#include "register_types.h"

#include <qt_warnings.h>

#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::StyleView;

namespace {

bool fontRowShown(StyleView* view)
{
    // A missing row counts as not shown, so a false result alone doesn't prove that the row
    // exists. isVisible() also takes hidden parents into account.
    auto* row = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("fontRow"));
    return row && row->isVisible();
}

// Runs the window shortcuts that the keys queued.
void runQueuedCalls()
{
    // A null receiver means every object of this thread; limiting it to MetaCall leaves other
    // posted events, such as deferred deletes, in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace

class TestStyleView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    // Opened as the application shortcut does it, shown and ready for keys.
    StyleView* open()
    {
        // The handler lives only for this call, so the window is fetched from
        // StyleView::instance() and must not depend on the handler.
        Utils::ShortcutHandler handler(nullptr);
        handler.showStyleView();
        StyleView* view = StyleView::instance();
        // Null stands both for no window and for one that did not become active in time; callers
        // check for it before sending keys.
        if (view && !QTest::qWaitForWindowActive(view))
            return nullptr;
        return view;
    }

private slots:
    void initTestCase() { QML::registerTypes(); }
    void init() { m_Warnings = std::make_unique<TestSupport::QtWarningCollector>(); }
    void cleanup()
    {
        // Also fine when a test has left no window, since deleting null does nothing. It comes
        // before the check so that warnings from the teardown are seen.
        delete StyleView::instance();
        QVERIFY2(m_Warnings->lines().isEmpty(), qPrintable(m_Warnings->lines().join('\n')));
        m_Warnings.reset();
    }

    void opensTitledAndLargeEnough()
    {
        StyleView* view = open();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->title(), QStringLiteral("Style view"));
        QCOMPARE(view->minimumSize(), QSize(375, 400));
        QVERIFY(view->width() >= 375 && view->height() >= 400);
        QVERIFY(!view->isFontSelectorVisible());
        QVERIFY(!fontRowShown(view));

        // The shortcut again shows the same window.
        Utils::ShortcutHandler(nullptr).showStyleView();
        // Comparing pointers shows that no second window has replaced the first.
        QCOMPARE(StyleView::instance(), view);
    }

    // Only Ctrl+Shift+Alt+F toggles the font row.
    void fontRowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("toggles");
        const int all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        QTest::newRow("Ctrl+Shift+Alt+F") << int(Qt::Key_F) << all << true;
        // The refused rows each differ from the full shortcut in one respect or more: no Alt, no
        // modifiers, another key.
        QTest::newRow("Ctrl+Shift+F") << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("F alone") << int(Qt::Key_F) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+Shift+Alt+G") << int(Qt::Key_G) << all << false;
    }
    void fontRowKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, toggles);
        StyleView* view = open();
        QVERIFY(view);
        QSignalSpy changed(view, &StyleView::fontSelectorVisibleChanged);

        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        runQueuedCalls();
        QCOMPARE(view->isFontSelectorVisible(), toggles);
        QCOMPARE(fontRowShown(view), toggles);
        QCOMPARE(changed.count(), toggles ? 1 : 0);

        // The same keys again must undo the first press. For the real shortcut the signal count
        // goes 0, 1, 2; for the other rows it stays at 0.
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        runQueuedCalls();
        QVERIFY(!view->isFontSelectorVisible());
        QVERIFY(!fontRowShown(view));
        QCOMPARE(changed.count(), toggles ? 2 : 0);
    }

    // Escape closes and deletes the window; opened again, its font row starts hidden.
    void escapeClosesAndTheNextStartsHidden()
    {
        QPointer<StyleView> view = open();
        QVERIFY(view);
        QTest::keyClick(view.data(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        runQueuedCalls();
        QVERIFY(fontRowShown(view));

        QTest::keyClick(view.data(), Qt::Key_Escape);
        // The window may already be gone or only be hidden while its deletion is pending, and both
        // are fine here. The QPointer keeps the first test valid in either case.
        QVERIFY(!view || !view->isVisible());
        // Runs the event loop until the deletion has happened; only then can the next open() be
        // sure to make a new window.
        QTRY_VERIFY(view.isNull());
        QVERIFY(!StyleView::instance());

        StyleView* next = open();
        QVERIFY(next);
        QVERIFY(!next->isFontSelectorVisible());
        QVERIFY(!fontRowShown(next));
    }

    // A family chosen while the window is open keeps the font row in view.
    void fontFamilyChangeShowsTheFontRow()
    {
        QML::Style* style = QML::Style::instance();
        QVERIFY(style);
        const QString family = style->fontFamily();
        // Runs on each way out, including the early return of a failed check, so the changed
        // family can't leak into later tests. The old name is captured by value.
        const auto restore = qScopeGuard([style, family] { style->setFontFamily(family, true); });
        StyleView* view = open();
        QVERIFY(view);
        QVERIFY(!fontRowShown(view));

        // The suffix makes the name differ from the current one, so this is a real change.
        style->setFontFamily(family + QStringLiteral(" Test"), false);

        QVERIFY(view->isFontSelectorVisible());
        QVERIFY(fontRowShown(view));
    }

    // The view's Invert button inverts the colours of the chosen level.
    void invertButtonInvertsTheColours()
    {
        QML::Style* style = QML::Style::instance();
        QVERIFY(style);
        const QColor before = style->getColor(QStringLiteral("PrimaryBackground"));
        // Inverting the same level again puts every colour back.
        const auto restore = qScopeGuard([style, before] {
            // Inverts only if the button took effect; otherwise the guard itself would leave the
            // colours inverted. The comparison can tell, because 255 is odd and so no channel
            // equals its own inverse.
            if (style->getColor(QStringLiteral("PrimaryBackground")) != before)
                style->invertAll(QML::Style::Basic);
        });
        StyleView* view = open();
        QVERIFY(view);
        auto* button = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("invertButton"));
        QVERIFY(button);

        // The click position is in window coordinates, hence the mapping from the button's own.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre);

        // Each colour channel is mirrored and alpha is kept: (10, 20, 30) would become (245, 235,
        // 225).
        QCOMPARE(style->getColor(QStringLiteral("PrimaryBackground")),
                 QColor(255 - before.red(), 255 - before.green(), 255 - before.blue(), before.alpha()));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestStyleView, ZULKApplication, Made)
#include "tst_style_view.moc"
