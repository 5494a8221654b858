/*
 * Exercises the model of a tab bar: tabs are added, removed, moved, dragged, selected and closed,
 * and the order, the active tab and the signals are compared. The fixture names tabs by letters
 * and logs the model's signals, so a result reads as text such as "a*,b,c" plus a list of signal
 * lines. A typical test fills the bar, empties the log with take(), makes the call under test and
 * then compares. Tabs also enter and leave by themselves, when a change of their show mode reaches
 * the model through a connected signal. The tabs belong to the tests, and the model only points at
 * them.
 */
#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"
#include "Utils/settings_tab_data.h"
#include "Utils/web_tab_data.h"
#include "libqml/window/window.h"

#include <log_capture.h>
#include <sandboxed_sim.h>
#include <signal_log.h>
#include <sim_requests.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using Models::TabbedCommunicationsModel;
using Utils::CommsUIDefs;
using Utils::TabData;

namespace {

// Common end of the guard messages; the tests put the failed condition in front of it.
constexpr char kAssertionTail[] = " failed. Returning from failed assertion";

// Objects given to deleteLater() are freed by a posted event, which would not be handled here
// without a running event loop.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A conversation tab over a session of its own.
struct Conversation
{
    // Declared before uiData, which keeps working with its address: the session is built first and
    // destroyed last.
    Zelq::Controllers::CommunicationSession session;
    Utils::CommunicationSessionUiData uiData;

    explicit Conversation(const QString& name)
        : session(name + QStringLiteral("@example.test")), uiData(&session, nullptr, nullptr, nullptr, nullptr)
    {
        // The object name is what order(), activeName() and the signal lines show for a tab.
        uiData.setObjectName(name);
    }
};

// The model under the tester, tabs named by letters, and a log of the model's signals.
struct TabsFixture
{
    // Declared first and so destroyed last: the tabs below it die while the model still exists and
    // can drop them from its list.
    TabbedCommunicationsModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    TestSupport::SignalLog log;
    std::map<QString, std::unique_ptr<TabData>> tabs;
    std::map<QString, std::unique_ptr<Conversation>> conversations;

    TabsFixture()
    {
        log.watch(&model, &TabbedCommunicationsModel::countChanged, QStringLiteral("countChanged"));
        log.watch(&model, &TabbedCommunicationsModel::hasSessionsChanged, QStringLiteral("hasSessionsChanged"));
        log.watch(&model, &TabbedCommunicationsModel::hasTwoOrMoreTabs, QStringLiteral("hasTwoOrMoreTabs"));
        log.watch(&model, &TabbedCommunicationsModel::commsTabDetached, QStringLiteral("commsTabDetached"));
        log.watch(&model, &TabbedCommunicationsModel::commsTabAttached, QStringLiteral("commsTabAttached"));
        log.watch(&model, &TabbedCommunicationsModel::activeTabChanged, QStringLiteral("activeTabChanged"));
        log.watch(&model, &TabbedCommunicationsModel::settingsTabClosing, QStringLiteral("settingsTabClosing"));
    }

    // A web tab stands for any tab that is not a conversation.
    TabData* tab(const QString& name)
    {
        // The first use of a name creates the tab and later uses return the same object. This lets
        // a test add one tab twice, or name a stranger such as "x" that was never added.
        std::unique_ptr<TabData>& slot = tabs[name];
        if (!slot) {
            slot = std::make_unique<Utils::WebTabData>(QStringLiteral("https://portal.example.test/"));
            slot->setObjectName(name);
        }
        return slot.get();
    }
    Utils::CommunicationSessionUiData* conversation(const QString& name)
    {
        std::unique_ptr<Conversation>& slot = conversations[name];
        if (!slot) {
            slot = std::make_unique<Conversation>(name);
            // Connected once, when the conversation is made; a second connection would run the
            // handler twice for one change of mode.
            QObject::connect(&slot->uiData, &TabData::uiShowModeChanged, &model,
                             &TabbedCommunicationsModel::onUiShowModeChanged);
        }
        return &slot->uiData;
    }
    // Each name is added at the front, as every caller does: "dcba" lists a, b, c, d.
    void add(const QString& names)
    {
        // The last letter ends up first and active, so "cba" gives "a*,b,c".
        for (QChar name : names)
            model.addTab(tab(name), 0);
    }

