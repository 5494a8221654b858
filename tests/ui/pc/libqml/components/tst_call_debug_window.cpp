/*
 * Opens the debug window of a simulated audio call and checks it from the outside. The tests build
 * a CallDebugFixture, which makes a conversation with one call and opens the window over it, then
 * look up QML items by object name, send input where needed and compare the result with the
 * statistics object behind the window. item() goes straight through the window pointer, so a test
 * has to check window() or info() for null first.
 */
#include "Utils/communication_session_ui_data.h"
#include "libqml/components/call_debug_window.h"

#include <conversation_fixture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <visual_items.h>

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/WebRTC/CallDebugInfo.h>

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>

using TestSupport::findVisualItem;
using Zelq::MediaEngine::WebRTC::CallDebugInfo;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

// The call debug window of a conversation's audio call. The simulated call ends once events
// run, so only the opening through the conversation ties the window to it.
class CallDebugFixture
{
public:
    explicit CallDebugFixture(bool throughConversation = false)
    {
        m_Conversation.conversation(kPeer);
        m_Call = m_Conversation.addCall(Zelq::MediaEngine::CallBasePtr::Audio);
        // The conversation's command returns nothing, so its window is looked up among the
        // top-level windows; CreateInstance hands the window back. A failure in either leaves
        // m_Window null, which the tests check.
        if (throughConversation) {
            m_Conversation.uiData()->showCallDebugInfoWindow();
            // There is no break, so the last visible match wins. The destructor deletes the
            // fixture's window, which keeps one from an earlier test out of this search.
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (auto* debug = qobject_cast<QML::CallDebugWindow*>(window); debug && debug->isVisible())
                    m_Window = debug;
        } else {
            m_Window = qobject_cast<QML::CallDebugWindow*>(QML::CallDebugWindowBase::CreateInstance(m_Call));
            if (m_Window)
                m_Window->loadAndShow();
        }
    }
    // The destructor body runs before the members are destroyed, so the window goes while
    // m_Conversation still exists. If the window was deleted elsewhere, the QPointer is null and
    // the delete does nothing.
    ~CallDebugFixture() { delete m_Window.data(); }
    CallDebugFixture(const CallDebugFixture&) = delete;
    CallDebugFixture& operator=(const CallDebugFixture&) = delete;

    QML::CallDebugWindow* window() const { return m_Window; }
    CallDebugInfo* info() const { return m_Window ? qobject_cast<CallDebugInfo*>(m_Window->debugInfo()) : nullptr; }
    QQuickItem* item(const QString& name) const { return findVisualItem(m_Window->rootObject(), name); }
    Zelq::MediaEngine::CallBasePtr* call() const { return m_Call; }
    // Scrolls the panel area so that the item shows near its top.
    void scrollTo(QQuickItem* target) const
    {
        QQuickItem* area = item(QStringLiteral("panelArea"));
        auto* content = area->property("contentItem").value<QQuickItem*>();
        const qreal y = target->mapToItem(content, QPointF()).y();
        // Kept between 0 and the largest scroll offset. In a 500-pixel area over 1000 pixels of
        // content, a target at 700 gives min(690, 500) = 500, and one at 4 gives max(0, -6) = 0.
        area->setProperty("contentY", qMax<qreal>(0, qMin(y - 10, content->height() - area->height())));
    }

private:
    TestSupport::ConversationFixture m_Conversation;
    Zelq::MediaEngine::CallBasePtr* m_Call = nullptr;
    QPointer<QML::CallDebugWindow> m_Window;
};
} // namespace

class TestCallDebugWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void opensOverTheCallsStatistics()
    {
        TestSupport::QtWarningCollector warnings;
        CallDebugFixture fixture(true);
        QVERIFY(fixture.window());
        QVERIFY(fixture.info());
        QCOMPARE(fixture.window()->title(), QStringLiteral("Call Debug Info"));
        QCOMPARE(fixture.window()->width(), 400);
        QCOMPARE(fixture.info()->parent(), fixture.window());
        // Events run only after the checks above, because they end the simulated call. Warnings
        // from that stage are then part of the list compared with the empty one.
        QCoreApplication::processEvents();
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A column more for every 400 pixels of the panel area, which lies inside 10-pixel side
    // margins: one column at 400 pixels, two at 800; the cells share the width less the spacing.
    void panelColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The 20 pixels of margins shift each step: at 419 the area is 399 wide and keeps one
        // column, at 420 it is 400 wide and gets the second. 819 and 820 do the same for the
        // third.
        QTest::newRow("400") << 400 << 1;
        QTest::newRow("419") << 419 << 1;
        QTest::newRow("420") << 420 << 2;
        QTest::newRow("800") << 800 << 2;
        QTest::newRow("819") << 819 << 2;
        QTest::newRow("820") << 820 << 3;
    }
    void panelColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        CallDebugFixture fixture;
        QVERIFY(fixture.window());
        fixture.window()->resize(width, 600);
        QQuickItem* grid = fixture.item(QStringLiteral("panelGrid"));
        QVERIFY(grid);
        QTRY_COMPARE(fixture.window()->rootObject()->width(), qreal(width));
        QCOMPARE(grid->property("columns").toInt(), columns);
        // 10-pixel margins either side and 10 pixels between cells.
        const qreal cell = (width - 20 - 10) / qreal(columns);
        // The expected width takes off one 10-pixel gap whatever the column count: 370 for one
        // column at 400, 790 / 3 for three at 820.
        QCOMPARE(fixture.item(QStringLiteral("recvPanel0"))->width(), cell);
    }

    // A typed mode reaches the statistics only on Return, Enter or "Apply"; the field empties.
    void modeInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("written");
        // Each pair joins the stem of the item names to the statistics property: nsMode leads to
        // nsModeField, nsModeApply and NsModes. Only the first element spells out its type, which
        // lets the braced ones after it convert.
        for (const auto& [input, property] : {std::pair<const char*, const char*>{"nsMode", "NsModes"},
                                              {"agcMode", "AgcStatusMode"},
                                              {"ecMode", "EcModes"},
                                              {"transientSuppression", "TransientSuppression"}}) {
            QTest::addRow("%s return", input) << input << property << "return" << true;
            QTest::addRow("%s enter", input) << input << property << "enter" << true;
            QTest::addRow("%s apply", input) << input << property << "apply" << true;
            QTest::addRow("%s focus lost", input) << input << property << "focusLost" << false;
        }
    }
    void modeInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, property);
        QFETCH(QString, how);
        QFETCH(bool, written);
        CallDebugFixture fixture;
        QVERIFY(fixture.info());
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
        const int before = fixture.info()->property(property.toLatin1().constData()).toInt();
        const int typed = before + 4;
        QPointer<QQuickItem> field = fixture.item(input + QStringLiteral("Field"));
        QVERIFY(field);
        fixture.scrollTo(field);
        QVERIFY(TestSupport::clickItem(field));
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar digit : QString::number(typed))
            QTest::keyClick(fixture.window(), digit.toLatin1());
        QCOMPARE(field->property("text").toString(), QString::number(typed));
        // Typing alone must leave the statistics as they were. Without this check a field that
        // writes on every key would pass the return, enter and apply rows.
        QCOMPARE(fixture.info()->property(property.toLatin1().constData()).toInt(), before);

        if (how == QLatin1String("return")) {
            QTest::keyClick(fixture.window(), Qt::Key_Return);
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(fixture.window(), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (how == QLatin1String("apply")) {
            QQuickItem* apply = fixture.item(input + QStringLiteral("Apply"));
            QVERIFY(apply && apply->isVisible());
            QVERIFY(TestSupport::clickItem(apply));
        } else {
            // The field loses focus without a confirming key, so the typed text must stay in it
            // and the value must stay unwritten.
            field->setFocus(false);
            fixture.window()->rootObject()->forceActiveFocus();
            QTRY_VERIFY(!field->hasActiveFocus());
        }
        QTRY_COMPARE(fixture.info()->property(property.toLatin1().constData()).toInt(), written ? typed : before);
        QCOMPARE(field->property("text").toString(), written ? QString() : QString::number(typed));
    }

    // The echo canceller box is enabled by the engine's offer and follows every audio update.
    void builtinEchoCanceller()
    {
        CallDebugFixture fixture;
        QVERIFY(fixture.info());
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
        QQuickItem* box = fixture.item(QStringLiteral("useBuiltinEc"));
        QVERIFY(box);
        fixture.scrollTo(box);
        QCOMPARE(box->property("text").toString(), QStringLiteral("UseBuiltinEC      ."));
        QCOMPARE(box->isEnabled(), fixture.info()->getBuiltinECAvailable());
        QVERIFY(!box->property("checked").toBool());
        QVERIFY(TestSupport::clickItem(box));
        QTRY_VERIFY(fixture.info()->getBuiltinECInUse());
        QVERIFY(box->property("checked").toBool());
        // A statistics update takes the engine's value again.
        fixture.info()->init();
        // The true set by the click is overwritten here, so the box going back to unchecked shows
        // that it follows the property and not just its own clicks.
        QCOMPARE(fixture.info()->getBuiltinECInUse(), false);
        QVERIFY(!box->property("checked").toBool());
    }

    // F5 asks for fresh statistics.
    void refreshOnF5()
    {
        CallDebugFixture fixture;
        QVERIFY(fixture.window());
        // Counted after the window was opened, so requests made while opening it do not pass for
        // the one F5 must add.
        const int before = TestSupport::requestsNamed(QStringLiteral("callDebugInfo.init")).size();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
        fixture.window()->requestActivate();
        // Key events go to the item with active focus, so F5 is sent only once the root item has
        // it.
        QTRY_VERIFY(fixture.window()->rootObject()->hasActiveFocus());
        QTest::keyClick(fixture.window(), Qt::Key_F5);
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("callDebugInfo.init")).size(), before + 1);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

KC_MAIN_WINDOW_TEST_MAIN(TestCallDebugWindow)
#include "tst_call_debug_window.moc"
