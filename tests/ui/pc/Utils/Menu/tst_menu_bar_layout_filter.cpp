#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_bar_layout_item.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>

#include <log_capture.h>

#include <QTest>

using namespace Utils;
using namespace Zelq::Configuration;
using Config = Zelq::Configuration::Config;
using ConfigValues = QMap<int, QVariant>;

namespace {

MenuBarLayoutItem entry(MenuBar::ItemType::Value type, int id)
{
    return MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, type, id);
}

MenuBarLayoutItem menu(int id, const QVector<MenuBarLayoutItem>& subItems)
{
    MenuBarLayoutItem item = entry(MenuBar::ItemType::EMenu, id);
    for (const MenuBarLayoutItem& subItem : subItems)
        item.addSubItem(subItem);
    return item;
}

// A layout of the window context holding only the given top-level entries.
MenuBarLayout handMade(unsigned windowContext, const QVector<MenuBarLayoutItem>& items)
{
    MenuBarLayout layout(windowContext);
    layout.getSubItems() = items;
    return layout;
}

QList<int> ids(const QVector<MenuBarLayoutItem>& items)
{
    QList<int> result;
    for (const MenuBarLayoutItem& item : items)
        result << item.getId();
    return result;
}

// One entry in the View menu; whether it survives filtering.
bool survives(const ConfigValues& values, MenuBar::ItemType::Value type, unsigned id,
              unsigned windowContext = MenuBar::WindowContext::EMainWindow, bool shareOverride = false)
{
    const Config config(values);
    MenuBarLayout layout =
        handMade(windowContext, {menu(MenuBar::MenuId::EView, {entry(type, int(id))})});
    MenuBarLayoutFilter(&config, &layout, shareOverride).filter();
    return !layout.getSubItems().at(0).getSubItems().isEmpty();
}

