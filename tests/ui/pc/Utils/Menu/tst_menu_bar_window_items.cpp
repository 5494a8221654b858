/*
 * Moves a conversation's menu bar handler between windows and checks that its window entries
 * follow. init() builds a main-window fixture, a conversation with its UI data, and a handler on a
 * hand-made layout; windowOf() supplies the windows. The tests pass those windows to setWindow(),
 * then read the entries' visibility, enabled and checked state, and trigger some of them to show
 * that repeated moves don't multiply their effect. The conversation window is built on the
 * session, factory and UI data of the other members, so cleanup() takes the windows down first.
 */
#include <main_window_fixture.h>

#include "Models/tabbed_communications_model.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/components/communications_window.h"

#include <communications_window_fixture.h>
#include <sim_session.h>

#include <Zelq/Controllers/CommunicationSession.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace MB = Utils::MenuBar;
using Utils::Menu::MenuItem;

namespace {

enum class Kind { Main, Conversation, OtherQml, Widget, None };

// The window items' state as the user meets it.
struct WindowItems
{
    bool closeVisible;
    bool tabItemsVisible;
    bool alwaysOnTopVisible;
    bool enabled;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a Kind inside a QVariant. The macro has to stand at
// global scope, so it comes after the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

// A conversation's window items follow whatever window shows it: the main window (as a
// tab), its own conversation window, another window, a widget or none.
class TestMenuBarWindowItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::MainWindowFixture> m_Main;
    std::unique_ptr<Zelq::Controllers::CommunicationSession> m_Conversation;
    std::unique_ptr<Utils::CommunicationSessionUiData> m_UiData;
    std::unique_ptr<TestSupport::TestCommunicationsWindow> m_CommsWindow;
    std::unique_ptr<QML::Window> m_OtherWindow;
    std::unique_ptr<QWidget> m_Widget;

    // Set anew by init() for each test, so it is usable only between init() and cleanup().
    Utils::MenuBarHandler* m_Bar = nullptr;

    // A conversation's bar with every window item (no Linux layout holds them all).
    Utils::MenuBarHandler* bar() const { return m_Bar; }
    // The tests use the result without a null check, so ask only for ids that init() puts into the
    // layout.
    MenuItem* item(MB::ActionId::Value id) const { return bar()->getMenuItem(id); }

    // Creates a window on first request and returns the same one for the rest of the test, so a
    // second move to a kind is a return to the same object. Ownership stays with the members;
    // callers must not delete the result.
    QObject* windowOf(Kind kind)
    {
        switch (kind) {
        case Kind::Main:
            return m_Main->window();
        case Kind::Conversation:
            if (!m_CommsWindow)
                m_CommsWindow = std::make_unique<TestSupport::TestCommunicationsWindow>(
                    m_Main->session(), m_UiData.get(), nullptr, m_Main->factory(), false, nullptr, nullptr, nullptr);
            return m_CommsWindow.get();
        case Kind::OtherQml:
            if (!m_OtherWindow)
                m_OtherWindow = std::make_unique<QML::Window>();
            return m_OtherWindow.get();
        case Kind::Widget:
            if (!m_Widget)
                m_Widget = std::make_unique<QWidget>();
            return m_Widget.get();
        case Kind::None:
            break;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_Main = std::make_unique<TestSupport::MainWindowFixture>();
        // A failed QVERIFY in init() makes QtTest skip the test function, so no test runs on a
        // half-built fixture.
        QVERIFY(m_Main->make());
        m_Conversation = std::make_unique<Zelq::Controllers::CommunicationSession>(
            QStringLiteral("bob@kestrov.invalid"));
        m_UiData = std::make_unique<Utils::CommunicationSessionUiData>(
            m_Conversation.get(), m_Main->factory(), m_Main->session(), nullptr, nullptr);
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        Utils::MenuBarLayout layout(ctx, int(MB::Context::EInvalid));
        // Drops whatever the constructor may have put in, so the window menu added below is the
        // only top-level entry.
        layout.getSubItems().clear();
        Utils::MenuBarLayoutItem window(ctx, MB::ItemType::EMenu, int(MB::MenuId::EWindow));
        // Walks the ids by number, so an id is in the bar only if its value lies from EMinimize to
        // EAlwaysOnTop. Renumbering the enum could take out an entry the tests look up.
        for (int id = MB::ActionId::EMinimize; id <= MB::ActionId::EAlwaysOnTop; ++id)
            window.addSubItem(Utils::MenuBarLayoutItem(ctx, MB::ItemType::EMenuBarAction, id));
        layout.addItem(window);
        m_Bar = new Utils::MenuBarHandler(layout, m_Main->session(), nullptr, m_Main->factory(), nullptr,
                                          nullptr, nullptr, nullptr, m_UiData.get());
        m_Bar->createActions();
    }
    void cleanup()
    {
        // Reverse order of dependence: the conversation window was given the UI data, the UI data
        // was given the conversation, and all of them were built on the main fixture's session or
        // factory.
        m_Widget.reset();
        m_OtherWindow.reset();
        m_CommsWindow.reset();
        m_UiData.reset();
        m_Conversation.reset();
        m_Main.reset();
    }

    void itemsFollowTheWindow_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("closeVisible");
        QTest::addColumn<bool>("tabItemsVisible");
        QTest::addColumn<bool>("alwaysOnTopVisible");
        QTest::addColumn<bool>("enabled");
        // As a tab of the main window the conversation has its tab entries and no Close; in a
        // window of its own it is the other way round.
        QTest::newRow("main window") << Kind::Main << false << true << true << true;
        QTest::newRow("conversation window") << Kind::Conversation << true << false << true << true;
        QTest::newRow("other window") << Kind::OtherQml << true << false << false << true;
        QTest::newRow("widget") << Kind::Widget << true << false << false << true;
        // Without a window the items are only switched off; they keep how the main window,
        // the last before, left them.
        QTest::newRow("none") << Kind::None << false << true << false << false;
    }
    void itemsFollowTheWindow()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, closeVisible);
        QFETCH(bool, tabItemsVisible);
        QFETCH(bool, alwaysOnTopVisible);
        QFETCH(bool, enabled);
        QList<const QObject*> windowChanged;
        // Context object of the connection below. It is declared after the list, so it is
        // destroyed first and the lambda is cut off before the list it writes to is gone.
        QObject listening;
        connect(bar(), &Utils::MenuActionStore::windowChanged, &listening,
                [&windowChanged](const QObject* w) { windowChanged << w; });

