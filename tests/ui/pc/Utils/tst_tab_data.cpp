/*
 * Drives TabData through a table of small steps and checks which signals it emits, in what order,
 * and the state it ends in. Each row has a setup and an action, both functions that act on a
 * TabFixture; signalRules runs the setup, starts logging only then, runs the action and compares
 * the log and a one-line summary. The other tests cover the ids, the logging of a null window and
 * the settings tab, which refuses the general way of closing.
 */
#include "Utils/settings_tab_data.h"
#include "Utils/tab_data.h"
#include "libqml/window/window.h"

#include <log_capture.h>
#include <signal_log.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Utils::CommsUIDefs;
using Utils::TabData;

namespace {

// A tab and, for the cases that need one, a window that may show it.
struct TabFixture
{
    TabData tab;
    QPointer<QML::Window> window;

    // Without application shortcuts: the window needs no application object.
    QML::Window* makeWindow()
    {
        window = new QML::Window(false, false, false, nullptr);
        return window;
    }
    // The QPointer turns null when a step has already destroyed the window, so nothing is deleted
    // twice.
    ~TabFixture() { delete window.data(); }
};

using Step = std::function<void(TabFixture&)>;

// An object released with deleteLater is destroyed only when its posted event is delivered. No
// event loop runs while a step executes, so steps deliver these events themselves before the state
// is read.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// "shown title|mode|active|window"
QString summary(const TabData& tab)
{
    // The enum value is the index, so the names must keep the order of UiShowMode, and a further
    // mode needs an entry here.
    static const char* const modes[] = {"NoUiShown", "ShownInWindow", "ShownInTab"};
    return QStringList{tab.getTitle(), QLatin1String(modes[tab.getUiShowMode()]),
                       tab.isActiveTab() ? QStringLiteral("active") : QStringLiteral("inactive"),
                       tab.getWindow() ? QStringLiteral("window") : QStringLiteral("no window")}
        .join(QLatin1Char('|'));
}

Step title(const QString& text) { return [text](TabFixture& f) { f.tab.setTitle(text); }; }
Step override(const QString& text) { return [text](TabFixture& f) { f.tab.setTitleOverride(text); }; }
Step mode(CommsUIDefs::UiShowMode m) { return [m](TabFixture& f) { f.tab.setUiShowMode(m); }; }
Step active(bool on) { return [on](TabFixture& f) { f.tab.setIsActiveTab(on); }; }
Step both(Step first, Step second)
{
    return [first, second](TabFixture& f) {
        first(f);
        second(f);
    };
}
// closeWithWindow decides whether the tab's closeWindow signal closes the window too; created
// tells whether create() is called on the window, as the rows that emit closeWindow ask for.
Step showInWindow(bool closeWithWindow, bool created)
{
    return [closeWithWindow, created](TabFixture& f) {
        QML::Window* window = f.makeWindow();
        if (created)
            window->create();
        f.tab.connectWindowSpecificSignals(window, closeWithWindow);
    };
}
// A real function that does nothing, since calling an empty std::function would throw.
const Step nothing = [](TabFixture&) {};

} // namespace

// Needed to use Step as a column type in addColumn and QFETCH; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Step)

