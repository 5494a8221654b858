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

namespace {

using namespace Zelq::Configuration;

// Drops the entries of a refused menu and of the menus nested in it.
void dropSubtree(MenuBarLayout* layout, unsigned menuId)
{
    const QVector<MenuBarLayoutItem> items = layout->getItems(menuId);
    layout->setItems(menuId, {});
    for (const MenuBarLayoutItem& item : items) {
        if (item.getType() == MenuBar::ItemType::EMenu && item.getId() != menuId)
            dropSubtree(layout, item.getId());
    }
}

} // namespace

MenuBarLayoutFilter::MenuBarLayoutFilter(const Zelq::Configuration::Config* config,
                                         MenuBarLayout* layout, bool shareOverride)
    : m_Config(config)
    , m_Layout(layout)
    , m_ShareOverride(shareOverride)
{
    if (!m_Config)
        KWO_LOG(4) << "config" << " failed";
}

void MenuBarLayoutFilter::filter()
{
    if (!m_Layout)
        return;
    QVector<MenuBarLayoutItem> items = m_Layout->getTopLevelItems();
    filterItems(items);
    m_Layout->setTopLevelItems(items);
}

void MenuBarLayoutFilter::filterItems(QVector<MenuBarLayoutItem>& items)
{
    QVector<MenuBarLayoutItem> kept;
    for (const MenuBarLayoutItem& item : qAsConst(items)) {
        const bool isMenu = item.getType() == MenuBar::ItemType::EMenu;
        if (!isEnabled(item)) {
            if (isMenu)
                dropSubtree(m_Layout, item.getId());
            continue;
        }
        if (isMenu) {
            QVector<MenuBarLayoutItem> subItems = m_Layout->getItems(item.getId());
            filterItems(subItems);
            m_Layout->setItems(item.getId(), subItems);
        }
        kept.append(item);
    }
    items = kept;
}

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
        KWO_LOG(4) << "invalid type: " << int(item.getType());
        KWO_LOG(4) << "false" << " failed";
        return true;
    }
}

