/*
 * Prunes a built menu layout in place according to configuration flags and the Pluvo variant.
 * filter() walks the tree from the top, and isEnabled sends each entry to the test for its type,
 * by id. Ids without a rule are kept, so a new table entry shows unless a case here refuses it.
 * Erased entries cannot come back: after a configuration change the layout has to be built again
 * and then filtered. Separators stay, and so does a menu whose entries have all been removed.
 */
#include "Utils/Menu/menu_bar_layout_filter.h"

#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Helper.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

using namespace Zelq::Configuration;

// A missing config is logged but does not stop construction. textIs and the M::EVoiceMail test
// check m_Config themselves before reading from it.
MenuBarLayoutFilter::MenuBarLayoutFilter(const Zelq::Configuration::Config* config,
                                         MenuBarLayout* layout, bool shareOverride)
    : m_Config(config)
    , m_Layout(layout)
    , m_ShareOverride(shareOverride)
{
    if (!m_Config)
        KWO_LOG(4) << "config" << " failed";
}

// Does nothing without a layout. A second run under the same configuration finds nothing more to
// remove.
void MenuBarLayoutFilter::filter()
{
    if (!m_Layout)
        return;
    filterItems(m_Layout->getSubItems());
}

void MenuBarLayoutFilter::filterItems(QVector<MenuBarLayoutItem>& items)
{
    // The iterator moves on only past kept entries. With X, Y, Z and Y refused, erase closes the
    // gap and returns the position of Z, which is tested next; stepping on after an erase would
    // skip it.
    for (auto it = items.begin(); it != items.end();) {
        // A refused entry goes with its whole subtree, unseen.
        if (!isEnabled(*it)) {
            it = items.erase(it);
            continue;
        }
        // Only menus that passed their own test are entered. Losing all its entries does not
        // remove a menu, because its test has already run.
        if (it->getType() == MenuBar::ItemType::EMenu)
            filterItems(it->getSubItems());
        ++it;
    }
}

// Core actions, window actions, layout references, texts and separators pass without a check, so
// no configuration flag can hide them here. A layout reference is kept without looking at the set
// it names. An unknown type is logged and kept.
bool MenuBarLayoutFilter::isEnabled(const MenuBarLayoutItem& item) const
{
    switch (item.getType()) {
    case MenuBar::ItemType::EZelqAction:
    case MenuBar::ItemType::ECommsWindowAction:
    case MenuBar::ItemType::ELayout:
    case MenuBar::ItemType::EText:
    case MenuBar::ItemType::ESeparator:
        return true;
    case MenuBar::ItemType::EProviderAction:
        return isProviderActionEnabled(item.getId());
    case MenuBar::ItemType::EMenuBarAction:
        return isActionEnabled(item.getId());
    case MenuBar::ItemType::EActionGroup:
        return isActionGroupEnabled(item.getId());
    case MenuBar::ItemType::EMenu:
        return isMenuEnabled(item.getId());
    default:
        KWO_LOG(4) << "invalid type: " << MenuBar::toString(item.getType());
        KWO_LOG(4) << "false" << " failed";
        return true;
    }
}

// The comparison is exact, including case. Without a config the answer is false, so a negated use
// such as the one for A::EImportProfile then keeps its entry.
bool MenuBarLayoutFilter::textIs(int key, const char* text) const
{
    return m_Config && m_Config->value(key).toString() == QLatin1String(text);
}

