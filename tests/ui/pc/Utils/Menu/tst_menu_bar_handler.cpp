/*
 * Checks how a menu bar handler turns a layout into live menu items and keeps them in step with
 * the session, calls, volume, text fields and views. Most tests build a small object set around a
 * signed-in or specially configured session, give the handler a real or one-menu layout, call
 * createActions() and then inspect the items by id. Simulated calls, directly emitted signals or
 * direct slot calls drive the changes, and the items' visibility, enabled state and text are read
 * back. Items exist only after createActions(), so lookups come after it. Sessions are borrowed by
 * raw pointer and must outlive the objects built on them.
 */
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/aggregation_voter.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/text_field_actions_handler.h"
#include "libqml/window/window.h"

#include <configured_session.h>
#include <log_capture.h>
#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <sim_part.h>

using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
namespace MB = Utils::MenuBar;
using WindowContext = MB::WindowContext;
using ItemType = MB::ItemType;

namespace {

// A conversation state object with its menu actions, as a conversation's bar is given them.
class Fixture
{
public:
    // Delegates to the constructor below with the helper's session. The pointer is borrowed, so
    // the helper has to outlive the fixture; tests meet this by keeping the fixture local while
    // the helper is released in cleanup().
    explicit Fixture(const TestSupport::SignedIn& signedIn) : Fixture(signedIn.session()) {}
    // Takes a bare session so that tests with their own configuration can use the same set of
    // objects as the ones using the default signed-in helper.
    explicit Fixture(Zelq::Sessions::SessionManagerBase* signedInSession)
        : session(signedInSession)
        , factory(session, session->contactsManager(), nullptr)
        , uiData(nullptr, &factory, session, nullptr, nullptr)
        , windowActions(session->contactsManager(), session->commsSessionController(), &uiData,
                        &uiData)
        , participantActions(session, nullptr, &uiData, &uiData)
    {
    }
    // Owned by the conversation state object.
    MenuBarHandler* makeBar(const MenuBarLayout& layout, QObject* textFields = nullptr)
    {
        // The layout comes in from the caller, while the session, factory, action objects and
        // conversation state are the fixture's own. Passing no textFields leaves the edit items
        // without a source of enabled states.
        return new MenuBarHandler(layout, session, nullptr, &factory, &windowActions,
                                  &participantActions, textFields, nullptr, &uiData);
    }
    // Uses the standard layout of the window kind, where the overload above takes a handmade one.
    MenuBarHandler* makeBar(unsigned windowContext) { return makeBar(MenuBarLayout(windowContext)); }

