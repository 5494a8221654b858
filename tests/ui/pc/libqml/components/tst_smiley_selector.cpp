/*
 * Tests the smiley picker window: what it contains, how a choice is made or dismissed, and where
 * it opens relative to the pointer. Each test run, including each data row, gets a newly activated
 * SmileySelector from init(); cleanup() deletes it and fails the run if the warning collector
 * holds lines. The tests of contents and closing open the picker with showInTheMiddle(), then
 * drive it with events and read its signals and visibility. Placement is covered twice: as plain
 * arithmetic on cursorOffset(), and on the real window after showAtCursor().
 */
#include "zulk_application.h"
#include <test_main.h>

#include "libqml/components/smiley_selector.h"
#include "register_types.h"

#include <qt_warnings.h>
#include <visual_items.h>

#include <Zelq/Models/Smileys.h>

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::SmileySelector;

namespace {

// The view's size.
const QSize kPicker(176, 208);
const QString kHappyTag = QStringLiteral("<img src=\"qrc:/zelq/smileys/happy.png\" width=\"13\" height=\"13\" />");
const QString kWinkTag = QStringLiteral("<img src=\"qrc:/zelq/smileys/wink.png\" width=\"13\" height=\"13\" />");

} // namespace

class TestSmileySelector : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;
    // Turns null by itself when the picker is destroyed, which closeRequestIsRefused() uses to see
    // whether the window survived.
    QPointer<SmileySelector> m_Selector;

    // Grid cells are items of the grid only, not its QObject children.
    QQuickItem* item(const QString& name) const
    {
        return TestSupport::findVisualItem(m_Selector->rootObject(), name);
    }
    // Shown by a pointer in the middle of the screen, with its view ready for keys.
    bool showInTheMiddle()
    {
        // The pointer has to move first, because showAtCursor() places the window by it.
        QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().center());
        m_Selector->showAtCursor();
        return QTest::qWaitForWindowExposed(m_Selector.data());
    }