// The sub-items of the first top-level menu with this id.
QVector<MenuBarLayoutItem> menuEntries(const MenuBarLayout& layout, int menuId)
{
    for (const MenuBarLayoutItem& item : layout.getSubItems())
        if (item.getType() == MenuBar::ItemType::EMenu && item.getId() == menuId)
            return item.getSubItems();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(ConfigValues)

class TestMenuBarLayoutFilter : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        using A = MenuBar::ActionId;
        using M = MenuBar::MenuId;
        using P = Providers::MenuActionId;
        using T = MenuBar::ItemType;
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<bool>("kept");

        QTest::newRow("core action always") << ConfigValues{} << int(T::EZelqAction) << 4u << true;
        QTest::newRow("mute needs calls") << ConfigValues{} << int(T::EMenuBarAction) << unsigned(A::EMuteMicrophone) << false;
        QTest::newRow("mute with calls") << ConfigValues{{KAudioCallsEnabled, true}} << int(T::EMenuBarAction)
                                         << unsigned(A::EMuteMicrophone) << true;
        QTest::newRow("mark all: one of three") << ConfigValues{{KChatEnabled, true}} << int(T::EMenuBarAction)
                                                << unsigned(A::EMarkAllHistoryAsViewed) << false;
        QTest::newRow("mark all: two of three") << ConfigValues{{KChatEnabled, true}, {KVisualVoiceMail, true}}
                                                << int(T::EMenuBarAction) << unsigned(A::EMarkAllHistoryAsViewed) << true;
        QTest::newRow("import: automatic") << ConfigValues{{KDirectorySync, "automatic"}} << int(T::EMenuBarAction)
                                           << unsigned(A::EImportProfile) << false;
        QTest::newRow("import: automatic-ldap") << ConfigValues{{KDirectorySync, "automatic-ldap"}}
                                                << int(T::EMenuBarAction) << unsigned(A::EImportProfile) << false;
        QTest::newRow("import: empty text") << ConfigValues{} << int(T::EMenuBarAction) << unsigned(A::EImportProfile) << true;
        QTest::newRow("app when sharing never") << ConfigValues{{KShareEnabled, true}, {KContactListActions, true}}
                                                << int(T::EMenuBarAction) << unsigned(A::EShowAppWhenSharing) << false;
        QTest::newRow("web link 3") << ConfigValues{{KWebLinks3, true}} << int(T::EMenuBarAction)
                                    << unsigned(A::EShowWebLinks3) << true;
        QTest::newRow("web link 4 off") << ConfigValues{{KWebLinks3, true}} << int(T::EMenuBarAction)
                                        << unsigned(A::EShowWebLinks4) << false;
        QTest::newRow("unknown action kept") << ConfigValues{} << int(T::EMenuBarAction) << unsigned(A::EQuit) << true;
        QTest::newRow("call settings pages") << ConfigValues{{KCallSettings, true}} << int(T::EProviderAction)
                                             << unsigned(P::ActionSettingsIncomingCalls) << true;
        QTest::newRow("call settings pages refused by 433")
            << ConfigValues{{KCallSettings, true}, {KCallSettingsPageEntries, true}} << int(T::EProviderAction)
            << unsigned(P::ActionSettingsOutgoingCalls) << false;
        QTest::newRow("cloud filter outside cloud") << ConfigValues{} << int(T::EProviderAction)
                                                    << unsigned(P::ActionMentions) << false;
        QTest::newRow("call settings group") << ConfigValues{} << int(T::EActionGroup)
                                             << unsigned(MenuBar::ActionGroupId::ECallSettings) << false;
        QTest::newRow("other group kept") << ConfigValues{} << int(T::EActionGroup)
                                          << unsigned(MenuBar::ActionGroupId::EGroups) << true;
        QTest::newRow("voicemail menu by number") << ConfigValues{{KVoicemailMenuNumber, "5000"}} << int(T::EMenu)
                                                  << unsigned(M::EVoiceMail) << true;
        QTest::newRow("conference menu via other device") << ConfigValues{{KOtherDeviceCalls, true}} << int(T::EMenu)
                                                          << unsigned(M::EConferenceWith) << true;
        QTest::newRow("conference menu via audio calls") << ConfigValues{{KAudioCallsEnabled, true}} << int(T::EMenu)
                                                         << unsigned(M::EConferenceWith) << true;
        QTest::newRow("conference menu without calls") << ConfigValues{} << int(T::EMenu)
                                                       << unsigned(M::EConferenceWith) << false;
        QTest::newRow("invalid type kept") << ConfigValues{} << int(T::EInvalid) << 1u << true;
    }
    void entries()
    {
        QFETCH(ConfigValues, config);
        QFETCH(int, type);
        QFETCH(unsigned, id);
        QFETCH(bool, kept);
        QCOMPARE(survives(config, MenuBar::ItemType::Value(type), id), kept);
    }

    void unknownTypeIsLoggedAndKept()
    {
        TestSupport::LogCapture log;
        QVERIFY(survives({}, MenuBar::ItemType::Value(99), 1));
        QVERIFY(log.contains(QStringLiteral("invalid type: Utils::MenuBar::ItemType::Value(99)")));
        QVERIFY(log.contains(QStringLiteral("false failed")));
    }

    void shareEntries_data()
    {
        QTest::addColumn<bool>("shareOverride");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<bool>("kept");
        using A = MenuBar::ActionId;
        QTest::newRow("start, override") << true << unsigned(A::EStartShare) << true;
        QTest::newRow("stop, override") << true << unsigned(A::EStopShare) << true;
        QTest::newRow("zoom, override") << true << unsigned(A::EZoomInShare) << false;
        QTest::newRow("start") << false << unsigned(A::EStartShare) << false;
        QTest::newRow("stop") << false << unsigned(A::EStopShare) << false;
    }
    void shareEntries()
    {
        QFETCH(bool, shareOverride);
        QFETCH(unsigned, id);
        QFETCH(bool, kept);
        // Sharing on, but neither the contact-list actions nor a share service kind.
        QCOMPARE(survives({{KShareEnabled, true}}, MenuBar::ItemType::EMenuBarAction, id,
                          MenuBar::WindowContext::EMainWindow, shareOverride),
                 kept);
    }

    void participantsInMeetingWindow()
    {
        const unsigned id = MenuBar::ActionId::EViewParticipants;
        QVERIFY(survives({}, MenuBar::ItemType::EMenuBarAction, id, MenuBar::WindowContext::EOndCommsWindow));
        QVERIFY(!survives({}, MenuBar::ItemType::EMenuBarAction, id, MenuBar::WindowContext::ECommsWindow));
    }

    // A refused menu goes with everything under it; a kept menu keeps its place even empty.
    void refusedMenuTakesItsSubtree()
    {
        using M = MenuBar::MenuId;
        using T = MenuBar::ItemType;
        const Config config(ConfigValues{{KChatEnabled, true}});
        MenuBarLayout layout = handMade(
            MenuBar::WindowContext::EMainWindow,
            {menu(M::ECalls, {entry(T::EZelqAction, 4), menu(M::ECallRecording, {entry(T::EZelqAction, 5)}),
                              entry(T::EActionGroup, MenuBar::ActionGroupId::EGroups)}),
             menu(M::EConversations,
                  {menu(M::ESharing, {entry(T::EMenuBarAction, MenuBar::ActionId::EStartShare)}),
                   entry(T::ESeparator, int(0x80000000u)),
                   entry(T::EMenuBarAction, MenuBar::ActionId::EPrivateChat)}),
             menu(M::EView, {entry(T::EMenuBarAction, MenuBar::ActionId::EShowDialpad)})});

        MenuBarLayoutFilter(&config, &layout, false).filter();

        QCOMPARE(ids(layout.getSubItems()), (QList<int>{M::EConversations, M::EView}));
        const QVector<MenuBarLayoutItem> conversations = menuEntries(layout, M::EConversations);
        // Sharing (no key 363) goes; the separator next to it stays.
        QCOMPARE(ids(conversations), (QList<int>{int(0x80000000u), MenuBar::ActionId::EPrivateChat}));
        QVERIFY(menuEntries(layout, M::EView).isEmpty());
    }

    // The main window's own table: the Calls menu goes with its whole subtree when nothing
    // can call, and stays when one way to call is on.
    void callsMenuOnTheMainWindowTable_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no way to call") << ConfigValues{{KAudioCallsEnabled, false}, {KOtherDeviceCalls, false},
                                                        {KCallSettings, false}}
                                        << false;
        QTest::newRow("audio calls") << ConfigValues{{KAudioCallsEnabled, true}} << true;
        QTest::newRow("other device") << ConfigValues{{KOtherDeviceCalls, true}} << true;
        QTest::newRow("call settings") << ConfigValues{{KCallSettings, true}} << true;
    }
    void callsMenuOnTheMainWindowTable()
    {
        QFETCH(ConfigValues, config);
        QFETCH(bool, kept);
        using T = MenuBar::ItemType;
        const Config values(config);
        MenuBarLayout layout(MenuBar::WindowContext::EMainWindow);
        MenuBarLayoutFilter(&values, &layout, false).filter();
        QCOMPARE(layout.countItems(T::EMenu, MenuBar::MenuId::ECalls), kept ? 1 : 0);
        // Entries found only under Calls go with it.
        QCOMPARE(layout.countItems(T::ELayout, MenuBar::Context::EIncomingCall), kept ? 1 : 0);
        QCOMPARE(layout.countItems(T::EProviderAction, Providers::MenuActionId::ActionTestCall), kept ? 1 : 0);
        QCOMPARE(layout.countItems(T::EMenu, MenuBar::MenuId::EDefaultCallType), 0);
    }

    // With shareOverride the conversation window's Sharing menu keeps only start and stop;
    // separators stay for the menu model to tidy.
    void shareOverrideOnTheConversationTable()
    {
        using A = MenuBar::ActionId;
        using M = MenuBar::MenuId;
        using T = MenuBar::ItemType;
        const Config config(ConfigValues{{KShareEnabled, true}, {KContactListActions, true}});
        MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow);
        MenuBarLayoutFilter(&config, &layout, true).filter();
        QVector<MenuBarLayoutItem> sharing;
        for (const MenuBarLayoutItem& item : menuEntries(layout, M::ECommunication))
            if (item.getType() == T::EMenu && item.getId() == M::ESharing)
                sharing = item.getSubItems();
        QList<int> actions;
        int separators = 0;
        for (const MenuBarLayoutItem& item : sharing) {
            if (item.getType() == T::ESeparator)
                ++separators;
            else
                actions << item.getId();
        }
        QCOMPARE(actions, (QList<int>{A::EStartShare, A::EStopShare}));
        QCOMPARE(separators, 4);
    }

    // A Sharing menu whose entries are all refused stays, empty.
    void emptiedSharingMenuStays()
    {
        using A = MenuBar::ActionId;
        using T = MenuBar::ItemType;
        const Config config(ConfigValues{{KShareEnabled, true}});
        MenuBarLayout layout = handMade(
            MenuBar::WindowContext::EMainWindow,
            {menu(MenuBar::MenuId::ESharing, {entry(T::EMenuBarAction, A::EPauseShare),
                                              entry(T::EMenuBarAction, A::EShowAppWhenSharing)})});
        MenuBarLayoutFilter(&config, &layout, false).filter();
        QCOMPARE(ids(layout.getSubItems()), (QList<int>{MenuBar::MenuId::ESharing}));
        QVERIFY(layout.getSubItems().at(0).getSubItems().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMenuBarLayoutFilter)
#include "tst_menu_bar_layout_filter.moc"
