/*
 * Checks the layout trees that describe menu bars, without building menus from them. Each test
 * constructs a layout for a window context, sometimes with a further context or menu id, finds the
 * part it needs and compares its entries as "type:id" strings, so order counts as well as content.
 * Two process-wide settings also shape the result, the variant and the help address. Guards set
 * them before the layout is constructed, and must do so because the entries are chosen at that
 * point.
 */
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"

#include <log_capture.h>
#include <variant_guard.h>

#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/Settings.h>

#include <QTest>

using namespace Utils;
using T = MenuBar::ItemType;
using A = MenuBar::ActionId;
using M = MenuBar::MenuId;
using C = MenuBar::Context;
using W = MenuBar::WindowContext;
using P = Providers::MenuActionId;

namespace {

const int kSeparator = int(0x80000000u);

// An entry as "type:id", a separator as "-".
QString describe(const MenuBarLayoutItem& item)
{
    // Separators are reduced to a dash whatever id they carry, so the expected lists need not know
    // it.
    if (item.getType() == T::ESeparator)
        return QStringLiteral("-");
    // The type is part of the string because the enumerations number their values independently:
    // type 2 with id 7 gives "2:7", which cannot be mistaken for id 7 of another type.
    return QStringLiteral("%1:%2").arg(int(item.getType())).arg(item.getId());
}

// Describes one level. A nested menu appears as its own entry and its content is not listed, so
// tests of a submenu look it up with findMenu() first.
QStringList describeAll(const QVector<MenuBarLayoutItem>& items)
{
    QStringList result;
    for (const MenuBarLayoutItem& item : items)
        result << describe(item);
    return result;
}

// These helpers write expected entries in the format used by describe(). A change of format there
// has to be made here too, or all comparisons of such entries fail.
QString action(int id) { return QStringLiteral("%1:%2").arg(int(T::EMenuBarAction)).arg(id); }
QString provider(int id) { return QStringLiteral("%1:%2").arg(int(T::EProviderAction)).arg(id); }
// Entries of this type are given by plain number in the expected lists below.
QString core(int id) { return QStringLiteral("%1:%2").arg(int(T::EZelqAction)).arg(id); }
QString menu(int id) { return QStringLiteral("%1:%2").arg(int(T::EMenu)).arg(id); }
QString group(int id) { return QStringLiteral("%1:%2").arg(int(T::EActionGroup)).arg(id); }
QString layoutOf(int id) { return QStringLiteral("%1:%2").arg(int(T::ELayout)).arg(id); }
QString text(int id) { return QStringLiteral("%1:%2").arg(int(T::EText)).arg(id); }
const QString sep = QStringLiteral("-");

// Searches depth first and returns the first menu with the id at whatever level. The result points
// to an entry inside the searched layout, so the layout must outlive it.
const MenuBarLayoutItem* findMenu(const QVector<MenuBarLayoutItem>& items, int menuId)
{
    for (const MenuBarLayoutItem& item : items) {
        // Entries that are not menus are skipped before the id is compared, since an action may
        // carry the same number as the wanted menu.
        if (item.getType() != T::EMenu)
            continue;
        if (item.getId() == menuId)
            return &item;
        // Descends only after the menu itself did not match, so a menu is preferred to one of the
        // same id nested inside it.
        if (const MenuBarLayoutItem* found = findMenu(item.getSubItems(), menuId))
            return found;
    }
    // Null means that no level holds the menu; the tests check for it before using the pointer.
    return nullptr;
}

// Puts the help address back after a test empties it.
class HelpUrlGuard
{
public:
    // The old address is copied in the initialiser list, before the body overwrites the shared
    // setting.
    explicit HelpUrlGuard(const QString& url) : m_Old(Zelq::Setting::Settings::KHelpFileUrl)
    {
        Zelq::Setting::Settings::KHelpFileUrl = url;
    }
    // Running in the destructor, the restore also happens when a failed check returns early from
    // the test, so later tests still find the original address.
    ~HelpUrlGuard() { Zelq::Setting::Settings::KHelpFileUrl = m_Old; }

private:
    QString m_Old;
};

} // namespace

// The test slots do not depend on one another: each builds its own layouts, and changed settings
// last only as long as the guard in that test.
class TestMenuBarLayout : public QObject
{
    Q_OBJECT