class TestTabData : public QObject
{
    Q_OBJECT

private slots:
    void signalRules_data()
    {
        QTest::addColumn<Step>("setup");
        QTest::addColumn<Step>("action");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("state");

        // Begins with the separator, so on its own it stands for an empty title, and "Ada" in
        // front of it gives "Ada|NoUiShown|inactive|no window".
        const QString hidden = QStringLiteral("|NoUiShown|inactive|no window");
        // A lambda has to be wrapped in Step here, because QTest checks a value against the type
        // of its column.
        QTest::newRow("title written through its property")
            << nothing << Step([](TabFixture& f) { f.tab.setProperty("title", QStringLiteral("Ada")); })
            << QStringList{"titleChanged(Ada)"} << "Ada" + hidden;
        QTest::newRow("same title again") << title("Ada") << title("Ada") << QStringList{} << "Ada" + hidden;
        // titleChanged follows the title shown, not the one stored: under the override "Portal"
        // the new title "Bo" changes nothing visible and is not reported.
        QTest::newRow("title under an override")
            << both(title("Ada"), override("Portal")) << title("Bo") << QStringList{} << "Portal" + hidden;
        QTest::newRow("override over a title")
            << title("Ada") << override("Portal") << QStringList{"titleChanged(Portal)"} << "Portal" + hidden;
        QTest::newRow("override cleared shows the title")
            << both(title("Ada"), override("Portal")) << override("") << QStringList{"titleChanged(Ada)"}
            << "Ada" + hidden;
        QTest::newRow("override equal to the title") << title("Ada") << override("Ada") << QStringList{}
                                                     << "Ada" + hidden;

        QTest::newRow("shown in a window")
            << nothing << mode(CommsUIDefs::ShownInWindow) << QStringList{"uiShowModeChanged", "uiShowChanged(true)"}
            << "|ShownInWindow|inactive|no window";
        // The tab was shown already, yet uiShowChanged(true) comes again, so a receiver cannot
        // take it as a change from hidden to shown.
        QTest::newRow("window to tab shows again")
            << mode(CommsUIDefs::ShownInWindow) << mode(CommsUIDefs::ShownInTab)
            << QStringList{"uiShowModeChanged", "uiShowChanged(true)"} << "|ShownInTab|inactive|no window";
        QTest::newRow("tab to hidden")
            << mode(CommsUIDefs::ShownInTab) << mode(CommsUIDefs::NoUiShown)
            << QStringList{"uiShowModeChanged", "uiShowChanged(false)"} << hidden;
        QTest::newRow("same mode again")
            << mode(CommsUIDefs::ShownInTab) << mode(CommsUIDefs::ShownInTab) << QStringList{}
            << "|ShownInTab|inactive|no window";

        QTest::newRow("activated") << nothing << active(true) << QStringList{"isActiveTabChanged(true)"}
                                   << "|NoUiShown|active|no window";
        QTest::newRow("activated twice") << active(true) << active(true) << QStringList{}
                                         << "|NoUiShown|active|no window";
        QTest::newRow("deactivated") << active(true) << active(false) << QStringList{"isActiveTabChanged(false)"}
                                     << hidden;

        QTest::newRow("closing the interface")
            << nothing << Step([](TabFixture& f) { QVERIFY(f.tab.closeUi()); }) << QStringList{"closeTab"}
            << hidden;
        QTest::newRow("window destroyed")
            << showInWindow(true, false) << Step([](TabFixture& f) { delete f.window.data(); })
            << QStringList{} << hidden;
        QTest::newRow("closeWindow closes the window")
            << showInWindow(true, true) << Step([](TabFixture& f) {
                   emit f.tab.closeWindow();
                   dropDeferredDeletes();
               })
            << QStringList{"closeWindow"} << hidden;
        QTest::newRow("a window not closed with the tab stays")
            << showInWindow(false, true) << Step([](TabFixture& f) {
                   emit f.tab.closeWindow();
                   dropDeferredDeletes();
               })
            << QStringList{"closeWindow"} << "|NoUiShown|inactive|window";
        // Disconnecting ends the reaction to closeWindow, but the tab still returns the window.
        QTest::newRow("a disconnected window stays")
            << showInWindow(true, true) << Step([](TabFixture& f) {
                   f.tab.disconnectWindowSpecificSignals();
                   emit f.tab.closeWindow();
                   dropDeferredDeletes();
               })
            << QStringList{"closeWindow"} << "|NoUiShown|inactive|window";
    }

    void signalRules()
    {
        QFETCH(Step, setup);
        QFETCH(Step, action);
        QFETCH(QStringList, emitted);
        QFETCH(QString, state);
        TabFixture f;
        setup(f);
        TestSupport::SignalLog log;
        log.watch(&f.tab, &TabData::isActiveTabChanged, QStringLiteral("isActiveTabChanged"));
        log.watch(&f.tab, &TabData::uiShowModeChanged, QStringLiteral("uiShowModeChanged"));
        log.watch(&f.tab, &TabData::closeTab, QStringLiteral("closeTab"));
        log.watch(&f.tab, &TabData::closeWindow, QStringLiteral("closeWindow"));
        log.watch(&f.tab, &TabData::titleChanged, QStringLiteral("titleChanged"));
        log.watch(&f.tab, &TabData::uiShowChanged, QStringLiteral("uiShowChanged"));
        // No row expects this signal or the next one; they are watched so that an unwanted
        // emission fails the row.
        log.watch(&f.tab, &TabData::detachTab, QStringLiteral("detachTab"));
        log.watch(&f.tab, &TabData::iconPathChanged, QStringLiteral("iconPathChanged"));

        action(f);

        QCOMPARE(log.lines(), emitted);
        QCOMPARE(summary(f.tab), state);
    }

    void idsAreDistinctAndBraced()
    {
        TabData first;
        TabData second;
        QVERIFY(first.getId() != second.getId());
        const QString text = first.property("id").toString();
        QVERIFY(text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')));
        QCOMPARE(QUuid(text), first.getId());
    }

    void nullWindowClosedWithTheTabIsLogged()
    {
        TabFixture f;
        QML::Window* window = f.makeWindow();
        f.tab.connectWindowSpecificSignals(window, false);
        // Started after the first connect, so the one logged message can come only from the call
        // with the null window. That call also has to drop the window held before.
        TestSupport::LogCapture log;

        f.tab.connectWindowSpecificSignals(nullptr, true);

        QCOMPARE(f.tab.getWindow(), nullptr);
        QCOMPARE(log.count(QStringLiteral("Signal receiver must not be NULL"), 4), 1);
    }

    void preferencesTabClosesOnlyThroughItsOwnClose()
    {
        Utils::SettingsTabData tab;
        QSignalSpy closes(&tab, &TabData::closeTab);
        // closeUi is called through the base type, as code that knows only TabData would call it.
        // It returns false and emits nothing, while closeSettings emits closeTab.
        TabData& generic = tab;

        QVERIFY(!generic.closeUi());
        QCOMPARE(closes.count(), 0);

        QVERIFY(tab.closeSettings());
        QCOMPARE(closes.count(), 1);
    }
};

QTEST_MAIN(TestTabData)

#include "tst_tab_data.moc"
