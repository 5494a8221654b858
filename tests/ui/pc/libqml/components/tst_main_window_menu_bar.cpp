/*
 * Runs a real main window and checks the menu bar it carries, partly through the handler's menu
 * model and partly by clicking in the shown window. Each test builds its own fixture, asks it for
 * a window and takes the bar from that window's getMenuBarHandler(). The model checks look items
 * up by id or text and compare order and visibility. The two tests that click first activate and
 * expose the window, then clear the recorded service requests before the click and wait for the
 * request it causes.
 */
#include <main_window_fixture.h>

#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <manual_time.h>
#include <menu_bar_view.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <visual_items.h>

#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QAction>
#include <QTest>
#include <sim_part.h>

namespace MB = Utils::MenuBar;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;

namespace {

// Keeps the model's order and the raw texts with their & shortcut marks. Hidden items and
// separators are left out, and sub-menus are not entered.
QStringList visibleTexts(const MenuModel* model)
{
    QStringList texts;
    for (const MenuItem* item : model->getItems())
        if (item->isVisible() && !item->isSeparator())
            texts << item->getText();
    return texts;
}

// Searches depth first: an item is compared before its own sub-menu, so the first match in menu
// order wins. The text must match exactly, shortcut mark included: an item "Availa&bility" is not
// found as "Availability". Returns null when nothing matches.
MenuItem* itemWithText(const MenuModel* model, const QString& text)
{
    for (MenuItem* item : model->getItems()) {
        if (item->getText() == text)
            return item;
        if (MenuModel* sub = item->getMenuModel())
            if (MenuItem* found = itemWithText(sub, text))
                return found;
    }
    return nullptr;
}

} // namespace

// The main window's bar as the store builds it from the main-window layout.
class TestMainWindowMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void menusOfTheMainWindow()
    {
        TestSupport::MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        Utils::MenuBarHandler* bar = window->getMenuBarHandler();
        QVERIFY(bar);
        QCOMPARE(bar->getWindowContext(), unsigned(MB::WindowContext::EMainWindow));
        QCOMPARE(bar->getWindow(), window);
        QCOMPARE(visibleTexts(bar->getMenuModel()),
                 (QStringList{"&File", "&Edit", "&Contacts", "C&alls", "C&ommunications", "&Window", "&Help"}));
    }

    // Pull Call stands just before Retrieve Parked Call, which hides without parked calls.
    void pullCallBeforeRetrieveParkedCall()
    {
        TestSupport::MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        Utils::MenuBarHandler* bar = window->getMenuBarHandler();
        MenuItem* retrieve = bar->getMenuItem(MB::MenuId::ERetrieveParkedCall);
        QVERIFY(retrieve);
        MenuModel* calls = bar->getMenuItem(MB::MenuId::ECalls)->getMenuModel();
        const int row = calls->indexOf(retrieve);
        // Row 0 would leave nothing at row - 1 for the comparison below.
        QVERIFY(row > 0);
        QAction* pull = fixture.menuActions()->getAction(Providers::MenuActionId::ActionCallPull);
        QVERIFY(pull);
        QCOMPARE(calls->getItemAt(row - 1)->getText(), pull->text());
        QVERIFY(!retrieve->isVisible());
    }

    // The voicemail actions come from a nested bar that fills the Voicemail menu itself.
    void voicemailActionsFillTheirMenu()
    {
        // An account with visual voicemail (key 154).
        TestSupport::MainWindowFixture fixture({{154, true}});
        QML::MainWindow* window = fixture.make();
        MenuItem* voicemail = window->getMenuBarHandler()->getMenuItem(MB::MenuId::EVoiceMail);
        QVERIFY(voicemail);
        QList<unsigned> expected;
        const Utils::MenuBarLayout layout(MB::WindowContext::EMainWindow, int(MB::Context::EVoiceMailCommsActions));
        for (const Utils::MenuBarLayoutItem& item : layout.getSubItems())
            expected << unsigned(item.getId());
        QList<unsigned> built;
        // Only ids from the layout are collected, in menu order, so other entries in the menu do
        // not count. With expected ids 1, 2, 3 a menu of 1, 9, 2, 3 passes, while 1, 3, 2 or a
        // repeated 2 fails.
        for (const MenuItem* item : voicemail->getMenuModel()->getItems())
            if (expected.contains(item->getItemId()))
                built << item->getItemId();
        QCOMPARE(built, expected);
        // findChildren searches the whole object tree below the model, so a second nested bar at
        // any depth would fail this.
        QCOMPARE(voicemail->getMenuModel()->findChildren<Utils::MenuBarHandler*>().size(), 1);
    }

    // The availability choices sit in a sub-menu of the bar's Window menu and publish the
    // presence when picked on the window.
    void availabilityFromTheBar()
    {
        TestSupport::MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        MenuModel* windowMenu = window->getMenuBarHandler()->getMenuItem(MB::MenuId::EWindow)->getMenuModel();
        MenuItem* availability = itemWithText(windowMenu, QStringLiteral("Availa&bility"));
        QVERIFY(availability);
        MenuItem* away = itemWithText(availability->getMenuModel(), QStringLiteral("Away"));
        QVERIFY(away);
        QTRY_VERIFY(away->isEnabled());
        // Drops what was recorded so far, so that a presence.publish found below was sent after
        // this point.
        TestSupport::simService()->clearRequests();
        TestSupport::MenuBarView bar(window);
        // The view is given the labels without the & that the model's texts carry.
        QVERIFY(bar.choose({"Window", "Availability"}, "Away"));
        QTRY_VERIFY(!TestSupport::requestsNamed(QStringLiteral("presence.publish")).isEmpty());
    }

    // While a call rings, the Calls menu offers Answer and never the incoming-call section's
    // Decline (the call's own windows decline); choosing Answer on the window answers it.
    void answerNotDeclineFromTheCallsMenu()
    {
        // An account with calls (key 125).
        TestSupport::MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Utils::MenuBarHandler* bar = window->getMenuBarHandler();
        MenuItem* decline = bar->getMenuItem(MB::ActionId::EDeclineOrEndCall);
        QVERIFY(decline);
        // Nothing rings yet: the item exists in the model but is hidden. The check is repeated
        // once the call rings.
        QVERIFY(!decline->isVisible());

        // The call rings until the test lets time pass.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();
        TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        // The menu is opened only after the controller knows of the call.
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        TestSupport::MenuBarView view(window);
        QVERIFY(view.open({QStringLiteral("Calls")}));
        QTRY_VERIFY(view.isEnabled(QStringLiteral("Answer")));
        QVERIFY(!decline->isVisible());
        // The model item and the menu on screen are checked separately.
        QVERIFY(!view.isShown(QStringLiteral("Decline")));
        TestSupport::simService()->clearRequests();
        QVERIFY(view.click(QStringLiteral("Answer")));
        // Exactly one request: a click handled twice would send two.
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 1);
        QTRY_VERIFY(!calls->getUnansweredIncomingCall());
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowMenuBar)
#include "tst_main_window_menu_bar.moc"
