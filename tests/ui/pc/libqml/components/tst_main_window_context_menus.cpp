/*
 * Drives the main window with simulated mouse clicks and checks which context menus open and what
 * choosing an entry does to contacts and calls. A test first sets up groups, contacts, history or
 * a call through the simulated service and shows the window, then right-clicks a row or button.
 * MenuCatcher has to be connected to the window's menu handler before that click, because it
 * records the QMenu from the openMenu signal; the sub-menu test instead works through the drawn
 * QML menu. Entry texts are compared without mnemonic marks, and entries are triggered directly on
 * their QAction. Effects are then read back from the model objects and from the list of requests
 * the simulated service received.
 */
#include "libqml/components/main_window.h"
#include "Models/left_pane_buttons_model.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <application_setting_guard.h>
#include <main_window_fixture.h>
#include <main_window_root.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
using TestSupport::itemsNamed;
using TestSupport::centreOf;
using TestSupport::leftPaneButton;

namespace {

// The contacts view with the contact list on screen.
const QMap<int, QVariant> kConfig{{125, true}, {154, false}};
// Sorted first, so her row is on screen.
const QString kAaron = QStringLiteral("aaron.aabye@kestrov.invalid");
const QString kAaronName = QStringLiteral("Aaron Aabye");
const QString kAbel = QStringLiteral("abel.aabye@kestrov.invalid");
const QString kAbelName = QStringLiteral("Abel Aabye");
// Contacts created with a group start in this one, so it belongs under "Remove from Group", while
// the other group is the one the tests add them to.
const QString kInGroup = QStringLiteral("Menu Test Alpha");
const QString kOtherGroup = QStringLiteral("Menu Test Beta");

// Finds the visible row whose first name label equals the given name exactly. It returns null
// while no such row is on screen, so callers poll it with QTRY_VERIFY until the list has built its
// rows. The history test uses it too, as it depends only on the item names and the label text.
QQuickItem* contactRow(QML::MainWindow* window, const QString& name)
{
    for (QQuickItem* row : itemsNamed(window->contentItem(), QStringLiteral("contactRow"))) {
        const QList<QQuickItem*> labels = itemsNamed(row, QStringLiteral("rowName"));
        // Visibility is checked because a list can keep hidden row items with an old name in them,
        // and a click on such an item would not reach the contact. The empty check guards first(),
        // which must not be called on an empty list.
        if (row->isVisible() && !labels.isEmpty() && labels.first()->property("text").toString() == name)
            return row;
    }
    return nullptr;
}

// Takes the text by value because remove() edits it in place. Every ampersand goes, so "&Chat"
// becomes "Chat", and a doubled "&&", which Qt shows as one ampersand, disappears as well.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The menu's entries as the user reads them.
QStringList entryTexts(const QMenu* menu)
{
    // One string is added for each action, separators included, so an index in this list is also
    // the index in menu->actions(). The test that triggers "Chat" by position depends on that.
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << plain(action->text());
    return texts;
}

// The entries of a sub-menu of the menu, by the sub-menu's title.
QStringList subMenuTexts(const QMenu* menu, const QString& title)
{
    // The result is empty both when no sub-menu has this title and when the sub-menu has no
    // entries, so a caller expecting entries must compare the content.
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->menu() && plain(action->text()) == title)
            for (const QAction* entry : action->menu()->actions())
                texts << plain(entry->text());
    return texts;
}

// Returns the first matching entry in menu order, still owned by its menu, or null when either the
// sub-menu or the entry is absent. Callers check for null before triggering it, unless they have
// already compared the sub-menu's texts.
QAction* subMenuEntry(const QMenu* menu, const QString& title, const QString& text)
{
    for (const QAction* action : menu->actions())
        if (action->menu() && plain(action->text()) == title)
            for (QAction* entry : action->menu()->actions())
                if (plain(entry->text()) == text)
                    return entry;
    return nullptr;
}

// Shows the window with its contacts view; the window's menu handler, null when any step fails.
Utils::MenuHandler* showContactsView(QML::MainWindow* window)
{
    window->resize(452, 680);
    // The button is looked up only once the window is reported as shown; a failure in either step
    // ends in the same null, which the caller turns into a test failure.
    QQuickItem* contactsButton = TestSupport::showMainWindow(window) ? leftPaneButton(window, View::Contacts) : nullptr;
    if (!contactsButton)
        return nullptr;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(contactsButton));
    return TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
}