    // Members are initialised in declaration order, not in the order of the initialiser list. The
    // session must stay first because the others are built from it, and uiData must precede the
    // two action objects, which are given its address.
    Zelq::Sessions::SessionManagerBase* session;
    Providers::Factory factory;
    Utils::CommunicationSessionUiData uiData;
    Utils::Actions::CommunicationsWindowMenuActions windowActions;
    Utils::Actions::ParticipantMenuActions participantActions;
};

// A layout of one menu holding the given entries, for the store's own rules.
MenuBarLayout oneMenu(unsigned windowContext, MB::MenuId::Value menuId,
                      const QVector<MenuBarLayoutItem>& entries)
{
    // The constructor may already have filled the layout for this window, so its entries are
    // cleared before the single menu goes in. Item 0 of the built model is then the menu under
    // test.
    MenuBarLayout layout(windowContext, int(MB::Context::EInvalid));
    layout.getSubItems().clear();
    MenuBarLayoutItem menu(windowContext, ItemType::EMenu, int(menuId));
    for (const MenuBarLayoutItem& entry : entries)
        menu.addSubItem(entry);
    layout.addItem(menu);
    return layout;
}

// The enumerator is cast to int because layout entries store a plain number; the item type beside
// it says which enumeration the number belongs to.
MenuBarLayoutItem action(unsigned windowContext, MB::ActionId::Value id)
{
    return MenuBarLayoutItem(windowContext, ItemType::EMenuBarAction, int(id));
}

// A conversation's bar whose Calls menu holds only the Decline-or-End item, built.
MenuBarHandler* declineOrEndBar(Fixture& f)
{
    // The bar is given the conversation window's context, and its one menu holds one action, so
    // visibility changes seen by the tests cannot come from neighbouring entries.
    const unsigned ctx = WindowContext::ECommsWindow;
    MenuBarHandler* bar = f.makeBar(oneMenu(ctx, MB::MenuId::ECalls, {action(ctx, MB::ActionId::EDeclineOrEndCall)}));
    bar->createActions();
    return bar;
}

MenuBarLayoutItem separator(unsigned windowContext)
{
    // Separators have no action behind them, so -1 stands in place of an id.
    return MenuBarLayoutItem(windowContext, ItemType::ESeparator, -1);
}

// The ids a built menu should hold for these layout entries, nested menus in brackets,
// included layouts in place; run-time sections are left out.
QStringList expectedIds(const QVector<MenuBarLayoutItem>& entries)
{
    // Nested lists are flattened into one string list with bracket markers. A menu with id 5
    // holding 7 and 8 gives "5", "[", "7", "8", "]", so a wrong nesting shows up as well as a
    // wrong order.
    QStringList ids;
    for (const MenuBarLayoutItem& entry : entries) {
        // An included layout is an entry whose id is itself a layout context. It is constructed
        // afresh, run through the filter, and its entries are spliced in at this level without
        // brackets, as the built menu is expected to show them.
        if (entry.getType() == ItemType::ELayout) {
            MenuBarLayout included(entry.getWindowContext(), entry.getId());
            Utils::MenuBarLayoutFilter(nullptr, &included, false).filter();
            ids << expectedIds(included.getSubItems());
            continue;
        }
        // These entries get their content while the program runs, so the layout alone cannot
        // predict it. Leaving them out keeps the comparison to what the layout fixes.
        if (entry.getType() == ItemType::EActionGroup
            || (entry.getType() == ItemType::EMenu
                && (entry.getId() == MB::MenuId::EDefaultCallType
                    || entry.getId() == MB::MenuId::EAvailability)))
            continue;
        // The cast to unsigned matters for negative ids: a separator's -1 is written as 4294967295
        // rather than "-1". Both lists must format ids alike or equal trees would compare as
        // different.
        ids << QString::number(unsigned(entry.getId()));
        if (entry.getType() == ItemType::EMenu)
            ids << "[" << expectedIds(entry.getSubItems()) << "]";
    }
    return ids;
}

// Walks the built model in the same way as expectedIds() walks the layout, giving the same
// bracketed form so that the two lists can be compared directly.
QStringList builtIds(const MenuModel* model, const QSet<int>& layoutIds)
{
    QStringList ids;
    // An untyped item is still kept when its id occurs in the layout; it is skipped only when both
    // signs of a layout origin are missing.
    for (const MenuItem* item : model->getItems()) {
        // Items a section adds at run time carry no layout identity.
        if (item->getLayoutItemType() == ItemType::EInvalid && !layoutIds.contains(int(item->getItemId())))
            continue;
        ids << QString::number(item->getItemId());
        // A menu item may have no model of its own. It then yields an empty pair of brackets,
        // which is what expectedIds() writes for a menu without entries.
        if (item->getLayoutItemType() == ItemType::EMenu)
            ids << "[" << (item->getMenuModel() ? builtIds(item->getMenuModel(), layoutIds) : QStringList()) << "]";
    }
    return ids;
}

// The entries of a window kind's bar: main window, conversation window, another QML window,
// a widget, none.
enum class WindowKind { Conversation, OtherQml, Widget, None };

} // namespace

// Qt Test calls the private slots by name: initTestCase() once at the start, init() and cleanup()
// around each test function and data row, cleanupTestCase() once at the end. Slots ending in _data
// supply the rows of the test they are named after.
class TestMenuBarHandler : public QObject
{
    Q_OBJECT

private:
    // Declared before the session helper, so it is destroyed after it should both still be set
    // when the test object goes away.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // A new session for each run keeps calls and votes of one test from reaching the next.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    // Tests that need another configuration have already reset the helper themselves; resetting an
    // empty unique_ptr again does nothing.
    void cleanup() { m_SignedIn.reset(); }

