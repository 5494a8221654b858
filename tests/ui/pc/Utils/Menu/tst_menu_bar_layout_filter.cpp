/*
 * Checks which entries MenuBarLayoutFilter removes from a menu layout for a given set of
 * configuration values, window context, share override and service variant. Most cases go through
 * survives(), which puts a single entry into a hand-built View menu, filters the layout in place
 * and reports whether the entry is still there. The data-driven slots supply the keys and the
 * expected outcome. The later slots filter whole trees, hand-built or taken from the layout's own
 * table, to show how refusing a menu affects its subtree, its neighbours and their order. Config
 * and layout are passed to the filter by pointer, so both have to outlive the filter() call.
 */
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_bar_layout_item.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>

#include <log_capture.h>
#include <variant_guard.h>

#include <Zelq/KwoProvider.h>

#include <QTest>

using namespace Utils;
using namespace Zelq::Configuration;
using Config = Zelq::Configuration::Config;
using ConfigValues = QMap<int, QVariant>;

namespace {

// The item carries the main window context whatever window is being tested. Rows for other windows
// set the context on the layout alone, and their expected results differ by it, so it is the
// layout's context that decides there.
MenuBarLayoutItem entry(MenuBar::ItemType::Value type, int id)
{
    return MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, type, id);
}

// Sub-items are copied in the order given, which lets a test compare the filtered ids with a
// literal list. Calls nest: a menu() result can itself be a sub-item of another menu().
MenuBarLayoutItem menu(int id, const QVector<MenuBarLayoutItem>& subItems)
{
    // Starts from entry() so that menus and plain entries are built alike; only the type and the
    // sub-items set them apart.
    MenuBarLayoutItem item = entry(MenuBar::ItemType::EMenu, id);
    for (const MenuBarLayoutItem& subItem : subItems)
        item.addSubItem(subItem);
    return item;
}

// A layout of the window context holding only the given top-level entries.
MenuBarLayout handMade(unsigned windowContext, const QVector<MenuBarLayoutItem>& items)
{
    // Constructing a layout for a window context already fills it from that window's own table, as
    // the main window test further down relies on. The assignment that follows therefore replaces
    // those entries; appending instead would mix the table into the hand-made case.
    MenuBarLayout layout(windowContext);
    // getSubItems() hands out a modifiable reference on a non-const layout, so this assignment
    // changes the layout itself.
    layout.getSubItems() = items;
    return layout;
}

// Looks at one level only and keeps the order, separators included. Comparing plain ids makes a
// failed QCOMPARE on a whole level print numbers that can be read.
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
    // A named local, because the filter receives its address and must still find it alive when
    // filter() runs.
    const Config config(values);
    MenuBarLayout layout =
        handMade(windowContext, {menu(MenuBar::MenuId::EView, {entry(type, int(id))})});
    // The filter is a temporary that works on the layout through the pointer. The result is read
    // back from the layout afterwards, not from a return value.
    MenuBarLayoutFilter(&config, &layout, shareOverride).filter();
    // at(0) needs the View menu itself to have survived, or the index is out of range. That holds
    // as long as no rule refuses View; the "other menu" row checks that View is kept with an empty
    // configuration. An entry that was removed leaves View empty, so non-empty means kept.
    return !layout.getSubItems().at(0).getSubItems().isEmpty();
}

// The sub-items of the first top-level menu with this id.
QVector<MenuBarLayoutItem> menuEntries(const MenuBarLayout& layout, int menuId)
{
    // Searches the top level only, so a nested menu such as Sharing inside Communication needs a
    // second search by the caller. A missing menu and an empty one both give an empty vector; a
    // test that cares about the difference has to check presence separately.
    for (const MenuBarLayoutItem& item : layout.getSubItems())
        if (item.getType() == MenuBar::ItemType::EMenu && item.getId() == menuId)
            return item.getSubItems();
    return {};
}

} // namespace

// Lets the map travel through a test data column. The alias is needed because the comma in
// QMap<int, QVariant> would split the macro's argument in two. The declaration has to stand at
// global scope and ahead of the first addColumn<ConfigValues>().
Q_DECLARE_METATYPE(ConfigValues)

