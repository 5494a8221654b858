#include "Utils/Menu/menu_action_store.h"

#include "Utils/actions_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QCoreApplication>

namespace Utils {

namespace {

void logInvalidMenuStoreId(const QString& idText)
{
    KWO_LOG(4) << "invalid id: " << idText;
    KWO_LOG(4) << "false" << " failed";
}

} // namespace

QString MenuActionStore::getText(Zelq::Actions::Action::Id id,
                                 MenuBar::Context::Value layoutContext) const
{
    using Action = Zelq::Actions::Action;
    const bool conversationStore = qobject_cast<CommunicationSessionUiData*>(parent()) != nullptr;
    // The voicemail number's actions read as they do in a contact menu, even in a conversation.
    const bool conversationMenu =
        conversationStore && layoutContext != MenuBar::Context::EVoiceMailCommsActions;
    const auto inProgress = [this, id]() {
        return ActionsHelper::isActionInProgress(id, m_ActionsProvider);
    };

    switch (id) {
    case Action::Chat:
        if (conversationStore)
            return tr("&Chat", "In Communication/ and ../any_communication/ menus");
        return tr("&Chat", "In Contacts/ and Contact/ menus");
    case Action::AudioCall:
        if (inProgress())
            return tr("End C&all", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("Audio Ca&ll", "In Communication/ and ../any_communication/ menus");
        return tr("Audio Ca&ll", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::VideoCall:
        if (inProgress())
            return tr("Stop &Video", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu && ActionsHelper::isCallWithoutVideo(m_ActionsProvider))
            return tr("Start &Video", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("&Video Call", "In Communication/ and ../any_communication/ menus");
        return tr("&Video Call", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::QorxCall:
        if (inProgress())
            return tr("End Call fro&m Phone", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("Call fro&m Other Device",
                      "In Communication/ and ../any_communication/ menus");
        return tr("Call fro&m Other Device", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::JoinRoom:
        return tr("&Join Room", "In Contacts/ and Contact/ menus");
    case Action::InviteToMyRoom:
        return tr("&Invite to Room", "In Contacts/ and Contact/ menus");
    case Action::Email:
        return tr("&Email", "In Contacts/ and Contact/ menus");
    case Action::ViewVesto:
        return tr("V&iew %1", "In Contacts/ and Contact/ menus, %1 will be translated Vesto text")
            .arg(StringHelper::getVestoName(true));
    case Action::HideVesto:
        return tr("&Hide %1", "In Contacts/ and Contact/ menus, %1 will be translated Vesto text")
            .arg(StringHelper::getVestoName(true));
    case Action::CopyPhoneNumber:
        return tr("Copy Phone &Number", "In ../Profile/ and Contact/ menus");
    case Action::SetFavorite:
        return tr("Set as &Favorite", "In ../Profile/ and Contact/ menus");
    case Action::RemoveFavorite:
        return tr("Remove from &Favorites", "In ../Profile/ and Contact/ menus");
    case Action::ViewProfile:
        return tr("&View Profile", "In ../Profile/ menu");
    case Action::EditProfile:
        return tr("&Edit Profile", "In ../Profile/ menu");
    case Action::AddContact:
        return tr("A&dd to Contacts", "In Contacts/ and Contact/ menus");
    case Action::Subscribe:
        return tr("Subscribe", "In ../Profile/ and Contact/ menus");
    case Action::Unsubscribe:
        return tr("Unsubscribe", "In ../Profile/ and Contact/ menus");
    case Action::DeleteContact:
        return tr("&Delete Contact", "In ../Profile/ and Contact/ menus");
    default:
        logInvalidMenuStoreId(Action::enumToString(id));
        return QString();
    }
}

QString MenuActionStore::getText(MenuBar::ActionId::Value id) const
{
    using Id = MenuBar::ActionId;
    switch (id) {
    case Id::EQuit:
        if (Zelq::Utils::SystemInfo::isMacOs())
            return tr("Quit %1", "In application_name/ menu on OSX platform, %1 is the application name")
                .arg(QCoreApplication::applicationName());
        return tr("&Exit %1", "In File/ menu on Windows platform, %1 is the application name")
            .arg(QCoreApplication::applicationName());
    case Id::ESignOut:
        return tr("&Sign Out", "In File/ and application_name/ menus");
    case Id::ESignIn:
        return tr("&Sign In", "In File/ and application_name/ menus");
    case Id::ECancelSignIn:
        return tr("&Cancel Sign In", "In File/ and application_name/ menus");
    case Id::EEditAccessCode:
        return tr("E&dit Access Code", "In File/ and application_name/ menus");
    case Id::EEditServerAddress:
        return tr("E&dit Server Address", "In File/ and application_name/ menus");
    case Id::ECheckForUpdates:
        return tr("Check for Updates...", "In File/ and application_name/ menus");
    case Id::ECut:
        return tr("&Cut", "In Edit/ menu");
    case Id::ECopy:
        return tr("C&opy", "In Edit/ menu");
    case Id::EPaste:
        return tr("&Paste", "In Edit/ menu");
    case Id::ESelectAll:
        return tr("&Select All", "In Edit/ menu");
    case Id::EEmoji:
        return tr("Emoji && Symbols", "In Edit/ menu");
    case Id::EDeleteContacts:
        return tr("&Delete Contacts", "In ../Profile/ menu");
    case Id::EMuteMicrophone:
        return tr("&Mute", "In Calls/ menu");
    case Id::EVolumeUp:
        return tr("Volume &Up", "In Calls/ menu");
    case Id::EVolumeDown:
        return tr("Volume &Down", "In Calls/ menu");
    case Id::EAcceptIncomingQorxCall:
        return tr("Accept", "In Calls/ menu");
    case Id::EAnswerIncomingCallWithAudio:
        return tr("Answer", "In Calls/ menu");
    case Id::EAnswerIncomingCallWithVideo:
        return tr("Answer with Video", "In Calls/ menu");
    case Id::EDeclineOrEndCall:
        if (m_UnansweredIncomingCall)
            return tr("Decline", "In Calls/ menu");
        return tr("End C&all", "In Calls/ menu");
    case Id::EShowVideoPreview:
        return tr("Show Video Preview", "In Meeting/ menu");
    case Id::EHideVideoPreview:
        return tr("Hide Video Preview", "In Meeting/ menu");
    case Id::EEndMeeting:
        return tr("End Meeting", "In Meeting/ menu");
    case Id::EMinimize:
        return tr("Minimize", "In Window/ menu on OSX platform");
    case Id::EZoom:
        return tr("Zoom", "In Window/ menu on OSX platform");
    case Id::EClose:
        return tr("&Close", "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case Id::ECloseTab:
        return tr("Close T&ab", "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case Id::ESelectNextTab:
        return tr("Select Ne&xt Tab",
                  "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case Id::ESelectPreviousTab:
        return tr("Select P&revious Tab",
                  "In File/ menu on Windows platform and Window/ menu on OSX platform");
    case Id::EAlwaysOnTop:
        return tr("Always &on Top", "In Window/ menu");
    case Id::EShowMainWindow:
        return tr("Main &Window", "In Window/ menu");
    case Id::ESearch:
        return tr("&Search", "In Window/ menu");
    case Id::EOpenContacts:
        return tr("&Contacts", "In Window/ menu");
    case Id::EOpenEnterpriseDirectory:
        return tr("&Enterprise Directory", "In Window/ menu");
    case Id::EMarkAllHistoryAsViewed:
        return tr("Mark All as Viewed && &Read", "In Window/ menu");
    case Id::EShowDialpad:
        return tr("&Dialpad", "In Window/ menu");
    case Id::EShowWebLinks1:
        return tr("&Web Links", "In Window/ menu");
    case Id::EShowWebLinks2:
        return tr("Web Links 2", "In Window/ menu");
    case Id::EShowWebLinks3:
        return tr("Web Links 3", "In Window/ menu");
    case Id::EShowWebLinks4:
        return tr("Web Links 4", "In Window/ menu");
    case Id::ETeamTelephony:
        return tr("&Team Telephony", "In Window/ menu");
    case Id::EOwnProfile:
        return tr("My Profile", "In Window/ menu");
    case Id::EShowVesto:
        return tr("%1", "In Window/ menu, %1 will be translated Vesto text")
            .arg(StringHelper::getVestoMenuName());
    case Id::EChangeProfilePhoto:
        return tr("&Change Profile Photo", "In ../Profile Photo/ menu");
    case Id::EClearProfilePhoto:
        return tr("Clear &Profile Photo", "In ../Profile Photo/ menu");
    case Id::EOpenMyRoom:
        return tr("Join &Room", "In Conversations/ menu");
    case Id::ENewChat:
        return tr("&New Message", "In Conversations/ menu");
    case Id::ENewSpace:
        return tr("New &Space", "In Conversations/ menu");
    case Id::EShowCalls:
        return tr("&Show Calls", "In ../Calls/ menu");
    case Id::EMarkCallAsViewed:
    case Id::EMarkVoiceMailAsViewed:
        return tr("&Mark as Viewed", "In ../Calls/ and ../Voicemails/  menus");
    case Id::EShowMessages:
        return tr("&Show Messages", "In ../Messages/ menu");
    case Id::EMarkChatAsViewed:
        return tr("&Mark as Read", "In ../Messages/ menu");
    case Id::EShowVoiceMails:
        return tr("&Show Voicemail", "In ../Voicemail/ menu");
    case Id::ENewContact:
        return tr("&New Contact", "In Contacts/ menu");
    case Id::ENewGroup:
        return tr("New Contact G&roup", "In Contacts/ menu");
    case Id::EShowInCallDialpad:
        return tr("Show In-Call &Dialpad", "In Communication/ and ../any_communication/ menus");
    case Id::EHideCommsWindow:
        return tr("Hide Window", "In Communication/ and ../any_communication/ menus");
    case Id::ELockAudioConference:
        return tr("Lock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case Id::EUnlockAudioConference:
        return tr("Unlock Audio Conference", "In Communication/ and ../any_communication/ menus");
    case Id::EDismissAllParticipants:
        return tr("Dismiss All Participants", "In Communication/ and ../any_communication/ menus");
    case Id::EMuteAllParticipants:
        return tr("Mute All Participants", "In Communication/ and ../any_communication/ menus");
    case Id::EUnmuteAllParticipants:
        return tr("Unmute All Participants", "In Communication/ and ../any_communication/ menus");
    case Id::ESendFile:
        return tr("Send &File", "In Communication/ and ../any_communication/ menus");
    case Id::ECopyMyRoomAttendees:
        return tr("Copy Recent Attendee List to Clipboard",
                  "In Communication/ and ../any_communication/ menus");
    case Id::EShowCommsWindow:
        return tr("Show &Window", "In ../any_communication/ menu");
    case Id::EOpenCommsTab:
        return tr("Open &Tab", "In ../any_communication/ menu");
    case Id::EEnterFullScreen:
        return tr("Enter Full Screen", "In View/ menu");
    case Id::EExitFullScreen:
        return tr("Exit Full Screen", "In View/ menu");
    case Id::EViewParticipants:
        return tr("View &Participants", "In Communication/, View/ and ../any_communication/ menus");
    case Id::EHideParticipants:
        return tr("Hide &Participants", "In Communication/, View/ and ../any_communication/ menus");
    case Id::ESaveProfile:
        return tr("Save Profile", "In ../Contact/ menu");
    case Id::ECancelEdit:
        return tr("Cancel Edit", "In ../Contact/ menu");
    case Id::EImportProfile:
        return tr("Import Directory Information to Profile", "In ../Contact/ menu");
    case Id::EAddContact:
        return tr("&Add to Contacts", "In ../Contact/ and ../Profile/ menus");
    case Id::EStartShare:
        return tr("Sta&rt Sharing", "In ../Sharing/ menu");
    case Id::EPauseShare:
        return tr("&Pause Sharing", "In ../Sharing/ menu");
    case Id::EResumeShare:
        return tr("Resume Sharing", "In ../Sharing/ menu");
    case Id::EFitToScreenShare:
        return tr("Fit To Screen", "In ../Sharing/ menu");
    case Id::E50PercentShare:
        return tr("50%", "In ../Sharing/ menu");
    case Id::E100PercentShare:
        return tr("100% Actual Size", "In ../Sharing/ menu");
    case Id::E200PercentShare:
        return tr("200%", "In ../Sharing/ menu");
    case Id::EZoomInShare:
        return tr("Zoom In", "In ../Sharing/ menu");
    case Id::EZoomOutShare:
        return tr("Zoom Out", "In ../Sharing/ menu");
    case Id::EStopShare:
        return tr("&End Sharing", "In ../Sharing/ menu");
    case Id::EAllowParticipantShare:
        return tr("&Allow Participant Share", "In ../Sharing/ menu");
    case Id::EShowAppWhenSharing:
        return tr("Sh&ow %1 When Sharing", "In ../Sharing/, %1 is the application name")
            .arg(QCoreApplication::applicationName());
    case Id::EMuteParticipant:
        return tr("Mute Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EUnmuteParticipant:
        return tr("Unmute Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EPrivateChat:
        return tr("Private Chat",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EDismissParticipant:
        return tr("Dismiss Participant",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EPromoteToModerator:
        return tr("Promote to Moderator",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EDemoteFromModerator:
        return tr("Demote from Moderator",
                  "In Communication/any_participant/ and ../any_communication/any_participant/ menus");
    case Id::EToggleAudioCall:
    case Id::EShowOndCommsWindow:
    case Id::EStopParticipantShare:
    case Id::ETransferToExecutive:
        // Their wiring or the views name these entries.
        return QString();
    case Id::EInvalid:
        break;
    }
    logInvalidMenuStoreId(MenuBar::toString(id));
    return QString();
}

QString MenuActionStore::getText(MenuBar::MenuId::Value id)
{
    using Id = MenuBar::MenuId;
    switch (id) {
    case Id::EFileOrAppName:
        return tr("&File", "File menu title");
    case Id::EEdit:
        return tr("&Edit", "Edit menu title");
    case Id::EContacts:
        return tr("&Contacts", "Contacts menu title");
    case Id::ECalls:
        return tr("C&alls", "Calls menu title");
    case Id::EConversations:
    case Id::ECommunication:
        return tr("C&ommunications", "Conversations and Communication menu titles");
    case Id::EView:
        return tr("&View", "View menu title");
    case Id::EMeeting:
        return tr("&Meeting", "Meeting menu title");
    case Id::EWindow:
        return tr("&Window", "Window menu title");
    case Id::EHelp:
        return tr("&Help", "Help menu title");
    case Id::EContact:
        return tr("&Contact", "Contact menu title");
    case Id::EGroups:
        return tr("&Groups", "In Contacts/ menu");
    case Id::EExecutiveAssistant:
        return tr("E&xecutive Assistant", "In Calls/ menu");
    case Id::EVoiceMail:
        return tr("&Voicemail", "In Calls/ menu");
    case Id::ESharing:
        return tr("&Sharing", "In Conversations/any_communication/ and Communication/ menus");
    case Id::ETransferTo:
        return tr("&Transfer To", "In Conversations/any_communication/ and Communication/ menus");
    case Id::EConferenceWith:
        return tr("Co&nference With",
                  "In Conversations/any_communication/ and Communication/ menus");
    case Id::EShowOrMarkCalls:
        return tr("Ca&lls", "In Window/ menu");
    case Id::EShowOrMarkMessages:
        return tr("&Messages", "In Window/ menu");
    case Id::EShowOrMarkVoiceMails:
        return tr("Vo&icemails", "In Window/ menu");
    case Id::EProfile:
        return tr("&Profile", "In Contacts/, Communication/any_participant/, Conversations/any_communication/any_participant/ and Contact/ menus");
    case Id::EAddToGroup:
        return tr("Add to Group", "In .../Profile/ menu");
    case Id::ERemoveFromGroup:
        return tr("Remove from Group", "In .../Profile/ menu");
    case Id::ECallRecording:
        return tr("Call &Recording", "In ../any_communication/ and Communication/ menus");
    case Id::EMyRoomInvitations:
        return tr("Room &Invitations", "In Conversations/ menus");
    case Id::EProfilePhoto:
        return tr("&Profile Photo", "In Window/ menus");
    case Id::ERetrieveParkedCall:
        return tr("&Retrieve Parked Call", "In Calls/ menus");
    case Id::EDefaultCallType:
    case Id::EAvailability:
        // Their providers' items give these titles.
        return QString();
    default:
        break;
    }
    logInvalidMenuStoreId(MenuBar::toString(id));
    return QString();
}

} // namespace Utils