    void conversationBarTakesTheConversation()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = f.makeBar(WindowContext::ECommsWindow);
        // The parent is what ties the bar's lifetime to the conversation state: Qt deletes
        // children with their parent, so the tests never delete a bar made by the fixture.
        QCOMPARE(bar->parent(), &f.uiData);
        QCOMPARE(bar->getWindowContext(), unsigned(WindowContext::ECommsWindow));
        QCOMPARE(bar->getCommsUiData(), &f.uiData);
        QCOMPARE(bar->getCommsWindowMenuActions(), &f.windowActions);
        QCOMPARE(bar->getParticipantMenuActions(), &f.participantActions);
        QCOMPARE(bar->getSessionManager(), f.session);
        // Session and actions provider are not passed to the bar separately. They have to match
        // what the conversation state object reports.
        QCOMPARE(bar->getCommunicationSession(), f.uiData.getSession());
        QCOMPARE(bar->getActionsProvider(), f.uiData.getActionsProvider());
        QVERIFY(!bar->getWindow());
    }

    // A bar is built once: a second build is refused and leaves the menus as they were.
    void createActionsOnce()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = f.makeBar(WindowContext::ECommsWindow);
        // The spy must be attached before the build, since it records only signals emitted after
        // its creation.
        QSignalSpy built(bar, &MenuBarHandler::menuModelChanged);
        bar->createActions();
        QCOMPARE(built.count(), 1);
        MenuModel* model = bar->getMenuModel();
        QVERIFY(model);
        const int menus = model->getCount();
        MenuItem* quit = bar->getMenuItem(MB::ActionId::EQuit);
        QVERIFY(quit);

        // Capturing starts after the first build, so the assertion message found below can only
        // belong to the second call.
        TestSupport::LogCapture log;
        bar->createActions();
        QVERIFY(log.contains("m_MenuItems.isEmpty() failed. Returning from failed assertion", 4));
        // Comparing pointers, not just counts, shows that the model and its items were not
        // replaced by equal new ones; views may still be holding them.
        QCOMPARE(bar->getMenuModel(), model);
        QCOMPARE(model->getCount(), menus);
        QCOMPARE(bar->getMenuItem(MB::ActionId::EQuit), quit);
        QCOMPARE(built.count(), 1);
    }

    // Each window's bar holds its layout's entries in order, nested menus included.
    void barFollowsTheLayoutTree_data()
    {
        // The column is an int, so the enumerators are cast in the rows. QFETCH has to name the
        // same type as addColumn, or the test stops with a type mismatch.
        QTest::addColumn<int>("windowContext");
        QTest::newRow("sign-in") << int(WindowContext::ELoginWindow);
        QTest::newRow("meeting sign-in") << int(WindowContext::EOndLoginWindow);
        QTest::newRow("conversation") << int(WindowContext::ECommsWindow);
        QTest::newRow("meeting conversation") << int(WindowContext::EOndCommsWindow);
    }
    void barFollowsTheLayoutTree()
    {
        QFETCH(int, windowContext);
        Fixture f(*m_SignedIn);
        // The braces are needed: with parentheses this line would declare a function taking an
        // unsigned parameter instead of creating a layout.
        const MenuBarLayout layout{unsigned(windowContext)};
        MenuBarHandler* bar = f.makeBar(layout);
        bar->createActions();
        QSet<int> layoutIds;
        // Empty menus are kept in the flattened list so that their ids count as layout ids too.
        // builtIds() uses the set to tell layout entries from those added at run time.
        for (const MenuBarLayoutItem& item : layout.flattenItems(true))
            layoutIds.insert(item.getId());
        // Both sides are compared as whole lists, so a missing, extra, moved or wrongly nested
        // entry fails the test.
        QCOMPARE(builtIds(bar->getMenuModel(), layoutIds), expectedIds(layout.getSubItems()));
        QVERIFY(bar->getMenuItem(MB::ActionId::EQuit));
    }

    // A menu of nothing but labels and separators is hidden; the conversations list keeps
    // a lone label.
    void emptyMenusAreHidden_data()
    {
        QTest::addColumn<int>("menuId");
        QTest::addColumn<bool>("withLabel");
        QTest::addColumn<bool>("withSeparator");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<bool>("visible");
        QTest::newRow("nothing") << int(MB::MenuId::EHelp) << false << false << false << false;
        QTest::newRow("separator only") << int(MB::MenuId::EHelp) << false << true << false << false;
        QTest::newRow("label only") << int(MB::MenuId::EHelp) << true << false << false << false;
        // The separator stands before the action here, which shows that one real entry is enough
        // to keep the menu visible.
        QTest::newRow("an action") << int(MB::MenuId::EHelp) << false << true << true << true;
        QTest::newRow("conversations, nothing") << int(MB::MenuId::EConversations) << false << false << false << false;
        QTest::newRow("conversations, label") << int(MB::MenuId::EConversations) << true << false << false << true;
        // A lone separator keeps this menu visible as well, whereas the same content leaves the
        // Help menu hidden in the row above.
        QTest::newRow("conversations, separator") << int(MB::MenuId::EConversations) << false << true << false << true;
    }
    void emptyMenusAreHidden()
    {
        QFETCH(int, menuId);
        QFETCH(bool, withLabel);
        QFETCH(bool, withSeparator);
        QFETCH(bool, withAction);
        QFETCH(bool, visible);
        const unsigned ctx = WindowContext::EMainWindow;
        // Entries are added in the fixed order label, separator, action, each controlled by its
        // own column; with all three off the menu is built empty.
        QVector<MenuBarLayoutItem> entries;
        if (withLabel)
            entries << MenuBarLayoutItem(ctx, ItemType::EText, int(MB::TextId::EActiveCommunications));
        if (withSeparator)
            entries << separator(ctx);
        if (withAction)
            entries << action(ctx, MB::ActionId::EQuit);
        // No session or conversation is passed, because the visibility rule depends on the menu's
        // content alone.
        MenuBarHandler bar(oneMenu(ctx, MB::MenuId::Value(menuId), entries), nullptr, nullptr, nullptr);
        bar.createActions();
        // A hidden menu is still present in the model, so the lookup must succeed in the rows that
        // expect invisibility too.
        MenuItem* menu = bar.getMenuModel()->getItemAt(0);
        QVERIFY(menu);
        QCOMPARE(menu->isVisible(), visible);
    }

    // Unknown ids have no voter; a view's vote hides an item and goes with the view.
    void votersOfViews()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = f.makeBar(WindowContext::ECommsWindow);
        bar->createActions();
        // An id without an item gives null from both lookups, so callers must check the result
        // before using it.
        QVERIFY(!bar->getVoterObject(int(MB::ActionId::EInvalid), bar));
        QVERIFY(!bar->getMenuItem(int(MB::ActionId::EInvalid)));

        MenuItem* quit = bar->getMenuItem(MB::ActionId::EQuit);
        QVERIFY(quit->isVisible());
        // Allocated on the heap because the test has to destroy the view in the middle, while the
        // bar lives on.
        auto* view = new QObject;
        QObject* voter = bar->getVoterObject(int(MB::ActionId::EQuit), view);
        QVERIFY(voter);
        QCOMPARE(bar->getMenuItem(int(MB::ActionId::EQuit)), quit);
        // The vote is set through Qt's property system by name, which lets a view vote without
        // knowing the voter's C++ type.
        voter->setProperty("visible", false);
        QVERIFY(!quit->isVisible());
        // The voter was requested on behalf of this view, so its vote against showing Quit must
        // disappear with it. If the vote stayed, a closed view would keep the item hidden for
        // good.
        delete view;
        QVERIFY(quit->isVisible());
    }

    // Two entries of one id: both follow the language, lookups answer the later one.
    void duplicateIdsAreRetextedButTheLaterAnswers()
    {
        const unsigned ctx = WindowContext::EMainWindow;
        const MenuBarLayoutItem voicemails(ctx, ItemType::EMenuBarAction, int(MB::ActionId::EShowVoiceMails));
        MenuBarHandler bar(oneMenu(ctx, MB::MenuId::EWindow, {voicemails, voicemails}), nullptr,
                           nullptr, nullptr);
        bar.createActions();
        MenuModel* window = bar.getMenuModel()->getItemAt(0)->getMenuModel();
        QCOMPARE(window->getCount(), 2);
        MenuItem* first = window->getItemAt(0);
        MenuItem* second = window->getItemAt(1);
        // Both single-item lookups, by enumerator and by plain int, must agree on the later item.
        // The list lookup below returns both in layout order.
        QCOMPARE(bar.getMenuItem(MB::ActionId::EShowVoiceMails), second);
        QCOMPARE(bar.getMenuItem(int(MB::ActionId::EShowVoiceMails)), second);
        QVERIFY(bar.getVoterObject(int(MB::ActionId::EShowVoiceMails), &bar));
        QCOMPARE(bar.getMenuItems(int(MB::ActionId::EShowVoiceMails)), (QList<MenuItem*>{first, second}));

        // The text is read before it is spoiled. The language itself does not change in this test,
        // so the refreshed text has to equal this one.
        const QString text = first->getText();
        QVERIFY(!text.isEmpty());
        first->setText(QStringLiteral("stale"));
        second->setText(QStringLiteral("stale"));
        // sendEvent() delivers the event before it returns, so the texts can be compared straight
        // away. Retexting only the item that lookups answer would leave the first one at "stale".
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&bar, &change);
        QCOMPARE(first->getText(), text);
        QCOMPARE(second->getText(), text);
    }

    // Edit items follow the focused field; without a handler they stay off.
    void editItemsFollowTheTextField()
    {
        Fixture f(*m_SignedIn);
        const unsigned ctx = WindowContext::ECommsWindow;
        const QVector<MenuBarLayoutItem> edits{action(ctx, MB::ActionId::ECut), action(ctx, MB::ActionId::ECopy),
                                               action(ctx, MB::ActionId::EPaste),
                                               action(ctx, MB::ActionId::ESelectAll)};
        // This bar gets no text field handler, so nothing could ever report a field that accepts
        // an edit action.
        MenuBarHandler* without = f.makeBar(oneMenu(ctx, MB::MenuId::EEdit, edits));
        without->createActions();
        for (MB::ActionId::Value id : {MB::ActionId::ECut, MB::ActionId::ECopy, MB::ActionId::EPaste,
                                       MB::ActionId::ESelectAll})
            QVERIFY(!without->getMenuItem(id)->isEnabled());

        // Declared after the fixture and therefore destroyed before the bar that uses it, which
        // belongs to the fixture. Qt drops the connections of a destroyed sender.
        Utils::TextFieldActionsHandler handler(nullptr);
        MenuBarHandler* with = f.makeBar(oneMenu(ctx, MB::MenuId::EEdit, edits), &handler);
        with->createActions();
        MenuItem* copy = with->getMenuItem(MB::ActionId::ECopy);
        // Having a handler is not enough: the item stays off until the handler reports that
        // copying is possible.
        QVERIFY(!copy->isEnabled());
        // Signals are public in Qt, so the test can emit this one itself instead of setting up a
        // real field with a selection.
        emit handler.copyEnabled(true);
        QVERIFY(copy->isEnabled());
        emit handler.copyEnabled(false);
        QVERIFY(!copy->isEnabled());
    }

    // Volume Up is off at the maximum and Down at the minimum; each step moves the volume.
    void volumeItemsFollowTheLimits()
    {
        // A session with a media engine.
        m_SignedIn.reset();
        TestSupport::ConfiguredSession media({}, {QStringLiteral("media")});
        Fixture f(media.session());
        Zelq::MediaEngine::IMediaHandlerAudio* audio = f.session->callController()->GetMediaHandlerAudio();
        QVERIFY(audio);
        // The volume is remembered here and put back as the last step.
        const int before = audio->getOutputVolume();
        // The maximum is set before the bar exists, so the first checks prove that the items read
        // the current volume when built and do not wait for a change.
        audio->setOutputVolume(Zelq::MediaEngine::IMediaHandlerAudio::s_MaxVolume);
        const unsigned ctx = WindowContext::ECommsWindow;
        MenuBarHandler* bar = f.makeBar(oneMenu(ctx, MB::MenuId::ECalls,
                                                {action(ctx, MB::ActionId::EVolumeUp), action(ctx, MB::ActionId::EVolumeDown)}));
        bar->createActions();
        MenuItem* up = bar->getMenuItem(MB::ActionId::EVolumeUp);
        MenuItem* down = bar->getMenuItem(MB::ActionId::EVolumeDown);
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());

        // Starting from 100, one press gives 100 minus s_VolumeStep, which enables Volume Up
        // again. One press of Up then returns to exactly 100 and switches it off.
        down->trigger();
        QCOMPARE(audio->getOutputVolume(), 100 - Zelq::MediaEngine::IMediaHandlerAudio::s_VolumeStep);
        QVERIFY(up->isEnabled());
        up->trigger();
        QCOMPARE(audio->getOutputVolume(), 100);
        QVERIFY(!up->isEnabled());

        // This change does not come from a menu press, so the items must be following the audio
        // handler's volume rather than counting their own steps.
        audio->setOutputVolume(Zelq::MediaEngine::IMediaHandlerAudio::s_MinVolume);
        QVERIFY(!down->isEnabled());
        QVERIFY(up->isEnabled());
        audio->setOutputVolume(before);
    }

    // Check for Updates shows only with both update keys; calls and shares switch it off.
    void updateItemSignals_data()
    {
        QTest::addColumn<bool>("menuKey");
        QTest::addColumn<bool>("allowedKey");
        QTest::addColumn<bool>("visible");
        // Just the row with both keys set expects the item to be shown; taking away either one
        // hides it.
        QTest::newRow("both") << true << true << true;
        QTest::newRow("no menu") << false << true << false;
        QTest::newRow("not allowed") << true << false << false;
    }
    void updateItemSignals()
    {
        QFETCH(bool, menuKey);
        QFETCH(bool, allowedKey);
        QFETCH(bool, visible);
        m_SignedIn.reset();
        // The first number carries the menu key and the second the allowed key, each set from its
        // column before the session is used.
        TestSupport::ConfiguredSession configured({{213, menuKey}, {216, allowedKey}});
        Fixture f(configured.session());
        MenuBarHandler* bar = f.makeBar(WindowContext::ECommsWindow);
        // The spies are attached after the bar is constructed, so signals sent during construction
        // are not counted. The menus are never built here: the signals do not depend on
        // createActions().
        QSignalSpy shown(bar, &Utils::MenuActionStore::changeVisibilityOfCheckForUpdatesMenu);
        QSignalSpy enabled(bar, &Utils::MenuActionStore::enableCheckForUpdatesMenu);
        bar->onConfigUpdated();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toBool(), visible);
        // Each slot sends one signal carrying the opposite of its argument: active calls as true
        // give false, sharing as false gives true.
        bar->onActiveCallsChanged(true);
        bar->onShareStateChanged(false);
        QCOMPARE(enabled.count(), 2);
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
        QCOMPARE(enabled.at(1).at(0).toBool(), true);
    }

    // The Decline-or-End item follows the calls of the simulated service.
    void declineOrEndFollowsTheCall()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = declineOrEndBar(f);
        MenuItem* item = bar->getMenuItem(MB::ActionId::EDeclineOrEndCall);
        QVERIFY(item);
        QVERIFY(!item->isVisible());

        auto* view = new QObject;
        auto* voter = bar->getVoterObject(int(MB::ActionId::EDeclineOrEndCall), view);
        // A view's vote in favour cannot show the item while there is no call to decline or end;
        // one vote is not enough to override the others.
        voter->setProperty("visible", true);
        QVERIFY(!item->isVisible());

        // The call rings until the test lets time pass.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = f.session->callController();
        const QString callId = TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        // QTRY_VERIFY runs the event loop and repeats the check until it holds or times out. A
        // plain QVERIFY would look before the call has travelled from the simulated service to the
        // controller.
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        QTRY_VERIFY(item->isVisible());
        QVERIFY(item->isEnabled());
        QCOMPARE(item->getText(), QStringLiteral("Decline"));

        // Answering is completed by the service, so time has to advance before the call becomes
        // the active one.
        calls->getUnansweredIncomingCall()->accept();
        time.advance(1000);
        QTRY_VERIFY(calls->getActiveCall());
        QTRY_VERIFY(item->isVisible());
        // The same item changes its text from declining to ending once the call is answered. The
        // ampersand marks the keyboard mnemonic and is part of the stored text.
        QCOMPARE(item->getText(), QStringLiteral("End C&all"));

        // The id returned by incomingCall() lets the far end hang up this call, so the item must
        // react to an ending that was not started from the menu.
        TestSupport::simCalls().remoteHangUp(callId);
        QTRY_VERIFY(!item->isVisible());
        QVERIFY(!item->isEnabled());
        // A view voting after the call ended brings nothing back.
        voter->setProperty("visible", false);
        // The vote already stood at true from the start of the test. Switching it off first makes
        // this a real change that causes the votes to be counted again.
        voter->setProperty("visible", true);
        QVERIFY(!item->isVisible());
        // Removing the voter also triggers a recount, and that must not bring the item back
        // either.
        delete view;
        QVERIFY(!item->isVisible());
    }

    // A call of another device that the services interface announces shows the item too;
    // pressing it ends that call, ringing or answered.
    void declineOrEndFollowsAnnouncedCalls_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("text");
        QTest::newRow("ringing") << false << "Decline";
        QTest::newRow("answered") << true << "End C&all";
    }
    void declineOrEndFollowsAnnouncedCalls()
    {
        QFETCH(bool, answered);
        QFETCH(QString, text);
        m_SignedIn.reset();
        // Calls of other devices have to be switched on in the configuration before the session
        // exists, and the session also needs its media part.
        TestSupport::ConfiguredSession configured({{int(Zelq::Configuration::KOtherDeviceCalls), true}},
                                                  {QStringLiteral("media")});
        Fixture f(configured.session());
        Zelq::Controllers::QorxCallController* qorx = f.session->qorxCallController();
        QVERIFY(qorx);
        MenuBarHandler* bar = declineOrEndBar(f);
        MenuItem* item = bar->getMenuItem(MB::ActionId::EDeclineOrEndCall);
        QVERIFY(item);
        QVERIFY(!item->isVisible());

        using Zelq::MediaEngine::CallBasePtr;
        // The extra values make the call one of the Qorx type that is announced through the
        // services interface, so it turns up in the Qorx controller's list.
        const QString callId = TestSupport::simCalls().incomingCall(
            QStringLiteral("bob@kestrov.invalid"),
            {{QStringLiteral("type"), int(CallBasePtr::Qorx)}, {QStringLiteral("services"), true}});
        QTRY_COMPARE(qorx->getCalls().size(), 1);
        QTRY_VERIFY(item->isVisible());
        QVERIFY(item->isEnabled());
        QCOMPARE(item->getText(), QStringLiteral("Decline"));
        // Both rows pass through the ringing checks first, so the answered row also covers the
        // change of an existing item from "Decline" to "End C&all".
        if (answered)
            TestSupport::simCalls().setCallState(callId, CallBasePtr::Connected);
        QTRY_COMPARE(item->getText(), text);
        QVERIFY(item->isVisible());

        // Earlier requests are dropped so that the single close request counted below must come
        // from the press.
        TestSupport::simService()->clearRequests();
        item->trigger();
        // The requests are read without waiting, so the close request has to be recorded by the
        // time trigger() returns.
        const QList<QVariantMap> closed = TestSupport::requestsNamed(QStringLiteral("call.close"));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().value(QStringLiteral("id")).toString(), callId);
        QTRY_VERIFY(!item->isVisible());
        QVERIFY(!item->isEnabled());
        QVERIFY(qorx->getCalls().isEmpty());
    }

    void declineEndsTheRingingCall()
    {
        Fixture f(*m_SignedIn);
        MenuBarHandler* bar = declineOrEndBar(f);
        MenuItem* item = bar->getMenuItem(MB::ActionId::EDeclineOrEndCall);
        // Time is never advanced in this test, so it is the press that takes the call out of the
        // ringing state.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = f.session->callController();
        TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        QTRY_VERIFY(item->isVisible());
        item->trigger();
        // The call must leave the controller as well as the menu; a hidden item alone would not
        // prove that the call was ended.
        QTRY_VERIFY(!calls->getUnansweredIncomingCall());
        QTRY_VERIFY(!item->isVisible());
    }

    // Sign-in stores have no session: session items stay inert, Quit and the sign-in items
    // still work; identifiers outside the action range are refused by name.
    void signInStore()
    {
        const unsigned ctx = WindowContext::ELoginWindow;
        // The provider is declared before the bar and so is destroyed after it, which keeps the
        // pointer passed to the bar valid for the bar's whole life.
        std::unique_ptr<Providers::MenuActionProvider> menuActions(Providers::MenuActionProvider::create(nullptr));
        // Capturing starts before the bar is constructed, so the message is found whether
        // construction or createActions() logs it.
        TestSupport::LogCapture log;
        MenuBarHandler bar(oneMenu(ctx, MB::MenuId::EFileOrAppName,
                                   {action(ctx, MB::ActionId::EQuit), action(ctx, MB::ActionId::EDeclineOrEndCall),
                                    action(ctx, MB::ActionId::EClose)}),
                           menuActions.get(), nullptr, nullptr);
        bar.createActions();
        QVERIFY(log.contains("m_SessionMgr failed. Returning from failed assertion", 4));
        MenuItem* decline = bar.getMenuItem(MB::ActionId::EDeclineOrEndCall);
        QVERIFY(decline);
        // The signal belongs to the item itself, so one emission shows that the press arrived even
        // though there is no session on which to act.
        QSignalSpy triggered(decline, &MenuItem::triggered);
        decline->trigger();
        QCOMPARE(triggered.count(), 1);
        // Without a window the window items are off.
        QVERIFY(!bar.getMenuItem(MB::ActionId::EClose)->isEnabled());

        // Quit goes to the application's action on a later turn.
        QAction* quit = menuActions->getAction(Providers::MenuActionId::ActionQuit);
        QVERIFY(quit);
        // Removes the action's receivers so that triggering it cannot end the test program. The
        // spy must be created after this call, because disconnect() without arguments would cut it
        // off too.
        quit->disconnect();
        QSignalSpy quitting(quit, &QAction::triggered);
        bar.getMenuItem(MB::ActionId::EQuit)->trigger();
        // Still zero directly after the press: the action is reached only once the event loop
        // runs, which the next line waits for.
        QCOMPARE(quitting.count(), 0);
        QTRY_COMPARE(quitting.count(), 1);

        // The value 97 has no enumerator, so the log shows the bare number, while 195 is a named
        // value and is logged by that name.
        const QPair<int, QString> strays[] = {{97, QStringLiteral("97")}, {195, QStringLiteral("EInvalid")}};
        for (const auto& stray : strays) {
            // A new capture for each id keeps the first id's messages from satisfying the checks
            // of the second.
            TestSupport::LogCapture invalid;
            MenuItem item(nullptr, ctx);
            // Called directly because the test needs ids that the one-menu layout above does not
            // contain.
            bar.connectMenuItem(MB::ActionId::Value(stray.first), &item);
            QVERIFY2(invalid.contains(QStringLiteral("invalid id: Utils::MenuBar::ActionId::Value(%1)").arg(stray.second), 4),
                     qPrintable(invalid.lines().join('\n')));
            QVERIFY(invalid.contains("false failed", 4));
        }
    }
};

// Supplies main() with an application object. The moc output is included below because the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestMenuBarHandler)
#include "tst_menu_bar_handler.moc"