class TestMenuBarLayoutFilter : public QObject
{
    Q_OBJECT
    // The simulated service, for the cloud-service variant rows.
    Zelq::KwoProvider m_Provider;

private slots:
    // Every rule of the filter, for every entry it names: the keys that keep the entry, and
    // what refuses it when one of them is missing or wrong.
    void everyRule_data()
    {
        using A = MenuBar::ActionId;
        using G = MenuBar::ActionGroupId;
        using M = MenuBar::MenuId;
        using P = Providers::MenuActionId;
        using T = MenuBar::ItemType;
        using W = MenuBar::WindowContext;
        // The column order fixes the order in which add streams its values, and each streamed
        // value must have exactly the column's type. The names must match the variables fetched in
        // everyRule().
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<unsigned>("context");
        QTest::addColumn<bool>("shareOverride");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<bool>("kept");

        // The circumstances beyond the configuration that a rule may depend on. The defaults
        // describe the common case: main window, no override, not the cloud variant. The presets
        // below initialise the fields by position, so reordering them would silently change what
        // the presets mean.
        struct Options
        {
            bool cloud = false;
            unsigned context = W::EMainWindow;
            bool shareOverride = false;
        };
        // Adds one row per entry id, all with the same configuration and expectation, so a group
        // of entries sharing a rule needs a single line. With the three audio ids, "audio: 125"
        // becomes three rows whose names differ in the id at the end. The enum type is streamed as
        // int to match its column.
        const auto add = [](const char* rule, T::Value type, std::initializer_list<unsigned> entries,
                            const ConfigValues& config, bool kept, Options options = {}) {
            for (unsigned id : entries)
                QTest::addRow("%s, entry %u", rule, id) << config << int(type) << id << options.context
                                                        << options.shareOverride << options.cloud << kept;
        };
        // The presets each change one circumstance: the variant, the override, or the window.
        // "override" is a valid variable name here, since the word is special only in a member
        // function or class declaration.
        const Options cloud{true};
        const Options override{false, W::EMainWindow, true};
        const Options meeting{false, W::EOndCommsWindow};
        const Options conversation{false, W::ECommsWindow};
        // Held as a QString because it is stored in the configuration as the value of
        // KShareServiceKind. In the sharing rows below this kind allows starting a share but
        // refuses the entries that act on a running one.
        const QString skelvar = QStringLiteral("skelvarmeeting");

        // Provider actions.
        const auto callPages = {unsigned(P::ActionSettingsIncomingCalls), unsigned(P::ActionSettingsOutgoingCalls)};
        // The casts in the id list make auto deduce a list of unsigned, which is what add takes; a
        // list of enum values would not convert. The rule has two sides: KCallSettings must be on
        // and KCallSettingsPageEntries must not be, so the third row is refused although the first
        // key is present.
        add("call pages: 240", T::EProviderAction, callPages, {{KCallSettings, true}}, true);
        add("call pages: none", T::EProviderAction, callPages, {}, false);
        add("call pages: 240 and 433", T::EProviderAction, callPages,
            {{KCallSettings, true}, {KCallSettingsPageEntries, true}}, false);
        add("guest e-mail: 103", T::EProviderAction, {P::ActionEmailGuestInvitation}, {{KGuestInvitationEmail, true}}, true);
        add("guest e-mail: none", T::EProviderAction, {P::ActionEmailGuestInvitation}, {}, false);
        // These entries depend on the service variant alone. Both rows use an empty configuration,
        // so only the variant can explain the different outcome.
        const auto cloudFilters = {unsigned(P::ActionUnreadMessages), unsigned(P::ActionDirectMessages),
                                   unsigned(P::ActionSpaces),         unsigned(P::ActionFavoriteSpaces),
                                   unsigned(P::ActionMentions),       unsigned(P::ActionFlags)};
        add("cloud filters: cloud", T::EProviderAction, cloudFilters, {}, true, cloud);
        add("cloud filters: desktop", T::EProviderAction, cloudFilters, {}, false);
        // An entry that no rule names is kept, even with nothing configured. The same default is
        // checked for groups, menu-bar actions and menus at the end of their sections.
        add("other provider action", T::EProviderAction, {P::ActionTestCall}, {}, true);

        // Action groups.
        add("executive group: 489", T::EActionGroup, {G::ETransferToExecutive}, {{KExecutiveAssistant, true}}, true);
        // The two group rules are crossed: each refusal row switches on the key of the other
        // group. A filter that mixed up the two keys would pass an empty configuration but fail
        // here. Many of the refusal rows below set a neighbouring key for the same purpose.
        add("executive group: none", T::EActionGroup, {G::ETransferToExecutive}, {{KCallSettingsMenu, true}}, false);
        add("call settings group: 432", T::EActionGroup, {G::ECallSettings}, {{KCallSettingsMenu, true}}, true);
        add("call settings group: none", T::EActionGroup, {G::ECallSettings}, {{KExecutiveAssistant, true}}, false);
        add("other group", T::EActionGroup, {G::EGroups}, {}, true);

        // Menu-bar actions.
        const T::Value act = T::EMenuBarAction;
        // Microphone and volume entries need KAudioCallsEnabled itself. Calling through another
        // device is not enough, unlike for the dial pad entries further down, which accept either
        // key.
        const auto audio = {unsigned(A::EMuteMicrophone), unsigned(A::EVolumeUp), unsigned(A::EVolumeDown)};
        add("audio: 125", act, audio, {{KAudioCallsEnabled, true}}, true);
        add("audio: none", act, audio, {{KOtherDeviceCalls, true}}, false);
        add("change photo: 12", act, {A::EChangeProfilePhoto}, {{KPresenceEnabled, true}}, true);
        add("change photo: none", act, {A::EChangeProfilePhoto}, {}, false);
        add("clear photo: 12", act, {A::EClearProfilePhoto}, {{KPresenceEnabled, true}}, true);
        // Clearing the photo shares the key of changing it but is refused in the cloud variant, so
        // the same configuration gives opposite results in this row and the one before.
        add("clear photo: 12 in cloud", act, {A::EClearProfilePhoto}, {{KPresenceEnabled, true}}, false, cloud);
        add("clear photo: none", act, {A::EClearProfilePhoto}, {}, false);
        // The rule is KContactListActions and at least one of KMyRoomEnabled and KCrossLaunchRoom.
        // The third row has both alternatives without the required key, the fourth has the
        // required key without an alternative; both are refused.
        add("my room: 390 and 97", act, {A::EOpenMyRoom}, {{KContactListActions, true}, {KMyRoomEnabled, true}}, true);
        add("my room: 390 and 506", act, {A::EOpenMyRoom}, {{KContactListActions, true}, {KCrossLaunchRoom, true}}, true);
        add("my room: without 390", act, {A::EOpenMyRoom}, {{KMyRoomEnabled, true}, {KCrossLaunchRoom, true}}, false);
        add("my room: 390 alone", act, {A::EOpenMyRoom}, {{KContactListActions, true}}, false);
        add("directory: 188", act, {A::EOpenEnterpriseDirectory}, {{KEnterpriseDirectory, true}}, true);
        add("directory: none", act, {A::EOpenEnterpriseDirectory}, {}, false);
        // At least two of KVisualVoiceMail, KChatEnabled and KAudioCallsEnabled must be on. All
        // three pairs and all three single keys are listed, so no key can turn out to be mandatory
        // or sufficient on its own unnoticed.
        add("mark all: 154 and 158", act, {A::EMarkAllHistoryAsViewed}, {{KVisualVoiceMail, true}, {KChatEnabled, true}}, true);
        add("mark all: 154 and 125", act, {A::EMarkAllHistoryAsViewed},
            {{KVisualVoiceMail, true}, {KAudioCallsEnabled, true}}, true);
        add("mark all: 158 and 125", act, {A::EMarkAllHistoryAsViewed}, {{KChatEnabled, true}, {KAudioCallsEnabled, true}}, true);
        add("mark all: 154 alone", act, {A::EMarkAllHistoryAsViewed}, {{KVisualVoiceMail, true}}, false);
        add("mark all: 158 alone", act, {A::EMarkAllHistoryAsViewed}, {{KChatEnabled, true}}, false);
        add("mark all: 125 alone", act, {A::EMarkAllHistoryAsViewed}, {{KAudioCallsEnabled, true}}, false);
        const auto dialpads = {unsigned(A::EShowDialpad), unsigned(A::EShowInCallDialpad)};
        add("dial pad: 125", act, dialpads, {{KAudioCallsEnabled, true}}, true);
        add("dial pad: 418", act, dialpads, {{KOtherDeviceCalls, true}}, true);
        add("dial pad: none", act, dialpads, {{KChatEnabled, true}}, false);
        // Each link answers to its own key. The refusal rows switch on the other three keys
        // together, so a link tied to a wrong key, or to any link being configured, is caught.
        add("web link 1: 444", act, {A::EShowWebLinks1}, {{KWebLinks1, true}}, true);
        add("web link 1: the others", act, {A::EShowWebLinks1}, {{KWebLinks2, true}, {KWebLinks3, true}, {KWebLinks4, true}}, false);
        add("web link 2: 445", act, {A::EShowWebLinks2}, {{KWebLinks2, true}}, true);
        add("web link 2: the others", act, {A::EShowWebLinks2}, {{KWebLinks1, true}, {KWebLinks3, true}, {KWebLinks4, true}}, false);
        add("web link 3: 446", act, {A::EShowWebLinks3}, {{KWebLinks3, true}}, true);
        add("web link 3: the others", act, {A::EShowWebLinks3}, {{KWebLinks1, true}, {KWebLinks2, true}, {KWebLinks4, true}}, false);
        add("web link 4: 447", act, {A::EShowWebLinks4}, {{KWebLinks4, true}}, true);
        add("web link 4: the others", act, {A::EShowWebLinks4}, {{KWebLinks1, true}, {KWebLinks2, true}, {KWebLinks3, true}}, false);
        add("web portal: 465", act, {A::EShowVesto}, {{KWebPortalLogin, true}}, true);
        add("web portal: none", act, {A::EShowVesto}, {}, false);
        add("team telephony: 190", act, {A::ETeamTelephony}, {{KTeamTelephony, true}}, true);
        add("team telephony: none", act, {A::ETeamTelephony}, {}, false);
        add("voicemails: 154", act, {A::EShowVoiceMails}, {{KVisualVoiceMail, true}}, true);
        // A voicemail number does not keep this action, although it does keep the EVoiceMail menu
        // below. The two rules look alike but must stay separate.
        add("voicemails: none", act, {A::EShowVoiceMails}, {{KVoicemailMenuNumber, "5000"}}, false);
        add("new chat: 158 and 499", act, {A::ENewChat}, {{KChatEnabled, true}, {KGroupMessaging, true}}, true);
        add("new chat: 158 alone", act, {A::ENewChat}, {{KChatEnabled, true}}, false);
        add("new chat: 499 alone", act, {A::ENewChat}, {{KGroupMessaging, true}}, false);
        // The variant decides alone: the cloud row has no keys, and the desktop row is refused
        // even with both keys that the new chat action needs.
        add("new space: cloud", act, {A::ENewSpace}, {}, true, cloud);
        add("new space: desktop", act, {A::ENewSpace}, {{KChatEnabled, true}, {KGroupMessaging, true}}, false);
        const auto commsWindow = {unsigned(A::EShowCommsWindow), unsigned(A::EOpenCommsTab), unsigned(A::EHideCommsWindow)};
        // Any one of chat, audio calls or calls on another device keeps these entries; presence
        // alone does not.
        add("conversations window: 158", act, commsWindow, {{KChatEnabled, true}}, true);
        add("conversations window: 125", act, commsWindow, {{KAudioCallsEnabled, true}}, true);
        add("conversations window: 418", act, commsWindow, {{KOtherDeviceCalls, true}}, true);
        add("conversations window: none", act, commsWindow, {{KPresenceEnabled, true}}, false);
        const auto moderator = {unsigned(A::ELockAudioConference), unsigned(A::EUnlockAudioConference),
                                unsigned(A::EMuteAllParticipants), unsigned(A::EUnmuteAllParticipants),
                                unsigned(A::EMuteParticipant),     unsigned(A::EUnmuteParticipant)};
        add("moderator: 108", act, moderator, {{KConferenceModeratorControls, true}}, true);
        add("moderator: none", act, moderator, {{KChatEnabled, true}}, false);
        const auto participants = {unsigned(A::EViewParticipants), unsigned(A::EHideParticipants)};
        // In the meeting window the entries are kept without any key. Elsewhere they need
        // KChatEnabled, or KOtherDeviceCalls together with KConferenceModeratorControls. The
        // remaining rows use the conversation window to get past the meeting window exception.
        add("participants: meeting window", act, participants, {}, true, meeting);
        add("participants: conversation window, none", act, participants, {}, false, conversation);
        add("participants: 158", act, participants, {{KChatEnabled, true}}, true, conversation);
        add("participants: 418 and 108", act, participants,
            {{KOtherDeviceCalls, true}, {KConferenceModeratorControls, true}}, true, conversation);
        add("participants: 418 alone", act, participants, {{KOtherDeviceCalls, true}}, false, conversation);
        const auto dismiss = {unsigned(A::EDismissAllParticipants), unsigned(A::EDismissParticipant)};
        // The same keys as for the participants entries but without the meeting window exception,
        // which the last row of this group pins down. The two rules cannot be merged.
        add("dismiss: 158", act, dismiss, {{KChatEnabled, true}}, true);
        add("dismiss: 418 and 108", act, dismiss, {{KOtherDeviceCalls, true}, {KConferenceModeratorControls, true}}, true);
        add("dismiss: 418 alone", act, dismiss, {{KOtherDeviceCalls, true}}, false);
        add("dismiss: 108 alone", act, dismiss, {{KConferenceModeratorControls, true}}, false);
        add("dismiss: meeting window", act, dismiss, {}, false, meeting);
        // This rule works by refusal: the action stays unless KDirectorySync is exactly
        // "automatic" or "automatic-ldap". The comparison is case-sensitive, so "Automatic" keeps
        // the action, and so does a configuration without the key, as entries_data() shows.
        add("import: automatic", act, {A::EImportProfile}, {{KDirectorySync, "automatic"}}, false);
        add("import: automatic-ldap", act, {A::EImportProfile}, {{KDirectorySync, "automatic-ldap"}}, false);
        add("import: other case", act, {A::EImportProfile}, {{KDirectorySync, "Automatic"}}, true);
        add("import: manual", act, {A::EImportProfile}, {{KDirectorySync, "manual"}}, true);
        // Either KFileTransfer or the cloud variant is enough; the cloud row gets by with no keys.
        add("send file: 206", act, {A::ESendFile}, {{KFileTransfer, true}}, true);
        add("send file: cloud", act, {A::ESendFile}, {}, true, cloud);
        add("send file: none", act, {A::ESendFile}, {{KChatEnabled, true}}, false);
        // KShareEnabled is required, plus one of four things: KContactListActions, the service
        // kind "mss", the service kind held in skelvar, or the override. "other" as kind counts
        // for nothing, and the override cannot stand in for KShareEnabled.
        add("start share: 363 and 390", act, {A::EStartShare}, {{KShareEnabled, true}, {KContactListActions, true}}, true);
        add("start share: 363 and mss", act, {A::EStartShare}, {{KShareEnabled, true}, {KShareServiceKind, "mss"}}, true);
        add("start share: 363 and skelvar", act, {A::EStartShare}, {{KShareEnabled, true}, {KShareServiceKind, skelvar}}, true);
        add("start share: 363 with override", act, {A::EStartShare}, {{KShareEnabled, true}}, true, override);
        add("start share: 363 alone", act, {A::EStartShare}, {{KShareEnabled, true}, {KShareServiceKind, "other"}}, false);
        add("start share: without 363", act, {A::EStartShare}, {{KContactListActions, true}, {KShareServiceKind, "mss"}}, false);
        add("start share: override without 363", act, {A::EStartShare}, {}, false, override);
        const auto shareView = {unsigned(A::EPauseShare),      unsigned(A::EResumeShare),     unsigned(A::EFitToScreenShare),
                                unsigned(A::E50PercentShare),  unsigned(A::E100PercentShare), unsigned(A::E200PercentShare),
                                unsigned(A::EZoomInShare),     unsigned(A::EZoomOutShare)};
        // Here the override works the other way round: it refuses these entries even with both
        // required keys on, while it helps to keep the start and stop actions. The skelvar kind
        // refuses them too, and the "mss" kind does not replace KContactListActions as it does for
        // starting a share.
        add("share view: 390 and 363", act, shareView, {{KContactListActions, true}, {KShareEnabled, true}}, true);
        add("share view: with override", act, shareView, {{KContactListActions, true}, {KShareEnabled, true}}, false, override);
        add("share view: skelvar", act, shareView,
            {{KContactListActions, true}, {KShareEnabled, true}, {KShareServiceKind, skelvar}}, false);
        add("share view: without 390", act, shareView, {{KShareEnabled, true}, {KShareServiceKind, "mss"}}, false);
        add("share view: without 363", act, shareView, {{KContactListActions, true}}, false);
        // KShareEnabled is required. Then either the override is enough, or KContactListActions
        // must be on and the kind must not be skelvar. So with KShareEnabled and "mss" but neither
        // of the others, a share can be started while the stop action is refused.
        add("stop share: 363 with override", act, {A::EStopShare}, {{KShareEnabled, true}}, true, override);
        add("stop share: 363 and 390", act, {A::EStopShare}, {{KShareEnabled, true}, {KContactListActions, true}}, true);
        add("stop share: skelvar", act, {A::EStopShare},
            {{KShareEnabled, true}, {KContactListActions, true}, {KShareServiceKind, skelvar}}, false);
        add("stop share: 363 alone", act, {A::EStopShare}, {{KShareEnabled, true}, {KShareServiceKind, "mss"}}, false);
        add("stop share: without 363", act, {A::EStopShare}, {{KContactListActions, true}}, false, override);
        const auto participantShare = {unsigned(A::EStopParticipantShare), unsigned(A::EAllowParticipantShare)};
        // Both KContactListActions and KParticipantShareControl are needed and the skelvar kind
        // refuses the pair. KShareEnabled plays no part: the "390 alone" row has it on and is
        // still refused.
        add("participant share: 390 and 368", act, participantShare,
            {{KContactListActions, true}, {KParticipantShareControl, true}}, true);
        add("participant share: skelvar", act, participantShare,
            {{KContactListActions, true}, {KParticipantShareControl, true}, {KShareServiceKind, skelvar}}, false);
        add("participant share: 390 alone", act, participantShare, {{KContactListActions, true}, {KShareEnabled, true}}, false);
        add("participant share: 368 alone", act, participantShare, {{KParticipantShareControl, true}}, false);
        // Everything that helps another sharing entry is switched on at once, override included,
        // and the action is still refused. No configuration is expected to keep it.
        add("app when sharing: never", act, {A::EShowAppWhenSharing},
            {{KShareEnabled, true}, {KContactListActions, true}, {KShareServiceKind, "mss"}}, false, override);
        add("transfer to executive: 489", act, {A::ETransferToExecutive}, {{KExecutiveAssistant, true}}, true);
        add("transfer to executive: none", act, {A::ETransferToExecutive}, {}, false);
        add("private chat: 158", act, {A::EPrivateChat}, {{KChatEnabled, true}}, true);
        add("private chat: none", act, {A::EPrivateChat}, {{KGroupMessaging, true}}, false);
        const auto moderators = {unsigned(A::EPromoteToModerator), unsigned(A::EDemoteFromModerator)};
        // Two keys are required together here, whereas the private chat action above is satisfied
        // by KChatEnabled alone.
        add("moderators: 158 and 98", act, moderators, {{KChatEnabled, true}, {KProjectRoomsEnabled, true}}, true);
        add("moderators: 158 alone", act, moderators, {{KChatEnabled, true}}, false);
        add("moderators: 98 alone", act, moderators, {{KProjectRoomsEnabled, true}}, false);
        // Only KMyRoomEnabled counts. KCrossLaunchRoom, which is accepted as an alternative for
        // opening the room, is refused here.
        add("room attendees: 97", act, {A::ECopyMyRoomAttendees}, {{KMyRoomEnabled, true}}, true);
        add("room attendees: none", act, {A::ECopyMyRoomAttendees}, {{KCrossLaunchRoom, true}}, false);
        add("other action", act, {A::EQuit}, {}, true);

        // Menus.
        add("calls: 125", T::EMenu, {M::ECalls}, {{KAudioCallsEnabled, true}}, true);
        add("calls: 418", T::EMenu, {M::ECalls}, {{KOtherDeviceCalls, true}}, true);
        add("calls: 240", T::EMenu, {M::ECalls}, {{KCallSettings, true}}, true);
        add("calls: none", T::EMenu, {M::ECalls}, {{KChatEnabled, true}}, false);
        add("conversations: 158", T::EMenu, {M::EConversations}, {{KChatEnabled, true}}, true);
        add("conversations: 125", T::EMenu, {M::EConversations}, {{KAudioCallsEnabled, true}}, true);
        add("conversations: 418", T::EMenu, {M::EConversations}, {{KOtherDeviceCalls, true}}, true);
        // KCallSettings keeps the Calls menu but not this one, while KChatEnabled does the
        // reverse. Audio calls and other-device calls keep both.
        add("conversations: none", T::EMenu, {M::EConversations}, {{KCallSettings, true}}, false);
        add("executive: 489", T::EMenu, {M::EExecutiveAssistant}, {{KExecutiveAssistant, true}}, true);
        add("executive: none", T::EMenu, {M::EExecutiveAssistant}, {}, false);
        // Either a configured number or KVisualVoiceMail keeps this menu. EShowOrMarkVoiceMails
        // further down accepts KVisualVoiceMail only.
        add("voicemail: number", T::EMenu, {M::EVoiceMail}, {{KVoicemailMenuNumber, "5000"}}, true);
        add("voicemail: 154", T::EMenu, {M::EVoiceMail}, {{KVisualVoiceMail, true}}, true);
        add("voicemail: empty number", T::EMenu, {M::EVoiceMail}, {{KVoicemailMenuNumber, ""}}, false);
        add("sharing: 363", T::EMenu, {M::ESharing}, {{KShareEnabled, true}}, true);
        add("sharing: none", T::EMenu, {M::ESharing}, {{KContactListActions, true}}, false);
        add("transfer to: 113", T::EMenu, {M::ETransferTo}, {{KTransferToMenu, true}}, true);
        add("transfer to: none", T::EMenu, {M::ETransferTo}, {}, false);
        add("conference: 125", T::EMenu, {M::EConferenceWith}, {{KAudioCallsEnabled, true}}, true);
        add("conference: 418", T::EMenu, {M::EConferenceWith}, {{KOtherDeviceCalls, true}}, true);
        add("conference: none", T::EMenu, {M::EConferenceWith}, {{KChatEnabled, true}}, false);
        add("call history: 260", T::EMenu, {M::EShowOrMarkCalls}, {{KCallHistoryMenu, true}}, true);
        add("call history: none", T::EMenu, {M::EShowOrMarkCalls}, {{KAudioCallsEnabled, true}}, false);
        add("messages: 158", T::EMenu, {M::EShowOrMarkMessages}, {{KChatEnabled, true}}, true);
        add("messages: none", T::EMenu, {M::EShowOrMarkMessages}, {}, false);
        add("voicemails menu: 154", T::EMenu, {M::EShowOrMarkVoiceMails}, {{KVisualVoiceMail, true}}, true);
        add("voicemails menu: none", T::EMenu, {M::EShowOrMarkVoiceMails}, {{KVoicemailMenuNumber, "5000"}}, false);
        add("recording: 116", T::EMenu, {M::ECallRecording}, {{KCallRecording, true}}, true);
        add("recording: none", T::EMenu, {M::ECallRecording}, {}, false);
        // KContactListActions is always required. Beyond it, KCrossLaunchRoom is enough alone;
        // otherwise KMyRoomEnabled is needed together with KRoomInvitationsByMail or
        // KRoomInvitationsEnabled. The last two rows each leave out one required key while the
        // others are on, so a rule that simply counted keys would fail.
        add("invitations: 390 and 506", T::EMenu, {M::EMyRoomInvitations},
            {{KContactListActions, true}, {KCrossLaunchRoom, true}}, true);
        add("invitations: 390, 97 and 485", T::EMenu, {M::EMyRoomInvitations},
            {{KContactListActions, true}, {KMyRoomEnabled, true}, {KRoomInvitationsByMail, true}}, true);
        add("invitations: 390, 97 and 101", T::EMenu, {M::EMyRoomInvitations},
            {{KContactListActions, true}, {KMyRoomEnabled, true}, {KRoomInvitationsEnabled, true}}, true);
        add("invitations: 390 and 97", T::EMenu, {M::EMyRoomInvitations},
            {{KContactListActions, true}, {KMyRoomEnabled, true}}, false);
        add("invitations: without 97", T::EMenu, {M::EMyRoomInvitations},
            {{KContactListActions, true}, {KRoomInvitationsByMail, true}, {KRoomInvitationsEnabled, true}}, false);
        add("invitations: without 390", T::EMenu, {M::EMyRoomInvitations},
            {{KCrossLaunchRoom, true}, {KMyRoomEnabled, true}, {KRoomInvitationsByMail, true}}, false);
        const auto presenceMenus = {unsigned(M::EProfilePhoto), unsigned(M::EAvailability)};
        add("presence menus: 12", T::EMenu, presenceMenus, {{KPresenceEnabled, true}}, true);
        add("presence menus: none", T::EMenu, presenceMenus, {{KChatEnabled, true}}, false);
        // Another two-out-of-three rule, over KAudioCallsEnabled, KDefaultCallTypeChoice and
        // KOtherDeviceCalls. The meeting window overrides it: there the menu is refused even with
        // all three on.
        add("call type: 125 and 132", T::EMenu, {M::EDefaultCallType},
            {{KAudioCallsEnabled, true}, {KDefaultCallTypeChoice, true}}, true);
        add("call type: 125 and 418", T::EMenu, {M::EDefaultCallType}, {{KAudioCallsEnabled, true}, {KOtherDeviceCalls, true}}, true);
        add("call type: 132 and 418", T::EMenu, {M::EDefaultCallType},
            {{KDefaultCallTypeChoice, true}, {KOtherDeviceCalls, true}}, true);
        add("call type: 125 alone", T::EMenu, {M::EDefaultCallType}, {{KAudioCallsEnabled, true}}, false);
        add("call type: 132 alone", T::EMenu, {M::EDefaultCallType}, {{KDefaultCallTypeChoice, true}}, false);
        add("call type: 418 alone", T::EMenu, {M::EDefaultCallType}, {{KOtherDeviceCalls, true}}, false);
        add("call type: meeting window", T::EMenu, {M::EDefaultCallType},
            {{KAudioCallsEnabled, true}, {KDefaultCallTypeChoice, true}, {KOtherDeviceCalls, true}}, false, meeting);
        add("other menu", T::EMenu, {M::EView}, {}, true);
    }
    void everyRule()
    {
        QFETCH(ConfigValues, config);
        QFETCH(int, type);
        QFETCH(unsigned, id);
        QFETCH(unsigned, context);
        QFETCH(bool, shareOverride);
        QFETCH(bool, cloud);
        QFETCH(bool, kept);
        // The guard has to exist before survives() runs, since the filter's cloud rules depend on
        // the variant in force at that moment. It is a named variable so that it stays alive
        // through the comparison; an unnamed temporary would be gone before the next line.
        TestSupport::VariantGuard variant(cloud ? QStringLiteral("pluvo") : QStringLiteral("desktop"));
        // The type was streamed as int and is turned back into the enum here. The fetched values
        // then cover every argument of survives(), so none of its defaults apply.
        QCOMPARE(survives(config, MenuBar::ItemType::Value(type), id, context, shareOverride), kept);
    }