bool MenuBarLayoutFilter::isProviderActionEnabled(unsigned id) const
{
    using Providers::MenuActionId;
    switch (id) {
    case MenuActionId::ActionSettingsIncomingCalls:
    case MenuActionId::ActionSettingsOutgoingCalls:
        // Both call settings pages need KCallSettings on and KCallSettingsPageEntries off; turning
        // the second flag on hides them.
        return configFlag(m_Config, KCallSettings) && !configFlag(m_Config, KCallSettingsPageEntries);
    case MenuActionId::ActionEmailGuestInvitation:
        return configFlag(m_Config, KGuestInvitationEmail);
    case MenuActionId::ActionUnreadMessages:
    case MenuActionId::ActionDirectMessages:
    case MenuActionId::ActionSpaces:
    case MenuActionId::ActionFavoriteSpaces:
    case MenuActionId::ActionMentions:
    case MenuActionId::ActionFlags:
        return Zelq::Setting::Settings::isPluvoVariant();
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isActionGroupEnabled(unsigned id) const
{
    switch (id) {
    case MenuBar::ActionGroupId::ETransferToExecutive:
        return configFlag(m_Config, KExecutiveAssistant);
    case MenuBar::ActionGroupId::ECallSettings:
        return configFlag(m_Config, KCallSettingsMenu);
    default:
        return true;
    }
}

// A few cases rest on the variant or on the sharing service text, so both are read once up front.
// Ids that are not listed are kept.
bool MenuBarLayoutFilter::isActionEnabled(unsigned id) const
{
    using A = MenuBar::ActionId;
    const bool pluvo = Zelq::Setting::Settings::isPluvoVariant();
    const bool skelvar = textIs(KShareServiceKind, "skelvarmeeting");
    switch (id) {
    case A::EMuteMicrophone:
    case A::EVolumeUp:
    case A::EVolumeDown:
        return configFlag(m_Config, KAudioCallsEnabled);
    case A::EChangeProfilePhoto:
        return configFlag(m_Config, KPresenceEnabled);
    case A::EClearProfilePhoto:
        return configFlag(m_Config, KPresenceEnabled) && !pluvo;
    case A::EOpenMyRoom:
        return configFlag(m_Config, KContactListActions)
               && (configFlag(m_Config, KMyRoomEnabled) || configFlag(m_Config, KCrossLaunchRoom));
    case A::EOpenEnterpriseDirectory:
        return configFlag(m_Config, KEnterpriseDirectory);
    case A::EMarkAllHistoryAsViewed:
        // Counts how many of three kinds of history are in use and needs two. Chat and audio
        // without voicemail give 0 + 1 + 1 = 2, so the entry stays; chat alone gives 1 and it
        // goes.
        return int(configFlag(m_Config, KVisualVoiceMail)) + int(configFlag(m_Config, KChatEnabled))
                   + int(configFlag(m_Config, KAudioCallsEnabled))
               >= 2;
    case A::EShowDialpad:
    case A::EShowInCallDialpad:
        return configFlag(m_Config, KAudioCallsEnabled) || configFlag(m_Config, KOtherDeviceCalls);
    case A::EShowWebLinks1:
        return configFlag(m_Config, KWebLinks1);
    case A::EShowWebLinks2:
        return configFlag(m_Config, KWebLinks2);
    case A::EShowWebLinks3:
        return configFlag(m_Config, KWebLinks3);
    case A::EShowWebLinks4:
        return configFlag(m_Config, KWebLinks4);
    case A::EShowVesto:
        return configFlag(m_Config, KWebPortalLogin);
    case A::ETeamTelephony:
        return configFlag(m_Config, KTeamTelephony);
    case A::EShowVoiceMails:
        return configFlag(m_Config, KVisualVoiceMail);
    case A::ENewChat:
        return configFlag(m_Config, KChatEnabled) && configFlag(m_Config, KGroupMessaging);
    case A::ENewSpace:
        return pluvo;
    case A::EShowCommsWindow:
    case A::EOpenCommsTab:
    case A::EHideCommsWindow:
        return configFlag(m_Config, KChatEnabled) || configFlag(m_Config, KAudioCallsEnabled)
               || configFlag(m_Config, KOtherDeviceCalls);
    case A::ELockAudioConference:
    case A::EUnlockAudioConference:
    case A::EMuteAllParticipants:
    case A::EUnmuteAllParticipants:
    case A::EMuteParticipant:
    case A::EUnmuteParticipant:
        return configFlag(m_Config, KConferenceModeratorControls);
    case A::EViewParticipants:
    case A::EHideParticipants:
        // In this window the participant entries stay whatever the flags say. Elsewhere they
        // follow the rule for A::EDismissAllParticipants, so a change to that rule moves them too.
        if (m_Layout && m_Layout->getWindowContext() == unsigned(MenuBar::WindowContext::EOndCommsWindow))
            return true;
        return isActionEnabled(A::EDismissAllParticipants);
    case A::EDismissAllParticipants:
    case A::EDismissParticipant:
        // Chat is enough by itself. Without chat, both calls from other devices and moderator
        // controls are needed.
        return configFlag(m_Config, KChatEnabled)
               || (configFlag(m_Config, KOtherDeviceCalls) && configFlag(m_Config, KConferenceModeratorControls));
    case A::EImportProfile:
        return !textIs(KDirectorySync, "automatic") && !textIs(KDirectorySync, "automatic-ldap");
    case A::ESendFile:
        return configFlag(m_Config, KFileTransfer) || pluvo;
    case A::EStartShare:
        // The override stands in for the other reasons to offer sharing but not for KShareEnabled.
        // With the override on, start and stop remain while pause, resume, fit and zoom go. With
        // the skelvar service and no override, start remains and stop goes.
        return configFlag(m_Config, KShareEnabled)
               && (m_ShareOverride || configFlag(m_Config, KContactListActions) || textIs(KShareServiceKind, "mss")
                   || skelvar);
    case A::EPauseShare:
    case A::EResumeShare:
    case A::EFitToScreenShare:
    case A::E50PercentShare:
    case A::E100PercentShare:
    case A::E200PercentShare:
    case A::EZoomInShare:
    case A::EZoomOutShare:
        return !m_ShareOverride && configFlag(m_Config, KContactListActions) && !skelvar
               && configFlag(m_Config, KShareEnabled);
    case A::EStopShare:
        return configFlag(m_Config, KShareEnabled)
               && (m_ShareOverride || (configFlag(m_Config, KContactListActions) && !skelvar));
    case A::EStopParticipantShare:
    case A::EAllowParticipantShare:
        // KShareEnabled is not tested here, but these entries occur only in M::ESharing, which is
        // refused as a whole when that flag is off.
        return configFlag(m_Config, KContactListActions) && configFlag(m_Config, KParticipantShareControl) && !skelvar;
    case A::EShowAppWhenSharing:
        return false;
    case A::ETransferToExecutive:
        return configFlag(m_Config, KExecutiveAssistant);
    case A::EPrivateChat:
        return configFlag(m_Config, KChatEnabled);
    case A::EPromoteToModerator:
    case A::EDemoteFromModerator:
        return configFlag(m_Config, KChatEnabled) && configFlag(m_Config, KProjectRoomsEnabled);
    case A::ECopyMyRoomAttendees:
        return configFlag(m_Config, KMyRoomEnabled);
    default:
        return true;
    }
}

// A refusal here takes the whole subtree with it, so the rules for the entries inside matter only
// once their menu has passed.
bool MenuBarLayoutFilter::isMenuEnabled(unsigned id) const
{
    using M = MenuBar::MenuId;
    switch (id) {
    case M::ECalls:
        return configFlag(m_Config, KAudioCallsEnabled) || configFlag(m_Config, KOtherDeviceCalls)
               || configFlag(m_Config, KCallSettings);
    case M::EConversations:
        return configFlag(m_Config, KChatEnabled) || configFlag(m_Config, KAudioCallsEnabled)
               || configFlag(m_Config, KOtherDeviceCalls);
    case M::EExecutiveAssistant:
        return configFlag(m_Config, KExecutiveAssistant);
    case M::EVoiceMail:
        // Either a voicemail number or visual voicemail keeps the menu. With only a number,
        // A::EShowVoiceMails is removed later by its own rule, leaving the separator and the
        // action group.
        return (m_Config && !m_Config->value(KVoicemailMenuNumber).toString().isEmpty())
               || configFlag(m_Config, KVisualVoiceMail);
    case M::ESharing:
        return configFlag(m_Config, KShareEnabled);
    case M::ETransferTo:
        return configFlag(m_Config, KTransferToMenu);
    case M::EConferenceWith: {
        // Conferencing needs a way to call: audio, or a call from another device.
        const Zelq::Actions::Helper helper(m_Config);
        // 4 and 6 are the numbers the layout table names kCoreCall and kCoreQorxCall; one of them
        // being enabled is enough.
        return helper.isEnabledForGroup(4, true, false, false)
               || helper.isEnabledForGroup(6, true, false, false);
    }
    case M::EShowOrMarkCalls:
        return configFlag(m_Config, KCallHistoryMenu);
    case M::EShowOrMarkMessages:
        return configFlag(m_Config, KChatEnabled);
    case M::EShowOrMarkVoiceMails:
        return configFlag(m_Config, KVisualVoiceMail);
    case M::ECallRecording:
        return configFlag(m_Config, KCallRecording);
    case M::EMyRoomInvitations:
        // KContactListActions is required in each case. Beyond it, KCrossLaunchRoom suffices
        // alone, while KMyRoomEnabled also needs one of the two invitation flags.
        return configFlag(m_Config, KContactListActions)
               && (configFlag(m_Config, KCrossLaunchRoom)
                   || (configFlag(m_Config, KMyRoomEnabled)
                       && (configFlag(m_Config, KRoomInvitationsByMail)
                           || configFlag(m_Config, KRoomInvitationsEnabled))));
    case M::EProfilePhoto:
    case M::EAvailability:
        return configFlag(m_Config, KPresenceEnabled);
    case M::EDefaultCallType:
        // At least two of the three flags must be on: audio with the choice flag gives 2 and keeps
        // the menu, audio alone gives 1 and drops it. In the W::EOndCommsWindow context the menu
        // is refused whatever the count.
        return int(configFlag(m_Config, KAudioCallsEnabled)) + int(configFlag(m_Config, KDefaultCallTypeChoice))
                       + int(configFlag(m_Config, KOtherDeviceCalls))
                   >= 2
               && !(m_Layout && m_Layout->getWindowContext() == unsigned(MenuBar::WindowContext::EOndCommsWindow));
    default:
        return true;
    }
}

} // namespace Utils
