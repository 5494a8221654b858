#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>

#include <QTest>

using namespace Utils;
using namespace Zelq::Configuration;
using Config = Zelq::Configuration::Config;
using ConfigValues = QMap<int, QVariant>;

namespace {

MenuBarLayoutItem entry(MenuBar::ItemType::Value type, unsigned id)
{
    return MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, type, id, KeyboardShortcuts::sNone,
                             0xFFFFFFFFu, MenuBar::Context::EInvalid);
}

QList<unsigned> ids(const QVector<MenuBarLayoutItem>& items)
{
    QList<unsigned> result;
    for (const MenuBarLayoutItem& item : items)
        result << item.getId();
    return result;
}

// One entry in the View menu; whether it survives filtering.
bool survives(const ConfigValues& values, MenuBar::ItemType::Value type, unsigned id,
              unsigned windowContext = MenuBar::WindowContext::EMainWindow, bool shareOverride = false)
{
    const Config config(values);
    MenuBarLayout layout(windowContext);
    layout.setTopLevelItems({entry(MenuBar::ItemType::EMenu, MenuBar::MenuId::EView)});
    layout.setItems(MenuBar::MenuId::EView, {entry(type, id)});
    MenuBarLayoutFilter(&config, &layout, shareOverride).filter();
    return !layout.getItems(MenuBar::MenuId::EView).isEmpty();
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
        MenuBarLayout layout(MenuBar::WindowContext::EMainWindow);
        layout.setTopLevelItems({entry(T::EMenu, M::ECalls), entry(T::EMenu, M::EConversations),
                                 entry(T::EMenu, M::EView)});
        layout.setItems(M::ECalls, {entry(T::EZelqAction, 4), entry(T::EMenu, M::ECallRecording),
                                    entry(T::EActionGroup, MenuBar::ActionGroupId::EGroups)});
        layout.setItems(M::ECallRecording, {entry(T::EZelqAction, 5)});
        layout.setItems(M::EConversations, {entry(T::EMenu, M::ESharing), entry(T::ESeparator, 0x80000000u),
                                            entry(T::EMenuBarAction, MenuBar::ActionId::EPrivateChat)});
        layout.setItems(M::ESharing, {entry(T::EMenuBarAction, MenuBar::ActionId::EStartShare)});
        layout.setItems(M::EView, {entry(T::EMenuBarAction, MenuBar::ActionId::EShowDialpad)});

        MenuBarLayoutFilter(&config, &layout, false).filter();

        QCOMPARE(ids(layout.getTopLevelItems()), (QList<unsigned>{M::EConversations, M::EView}));
        QVERIFY(layout.getItems(M::ECalls).isEmpty());
        QVERIFY(layout.getItems(M::ECallRecording).isEmpty());
        QVERIFY(layout.getItems(M::ESharing).isEmpty());
        QCOMPARE(ids(layout.getItems(M::EConversations)),
                 (QList<unsigned>{0x80000000u, MenuBar::ActionId::EPrivateChat}));
        QVERIFY(layout.getItems(M::EView).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMenuBarLayoutFilter)
#include "tst_menu_bar_layout_filter.moc"