        // Back and forth between the kinds before the one under test.
        for (Kind k : {Kind::Conversation, Kind::Main, Kind::Widget, Kind::Main, kind})
            bar()->setWindow(windowOf(k));
        // The same object the loop passed last, so the pointers can be compared. For Kind::Main
        // the loop ends with the main window twice in a row, and the last announcement must still
        // name it.
        QObject* window = windowOf(kind);
        QCOMPARE(windowChanged.isEmpty(), false);
        QCOMPARE(windowChanged.last(), window);
        QCOMPARE(bar()->getWindow(), window);

        QCOMPARE(item(MB::ActionId::EClose)->isVisible(), closeVisible);
        for (MB::ActionId::Value id : {MB::ActionId::ECloseTab, MB::ActionId::ESelectNextTab,
                                       MB::ActionId::ESelectPreviousTab})
            QCOMPARE(item(id)->isVisible(), tabItemsVisible);
        QCOMPARE(item(MB::ActionId::EAlwaysOnTop)->isVisible(), alwaysOnTopVisible);
        QCOMPARE(item(MB::ActionId::EClose)->isEnabled(), enabled);

        // One close request per trigger, however often the window changed.
        QSignalSpy closing(m_UiData.get(), &Utils::TabData::closeWindow);
        // The request is expected on the conversation's UI data, not on the window, so the check
        // is the same for all rows.
        item(MB::ActionId::EClose)->trigger();
        QCOMPARE(closing.count(), 1);

        auto* qmlWindow = qobject_cast<QML::Window*>(window);
        // A widget or a null window fails the cast, and the "other window" row is kept out by its
        // hidden entry.
        if (qmlWindow && alwaysOnTopVisible) {
            MenuItem* onTop = item(MB::ActionId::EAlwaysOnTop);
            QVERIFY(onTop->isCheckable());
            QCOMPARE(onTop->isChecked(), qmlWindow->isAlwaysOnTop());
            // Taken from the present state, so the toggle is tested whichever way the window
            // starts.
            const bool wanted = !qmlWindow->isAlwaysOnTop();
            onTop->trigger();
            QCOMPARE(qmlWindow->isAlwaysOnTop(), wanted);
            // The window's own change shows in the item too.
            qmlWindow->setAlwaysOnTop(!wanted);
            QCOMPARE(onTop->isChecked(), !wanted);
        }
    }

    // Zoom toggles once per trigger however often the conversation moved.
    void zoomIsWiredOnce()
    {
        MenuItem* zoom = item(MB::ActionId::EZoom);
        for (Kind k : {Kind::Conversation, Kind::OtherQml, Kind::Conversation, Kind::OtherQml})
            bar()->setWindow(windowOf(k));
        // Wires the entry once more on top of the four moves. A second live connection would
        // toggle twice per trigger and leave the window as it was.
        bar()->connectWindowMenuItem(zoom, MB::ActionId::EZoom);
        QVERIFY(zoom->property("functorSet").toBool());
        auto* window = qobject_cast<QWindow*>(windowOf(Kind::OtherQml));
        QVERIFY(window->windowState() != Qt::WindowMaximized);
        zoom->trigger();
        QCOMPARE(window->windowState(), Qt::WindowMaximized);
        zoom->trigger();
        QVERIFY(window->windowState() != Qt::WindowMaximized);
    }

    // A window that goes leaves the items off and tells the views.
    void destroyedWindowDisablesTheItems()
    {
        bar()->setWindow(windowOf(Kind::OtherQml));
        QVERIFY(item(MB::ActionId::EClose)->isEnabled());
        QList<const QObject*> windowChanged;
        QObject listening;
        connect(bar(), &Utils::MenuActionStore::windowChanged, &listening,
                [&windowChanged](const QObject* w) { windowChanged << w; });
        // Deletes the window while the bar still points to it. The listener was connected after
        // setWindow(), so the single announcement counted below comes from the destruction.
        m_OtherWindow.reset();
        QCOMPARE(windowChanged.count(), 1);
        QCOMPARE(windowChanged.at(0), nullptr);
        QVERIFY(!bar()->getWindow());
        QVERIFY(!item(MB::ActionId::EClose)->isEnabled());
        QVERIFY(!item(MB::ActionId::EAlwaysOnTop)->isEnabled());

        // The same window again changes nothing.
        windowChanged.clear();
        bar()->setWindow(nullptr);
        QCOMPARE(windowChanged.count(), 0);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarWindowItems)
#include "tst_menu_bar_window_items.moc"