    void entries_data()
    {
        using A = MenuBar::ActionId;
        using M = MenuBar::MenuId;
        using P = Providers::MenuActionId;
        using T = MenuBar::ItemType;
        // A smaller table than that of everyRule_data(): no window, override or variant column, so
        // these rows use the defaults of survives(), the main window and no override.
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<bool>("kept");

        // The id is written 4u because the column is unsigned; a plain 4 would be an int and the
        // test framework rejects a value whose type differs from its column. Entries of this type
        // are kept with nothing configured.
        QTest::newRow("core action always") << ConfigValues{} << int(T::EZelqAction) << 4u << true;
        QTest::newRow("mute needs calls") << ConfigValues{} << int(T::EMenuBarAction) << unsigned(A::EMuteMicrophone) << false;
        QTest::newRow("mute with calls") << ConfigValues{{KAudioCallsEnabled, true}} << int(T::EMenuBarAction)
                                         << unsigned(A::EMuteMicrophone) << true;
        // One key of the two-out-of-three rule is refused, and adding KVisualVoiceMail in the next
        // row tips it over.
        QTest::newRow("mark all: one of three") << ConfigValues{{KChatEnabled, true}} << int(T::EMenuBarAction)
                                                << unsigned(A::EMarkAllHistoryAsViewed) << false;
        QTest::newRow("mark all: two of three") << ConfigValues{{KChatEnabled, true}, {KVisualVoiceMail, true}}
                                                << int(T::EMenuBarAction) << unsigned(A::EMarkAllHistoryAsViewed) << true;
        QTest::newRow("import: automatic") << ConfigValues{{KDirectorySync, "automatic"}} << int(T::EMenuBarAction)
                                           << unsigned(A::EImportProfile) << false;
        QTest::newRow("import: automatic-ldap") << ConfigValues{{KDirectorySync, "automatic-ldap"}}
                                                << int(T::EMenuBarAction) << unsigned(A::EImportProfile) << false;
        // No KDirectorySync value at all, which is neither of the two refused texts, so the action
        // is kept.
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
        // entries() sets no variant of its own, so this row needs the test to be running outside
        // the cloud variant.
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
        // EInvalid is a declared value and differs from the undeclared 99 used in
        // unknownTypeIsLoggedAndKept(); the entry is kept in both cases.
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
        // Must be created before the filter runs, so that the messages it writes are captured.
        TestSupport::LogCapture log;
        // The value 99 stands for a type the filter has no branch for. Such an entry is kept
        // instead of being dropped, and the log is what tells that something was wrong; the type
        // appears there with its number.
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
        // All five rows share the configuration set in shareEntries(), so the override is the only
        // thing that varies. Start and stop change from refused to kept when it is on. Zoom stays
        // refused: the override rules it out, and KContactListActions is missing as well.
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
        // Both calls use an empty configuration and the same entry, so the window context alone
        // accounts for the opposite results.
        QVERIFY(survives({}, MenuBar::ItemType::EMenuBarAction, id, MenuBar::WindowContext::EOndCommsWindow));
        QVERIFY(!survives({}, MenuBar::ItemType::EMenuBarAction, id, MenuBar::WindowContext::ECommsWindow));
    }

