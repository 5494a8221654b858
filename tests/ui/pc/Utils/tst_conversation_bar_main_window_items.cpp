/*
 * Checks that menu items in a conversation's menu bar reach beyond that bar: they bring back a
 * hidden main window, or start the conversation's call. Each test builds its own fixture with the
 * configuration it needs, gets a conversation from it, then drives the bar either through its
 * handler object or through the menus shown in the conversation's window. Effects are mostly
 * awaited with QTRY_VERIFY, which runs the event loop while it polls. A failed check returns from
 * the slot at once, so the pointer checks also guard the dereferences after them.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <manual_time.h>
#include <menu_bar_view.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <sim_session.h>

#include "libqml/components/communications_window.h"

#include <QTest>

using TestSupport::AppCallSession;
namespace MB = Utils::MenuBar;

// A main-window item in a conversation's menu bar acts on the application's main window.
class TestConversationBarMainWindowItems : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class assigns it and the tests use it without a null check, so it has to be
    // set before the first slot runs.
    ZULKApplication* app = nullptr;

private slots:
    void showMainWindowFromTheConversation()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, true}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        Zelq::Controllers::CommunicationSession* conversation = fixture.ring(QStringLiteral("bob@kestrov.invalid"));
        QVERIFY(conversation);
        Utils::MenuBarHandler* bar = fixture.comms()->getUiData(conversation)->getMenuBarHandler();
        QVERIFY(bar);
        // QCOMPARE needs both sides to have the same type, hence the cast. The check makes sure
        // the item triggered below comes from a conversation's bar and not from a bar of another
        // context.
        QCOMPARE(bar->getWindowContext(), unsigned(MB::WindowContext::ECommsWindow));
        Utils::Menu::MenuItem* show = bar->getMenuItem(MB::ActionId::EShowMainWindow);
        QVERIFY(show);
        // Hidden first, and waited for: with the main window still visible, the last check would
        // pass even if the item did nothing.
        main->hide();
        QTRY_VERIFY(!main->isVisible());
        show->trigger();
        QTRY_VERIFY(main->isVisible());
    }

    // A conversation in a window of its own shows its menu bar; its Window menu brings the
    // main window back.
    void showMainWindowFromTheConversationWindowsBar()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, true}});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        TestSupport::ManualTime clock;
        // Answered, the call's conversation opens in its window.
        QML::CommunicationsWindow* window = fixture.answeredInWindow(QStringLiteral("bob@kestrov.invalid"), clock);
        QVERIFY(window);
        main->hide();
        QTRY_VERIFY(!main->isVisible());

        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.choose({QStringLiteral("Window")}, QStringLiteral("Main Window")));
        QTRY_VERIFY(main->isVisible());
    }

    // The Communications menu of a conversation in its own window starts the conversation's
    // call, and then offers to end it.
    void audioCallFromTheConversationWindowsBar()
    {
        // The window here comes from a chat conversation shown explicitly, so the setting that
        // opens a view for audio calls isn't needed.
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KChatEnabled, true}});
        // A contact of the seed: the conversation has a party to call.
        const QString hugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
        Zelq::Controllers::CommunicationSession* conversation =
            TestSupport::simulatedConversation(fixture.session(), hugo, {{"chat", true}});
        QVERIFY(conversation);
        // No call may exist yet, or the one found after the click would prove nothing.
        QVERIFY(!conversation->getCall());
        fixture.comms()->showCommsUi(conversation, true);
        QML::CommunicationsWindow* window = nullptr;
        // The assignment sits inside the macro so that each poll asks the manager again; a pointer
        // fetched once beforehand could stay null.
        QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)) != nullptr);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({QStringLiteral("Communications")}));
        QTRY_VERIFY(bar.isEnabled(QStringLiteral("Audio Call")));
        QVERIFY(!bar.isShown(QStringLiteral("End Call")));
        QVERIFY(bar.click(QStringLiteral("Audio Call")));
        QTRY_VERIFY(conversation->getCall());
        QCOMPARE(conversation->getCall()->getPhoneNumber(), hugo);

        // The menu is opened afresh after the click. Waiting for End Call first lets the check on
        // Audio Call be immediate: the two items must have swapped by then.
        QVERIFY(bar.open({QStringLiteral("Communications")}));
        QTRY_VERIFY(bar.isShown(QStringLiteral("End Call")));
        QVERIFY(!bar.isShown(QStringLiteral("Audio Call")));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationBarMainWindowItems, ZULKApplication, Initialized)
#include "tst_conversation_bar_main_window_items.moc"