    // "a*,b,c": the tabs in order, the flagged one starred.
    QString order() const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            auto* tab = model.index(row, 0).data(TabbedCommunicationsModel::TabDataRole).value<QObject*>();
            // The star comes from the tab's own isActiveTab flag, while activeName() asks the
            // model. Checking both shows whether the two records agree.
            out << tab->objectName() + (tab->property("isActiveTab").toBool() ? QStringLiteral("*") : QString());
        }
        return out.join(QLatin1Char(','));
    }
    QString activeName() const
    {
        QObject* active = model.property("activeTab").value<QObject*>();
        return active ? active->objectName() : QStringLiteral("null");
    }
};

// Drop targets as the tab bar reports them: "c>" after c, "c<" before c.
void reportTargets(TabsFixture& f, const QStringList& targets)
{
    // The first character is the tab and the last one the side: "c<" passes tab c with true, for a
    // drop before it, and "c>" passes false.
    for (const QString& target : targets)
        f.model.setDragTargetTabData(f.tab(target.left(1)), target.endsWith(QLatin1Char('<')));
}

using Call = std::function<void(TabsFixture&)>;

} // namespace

// Allows the table of refused calls to carry functions in a column.
Q_DECLARE_METATYPE(Call)

class TestTabbedCommunicationsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void addingTabs_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("order");
        // hasSessionsChanged comes only when the bar stops being empty, and hasTwoOrMoreTabs only
        // on the step from one tab to two; a third tab brings neither.
        QTest::newRow("first") << "" << QStringList{"hasSessionsChanged(true)", "activeTabChanged(n)", "countChanged(1)"}
                               << "n*";
        QTest::newRow("second") << "a"
                                << QStringList{"activeTabChanged(n)", "countChanged(2)", "hasTwoOrMoreTabs(true)"}
                                << "n*,a";
        QTest::newRow("third") << "ba" << QStringList{"activeTabChanged(n)", "countChanged(3)"} << "n*,a,b";
    }
    void addingTabs()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, emitted);
        QFETCH(QString, order);
        TabsFixture f;
        f.add(before);
        // Throws away the signals of the set-up, so that only those of the tested call remain.
        f.log.take();

        f.add(QStringLiteral("n"));

        QCOMPARE(f.log.lines(), emitted);
        QCOMPARE(f.order(), order);
        QCOMPARE(f.activeName(), QStringLiteral("n"));
        QCOMPARE(f.model.property("count").toInt(), before.size() + 1);
    }

    void removingTabs_data()
    {
        QTest::addColumn<int>("activeRow");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("active");
        // When the active tab at row 0 goes, its successor takes over; from row 1 the tab before
        // it does. The new count is announced before the new active tab.
        QTest::newRow("the active first tab")
            << 0 << "a" << QStringList{"countChanged(2)", "activeTabChanged(b)"} << "b*,c" << "b";
        QTest::newRow("the active middle tab")
            << 1 << "b" << QStringList{"countChanged(2)", "activeTabChanged(a)"} << "a*,c" << "a";
        QTest::newRow("another tab") << 0 << "c" << QStringList{"countChanged(2)"} << "a*,b" << "a";
        // Going from three tabs to one passes two counts, but hasTwoOrMoreTabs(false) comes only
        // with the step to one.
        QTest::newRow("down to one") << 0 << "cb"
                                     << QStringList{"countChanged(2)", "countChanged(1)", "hasTwoOrMoreTabs(false)"}
                                     << "a*" << "a";
        // The active tab c is removed last, so the first two removals leave it active. Emptying
        // the bar is announced by hasSessionsChanged(false) with no activeTabChanged, although the
        // active tab then reads as null.
        QTest::newRow("all") << 2 << "abc"
                             << QStringList{"countChanged(2)", "countChanged(1)", "hasTwoOrMoreTabs(false)",
                                            "countChanged(0)", "hasSessionsChanged(false)"}
                             << "" << "null";
        QTest::newRow("a tab never added") << 0 << "x" << QStringList{} << "a*,b,c" << "a";
    }
    void removingTabs()
    {
        QFETCH(int, activeRow);
        QFETCH(QString, removed);
        QFETCH(QStringList, emitted);
        QFETCH(QString, order);
        QFETCH(QString, active);
        TabsFixture f;
        f.add(QStringLiteral("cba"));
        // Comes before take(), as choosing the active row sends signals of its own.
        f.model.setCurrentIndex(activeRow);
        f.log.take();

        for (QChar name : removed)
            f.model.removeTab(f.tab(name));

        QCOMPARE(f.log.lines(), emitted);
        QCOMPARE(f.order(), order);
        QCOMPARE(f.activeName(), active);
    }

    void emptyingReportsTheLastSelectedScreen()
    {
        TabsFixture f;
        // Sets the screen that counts as last selected before any tab covers it.
        Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(QStringLiteral("contactsView"));
        f.add(QStringLiteral("a"));
        // Clears the requests recorded so far, so that the hit sent above is not counted as the
        // one expected from the removal.
        TestSupport::simService()->reset();

        f.model.removeTab(f.tab(QStringLiteral("a")));

        const QList<QVariantMap> views = TestSupport::requestsNamed(QStringLiteral("analytics.screenviewHit"));
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first().value(QStringLiteral("screen")).toString(), QStringLiteral("contactsView"));
    }

    void refusedCalls_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("logged");
        // add() fetches the existing tab b by its letter, so the model gets a pointer it already
        // lists.
        QTest::newRow("tab added twice") << Call([](TabsFixture& f) { f.add(QStringLiteral("b")); }) << 4
                                         << QString("!m_TabDatas.contains(tabData)" + QString(kAssertionTail));
        QTest::newRow("index -1") << Call([](TabsFixture& f) { f.model.setCurrentIndex(-1); }) << 4
                                  << QString("index >= 0 && index < rowCount()" + QString(kAssertionTail));
        // With two tabs the valid indexes are 0 and 1, so the count itself is the first one
        // refused.
        QTest::newRow("index at the count")
            << Call([](TabsFixture& f) { f.model.setCurrentIndex(f.model.rowCount()); }) << 4
            << QString("index >= 0 && index < rowCount()" + QString(kAssertionTail));
        QTest::newRow("placed after no target")
            << Call([](TabsFixture& f) { f.model.moveAfter(f.tab(QStringLiteral("b")), nullptr); }) << 4
            << QString("target" + QString(kAssertionTail));
        // A plain message at level 3, where the guards above log at level 4.
        QTest::newRow("drop without a dragged tab") << Call([](TabsFixture& f) { f.model.finalizeDrag(); }) << 3
                                                    << QStringLiteral("Dragged TabData is null");
        QTest::newRow("a kind the model does not know") << Call([](TabsFixture& f) {
            // Of the base type, so it matches none of the kinds the model can name and its row
            // reads as ErrorTab.
            TabData plain;
            f.model.addTab(&plain, 0);
            // A failing QCOMPARE returns only from this function object; the failure is recorded,
            // but the rest of refusedCalls() still runs.
            QCOMPARE(f.model.index(0, 0).data(TabbedCommunicationsModel::ItemTypeRole).toInt(),
                     int(TabbedCommunicationsModel::ErrorTab));
            // The tab is a local object and has to leave the list before it goes out of scope.
            f.model.removeTab(&plain);
            // Restores the active first tab and clears the log, so that this case meets the same
            // final checks as the calls that change nothing.
            f.model.setCurrentIndex(0);
            f.log.take();
        }) << 3 << QStringLiteral("Tab item type is not specified");
    }
    void refusedCalls()
    {
        QFETCH(Call, call);
        QFETCH(int, level);
        QFETCH(QString, logged);
        TabsFixture f;
        f.add(QStringLiteral("ba"));
        f.log.take();
        TestSupport::LogCapture capture;

        call(f);

        // Exactly one such line is allowed, and the checks after it make sure that a refused call
        // neither signals nor alters the bar.
        QCOMPARE(capture.countEndingWith(logged, level), 1);
        QCOMPARE(f.log.lines(), QStringList{});
        QCOMPARE(f.order(), QStringLiteral("a*,b"));
    }

    void moveTab_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("moves");
        QTest::newRow("onto itself") << 0 << 0 << "a*,b,c" << 0;
        QTest::newRow("before its successor") << 1 << 2 << "a*,b,c" << 0;
        // The target is a gap counted while the source is still in place: moving row 0 to gap 3
        // puts a behind c, and to gap 2 between b and c. That is why 1 to 2 moves nothing, as gap
        // 2 already lies right behind row 1. The active mark travels with the tab.
        QTest::newRow("first to the end") << 0 << 3 << "b,c,a*" << 1;
        QTest::newRow("first to the middle") << 0 << 2 << "b,a*,c" << 1;
        QTest::newRow("last to the front") << 2 << 0 << "c,a*,b" << 1;
        QTest::newRow("middle to the front") << 1 << 0 << "b,a*,c" << 1;
    }
    void moveTab()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, order);
        QFETCH(int, moves);
        TabsFixture f;
        f.add(QStringLiteral("cba"));
        // Counts true row moves, so a removal followed by an insertion would not pass.
        QSignalSpy moved(&f.model, &QAbstractItemModel::rowsMoved);

        f.model.moveTab(source, target);

        QCOMPARE(f.order(), order);
        QCOMPARE(moved.count(), moves);
    }

    void dragInsideTheBar_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("order");
        QTest::newRow("after a later tab") << "a" << QStringList{"c>"} << "b,c,a*,d";
        // The gap before c is 2, and once a has left row 0 this gives b,a,c,d.
        QTest::newRow("before a later tab") << "a" << QStringList{"c<"} << "b,a*,c,d";
        QTest::newRow("after an earlier tab") << "d" << QStringList{"a>"} << "a*,d,b,c";
        QTest::newRow("before an earlier tab") << "d" << QStringList{"b<"} << "a*,d,b,c";
        // A drop with no target reported is not an error: the tab goes to the front.
        QTest::newRow("without a target to the front") << "c" << QStringList{} << "c,a*,b,d";
        QTest::newRow("before its successor stays") << "a" << QStringList{"b<"} << "a*,b,c,d";
        QTest::newRow("after its predecessor stays") << "b" << QStringList{"a>"} << "a*,b,c,d";
        QTest::newRow("onto itself stays") << "b" << QStringList{"b>"} << "a*,b,c,d";
        // A target reported again is ignored together with its side, so the drop stays before c. A
        // different target, as in the next row, replaces both tab and side.
        QTest::newRow("a repeated target keeps its first flag") << "a" << QStringList{"c<", "c>"} << "b,a*,c,d";
        QTest::newRow("a new target takes its own flag") << "a" << QStringList{"c<", "d>"} << "b,c,d,a*";
        // A target that is not in the bar acts by its side: after it sends the dragged tab to the
        // front, before it leaves the order alone.
        QTest::newRow("after a stranger to the front") << "c" << QStringList{"x>"} << "c,a*,b,d";
        QTest::newRow("before a stranger stays") << "c" << QStringList{"x<"} << "a*,b,c,d";
    }
    void dragInsideTheBar()
    {
        QFETCH(QString, dragged);
        QFETCH(QStringList, targets);
        QFETCH(QString, order);
        TabsFixture f;
        f.add(QStringLiteral("dcba"));
        f.log.take();

        // The order matters: the dragged tab is set first, the targets are reported during the
        // drag, and finalizeDrag() applies the last accepted one.
        f.model.setDraggedTabData(f.tab(dragged));
        reportTargets(f, targets);
        f.model.finalizeDrag();

        QCOMPARE(f.order(), order);
        // The drag state has to be cleared even when the tab did not move, or the next drop would
        // act on an old tab.
        QCOMPARE(f.model.getDraggedTabData(), nullptr);
        // Moving a tab changes neither the count nor the active tab, so no watched signal may
        // come.
        QCOMPARE(f.log.lines(), QStringList{});
    }

    void currentTab_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("moveFirst");
        QTest::addColumn<QString>("order");
        QTest::newRow("in place") << "c" << false << "a,b,c*";
        QTest::newRow("moved to the front") << "c" << true << "c*,a,b";
        QTest::newRow("the first moved first") << "a" << true << "a*,b,c";
        // Choosing a tab that is not listed leaves the active one as it was.
        QTest::newRow("a stranger") << "x" << false << "a*,b,c";
    }
    void currentTab()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, moveFirst);
        QFETCH(QString, order);
        TabsFixture f;
        f.add(QStringLiteral("cba"));

        f.model.setCurrentTab(f.tab(chosen), moveFirst);

        QCOMPARE(f.order(), order);
        // Takes the name before the star: "a,b,c*" is cut to "a,b,c", whose last part is c.
        QCOMPARE(f.activeName(), order.section(QLatin1Char('*'), 0, 0).section(QLatin1Char(','), -1));
    }

    void showModeMovesTheTab_data()
    {
        QTest::addColumn<bool>("isConversation");
        QTest::addColumn<QList<CommsUIDefs::UiShowMode>>("modes");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("order");
        using Modes = QList<CommsUIDefs::UiShowMode>;
        // A conversation joins at the front and becomes active; commsTabAttached comes last, when
        // the bar is already up to date.
        QTest::newRow("conversation shown as a tab")
            << true << Modes{CommsUIDefs::ShownInTab}
            << QStringList{"activeTabChanged(n)", "countChanged(2)", "hasTwoOrMoreTabs(true)", "commsTabAttached(n)"}
            << "n*,a";
        // Moving to a window takes the tab out first and announces commsTabDetached at the end,
        // after a has become active again.
        QTest::newRow("conversation detached")
            << true << Modes{CommsUIDefs::ShownInTab, CommsUIDefs::ShownInWindow}
            << QStringList{"activeTabChanged(n)", "countChanged(2)", "hasTwoOrMoreTabs(true)", "commsTabAttached(n)",
                           "countChanged(1)", "hasTwoOrMoreTabs(false)", "activeTabChanged(a)", "commsTabDetached(n)"}
            << "a*";
        // The tab leaves just as when detached, but without commsTabDetached, as no window takes
        // the conversation over.
        QTest::newRow("conversation closed")
            << true << Modes{CommsUIDefs::ShownInTab, CommsUIDefs::NoUiShown}
            << QStringList{"activeTabChanged(n)", "countChanged(2)", "hasTwoOrMoreTabs(true)", "commsTabAttached(n)",
                           "countChanged(1)", "hasTwoOrMoreTabs(false)", "activeTabChanged(a)"}
            << "a*";
        // Tabs other than conversations come and go by the same path, with neither the attached
        // nor the detached signal.
        QTest::newRow("other tab shown and detached")
            << false << Modes{CommsUIDefs::ShownInTab, CommsUIDefs::ShownInWindow}
            << QStringList{"activeTabChanged(n)", "countChanged(2)", "hasTwoOrMoreTabs(true)", "countChanged(1)",
                           "hasTwoOrMoreTabs(false)", "activeTabChanged(a)"}
            << "a*";
    }
    void showModeMovesTheTab()
    {
        QFETCH(bool, isConversation);
        QFETCH(QList<CommsUIDefs::UiShowMode>, modes);
        QFETCH(QStringList, emitted);
        QFETCH(QString, order);
        TabsFixture f;
        f.add(QStringLiteral("a"));
        TabData* tab = isConversation ? f.conversation(QStringLiteral("n")) : f.tab(QStringLiteral("n"));
        // The fixture connects only conversations, so a web tab needs its connection made here.
        if (!isConversation)
            connect(tab, &TabData::uiShowModeChanged, &f.model, &TabbedCommunicationsModel::onUiShowModeChanged);
        f.log.take();

        for (CommsUIDefs::UiShowMode mode : modes)
            tab->setUiShowMode(mode);

        QCOMPARE(f.log.lines(), emitted);
        QCOMPARE(f.order(), order);
    }

    void shownAsATabTwiceIsAddedOnce()
    {
        TabsFixture f;
        Utils::CommunicationSessionUiData* uiData = f.conversation(QStringLiteral("n"));
        uiData->setUiShowMode(CommsUIDefs::ShownInTab);
        TestSupport::LogCapture capture;

        // Sent by hand with the mode still ShownInTab, so the handler tries to add a tab it
        // already lists and the duplicate guard has to stop it.
        emit uiData->uiShowModeChanged();

        QCOMPARE(f.order(), QStringLiteral("n*"));
        QCOMPARE(capture.countEndingWith(QString("!m_TabDatas.contains(tabData)" + QString(kAssertionTail)), 4), 1);
    }

    void lookingAtAConversationAcknowledgesItsShare()
    {
        TabsFixture f;
        Utils::CommunicationSessionUiData* uiData = f.conversation(QStringLiteral("n"));
        f.model.addTab(uiData, 0);
        // Puts another active tab in front, so that the conversation is not the one being looked
        // at when its share arrives.
        f.add(QStringLiteral("a"));
        uiData->setUncheckedIncomingShare(true);

        f.model.setCurrentTab(uiData);

        QVERIFY(!uiData->getUncheckedIncomingShare());
    }

    void popIn_data()
    {
        QTest::addColumn<QString>("others");
        QTest::addColumn<QString>("order");
        QTest::newRow("the only conversation") << "" << "n*";
        QTest::newRow("beside other tabs") << "ba" << "n*,a,b";
    }
    void popIn()
    {
        QFETCH(QString, others);
        QFETCH(QString, order);
        TabsFixture f;
        f.add(others);
        Utils::CommunicationSessionUiData* uiData = f.conversation(QStringLiteral("n"));
        // Held through a weak pointer, because the window is expected to be deleted by the pop-in
        // and not by this test.
        QPointer<QML::Window> window = new QML::Window(false, false, false, nullptr);
        window->create();
        uiData->connectWindowSpecificSignals(window, true);
        // Starts the conversation detached, so the drop has to bring it back from a window into
        // the bar.
        uiData->setUiShowMode(CommsUIDefs::ShownInWindow);
        f.log.take();

        f.model.setDraggedTabData(uiData);
        f.model.finalizeDragAsync();
        // The asynchronous drop finishes through the event loop, which this macro keeps running
        // until the window is gone or the wait times out.
        QTRY_VERIFY(!window);

        QCOMPARE(f.order(), order);
        QCOMPARE(uiData->getUiShowMode(), CommsUIDefs::ShownInTab);
        // Looks for this one signal only, because the others depend on how many tabs were there
        // before.
        QVERIFY(f.log.lines().contains(QStringLiteral("commsTabAttached(n)")));
        QCOMPARE(f.model.getDraggedTabData(), nullptr);
    }

    void aTabDestroyedWhileDraggedIsForgotten()
    {
        TabsFixture f;
        f.add(QStringLiteral("ba"));
        // Made outside the fixture and never added to the bar, so only the drag state refers to
        // it.
        auto web = std::make_unique<Utils::WebTabData>(QStringLiteral("https://portal.example.test/"));
        f.model.setDraggedTabData(web.get());

        web.reset();

        // The model must let go of the dragged tab when it is destroyed, or this would return a
        // pointer to freed memory.
        QCOMPARE(f.model.getDraggedTabData(), nullptr);
        QCOMPARE(f.order(), QStringLiteral("a*,b"));
    }

    // The model keeps plain pointers: a listed tab deleted elsewhere must leave the list,
    // or the next read of its row touches freed memory.
    void aListedTabDeletedElsewhereLeaves()
    {
        TabsFixture f;
        f.add(QStringLiteral("cba"));
        f.log.take();

        // Deletes the tab and leaves an empty slot in the map, without any call to the model.
        f.tabs.at(QStringLiteral("a")).reset();

        QCOMPARE(f.order(), QStringLiteral("b*,c"));
        QCOMPARE(f.activeName(), QStringLiteral("b"));
        // The same signals as when removeTab() takes out the active first tab, so listeners need
        // not tell the two apart.
        QCOMPARE(f.log.lines(), (QStringList{"countChanged(2)", "activeTabChanged(b)"}));
    }

    void closeActiveTab_data()
    {
        QTest::addColumn<bool>("preferencesActive");
        QTest::addColumn<int>("closes");
        QTest::newRow("a web tab") << false << 1;
        // closeActiveTab() does not ask the preferences tab to close; that tab has its own way,
        // tested below.
        QTest::newRow("the preferences") << true << 0;
    }
    void closeActiveTab()
    {
        QFETCH(bool, preferencesActive);
        QFETCH(int, closes);
        TabsFixture f;
        Utils::SettingsTabData settings;
        settings.setObjectName(QStringLiteral("s"));
        f.model.addTab(&settings, 0);
        f.add(QStringLiteral("a"));
        TabData* active = preferencesActive ? static_cast<TabData*>(&settings) : f.tab(QStringLiteral("a"));
        f.model.setCurrentTab(active);
        // The model asks the tab to close through the tab's own signal, so the spy sits on the tab
        // and not on the model.
        QSignalSpy closeTab(active, &TabData::closeTab);

        f.model.closeActiveTab();

        QCOMPARE(closeTab.count(), closes);
        // The preferences tab is a local that dies before the fixture, so it is taken out of the
        // list first.
        f.model.removeTab(&settings);
    }

    void preferencesTabClosesItself()
    {
        TabsFixture f;
        f.add(QStringLiteral("a"));
        // Created on the heap because closing it deletes it; the weak pointer shows when that has
        // happened.
        QPointer<Utils::SettingsTabData> settings = new Utils::SettingsTabData;
        settings->setObjectName(QStringLiteral("s"));
        // The link by which the tab's request to close reaches the model.
        connect(settings.data(), &TabData::closeTab, &f.model, &TabbedCommunicationsModel::closeSettingsTab);
        f.model.addTab(settings, 0);
        f.log.take();

        settings->closeSettings();
        // The deletion is deferred, so the tab would still exist here without this step.
        dropDeferredDeletes();

        QVERIFY(!settings);
        QCOMPARE(f.order(), QStringLiteral("a*"));
        // The closing is announced before the signals of the removal. value(0) gives an empty
        // string for an empty log, so a missing signal fails the comparison and does not crash.
        QCOMPARE(f.log.lines().value(0), QStringLiteral("settingsTabClosing"));
    }

    void rolesByKind()
    {
        TabsFixture f;
        Utils::SettingsTabData settings;
        Utils::CreationUiData creation(nullptr, nullptr, 0);
        // Each tab is put at the front, so adding in reverse leaves the conversation at row 0 and
        // the preferences at row 3.
        f.model.addTab(&settings, 0);
        f.model.addTab(f.tab(QStringLiteral("w")), 0);
        f.model.addTab(&creation, 0);
        f.model.addTab(f.conversation(QStringLiteral("n")), 0);
        // Rows in the order of the item types.
        const QList<QObject*> expected{f.conversation(QStringLiteral("n")), &creation, f.tab(QStringLiteral("w")),
                                       &settings};
        const QList<int> kindRoles{TabbedCommunicationsModel::CommsSessionUiDataRole,
                                   TabbedCommunicationsModel::CreationUiDataRole,
                                   TabbedCommunicationsModel::WebTabDataRole,
                                   TabbedCommunicationsModel::SettingsTabDataRole};

        for (int row = 0; row < expected.size(); ++row) {
            const QModelIndex index = f.model.index(row, 0);
            // The item type equals the row number only because the tabs were lined up in the order
            // of the type values.
            QCOMPARE(index.data(TabbedCommunicationsModel::ItemTypeRole).toInt(), row);
            QCOMPARE(index.data(TabbedCommunicationsModel::TabDataRole).value<QObject*>(), expected.at(row));
            // Of the four roles only the one for the tab's own kind returns the object; the others
            // give null, so a delegate cannot take one kind for another.
            for (int kind = 0; kind < kindRoles.size(); ++kind)
                QCOMPARE(index.data(kindRoles.at(kind)).value<QObject*>(), kind == row ? expected.at(row) : nullptr);
            QVERIFY(!index.data(Qt::DisplayRole).isValid());
        }
        QCOMPARE(f.model.roleNames().value(TabbedCommunicationsModel::CommsSessionUiDataRole),
                 QByteArray("commsSessionUiData"));
        QCOMPARE(f.model.getTab(creation.getId()), &creation);
        // An id that belongs to no listed tab gives null.
        QCOMPARE(f.model.getTab(QUuid::createUuid()), nullptr);
        // Both are locals and go before the fixture, unlike the web tab and the conversation,
        // which it owns.
        f.model.removeTab(&settings);
        f.model.removeTab(&creation);
    }

    void noConversationWithoutACard()
    {
        TabsFixture f;
        f.model.addTab(f.conversation(QStringLiteral("n")), 0);
        // Created on its own, with no tie to the listed conversation, so the look-up must end in
        // null and not in a false match.
        Zelq::Contacts::IContact contact;

        QCOMPARE(f.model.getTabForContact(&contact), nullptr);
    }

private:
    // Shared by the tests of this class: set up before the first of them and released after the
    // last.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestTabbedCommunicationsModel)

#include "tst_tabbed_communications_model.moc"