    // A refused menu goes with everything under it; a kept menu keeps its place even empty.
    void refusedMenuTakesItsSubtree()
    {
        using M = MenuBar::MenuId;
        using T = MenuBar::ItemType;
        // With chat as the only key, Conversations and the private chat action are kept, while
        // Calls, Call recording, Sharing and the dial pad action each lack a key of their own. The
        // tree below puts these at different depths.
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

        // The core actions 4 and 5 and the group EGroups would be kept on their own merits; they
        // vanish here only because they sit under the refused Calls menu.
        MenuBarLayoutFilter(&config, &layout, false).filter();

        // Also checks the order: what remains keeps its relative position after Calls, the first
        // menu, is taken out.
        QCOMPARE(ids(layout.getSubItems()), (QList<int>{M::EConversations, M::EView}));
        const QVector<MenuBarLayoutItem> conversations = menuEntries(layout, M::EConversations);
        // Sharing (no key 363) goes; the separator next to it stays.
        QCOMPARE(ids(conversations), (QList<int>{int(0x80000000u), MenuBar::ActionId::EPrivateChat}));
        // An absent menu would give an empty result too. The id comparison above has already shown
        // that View is still there, so this line really means that the menu lost its only entry.
        QVERIFY(menuEntries(layout, M::EView).isEmpty());
    }

