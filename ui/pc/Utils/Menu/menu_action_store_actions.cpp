#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "libqml/components/login_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

void MenuActionStore::connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    if (id < MenuBar::ActionId::EQuit || id > MenuBar::ActionId::ECheckForUpdates) {
        KWO_LOG(4) << "invalid id: " << MenuBar::toString(id);
        KWO_LOG(4) << "false" << " failed";
        return;
    }
    connectActionItem(id, menuItem);
}

void MenuActionStore::connectActionItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Id = MenuBar::ActionId;
    switch (id) {
    case Id::EQuit:
        if (Zelq::Setting::Settings::isOndrelVariant() && getCommsUiData()) {
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, getCommsUiData(),
                            &CommunicationSessionUiData::quit, Qt::QueuedConnection);
            break;
        }
        connectMenuItem(menuItem, Providers::MenuActionId::ActionQuit, Qt::QueuedConnection);
        break;
    case Id::ESignOut:
        connectMenuItem(menuItem, Providers::MenuActionId::ActionSignOut, Qt::QueuedConnection);
        break;
    case Id::ESignIn:
    case Id::ECancelSignIn: {
        QML::LoginWindow* loginWindow = getLoginWindow();
        do {
            GUARD_BREAK(getLoginWindow());
            Zelq::LoginHandler* handler = loginWindow->getLoginHandler();
            if (id == Id::ESignIn)
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                                &Zelq::LoginHandler::beginSignin);
            else
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                                &Zelq::LoginHandler::signout);
        } while (false);
        break;
    }
    case Id::ECheckForUpdates:
        connectCheckForUpdatesItem(menuItem);
        break;
    case Id::EShowMainWindow:
    case Id::ESearch:
    case Id::EOpenContacts:
    case Id::EOpenEnterpriseDirectory:
    case Id::EShowDialpad:
    case Id::EShowWebLinks1:
    case Id::EShowWebLinks2:
    case Id::EShowWebLinks3:
    case Id::EShowWebLinks4:
    case Id::EShowVesto:
    case Id::EShowCalls:
    case Id::EShowMessages:
    case Id::EShowVoiceMails:
        connectMainWindowViewItem(menuItem, id);
        break;
    case Id::EMarkAllHistoryAsViewed:
    case Id::EMarkCallAsViewed:
    case Id::EMarkChatAsViewed:
    case Id::EMarkVoiceMailAsViewed:
        connectHistoryMarkItem(menuItem, id);
        break;
    case Id::EOpenMyRoom:
        connectMyRoomItem(menuItem);
        break;
    case Id::ETeamTelephony:
        connectTeamTelephonyItem(menuItem);
        break;
    case Id::EEditAccessCode: {
        QML::LoginWindow* loginWindow = getLoginWindow();
        do {
            GUARD_BREAK(getLoginWindow());
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, loginWindow,
                            &QML::LoginWindow::onEditAccessCodeTriggered);
        } while (false);
        break;
    }
    case Id::ECut:
    case Id::ECopy:
    case Id::EPaste:
    case Id::ESelectAll:
        connectTextFieldAction(menuItem, id);
        break;
    case Id::EVolumeUp:
        handleVolumeLevelMenuItem(menuItem, true);
        break;
    case Id::EVolumeDown:
        handleVolumeLevelMenuItem(menuItem, false);
        break;
    case Id::EDeclineOrEndCall:
        connectDeclineAndEndCallMenuItems(menuItem, id);
        break;
    case Id::EMinimize:
    case Id::EZoom:
    case Id::EShowOndCommsWindow:
    case Id::EClose:
    case Id::ECloseTab:
    case Id::ESelectNextTab:
    case Id::ESelectPreviousTab:
    case Id::EAlwaysOnTop:
        connectWindowMenuItem(menuItem, id);
        break;
    case Id::EEmoji:
    case Id::EDeleteContacts:
    case Id::EChangeProfilePhoto:
    case Id::EClearProfilePhoto:
    case Id::ENewChat:
    case Id::ENewSpace:
    case Id::ENewContact:
    case Id::ENewGroup:
    case Id::EOwnProfile:
    case Id::ESaveProfile:
    case Id::ECancelEdit:
    case Id::EImportProfile:
    case Id::EAddContact:
        connectEditFamilyItem(id, menuItem);
        break;
    case Id::ESendFile:
    case Id::EStartShare:
    case Id::EPauseShare:
    case Id::EResumeShare:
    case Id::EFitToScreenShare:
    case Id::E50PercentShare:
    case Id::E100PercentShare:
    case Id::E200PercentShare:
    case Id::EZoomInShare:
    case Id::EZoomOutShare:
    case Id::EStopShare:
    case Id::EStopParticipantShare:
    case Id::EShowAppWhenSharing:
    case Id::EAllowParticipantShare:
        connectShareFamilyItem(id, menuItem);
        break;
    case Id::EMuteParticipant:
    case Id::EUnmuteParticipant:
        connectParticipantMuteItem(id, menuItem);
        break;
    case Id::EPrivateChat:
        connectPrivateChatItem(menuItem);
        break;
    case Id::EDismissParticipant:
    case Id::EPromoteToModerator:
    case Id::EDemoteFromModerator:
        connectModeratorItem(id, menuItem);
        break;
    case Id::EMuteMicrophone:
        connectMuteMicrophoneItem(menuItem);
        break;
    case Id::EShowInCallDialpad:
        connectInCallDialpadItem(menuItem);
        break;
    case Id::ELockAudioConference:
    case Id::EUnlockAudioConference:
    case Id::EMuteAllParticipants:
    case Id::EUnmuteAllParticipants:
    case Id::ECopyMyRoomAttendees:
        connectConferenceItem(id, menuItem);
        break;
    case Id::EDismissAllParticipants:
        connectDismissAllItem(menuItem);
        break;
    case Id::ETransferToExecutive:
        connectTransferToExecutiveItem(menuItem);
        break;
    case Id::EShowCommsWindow:
    case Id::EOpenCommsTab:
    case Id::EHideCommsWindow:
    case Id::EViewParticipants:
    case Id::EHideParticipants:
        connectConversationWindowItem(id, menuItem);
        break;
    default:
        // The views wire Edit Server Address, the call toggles, the preview, the meeting's
        // end and full screen; the incoming-call section wires the answer items.
        break;
    }
}

} // namespace Utils