// Keeps the menus the window's menu handler hands over.
struct MenuCatcher
{
    // QPointer turns null when its menu is destroyed, so the tests can tell a menu that is still
    // alive from one that was shown and deleted. The list keeps growing through a test: after a
    // second right click its size is 2 and last() is the new menu.
    QList<QPointer<QMenu>> menus;
    explicit MenuCatcher(Utils::MenuHandler* handler)
    {
        // The handler is also the context object, so the connection ends when the handler is
        // destroyed. The lambda captures this catcher by address, so the catcher must stay in
        // place and alive for as long as openMenu can be emitted.
        QObject::connect(handler, &Utils::MenuHandler::openMenu, handler,
                         [this](QMenu* menu, QPoint, bool, Utils::Menu::MenuModel*) { menus << menu; });
    }
};

} // namespace

// Right clicks on the main window's views open their context menus.
class TestMainWindowContextMenus : public QObject
{
    Q_OBJECT

private slots:
    // A contact's row opens her menu with her actions and her groups; choosing a group puts
    // her in it, and her next menu offers to take her out again. Shown as a QML menu and
    // natively.
    void contactRowMenuChangesHerGroups_data()
    {
        // Each data row is a separate run of the test with its own fixture, so the group added in
        // the first run is set up afresh for the second.
        QTest::addColumn<bool>("qmlMenus");
        QTest::newRow("qml menu") << true;
        QTest::newRow("native menu") << false;
    }
    void contactRowMenuChangesHerGroups()
    {
        QFETCH(bool, qmlMenus);
        // The setting is written before the fixture and the window exist, so both are created with
        // the chosen menu kind. Being declared first, the guard is also destroyed last, after the
        // window is gone.
        TestSupport::ApplicationSettingGuard setting({int(Zelq::Setting::ApplicationKey::QmlPopupMenus)});
        setting.set(int(Zelq::Setting::ApplicationKey::QmlPopupMenus), qmlMenus);
        // Declared ahead of the fixture so that warnings raised while the window is being created
        // are collected as well.
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kConfig);
        Zelq::Contacts::Contacts* contacts = fixture.session()->contactsManager().Ptr();
        contacts->addGroup(kInGroup);
        contacts->addGroup(kOtherGroup);
        // Contacts and requests refer to groups by id, while menus show names, so the ids are
        // looked up once here for both uses.
        QMap<QString, int> ids;
        for (const auto& group : contacts->getGroups(true))
            ids.insert(group->getName(), group->getId());
        QVERIFY(ids.contains(kInGroup) && ids.contains(kOtherGroup));
        // The groups have to exist before this call, because the contact is created with the id of
        // the first one.
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName},
                                             {"groups", QVariantList{ids.value(kInGroup)}}});
        Zelq::Contacts::IContact* aaron = contacts->getContactByJid(kAaron).Ptr();
        QVERIFY(aaron);

        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        QQuickItem* contactsButton = leftPaneButton(window, View::Contacts);
        QVERIFY(contactsButton);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(contactsButton));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        // Connected before the right click, as a menu handed over earlier would not be counted.
        MenuCatcher caught(handler);

        QQuickItem* row = nullptr;
        // The assignment runs again on each poll, so row holds the item from the successful
        // attempt. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((row = contactRow(window, kAaronName)));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        QTRY_COMPARE(caught.menus.size(), 1);
        QMenu* menu = caught.menus.first();
        QVERIFY(menu);
        // The QML menu object is found in both runs, even when the native menu is used; only its
        // opened property differs.
        QObject* qmlMenu = window->getRootObject()->findChild<QObject*>(QStringLiteral("windowContextMenu"));
        QVERIFY(qmlMenu);
        // In the native run this expects false, which shows that the QML menu did not open next to
        // the native one.
        QTRY_COMPARE(qmlMenu->property("opened").toBool(), qmlMenus);
        const QStringList texts = entryTexts(menu);
        QVERIFY2(texts.contains(QStringLiteral("Chat")), qPrintable(texts.join(',')));
        // The whole list is compared, so being a member of one group must give exactly one entry
        // here.
        QCOMPARE(subMenuTexts(menu, QStringLiteral("Remove from Group")), QStringList{kInGroup});
        // Only membership is checked, since the sub-menu may list further groups. A group she is
        // already in must not be offered a second time.
        const QStringList addable = subMenuTexts(menu, QStringLiteral("Add to Group"));
        QVERIFY2(addable.contains(kOtherGroup) && !addable.contains(kInGroup), qPrintable(addable.join(',')));
        QVERIFY(!addable.contains(QStringLiteral("Favorites")));

        QAction* other = subMenuEntry(menu, QStringLiteral("Add to Group"), kOtherGroup);
        QVERIFY(other);
        // Triggering the QAction bypasses the drawn menu, so this step is the same for the QML and
        // the native run.
        other->trigger();
        QTRY_VERIFY(aaron->getGroupIds().contains(ids.value(kOtherGroup)));
        // Read after the model has changed, so the request must already be recorded. Exactly one
        // is expected, carrying the contact's id and the second group's id.
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("contact.addToGroup"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().value(QStringLiteral("contact")).toInt(), aaron->getId());
        QCOMPARE(requests.first().value(QStringLiteral("group")).toInt(), ids.value(kOtherGroup));

        // The QML menu is dismissed, as it would otherwise take the next click for itself.
        if (qmlMenus) {
            QVERIFY(QMetaObject::invokeMethod(qmlMenu, "close"));
            QTRY_VERIFY(!qmlMenu->property("visible").toBool());
        }
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        // The first menu stays in the list, so the second right click is proved by the count going
        // from 1 to 2.
        QTRY_COMPARE(caught.menus.size(), 2);
        QVERIFY(caught.menus.last());
        // Order counts in this comparison: the group she started in comes first, then the one just
        // added.
        QCOMPARE(subMenuTexts(caught.menus.last(), QStringLiteral("Remove from Group")),
                 (QStringList{kInGroup, kOtherGroup}));
        // Checked last so that it covers everything from building the window to the second menu.
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Two contacts selected: a group chosen from the menu of either changes both, and the
    // menu offers deleting them.
    void severalContactsChangeTogether()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kConfig);
        Zelq::Contacts::Contacts* contacts = fixture.session()->contactsManager().Ptr();
        contacts->addGroup(kInGroup);
        contacts->addGroup(kOtherGroup);
        QMap<QString, int> ids;
        for (const auto& group : contacts->getGroups(true))
            ids.insert(group->getName(), group->getId());
        // Both contacts start in the same group. That makes the expected "Remove from Group" list
        // a single entry, and leaves the other group open for both.
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName},
                                             {"groups", QVariantList{ids.value(kInGroup)}}});
        TestSupport::simPeople().addContact({{"jid", kAbel}, {"displayName", kAbelName},
                                             {"groups", QVariantList{ids.value(kInGroup)}}});
        Zelq::Contacts::IContact* aaron = contacts->getContactByJid(kAaron).Ptr();
        Zelq::Contacts::IContact* abel = contacts->getContactByJid(kAbel).Ptr();
        QVERIFY(aaron && abel);

        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        QQuickItem* contactsButton = leftPaneButton(window, View::Contacts);
        QVERIFY(contactsButton);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(contactsButton));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(handler);

        QQuickItem* aaronRow = nullptr;
        QQuickItem* abelRow = nullptr;
        // Both rows must be found in the same poll, because the next three clicks rely on the two
        // pointers together.
        QTRY_VERIFY((aaronRow = contactRow(window, kAaronName)) && (abelRow = contactRow(window, kAbelName)));
        // The order of clicks matters: the plain click selects the first contact, the Ctrl click
        // adds the second, and the right click lands on a row that is already selected. It must
        // keep the selection, otherwise the menu would be for one contact only.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(aaronRow));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, centreOf(abelRow));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(aaronRow));
        QTRY_COMPARE(caught.menus.size(), 1);
        QMenu* menu = caught.menus.first();
        QVERIFY(menu);
        const QStringList texts = entryTexts(menu);
        QVERIFY2(texts.contains(QStringLiteral("Delete Contacts")), qPrintable(texts.join(',')));
        // A group shared by both contacts is listed once, not once for each contact.
        QCOMPARE(subMenuTexts(menu, QStringLiteral("Remove from Group")), QStringList{kInGroup});

        QAction* other = subMenuEntry(menu, QStringLiteral("Add to Group"), kOtherGroup);
        QVERIFY(other);
        other->trigger();
        QTRY_VERIFY(aaron->getGroupIds().contains(ids.value(kOtherGroup)));
        QTRY_VERIFY(abel->getGroupIds().contains(ids.value(kOtherGroup)));
        // One choice in the menu results in two requests, one for each selected contact.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contact.addToGroup")).size(), 2);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The menu the window draws itself opens its sub-menus beside their entry: one click on a
    // group in a contact's "Add to Group" puts her in it, one click on "Headset" in the call
    // row's "Set Audio Device" moves the call's sound there.
    void qmlMenuOpensItsSubMenus_data()
    {
        // The row column selects the branch to run, entry is the title of the sub-menu to open,
        // and choice is the text to click in it.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("choice");
        QTest::newRow("contact's groups") << "contact" << "Add to Group" << kOtherGroup;
        QTest::newRow("call's audio device") << "call" << "Set Audio Device" << "Headset";
    }
    void qmlMenuOpensItsSubMenus()
    {
        using namespace Zelq::Configuration;
        using Zelq::MediaEngine::CallBasePtr;
        QFETCH(QString, row);
        QFETCH(QString, entry);
        QFETCH(QString, choice);
        TestSupport::ApplicationSettingGuard setting({int(Zelq::Setting::ApplicationKey::QmlPopupMenus)});
        // Fixed to the QML menu, since this test clicks through the drawn menu and its sub-menu
        // instead of triggering a QAction.
        setting.set(int(Zelq::Setting::ApplicationKey::QmlPopupMenus), true);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{KAudioCallsEnabled, true}, {154, false}}, {"media"});
        Zelq::Contacts::Contacts* contacts = fixture.session()->contactsManager().Ptr();
        contacts->addGroup(kOtherGroup);
        // The -1 stays if the group is not found, and the check for group >= 0 below then stops
        // the test before the id is used.
        int group = -1;
        for (const auto& each : contacts->getGroups(true))
            if (each->getName() == kOtherGroup)
                group = each->getId();
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName}});
        Zelq::Contacts::IContact* aaron = contacts->getContactByJid(kAaron).Ptr();
        QVERIFY(aaron && group >= 0);
        auto* audio = fixture.session()->callController()->GetMediaHandlerAudio();
        // Starts with the headset off, so that finding it on at the end can only come from the
        // menu choice.
        audio->setUsingHeadset(false);
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));

        QQuickItem* pressed = nullptr;
        if (row == QLatin1String("contact")) {
            QVERIFY(TestSupport::clickItem(leftPaneButton(window, View::Contacts)));
            QTRY_VERIFY((pressed = contactRow(window, kAaronName)));
        } else {
            QVERIFY(TestSupport::simulatedConversation(fixture.session(), QStringLiteral("hugo.harrowby@kestrov.invalid"),
                                                       {{QStringLiteral("call"), int(CallBasePtr::Audio)}},
                                                       CallBasePtr::Connected));
            // The name item must be visible and settled before its centre is read, because the
            // click goes to a position computed once; an item still moving could be missed.
            QTRY_VERIFY((pressed = TestSupport::findVisualItem(window->contentItem(),
                                                               QStringLiteral("activeCommunicationName")))
                        && pressed->isVisible() && TestSupport::settledInPlace(pressed));
        }
        // Drops the requests made while setting up, so the later count covers only what the menu
        // choice caused.
        simService()->clearRequests();
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(pressed));
        QObject* sub = TestSupport::openContextSubMenu(window, entry);
        QVERIFY(sub);
        QVERIFY(TestSupport::chooseFromMenu(sub, choice));
        if (row == QLatin1String("contact")) {
            QTRY_VERIFY(aaron->getGroupIds().contains(group));
            QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contact.addToGroup")).size(), 1);
        } else {
            QTRY_VERIFY(audio->isUsingHeadset());
        }
        QObject* menu = TestSupport::windowContextMenu(window);
        // Choosing an entry in the sub-menu has to close both levels, not just the one that was
        // clicked.
        QTRY_VERIFY(!menu->property("opened").toBool() && !sub->property("opened").toBool());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A person's row offers her own actions and none of a conversation's, even while a call
    // runs that those would act on; her Chat entry chats with her.
    void contactRowMenuOffersOnlyAPersonsActions()
    {
        using Zelq::MediaEngine::CallBasePtr;
        // Constructed before the fixture, so the manual clock is in place before the service and
        // the call are set up, and it outlives them.
        TestSupport::ManualTime clock;
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{125, true}, {154, false}, {113, true}}, {"media"});
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName}});
        QML::MainWindow* window = fixture.make();
        // The call is connected before the contacts view is opened, so the conversation's actions
        // have something to act on when the contact's menu is built.
        QVERIFY(TestSupport::simulatedConversation(fixture.session(), QStringLiteral("hugo.harrowby@kestrov.invalid"),
                                                   {{QStringLiteral("call"), int(CallBasePtr::Audio)}},
                                                   CallBasePtr::Connected));
        Utils::MenuHandler* handler = showContactsView(window);
        QVERIFY(handler);
        MenuCatcher caught(handler);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = contactRow(window, kAaronName)) && TestSupport::settledInPlace(row));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        QTRY_COMPARE(caught.menus.size(), 1);
        QMenu* menu = caught.menus.first();
        QVERIFY(menu);
        const QStringList texts = entryTexts(menu);
        QVERIFY2(texts.contains(QStringLiteral("Chat")) && texts.contains(QStringLiteral("Audio Call")),
                 qPrintable(texts.join(',')));
        // These are exact comparisons with whole entries, so an entry with a longer text that
        // merely starts with one of these words would not be caught.
        for (const char* foreign : {"End All Calls", "End All Chats", "Conference", "Transfer", "Start Sharing"})
            QVERIFY2(!texts.contains(QLatin1String(foreign)), qPrintable(texts.join(',')));

        simService()->clearRequests();
        // The text's position can be used as the action's position because entryTexts() keeps one
        // string per action. The earlier check that "Chat" is present rules out an index of -1.
        menu->actions().at(texts.indexOf(QStringLiteral("Chat")))->trigger();
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("action.trigger")).first().value("id").toInt(), 3);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A history row opens the history menu, without the group entries of contacts.
    void historyRowOpensTheHistoryMenu()
    {
        MainWindowFixture fixture({{125, true}, {154, false}, {158, true}});
        TestSupport::simPeople().addContact({{"jid", kAaron}, {"displayName", kAaronName}});
        // The entry's party is the contact's own address, so the history row shows her display
        // name and contactRow() can find it by that name.
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", kAaron}, {"direction", 1}});
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        QQuickItem* chats = nullptr;
        // The button is polled for, as it need not be there as soon as the window is shown.
        QTRY_VERIFY((chats = leftPaneButton(window, View::ChatHistory)));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(chats));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(handler);
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = contactRow(window, kAaronName)));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        const QStringList texts = entryTexts(caught.menus.first());
        // A history menu: it copies the number, and keeps the list's own commands out.
        QVERIFY2(texts.contains(QStringLiteral("Copy Phone Number")) && !texts.contains(QStringLiteral("Delete Contact")),
                 qPrintable(texts.join(',')));
        // The plural "Delete Contacts" is checked separately from the singular above, since
        // contains() on a list matches whole entries only.
        QVERIFY2(!texts.contains(QStringLiteral("Add to Group")) && !texts.contains(QStringLiteral("Delete Contacts")),
                 qPrintable(texts.join(',')));
    }

    // A connected call's row opens the conversation's menu: its call entries first, the audio
    // devices, the tab entry last. Holding the call from it holds it, and the next menu
    // offers to resume it instead of ending it.
    void activeCallRowMenuHoldsTheCall()
    {
        using namespace Zelq::Configuration;
        using Zelq::MediaEngine::CallBasePtr;
        TestSupport::ManualTime clock;
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{KAudioCallsEnabled, true}, {KTransferToMenu, true}, {154, false}}, {"media"});
        // With the headset off, "Speakers" must be the checked entry in the audio sub-menu below.
        fixture.session()->callController()->GetMediaHandlerAudio()->setUsingHeadset(false);
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        const QString jid = QStringLiteral("hugo.harrowby@kestrov.invalid");
        Zelq::Controllers::CommunicationSession* conversation = TestSupport::simulatedConversation(
            fixture.session(), jid, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
        QVERIFY(conversation);
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(handler);
        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("activeCommunicationName")))
                    && name->isVisible() && TestSupport::settledInPlace(name));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(name));
        QTRY_COMPARE(caught.menus.size(), 1);
        QMenu* menu = caught.menus.first();
        QVERIFY(menu);
        // Separators are written as "-" so that their positions can be compared too: the expected
        // start reads End Call, Hold Call, Mute Microphone, "-".
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : plain(action->text()));
        const QString all = texts.join(QLatin1Char('|'));
        QCOMPARE(texts.mid(0, 4), (QStringList{QStringLiteral("End Call"), QStringLiteral("Hold Call"),
                                               QStringLiteral("Mute Microphone"), QStringLiteral("-")}));
        QCOMPARE(subMenuTexts(menu, QStringLiteral("Set Audio Device")),
                 (QStringList{QStringLiteral("Headset"), QStringLiteral("Speakers")}));
        // The result is used without a null check because the comparison just above has proved
        // that both entries exist. Checking both shows that exactly one device is marked.
        QVERIFY(!subMenuEntry(menu, QStringLiteral("Set Audio Device"), QStringLiteral("Headset"))->isChecked());
        QVERIFY(subMenuEntry(menu, QStringLiteral("Set Audio Device"), QStringLiteral("Speakers"))->isChecked());
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        // The wording of the last entry follows the conversation's current state: when its UI is
        // shown it must be "Close Tab" or "Close Window", otherwise "Show Tab" or "Show Window".
        const bool shown = uiData->getUiShowMode() != Utils::CommsUIDefs::NoUiShown;
        QVERIFY2(texts.last() == (shown ? QStringLiteral("Close Tab") : QStringLiteral("Show Tab"))
                     || texts.last() == (shown ? QStringLiteral("Close Window") : QStringLiteral("Show Window")),
                 qPrintable(all));
        QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("-"));

        // Clears the setup's requests so that the single call.toggleHold counted below comes from
        // the menu entry.
        simService()->clearRequests();
        QAction* hold = nullptr;
        for (QAction* action : menu->actions())
            if (plain(action->text()) == QStringLiteral("Hold Call"))
                hold = action;
        QVERIFY(hold);
        hold->trigger();
        // Compared without waiting, so the request has to be made within trigger() itself.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.toggleHold")).size(), 1);
        // Moves the manual clock on by the simulated service's hold delay, so that the call can
        // reach OnHold; only then is the second menu requested, as its entries depend on that
        // state.
        clock.advance(simService()->timing().callHoldAck);
        QTRY_COMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::OnHold));
        // The QML menu is dismissed, as it would otherwise take the next click for itself.
        QObject* qmlMenu = window->getRootObject()->findChild<QObject*>(QStringLiteral("windowContextMenu"));
        QVERIFY(qmlMenu);
        QVERIFY(QMetaObject::invokeMethod(qmlMenu, "close"));
        QTRY_VERIFY(!qmlMenu->property("visible").toBool());

        // The name item is looked up again instead of reusing the old pointer, as the row may have
        // been rebuilt or moved when the call went on hold.
        QTRY_VERIFY((name = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("activeCommunicationName")))
                    && name->isVisible() && TestSupport::settledInPlace(name));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(name));
        QTRY_COMPARE(caught.menus.size(), 2);
        QVERIFY(caught.menus.last());
        QStringList held;
        for (const QAction* action : caught.menus.last()->actions())
            held << (action->isSeparator() ? QStringLiteral("-") : plain(action->text()));
        // The held call's menu starts directly with "Resume Call", so "End Call" no longer leads
        // it, and the first separator moves up from the fourth place to the third.
        QCOMPARE(held.mid(0, 3), (QStringList{QStringLiteral("Resume Call"), QStringLiteral("Mute Microphone"),
                                              QStringLiteral("-")}));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The contacts button's right click opens the sort-contacts menu.
    void contactsButtonOpensTheSortMenu()
    {
        MainWindowFixture fixture(kConfig);
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(handler);
        // Here the button itself is right-clicked, with no left click first, so the menu must open
        // without switching to the contacts view.
        QQuickItem* contactsButton = nullptr;
        QTRY_VERIFY((contactsButton = leftPaneButton(window, View::Contacts)));
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, centreOf(contactsButton));
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        // The expected entries come from the window's own menu actions, so the test does not
        // repeat their texts and follows a change to them. The unique_ptr takes ownership of this
        // second menu and deletes it at the end of the test.
        std::unique_ptr<QMenu> sortMenu(fixture.menuActions()->getSortContactsMenuItems(nullptr, nullptr));
        QStringList expected;
        for (const QAction* action : sortMenu->actions())
            expected << plain(action->text());
        QStringList shown;
        for (const QAction* action : caught.menus.first()->actions())
            shown << plain(action->text());
        // Without this check, two empty menus would compare as equal and the test would pass
        // without having seen an entry.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shown, expected);
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file
// needs its meta-object code compiled in the same file, where the full class is visible.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowContextMenus)
#include "tst_main_window_context_menus.moc"