private slots:
    void initTestCase() { QML::registerTypes(); }

    void init()
    {
        // The collector is made before the picker so that warnings printed while the view is built
        // are caught as well.
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Selector = new SmileySelector();
        QVERIFY(m_Selector->activate());
    }
    void cleanup()
    {
        // Deleting comes before the check so that warnings from tearing down the picker count too;
        // the collector must outlive it for that.
        delete m_Selector.data();
        QVERIFY2(m_Warnings->lines().isEmpty(), qPrintable(m_Warnings->lines().join('\n')));
        m_Warnings.reset();
    }

    void viewShowsTheSmileyTable()
    {
        QCOMPARE(m_Selector->size(), kPicker);
        QVERIFY(m_Selector->flags().testFlag(Qt::ToolTip));
        auto* smileys = qobject_cast<Zelq::Models::Smileys*>(m_Selector->getSmileys());
        QVERIFY(smileys);
        // As a QObject child of the picker, the model is deleted together with it.
        QCOMPARE(smileys->parent(), m_Selector.data());
        QQuickItem* grid = item("smileyGrid");
        QVERIFY(grid);
        QCOMPARE(grid->property("model").value<QObject*>(), smileys);
        QCOMPARE(grid->property("count").toInt(), 30);
        QVERIFY(showInTheMiddle());
        // Compared a second time because showing a window may resize it.
        QCOMPARE(m_Selector->size(), kPicker);
        // Every cell in view, none cut off.
        for (int row = 0; row < 30; ++row)
            QVERIFY2(TestSupport::isShownWhole(item(QStringLiteral("smiley%1").arg(row))), qPrintable(QString::number(row)));
    }

    // Clicking a cell, or Enter on the cell reached by the arrow keys, hands over the picture
    // mark-up once and hides the picker; Escape hides it without a choice.
    void choosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("handedOver");
        // The list has one entry for each expected signal, so the empty list of the Escape row
        // means no signal at all, not a signal with empty text.
        QTest::newRow("click on the first cell") << "click" << QStringList{kHappyTag};
        QTest::newRow("Enter on the third cell") << "keys" << QStringList{kWinkTag};
        QTest::newRow("Escape") << "escape" << QStringList();
    }
    void choosing()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, handedOver);
        QSignalSpy replaced(m_Selector.data(), &SmileySelector::replaceSmiley);
        QSignalSpy hidden(m_Selector.data(), &SmileySelector::windowHidden);
        QVERIFY(showInTheMiddle());
        QQuickItem* grid = item("smileyGrid");
        QCOMPARE(grid->property("currentIndex").toInt(), -1);

        if (how == "click") {
            QQuickItem* cell = item("smiley0");
            QVERIFY(cell);
            // A mouse click on a window takes window coordinates, so the middle of the cell is
            // mapped out of the cell's own coordinates first.
            const QPoint centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
            QTest::mouseClick(m_Selector.data(), Qt::LeftButton, Qt::NoModifier, centre);
        } else {
            // Key events need an active window, and within it they go to the item with active
            // focus. Pressing before both are settled could lose the first arrow key and end on
            // the wrong cell.
            QVERIFY(QTest::qWaitForWindowActive(m_Selector.data()));
            QTRY_VERIFY(grid->hasActiveFocus());
            if (how == "keys") {
                // The index starts at -1, so three presses lead to 0, 1 and 2, the third cell.
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(m_Selector.data(), Qt::Key_Right);
                QCOMPARE(grid->property("currentIndex").toInt(), 2);
                QTest::keyClick(m_Selector.data(), Qt::Key_Return);
            } else {
                QTest::keyClick(m_Selector.data(), Qt::Key_Escape);
            }
        }

        // Collects one text per signal; a picture handed over twice would make the list too long
        // and fail the comparison.
        QStringList texts;
        for (const QList<QVariant>& arguments : qAsConst(replaced))
            texts << arguments.first().toString();
        QCOMPARE(texts, handedOver);
        QVERIFY(!m_Selector->isVisible());
        QCOMPARE(hidden.count(), 1);
    }

    // Losing the focus hides the picker, reported as hidden only.
    void focusLossHidesIt()
    {
        QSignalSpy shown(m_Selector.data(), &SmileySelector::windowShown);
        QSignalSpy hidden(m_Selector.data(), &SmileySelector::windowHidden);
        QSignalSpy lost(m_Selector.data(), &SmileySelector::focusLost);
        QVERIFY(showInTheMiddle());
        QCOMPARE(shown.count(), 1);

        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        // sendEvent() delivers at once, so the checks below need no waiting, and the event may
        // live on the stack.
        QCoreApplication::sendEvent(m_Selector.data(), &focusOut);

        QVERIFY(!m_Selector->isVisible());
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(lost.count(), 0);
    }

    void closeRequestIsRefused()
    {
        QVERIFY(showInTheMiddle());
        const QPoint position = m_Selector->position();
        QSignalSpy hidden(m_Selector.data(), &SmileySelector::windowHidden);

        QVERIFY(!m_Selector->close());
        // Carries out a pending deleteLater(), if the close request led to one. Without this the
        // picker could still be there now and vanish after the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(m_Selector);
        QVERIFY(m_Selector->isVisible());
        QCOMPARE(m_Selector->position(), position);
        QCOMPARE(hidden.count(), 0);
    }

    // Top-left corner of the 176 x 208 picker for a pointer in an available area.
    void cursorOffset_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 800, 600);
        // Centred means 400 - 176 / 2 = 312; above means 300 - 208 - 16 = 76, leaving 16 px
        // between picker and pointer.
        QTest::newRow("middle: centred above") << screen << QPoint(400, 300) << QPoint(312, 76);
        // Centring would give 702 and run off the screen, so the left side is held at 800 - 176 -
        // 16 = 608.
        QTest::newRow("near the right edge") << screen << QPoint(790, 300) << QPoint(608, 76);
        QTest::newRow("near the left edge") << screen << QPoint(10, 300) << QPoint(16, 76);
        QTest::newRow("just room above") << screen << QPoint(400, 240) << QPoint(312, 16);
        // Above the pointer the top would be 239 - 208 - 16 = 15, less than the 16 px kept from
        // the area's top, so it becomes 239 - 16 = 223. At 240 it is exactly 16 and still fits.
        QTest::newRow("one pixel short of room above") << screen << QPoint(400, 239) << QPoint(312, 223);
        // The fallback is not clamped to the area: 10 - 16 = -6.
        QTest::newRow("near the top") << screen << QPoint(400, 10) << QPoint(312, -6);
        QTest::newRow("top left corner") << screen << QPoint(0, 0) << QPoint(16, -16);
        // A second screen to the right, starting lower down.
        const QRect second(1280, 200, 1024, 728);
        // The limits count from the area's own origin, not from 0: 1280 + 16 = 1296.
        QTest::newRow("left edge of a second screen") << second << QPoint(1280, 500) << QPoint(1296, 276);
        QTest::newRow("right edge of a second screen") << second << QPoint(2300, 600) << QPoint(2112, 376);
        // Above would be 300 - 224 = 76, but this area's limit is 200 + 16 = 216, so the top is
        // 300 - 16 = 284.
        QTest::newRow("near the top of a second screen") << second << QPoint(1800, 300) << QPoint(1712, 284);
        // A panel on the left: the pointer over it still puts the picker inside the area.
        QTest::newRow("pointer over a panel left of the area")
            << QRect(40, 0, 760, 600) << QPoint(10, 300) << QPoint(56, 76);
    }
    void cursorOffset()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, topLeft);
        // The function returns a distance from the pointer, not a position; for the first row it
        // has to be (-88, -224).
        QCOMPARE(cursor + SmileySelector::cursorOffset(cursor, kPicker, area), topLeft);
    }

    // On the screen, by the pointer: 16 px inside the right and left edges, above the pointer
    // when there is room, else its top edge 16 px above the pointer. The offscreen platform
    // has one 800 x 600 screen.
    void showAtCursorPlacesItByThePointer_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("topLeft");
        // The same sums as in cursorOffset_data(), now through the real pointer and screen: 800 -
        // 176 - 16 = 608 and 299 - 224 = 75.
        QTest::newRow("right edge") << QPoint(795, 299) << QPoint(608, 75);
        QTest::newRow("left edge") << QPoint(4, 299) << QPoint(16, 75);
        QTest::newRow("top") << QPoint(399, 20) << QPoint(311, 4);
    }
    void showAtCursorPlacesItByThePointer()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, topLeft);
        // The expected corners hold for this area only, so a different screen fails here rather
        // than with puzzling positions below.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
        QCursor::setPos(cursor);
        if (QCursor::pos() != cursor)
            QSKIP("The platform does not move the pointer");

        m_Selector->showAtCursor();

        QVERIFY(m_Selector->isVisible());
        QCOMPARE(m_Selector->geometry(), QRect(topLeft, kPicker));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, as done below.
KC_OFFSCREEN_TEST_MAIN(TestSmileySelector, ZULKApplication, Made)
#include "tst_smiley_selector.moc"