    // The simulated service, for the variant tests.
    Zelq::KwoProvider m_Provider;

private slots:
    void topLevelMenus_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<QStringList>("menus");
        QTest::newRow("main") << int(W::EMainWindow)
                              << QStringList{menu(M::EFileOrAppName), menu(M::EEdit), menu(M::EContacts),
                                             menu(M::ECalls), menu(M::EConversations), menu(M::EWindow),
                                             menu(M::EHelp)};
        // Compared with the main window, the Contacts and Conversations menus are missing and a
        // Communication menu takes its place after Calls.
        QTest::newRow("conversation")
            << int(W::ECommsWindow)
            << QStringList{menu(M::EFileOrAppName), menu(M::EEdit), menu(M::ECalls), menu(M::ECommunication),
                           menu(M::EWindow), menu(M::EHelp)};
        QTest::newRow("meeting conversation")
            << int(W::EOndCommsWindow)
            << QStringList{menu(M::EFileOrAppName), menu(M::EEdit), menu(M::EView), menu(M::EMeeting),
                           menu(M::EWindow), menu(M::EHelp)};
        // Both sign-in windows share one list because their top-level menus are the same; the
        // difference lies in the File menu, tested below.
        const QStringList signIn{menu(M::EFileOrAppName), menu(M::EEdit), menu(M::EWindow), menu(M::EHelp)};
        QTest::newRow("sign-in") << int(W::ELoginWindow) << signIn;
        QTest::newRow("meeting sign-in") << int(W::EOndLoginWindow) << signIn;
    }
    void topLevelMenus()
    {
        QFETCH(int, windowContext);
        QFETCH(QStringList, menus);
        // Braces are used because parentheses around the cast would make this a function
        // declaration.
        const MenuBarLayout layout{unsigned(windowContext)};
        QCOMPARE(describeAll(layout.getSubItems()), menus);
        // The context given to the layout has to reach its entries, as code handling a single
        // entry can ask it for its window.
        for (const MenuBarLayoutItem& item : layout.getSubItems())
            QCOMPARE(item.getWindowContext(), unsigned(windowContext));
    }

    void fileMenu_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<QStringList>("entries");
        // Signing out and checking for updates are absent here, while signing in and editing the
        // server address and access code appear in this row alone.
        QTest::newRow("sign-in") << int(W::ELoginWindow)
                                 << QStringList{provider(P::ActionAbout), sep, provider(P::ActionPreferences), sep,
                                                action(A::ESignIn), action(A::ECancelSignIn),
                                                action(A::EEditServerAddress), action(A::EEditAccessCode),
                                                action(A::EQuit)};
        // Unlike the other sign-in window, this one offers no sign-in actions of its own, leaving
        // About, Preferences and Quit.
        QTest::newRow("meeting sign-in") << int(W::EOndLoginWindow)
                                         << QStringList{provider(P::ActionAbout), sep,
                                                        provider(P::ActionPreferences), sep, action(A::EQuit)};
        // The positions in this row matter to shortcutsAndMasks(), which reads entries 6, 7 and
        // the last by index. Inserting an entry before them means changing the indexes there.
        QTest::newRow("conversation")
            << int(W::ECommsWindow)
            << QStringList{provider(P::ActionAbout), action(A::ECheckForUpdates), sep,
                           provider(P::ActionUpdateEmergencyAddress), provider(P::ActionPreferences), sep,
                           action(A::EClose), action(A::ESignOut), action(A::EQuit)};
        QTest::newRow("meeting conversation")
            << int(W::EOndCommsWindow)
            << QStringList{provider(P::ActionAbout), action(A::ECheckForUpdates), sep,
                           provider(P::ActionPreferences), sep, action(A::EQuit)};
        // Close appears in the conversation row but not here, so the main window's File menu goes
        // from the separator straight to signing out.
        QTest::newRow("main") << int(W::EMainWindow)
                              << QStringList{provider(P::ActionAbout), action(A::ECheckForUpdates), sep,
                                             provider(P::ActionUpdateEmergencyAddress),
                                             provider(P::ActionPreferences), sep, action(A::ESignOut),
                                             action(A::EQuit)};
    }
    void fileMenu()
    {
        QFETCH(int, windowContext);
        QFETCH(QStringList, entries);
        const MenuBarLayout layout{unsigned(windowContext)};
        const MenuBarLayoutItem* file = findMenu(layout.getSubItems(), M::EFileOrAppName);
        QVERIFY(file);
        QCOMPARE(describeAll(file->getSubItems()), entries);
    }

    // Menus whose entries depend on the window: Window and Edit.
    void otherMenus_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<int>("menuId");
        QTest::addColumn<QStringList>("entries");
        // The two separators remain in the layout even though there is nothing to separate. Hiding
        // a menu without real entries is left to the handler that builds the menus.
        QTest::newRow("sign-in window menu") << int(W::ELoginWindow) << int(M::EWindow) << QStringList{sep, sep};
        QTest::newRow("meeting sign-in window menu") << int(W::EOndLoginWindow) << int(M::EWindow)
                                                     << QStringList{sep, sep};
        QTest::newRow("meeting conversation window menu")
            << int(W::EOndCommsWindow) << int(M::EWindow) << QStringList{action(A::EAlwaysOnTop), sep, sep};
        QTest::newRow("conversation window menu")
            << int(W::ECommsWindow) << int(M::EWindow)
            << QStringList{action(A::EAlwaysOnTop), sep, action(A::EShowMainWindow), sep};
        // This long list includes marking the history as viewed, an entry that depends on the
        // variant, so it holds only under the variant set in otherMenus().
        QTest::newRow("main window menu")
            << int(W::EMainWindow) << int(M::EWindow)
            << QStringList{action(A::EAlwaysOnTop), sep, action(A::ECloseTab), action(A::ESelectNextTab),
                           action(A::ESelectPreviousTab), sep, action(A::EOwnProfile), menu(M::EAvailability),
                           menu(M::EProfilePhoto), sep, action(A::ESearch), sep, action(A::EOpenContacts),
                           action(A::EOpenEnterpriseDirectory), sep, menu(M::EShowOrMarkMessages),
                           menu(M::EShowOrMarkCalls), menu(M::EShowOrMarkVoiceMails),
                           action(A::EMarkAllHistoryAsViewed), sep, action(A::EShowDialpad),
                           action(A::EShowWebLinks1), action(A::EShowWebLinks2), action(A::EShowWebLinks3),
                           action(A::EShowWebLinks4), action(A::EShowVesto), sep, action(A::ETeamTelephony),
                           provider(P::ActionCallCenterQueues)};
        // The incoming call entries appear as one reference to another layout and are not expanded
        // at this stage. Their content is tested in contextLayouts().
        QTest::newRow("main calls menu")
            << int(W::EMainWindow) << int(M::ECalls)
            << QStringList{action(A::EMuteMicrophone), action(A::EVolumeUp), action(A::EVolumeDown), sep,
                           group(MenuBar::ActionGroupId::ECallSettings), sep,
                           provider(P::ActionSettingsIncomingCalls), provider(P::ActionSettingsOutgoingCalls),
                           menu(M::EDefaultCallType), layoutOf(C::EIncomingCall), sep,
                           menu(M::ERetrieveParkedCall), group(MenuBar::ActionGroupId::ECallPullAndPark), sep,
                           menu(M::EExecutiveAssistant), sep, menu(M::EVoiceMail), sep,
                           provider(P::ActionTestCall)};
        // The selected contacts' actions are likewise one included layout;
        // flattenSelectedContactsActions() checks what it contains.
        QTest::newRow("main contacts menu")
            << int(W::EMainWindow) << int(M::EContacts)
            << QStringList{action(A::ENewContact), action(A::ENewGroup), menu(M::EGroups), sep,
                           group(MenuBar::ActionGroupId::EContactListStyle), sep,
                           layoutOf(C::ESelectedContactsActions)};
        QTest::newRow("edit") << int(W::ELoginWindow) << int(M::EEdit)
                              << QStringList{action(A::ECut), action(A::ECopy), action(A::EPaste),
                                             action(A::ESelectAll)};
        QTest::newRow("meeting view") << int(W::EOndCommsWindow) << int(M::EView)
                                      << QStringList{action(A::EEnterFullScreen), action(A::EExitFullScreen),
                                                     action(A::EViewParticipants), action(A::EHideParticipants)};
    }
    void otherMenus()
    {
        QFETCH(int, windowContext);
        QFETCH(int, menuId);
        QFETCH(QStringList, entries);
        // Fixes the variant before the layout is constructed, so that the main window's list does
        // not depend on the variant the test program happens to run with.
        TestSupport::VariantGuard desktop(QStringLiteral("desktop"));
        const MenuBarLayout layout{unsigned(windowContext)};
        // The menu may sit at a deeper level, so the lookup goes through the whole tree and not
        // just the top level.
        const MenuBarLayoutItem* found = findMenu(layout.getSubItems(), menuId);
        QVERIFY(found);
        QCOMPARE(describeAll(found->getSubItems()), entries);
    }

    void shortcutsAndMasks()
    {
        const MenuBarLayout layout(W::ECommsWindow);
        const MenuBarLayoutItem* file = findMenu(layout.getSubItems(), M::EFileOrAppName);
        QVERIFY(file);
        // In this window's File menu the entries count from 0 as About, updates, separator,
        // emergency address, preferences, separator, Close, Sign Out, Quit. Index 6 is therefore
        // Close, 7 is Sign Out and the last is Quit.
        QCOMPARE(int(file->getSubItems().last().getShortcut()), int(KeyboardShortcuts::sQuit));
        QCOMPARE(int(file->getSubItems().at(6).getShortcut()), int(KeyboardShortcuts::sCloseWindow));
        QCOMPARE(int(file->getSubItems().at(7).getShortcut()), int(KeyboardShortcuts::sSignOut));
        const MenuBarLayoutItem* communication = findMenu(layout.getSubItems(), M::ECommunication);
        QVERIFY(communication);
        // Counts the entries restricted to the main window, because the checks inside the loop
        // would also pass if there were none.
        int mainOnly = 0;
        for (const MenuBarLayoutItem& item : communication->getSubItems()) {
            QCOMPARE(int(item.getLayoutContext()), int(C::EInvalid));
            // The visibility context can differ from the window the layout was made for: these two
            // entries are part of the conversation window's layout yet are marked as visible in
            // the main window alone.
            if (item.getVisibilityContext() == unsigned(W::EMainWindow)) {
                ++mainOnly;
                QVERIFY(item.getId() == A::EShowCommsWindow || item.getId() == A::EOpenCommsTab);
            } else {
                QCOMPARE(item.getVisibilityContext(), unsigned(W::EAllContexts));
            }
        }
        // Together with the id check in the loop, the exact count catches a restriction that was
        // dropped or one added to a further entry.
        QCOMPARE(mainOnly, 2);
    }

    void countItemsOnTheMainWindow()
    {
        const MenuBarLayout layout(W::EMainWindow);
        // An included layout counts as one entry of its own type.
        QCOMPARE(layout.countItems(T::ELayout, C::ESelectedContactsActions), 1);
        // Once under Calls' voicemail menu, once under Window's voicemail history menu.
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EShowVoiceMails), 2);
        // These two counts are the opposite case to cloudVariantDropsMarkingAsViewed(), where the
        // same lookups must give 0.
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EMarkAllHistoryAsViewed), 1);
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EMarkChatAsViewed), 1);
        // Type and id must both match, and the main window has no Communication menu at any level,
        // so the count is 0 and not an error.
        QCOMPARE(layout.countItems(T::EMenu, M::ECommunication), 0);
        // A matching menu counts once and is not entered.
        QCOMPARE(layout.countItems(T::EMenu, M::EWindow), 1);
    }

    void cloudVariantDropsMarkingAsViewed()
    {
        // The variant is read while the layout is being constructed, so the guard has to come
        // first and stay in place until the checks are done.
        TestSupport::VariantGuard cloud(QStringLiteral("pluvo"));
        const MenuBarLayout layout(W::EMainWindow);
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EMarkAllHistoryAsViewed), 0);
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EMarkChatAsViewed), 0);
        // Showing messages must survive, which proves that the variant removes the marking entries
        // and not the whole submenu around them.
        QCOMPARE(layout.countItems(T::EMenuBarAction, A::EShowMessages), 1);
    }

    void helpMenuFollowsTheHelpAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("entries");
        // Without an address the Help menu has no entries, but the menu itself must still be in
        // the layout, as the lookup in the test demands.
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("set") << QStringLiteral("https://help.kestrov.invalid/") << QStringList{provider(P::ActionHelp)};
    }
    void helpMenuFollowsTheHelpAddress()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, entries);
        // The guard comes before the layout because the address decides, at construction, whether
        // the help entry is added.
        HelpUrlGuard help(url);
        const MenuBarLayout layout(W::ELoginWindow);
        const MenuBarLayoutItem* helpMenu = findMenu(layout.getSubItems(), M::EHelp);
        QVERIFY(helpMenu);
        QCOMPARE(describeAll(helpMenu->getSubItems()), entries);
    }

    // The participant submenu's profile is built for the conversation window, not for a
    // conversation's contact nor for selected contacts.
    void participantProfileHasNoEditingEntries()
    {
        // The second argument is a plain int, so a menu id can be given where other tests give a
        // context. The layout then consists of that single menu.
        const MenuBarLayout layout(W::ECommsWindow, M::ECommsParticipant);
        QCOMPARE(layout.getSubItems().size(), 1);
        QCOMPARE(describe(layout.getSubItems().at(0)), menu(M::ECommsParticipant));
        const MenuBarLayoutItem* profile = findMenu(layout.getSubItems(), M::EProfile);
        QVERIFY(profile);
        // The ids come from one enumeration but are cast to int for the list. QVERIFY2 prints the
        // entry concerned, since the loop would otherwise not show which id failed.
        for (int id : {int(A::ESaveProfile), int(A::ECancelEdit), int(A::EImportProfile), int(A::EDeleteContacts)})
            QVERIFY2(!describeAll(profile->getSubItems()).contains(action(id)), qPrintable(action(id)));
        // A positive check beside the negative ones: an empty profile menu would pass the loop
        // above without proving anything.
        QVERIFY(describeAll(profile->getSubItems()).contains(action(A::EAddContact)));
    }

    void profileDependsOnTheContext_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("deleteContacts");
        // The two contexts are opposites here: a conversation's contact can be edited and not
        // deleted, selected contacts can be deleted and not edited.
        QTest::newRow("conversation contact") << int(C::ECommsContactActions) << true << false;
        QTest::newRow("selected contacts") << int(C::ESelectedContactsActions) << false << true;
    }
    void profileDependsOnTheContext()
    {
        QFETCH(int, context);
        QFETCH(bool, editing);
        QFETCH(bool, deleteContacts);
        // The window is the main window in both rows, so a difference between the results must
        // come from the context argument.
        const MenuBarLayout layout(W::EMainWindow, context);
        const MenuBarLayoutItem* profile = findMenu(layout.getSubItems(), M::EProfile);
        QVERIFY(profile);
        const QStringList entries = describeAll(profile->getSubItems());
        // Saving and importing belong together and follow the same column, while deleting has a
        // column of its own.
        QCOMPARE(entries.contains(action(A::ESaveProfile)), editing);
        QCOMPARE(entries.contains(action(A::EImportProfile)), editing);
        QCOMPARE(entries.contains(action(A::EDeleteContacts)), deleteContacts);
    }

    void flattenSelectedContactsActions_data()
    {
        QTest::addColumn<bool>("keepEmptyMenus");
        QTest::addColumn<QStringList>("flat");
        // The expected list is put together from parts because both rows share them; they differ
        // in the two group menus and the label.
        const QStringList before{core(3), core(4), core(6), core(5), core(8), core(9), core(12), core(13), core(14)};
        // These come from inside the Profile menu. A menu with entries is replaced by its entries
        // when flattened, so the menu itself is not in the list.
        const QStringList profileHead{core(18), core(19), core(15), core(16), core(17)};
        const QStringList profileTail{core(21), core(22), action(A::EAddContact), core(24),
                                      action(A::EDeleteContacts), core(20)};
        // With the flag set, the two group menus, which have no entries yet, stay in their place
        // and the name label is left out. That gives 9 + 5 + 2 + 6 = 22 entries.
        QTest::newRow("keep empty menus")
            << true
            << before + profileHead + QStringList{menu(M::EAddToGroup), menu(M::ERemoveFromGroup)} + profileTail;
        // With the flag off, the label comes first and the two empty menus vanish, giving 1 + 9 +
        // 5 + 6 = 21 entries. Separators appear in neither result.
        QTest::newRow("labels, no empty menus")
            << false << QStringList{text(MenuBar::TextId::ESelectedContactName)} + before + profileHead + profileTail;
    }
    void flattenSelectedContactsActions()
    {
        QFETCH(bool, keepEmptyMenus);
        QFETCH(QStringList, flat);
        const MenuBarLayout layout(W::EMainWindow, C::ESelectedContactsActions);
        QCOMPARE(describeAll(layout.flattenItems(keepEmptyMenus)), flat);
    }

    void contextLayouts_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("incoming call")
            << int(C::EIncomingCall)
            << QStringList{action(A::EAcceptIncomingQorxCall), action(A::EAnswerIncomingCallWithAudio),
                           action(A::EAnswerIncomingCallWithVideo), action(A::EDeclineOrEndCall)};
        // The order 3, 4, 6, 5 is intended as written; the list is compared by position, so
        // sorting the numbers would break the test.
        QTest::newRow("conversation actions") << int(C::ECommsActions)
                                              << QStringList{core(3), core(4), core(6), core(5)};
        // The same entries as in the row above without the first one.
        QTest::newRow("voicemail actions") << int(C::EVoiceMailCommsActions)
                                           << QStringList{core(4), core(6), core(5)};
        QTest::newRow("contacts comms actions")
            << int(C::EContactsCommsActions)
            << QStringList{text(MenuBar::TextId::ESelectedContactName), core(3), core(4), core(6), core(5),
                           core(8), core(9), core(12), core(13), core(14)};
        // The label naming the selected contact leads the list, followed by the four conversation
        // actions and then the entries for contacts.
        QTest::newRow("contacts edit actions")
            << int(C::EContactsEditActions)
            << QStringList{core(15), sep, core(16), core(17), menu(M::EAddToGroup), menu(M::ERemoveFromGroup), sep,
                           core(21), core(22), core(24)};
    }
    void contextLayouts()
    {
        QFETCH(int, context);
        QFETCH(QStringList, entries);
        const MenuBarLayout layout(W::EMainWindow, context);
        QCOMPARE(describeAll(layout.getSubItems()), entries);
        // Voicemail entries carry their layout's context so that they can be told from the same
        // actions in other layouts. The other contexts leave the field at EInvalid.
        const C::Value expected =
            context == C::EVoiceMailCommsActions ? C::EVoiceMailCommsActions : C::EInvalid;
        for (const MenuBarLayoutItem& item : layout.getSubItems())
            QCOMPARE(int(item.getLayoutContext()), int(expected));
    }

    void invalidContextsGiveEmptyLayouts_data()
    {
        QTest::addColumn<int>("windowContext");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("logged");
        // A layout belongs to exactly one window. Combining two flags gives 6, which has no
        // enumerator, so the log shows the number.
        QTest::newRow("mask of two windows") << int(W::EMainWindow | W::ECommsWindow) << int(C::EInvalid)
                                             << QStringLiteral("invalid context: Utils::MenuBar::WindowContext::Value(6)");
        // Having no window is refused as well, but this value has a name, so the message shows the
        // name in place of a number.
        QTest::newRow("no window") << int(W::ENoContext) << int(C::EInvalid)
                                   << QStringLiteral("invalid context: Utils::MenuBar::WindowContext::Value(ENoContext)");
        // The window is valid in this row and the second argument is not, so a different check
        // rejects it and logs a different message.
        QTest::newRow("not a context") << int(W::EMainWindow) << 43 << QStringLiteral("false failed");
    }
    void invalidContextsGiveEmptyLayouts()
    {
        QFETCH(int, windowContext);
        QFETCH(int, context);
        QFETCH(QString, logged);
        // The messages are logged while the layout is being constructed, so capturing has to start
        // before that.
        TestSupport::LogCapture log;
        const MenuBarLayout layout(unsigned(windowContext), context);
        // Refusal leaves an empty layout that can still be used, so callers get no entries rather
        // than a partly filled tree.
        QVERIFY(layout.getSubItems().isEmpty());
        QVERIFY2(log.contains(logged), qPrintable(logged));
    }
};

// Layouts are plain data and need no windows, so an application object without GUI support is
// enough and the test can run without a display.
QTEST_GUILESS_MAIN(TestMenuBarLayout)
#include "tst_menu_bar_layout.moc"