    // The main window's own table: the Calls menu goes with its whole subtree when nothing
    // can call, and stays when one way to call is on.
    void callsMenuOnTheMainWindowTable_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<bool>("kept");
        // The keys are present but false, which must count the same as not being set: the filter
        // has to look at the value, not at whether the key exists.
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
        // Wraps the fetched map; named differently from the fetched variable because the filter
        // takes a Config, not the map.
        const Config values(config);
        // Built without handMade(), so the layout keeps the entries its constructor supplies for
        // the main window.
        MenuBarLayout layout(MenuBar::WindowContext::EMainWindow);
        MenuBarLayoutFilter(&values, &layout, false).filter();
        // Expecting exactly 1 also guards against the table listing the menu twice.
        QCOMPARE(layout.countItems(T::EMenu, MenuBar::MenuId::ECalls), kept ? 1 : 0);
        // Entries found only under Calls go with it.
        QCOMPARE(layout.countItems(T::ELayout, MenuBar::Context::EIncomingCall), kept ? 1 : 0);
        // No rule names this action, so it can disappear only along with its parent menu. That
        // makes it a good witness that the subtree went too.
        QCOMPARE(layout.countItems(T::EProviderAction, Providers::MenuActionId::ActionTestCall), kept ? 1 : 0);
        // Zero in every row, even where Calls stays. The rule wants two of three keys, and no row
        // here switches on more than one of them; the row with audio calls, for instance, has one
        // out of three.
        QCOMPARE(layout.countItems(T::EMenu, MenuBar::MenuId::EDefaultCallType), 0);
    }

    // With shareOverride the conversation window's Sharing menu keeps only start and stop;
    // separators stay for the menu model to tidy.
    void shareOverrideOnTheConversationTable()
    {
        using A = MenuBar::ActionId;
        using M = MenuBar::MenuId;
        using T = MenuBar::ItemType;
        // Both keys the zoom and pause entries need are on, so their removal can be put down to
        // the override and not to a missing key.
        const Config config(ConfigValues{{KShareEnabled, true}, {KContactListActions, true}});
        MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow);
        MenuBarLayoutFilter(&config, &layout, true).filter();
        QVector<MenuBarLayoutItem> sharing;
        // Sharing is nested inside Communication in this window, which menuEntries() does not
        // reach, hence the second search by hand. The vector it returns by value lives until the
        // loop ends. If Sharing were not found, the list would stay empty and the comparison of
        // actions would fail.
        for (const MenuBarLayoutItem& item : menuEntries(layout, M::ECommunication))
            if (item.getType() == T::EMenu && item.getId() == M::ESharing)
                sharing = item.getSubItems();
        QList<int> actions;
        int separators = 0;
        // Separators are counted apart from the other entries, so the check on the actions does
        // not depend on where the separators stand.
        for (const MenuBarLayoutItem& item : sharing) {
            if (item.getType() == T::ESeparator)
                ++separators;
            else
                actions << item.getId();
        }
        // Start has to come before stop: the comparison covers the order as well as the set of
        // remaining actions.
        QCOMPARE(actions, (QList<int>{A::EStartShare, A::EStopShare}));
        // Four separators remain around only two actions, so some are now adjacent or at an edge.
        // The filter is expected to leave them alone.
        QCOMPARE(separators, 4);
    }

    // A Sharing menu whose entries are all refused stays, empty.
    void emptiedSharingMenuStays()
    {
        using A = MenuBar::ActionId;
        using T = MenuBar::ItemType;
        // KShareEnabled is exactly what the Sharing menu needs, and it is not enough for either
        // entry below: pausing also requires KContactListActions, and EShowAppWhenSharing is
        // refused under any configuration.
        const Config config(ConfigValues{{KShareEnabled, true}});
        MenuBarLayout layout = handMade(
            MenuBar::WindowContext::EMainWindow,
            {menu(MenuBar::MenuId::ESharing, {entry(T::EMenuBarAction, A::EPauseShare),
                                              entry(T::EMenuBarAction, A::EShowAppWhenSharing)})});
        MenuBarLayoutFilter(&config, &layout, false).filter();
        // The menu's presence is checked first, so that at(0) on the next line is a valid access.
        QCOMPARE(ids(layout.getSubItems()), (QList<int>{MenuBar::MenuId::ESharing}));
        QVERIFY(layout.getSubItems().at(0).getSubItems().isEmpty());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header; its name has to
// follow that of the source file.
QTEST_GUILESS_MAIN(TestMenuBarLayoutFilter)
#include "tst_menu_bar_layout_filter.moc"