bool MenuBarLayoutFilter::flag(int key) const
{
    return m_Config && m_Config->value(key).toBool();
}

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
        return flag(KCallSettings) && !flag(KCallSettingsPageEntries);
    case MenuActionId::ActionEmailGuestInvitation:
        return flag(KGuestInvitationEmail);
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
        return flag(KExecutiveAssistant);
    case MenuBar::ActionGroupId::ECallSettings:
        return flag(KCallSettingsMenu);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isActionEnabled(unsigned id) const
{
    using A = MenuBar::ActionId;
    const bool pluvo = Zelq::Setting::Settings::isPluvoVariant();
    const bool skelvar = textIs(KShareServiceKind, "skelvarmeeting");
    switch (id) {
    case A::EMuteMicrophone:
    case A::EVolumeUp:
    case A::EVolumeDown:
        return flag(KAudioCallsEnabled);
    case A::EChangeProfilePhoto:
        return flag(KPresenceEnabled);
    case A::EClearProfilePhoto:
        return flag(KPresenceEnabled) && !pluvo;
    case A::EOpenMyRoom:
        return flag(KContactListActions) && (flag(KMyRoomEnabled) || flag(KCrossLaunchRoom));
    case A::EOpenEnterpriseDirectory:
        return flag(KEnterpriseDirectory);
    case A::EMarkAllHistoryAsViewed:
        return int(flag(KVisualVoiceMail)) + int(flag(KChatEnabled)) + int(flag(KAudioCallsEnabled)) >= 2;
    case A::EShowDialpad:
    case A::EShowInCallDialpad:
        return flag(KAudioCallsEnabled) || flag(KOtherDeviceCalls);
    case A::EShowWebLinks1:
        return flag(KWebLinks1);
    case A::EShowWebLinks2:
        return flag(KWebLinks2);
    case A::EShowWebLinks3:
        return flag(KWebLinks3);
    case A::EShowWebLinks4:
        return flag(KWebLinks4);
    case A::EShowVesto:
        return flag(KWebPortalLogin);
    case A::ETeamTelephony:
        return flag(KTeamTelephony);
    case A::EShowVoiceMails:
        return flag(KVisualVoiceMail);
    case A::ENewChat:
        return flag(KChatEnabled) && flag(KGroupMessaging);
    case A::ENewSpace:
        return pluvo;
    case A::EShowCommsWindow:
    case A::EOpenCommsTab:
    case A::EHideCommsWindow:
        return flag(KChatEnabled) || flag(KAudioCallsEnabled) || flag(KOtherDeviceCalls);
    case A::ELockAudioConference:
    case A::EUnlockAudioConference:
    case A::EMuteAllParticipants:
    case A::EUnmuteAllParticipants:
    case A::EMuteParticipant:
    case A::EUnmuteParticipant:
        return flag(KConferenceModeratorControls);
    case A::EViewParticipants:
    case A::EHideParticipants:
        if (m_Layout && m_Layout->getWindowContext() == unsigned(MenuBar::WindowContext::EOndCommsWindow))
            return true;
        return isActionEnabled(A::EDismissAllParticipants);
    case A::EDismissAllParticipants:
    case A::EDismissParticipant:
        return flag(KChatEnabled) || (flag(KOtherDeviceCalls) && flag(KConferenceModeratorControls));
    case A::EImportProfile:
        return !textIs(KDirectorySync, "automatic") && !textIs(KDirectorySync, "automatic-ldap");
    case A::ESendFile:
        return flag(KFileTransfer) || pluvo;
    case A::EStartShare:
        return flag(KShareEnabled)
               && (m_ShareOverride || flag(KContactListActions) || textIs(KShareServiceKind, "mss")
                   || skelvar);
    case A::EPauseShare:
    case A::EResumeShare:
    case A::EFitToScreenShare:
    case A::E50PercentShare:
    case A::E100PercentShare:
    case A::E200PercentShare:
    case A::EZoomInShare:
    case A::EZoomOutShare:
        return !m_ShareOverride && flag(KContactListActions) && !skelvar && flag(KShareEnabled);
    case A::EStopShare:
        return flag(KShareEnabled) && (m_ShareOverride || (flag(KContactListActions) && !skelvar));
    case A::EStopParticipantShare:
    case A::EAllowParticipantShare:
        return flag(KContactListActions) && flag(KParticipantShareControl) && !skelvar;
    case A::EShowAppWhenSharing:
        return false;
    case A::ETransferToExecutive:
        return flag(KExecutiveAssistant);
    case A::EPrivateChat:
        return flag(KChatEnabled);
    case A::EPromoteToModerator:
    case A::EDemoteFromModerator:
        return flag(KChatEnabled) && flag(KProjectRoomsEnabled);
    case A::ECopyMyRoomAttendees:
        return flag(KMyRoomEnabled);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isMenuEnabled(unsigned id) const
{
    using M = MenuBar::MenuId;
    switch (id) {
    case M::ECalls:
        return flag(KAudioCallsEnabled) || flag(KOtherDeviceCalls) || flag(KCallSettings);
    case M::EConversations:
        return flag(KChatEnabled) || flag(KAudioCallsEnabled) || flag(KOtherDeviceCalls);
    case M::EExecutiveAssistant:
        return flag(KExecutiveAssistant);
    case M::EVoiceMail:
        return (m_Config && !m_Config->value(KVoicemailMenuNumber).toString().isEmpty())
               || flag(KVisualVoiceMail);
    case M::ESharing:
        return flag(KShareEnabled);
    case M::ETransferTo:
        return flag(KTransferToMenu);
    case M::EConferenceWith: {
        // Conferencing needs a way to call: audio, or a call from another device.
        const Zelq::Actions::Helper helper(m_Config);
        return helper.isEnabled(4) || helper.isEnabled(6);
    }
    case M::EShowOrMarkCalls:
        return flag(KCallHistoryMenu);
    case M::EShowOrMarkMessages:
        return flag(KChatEnabled);
    case M::EShowOrMarkVoiceMails:
        return flag(KVisualVoiceMail);
    case M::ECallRecording:
        return flag(KCallRecording);
    case M::EMyRoomInvitations:
        return flag(KContactListActions)
               && (flag(KCrossLaunchRoom)
                   || (flag(KMyRoomEnabled) && (flag(KRoomInvitationsByMail) || flag(KRoomInvitationsEnabled))));
    case M::EProfilePhoto:
    case M::EAvailability:
        return flag(KPresenceEnabled);
    case M::EDefaultCallType:
        return int(flag(KAudioCallsEnabled)) + int(flag(KDefaultCallTypeChoice)) + int(flag(KOtherDeviceCalls)) >= 2
               && !(m_Layout && m_Layout->getWindowContext() == unsigned(MenuBar::WindowContext::EOndCommsWindow));
    default:
        return true;
    }
}

} // namespace Utils
