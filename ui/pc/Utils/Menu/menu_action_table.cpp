/*
 * Describes menu entries and menus as constant data, so that the code that wires and names them
 * needs no list of its own. An entry's row says which wiring handles it, which object it acts on,
 * what operation it performs and how its text is formed; a menu's row holds just the title and its
 * rule. Other code gets at the rows through two look-ups that turn an id into an array index. That
 * works only while the arrays follow the ids without a gap, which is checked when the file is
 * compiled.
 */
#include "Utils/Menu/menu_action_table.h"

#include "Utils/comms_ui_defs.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Share/ShareBase.h>

#include <iterator>

namespace Utils {
namespace Menu {

namespace {

using A = MenuBar::ActionId;
using M = MenuBar::MenuId;
using W = Wiring;
using T = Target;
using O = Op;
using R = TextRule;
using Session = SessionStateWatcherEnabler;
using Share = Zelq::Share::ShareBase;

// Builds one table row. The texts default to empty ones, so a row named elsewhere can leave them
// out; an alternative is given just for Quit and for Decline or End Call. The text and the rule
// have to agree: a text with %1 needs a rule that supplies the argument, as AppName does, since
// under Plain the user would see the characters %1. In the texts, a single & marks the shortcut
// letter and && shows as one ampersand, so Emoji && Symbols appears with one.
constexpr ActionRow row(A::Value id, W wiring, T target, O op, qint16 param, R rule,
                        ItemText text = {}, ItemText alternative = {})
{
    // The values are matched to ActionRow by position, so the order here has to follow the order
    // of its members. What param means depends on the wiring and operation: ShowWebLinks takes an
    // index from 0 to 3, the volume entries take 1 and -1, ScaleShare takes a scale and NewChat a
    // session type. It is a qint16, and a larger constant given as an argument would be cut down,
    // not rejected, so values must stay within -32768 and 32767. Targets other than OwnLookup
    // occur only in rows with the Share wiring.
    return {id, wiring, target, op, param, rule, text, alternative};
}

// The texts are marked for the translation tool in the store's context; the store translates
// them as it reads them.
// In id order, one row per id: the look-up indexes the array.
constexpr ActionRow kActionRows[] = {
    row(A::EQuit, W::Quit, T::OwnLookup, O::None, 0, R::MacOsAlternative,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Exit %1", "In File/ menu on Windows platform, %1 is the application name"),
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Quit %1", "In application_name/ menu on OSX platform, %1 is the application name")),
    row(A::ESignOut, W::SignOut, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Sign Out", "In File/ and application_name/ menus")),
    row(A::ESignIn, W::SignIn, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Sign In", "In File/ and application_name/ menus")),
    row(A::ECancelSignIn, W::CancelSignIn, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Cancel Sign In", "In File/ and application_name/ menus")),
    row(A::EEditAccessCode, W::EditAccessCode, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "E&dit Access Code", "In File/ and application_name/ menus")),
    row(A::EEditServerAddress, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "E&dit Server Address", "In File/ and application_name/ menus")),
    row(A::ECut, W::TextField, T::OwnLookup, O::Cut, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Cut", "In Edit/ menu")),
    row(A::ECopy, W::TextField, T::OwnLookup, O::Copy, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "C&opy", "In Edit/ menu")),
    row(A::EPaste, W::TextField, T::OwnLookup, O::Paste, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Paste", "In Edit/ menu")),
    row(A::ESelectAll, W::TextField, T::OwnLookup, O::SelectAll, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Select All", "In Edit/ menu")),
    row(A::EEmoji, W::Edit, T::OwnLookup, O::ShowEmojiPicker, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Emoji && Symbols", "In Edit/ menu")),
    row(A::EDeleteContacts, W::Edit, T::OwnLookup, O::RemoveContacts, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Delete Contacts", "In ../Profile/ menu")),
    row(A::EMuteMicrophone, W::MuteMicrophone, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Mute", "In Calls/ menu")),
    row(A::EVolumeUp, W::Volume, T::OwnLookup, O::None, 1, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Volume &Up", "In Calls/ menu")),
    row(A::EVolumeDown, W::Volume, T::OwnLookup, O::None, -1, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Volume &Down", "In Calls/ menu")),
    row(A::EToggleAudioCall, W::Elsewhere, T::OwnLookup, O::None, 0, R::NamedElsewhere),
    row(A::EShowVideoPreview, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Show Video Preview", "In Meeting/ menu")),
    row(A::EHideVideoPreview, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Hide Video Preview", "In Meeting/ menu")),
    row(A::EEndMeeting, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "End Meeting", "In Meeting/ menu")),
    row(A::EAcceptIncomingQorxCall, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Accept", "In Calls/ menu")),
    row(A::EAnswerIncomingCallWithAudio, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Answer", "In Calls/ menu")),
    row(A::EAnswerIncomingCallWithVideo, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Answer with Video", "In Calls/ menu")),
    row(A::EDeclineOrEndCall, W::DeclineOrEndCall, T::OwnLookup, O::None, 0, R::CallAlternative,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "End C&all", "In Calls/ menu"),
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Decline", "In Calls/ menu")),
    row(A::EMinimize, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Minimize", "In Window/ menu on OSX platform")),
    row(A::EZoom, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Zoom", "In Window/ menu on OSX platform")),
    row(A::EShowOndCommsWindow, W::Window, T::OwnLookup, O::None, 0, R::NamedElsewhere),
    row(A::EClose, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Close", "In File/ menu on Windows platform and Window/ menu on OSX platform")),
    row(A::ECloseTab, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Close T&ab", "In File/ menu on Windows platform and Window/ menu on OSX platform")),
    row(A::ESelectNextTab, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Select Ne&xt Tab", "In File/ menu on Windows platform and Window/ menu on OSX platform")),
    row(A::ESelectPreviousTab, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Select P&revious Tab", "In File/ menu on Windows platform and Window/ menu on OSX platform")),
    row(A::EAlwaysOnTop, W::Window, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Always &on Top", "In Window/ menu")),
    row(A::EShowMainWindow, W::MainWindowView, T::OwnLookup, O::ShowWindowOnly, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Main &Window", "In Window/ menu")),
    row(A::EChangeProfilePhoto, W::Edit, T::OwnLookup, O::ChangeAvatar, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Change Profile Photo", "In ../Profile Photo/ menu")),
    row(A::EClearProfilePhoto, W::Edit, T::OwnLookup, O::ClearAvatar, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Clear &Profile Photo", "In ../Profile Photo/ menu")),
    row(A::ESearch, W::MainWindowView, T::OwnLookup, O::ShowSearch, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Search", "In Window/ menu")),
    row(A::EOpenMyRoom, W::MyRoom, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Join &Room", "In Conversations/ menu")),
    row(A::EOpenContacts, W::MainWindowView, T::OwnLookup, O::ShowContacts, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Contacts", "In Window/ menu")),
    row(A::EOpenEnterpriseDirectory, W::MainWindowView, T::OwnLookup, O::ShowEnterpriseDirectory, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Enterprise Directory", "In Window/ menu")),
    row(A::EMarkAllHistoryAsViewed, W::HistoryMark, T::OwnLookup, O::ClearMissedHistory, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Mark All as Viewed && &Read", "In Window/ menu")),
    row(A::EShowDialpad, W::MainWindowView, T::OwnLookup, O::ShowDialpad, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Dialpad", "In Window/ menu")),
    row(A::EShowWebLinks1, W::MainWindowView, T::OwnLookup, O::ShowWebLinks, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Web Links", "In Window/ menu")),
    row(A::EShowWebLinks2, W::MainWindowView, T::OwnLookup, O::ShowWebLinks, 1, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Web Links 2", "In Window/ menu")),
    row(A::EShowWebLinks3, W::MainWindowView, T::OwnLookup, O::ShowWebLinks, 2, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Web Links 3", "In Window/ menu")),
    row(A::EShowWebLinks4, W::MainWindowView, T::OwnLookup, O::ShowWebLinks, 3, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Web Links 4", "In Window/ menu")),
    row(A::EShowVesto, W::MainWindowView, T::OwnLookup, O::ShowVesto, 0, R::VestoMenuName,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "%1", "In Window/ menu, %1 will be translated Vesto text")),
    row(A::ETeamTelephony, W::TeamTelephony, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Team Telephony", "In Window/ menu")),
    row(A::EShowCalls, W::MainWindowView, T::OwnLookup, O::ShowCallHistory, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Show Calls", "In ../Calls/ menu")),
    row(A::EMarkCallAsViewed, W::HistoryMark, T::OwnLookup, O::ClearMissedCalls, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Mark as Viewed", "In ../Calls/ and ../Voicemails/  menus")),
    row(A::EShowMessages, W::MainWindowView, T::OwnLookup, O::ShowMessages, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Show Messages", "In ../Messages/ menu")),
    row(A::EMarkChatAsViewed, W::HistoryMark, T::OwnLookup, O::ClearMissedChats, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Mark as Read", "In ../Messages/ menu")),
    row(A::EShowVoiceMails, W::MainWindowView, T::OwnLookup, O::ShowCallHistory, 2, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Show Voicemail", "In ../Voicemail/ menu")),
    row(A::EMarkVoiceMailAsViewed, W::HistoryMark, T::OwnLookup, O::ClearUnreadVoiceMails, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Mark as Viewed", "In ../Calls/ and ../Voicemails/  menus")),
    row(A::ENewChat, W::Edit, T::OwnLookup, O::NewChat, Session::Xmpp, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&New Message", "In Conversations/ menu")),
    row(A::ENewSpace, W::Edit, T::OwnLookup, O::NewSpace, Session::Pluvo, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "New &Space", "In Conversations/ menu")),
    row(A::ENewContact, W::Edit, T::OwnLookup, O::NewContact, Session::Xmpp, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&New Contact", "In Contacts/ menu")),
    row(A::ENewGroup, W::Edit, T::OwnLookup, O::NewGroup, Session::Xmpp, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "New Contact G&roup", "In Contacts/ menu")),
    row(A::EShowInCallDialpad, W::InCallDialpad, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Show In-Call &Dialpad", "In Communication/ and ../any_communication/ menus")),
    row(A::EShowCommsWindow, W::ConversationWindow, T::OwnLookup, O::ShowConversation, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Show &Window", "In ../any_communication/ menu")),
    row(A::EOpenCommsTab, W::ConversationWindow, T::OwnLookup, O::ShowConversation, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Open &Tab", "In ../any_communication/ menu")),
    row(A::EHideCommsWindow, W::ConversationWindow, T::OwnLookup, O::HideConversation, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Hide Window", "In Communication/ and ../any_communication/ menus")),
    row(A::ELockAudioConference, W::Conference, T::OwnLookup, O::LockConference, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Lock Audio Conference", "In Communication/ and ../any_communication/ menus")),
    row(A::EUnlockAudioConference, W::Conference, T::OwnLookup, O::UnlockConference, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Unlock Audio Conference", "In Communication/ and ../any_communication/ menus")),
    row(A::EEnterFullScreen, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Enter Full Screen", "In View/ menu")),
    row(A::EExitFullScreen, W::Elsewhere, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Exit Full Screen", "In View/ menu")),
    row(A::EViewParticipants, W::ConversationWindow, T::OwnLookup, O::ShowInfoPane, CommsUIDefs::RoomInfo, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "View &Participants", "In Communication/, View/ and ../any_communication/ menus")),
    row(A::EHideParticipants, W::ConversationWindow, T::OwnLookup, O::ShowInfoPane, CommsUIDefs::None, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Hide &Participants", "In Communication/, View/ and ../any_communication/ menus")),
    row(A::EDismissAllParticipants, W::DismissAll, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Dismiss All Participants", "In Communication/ and ../any_communication/ menus")),
    row(A::EMuteAllParticipants, W::Conference, T::OwnLookup, O::MuteAll, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Mute All Participants", "In Communication/ and ../any_communication/ menus")),
    row(A::EUnmuteAllParticipants, W::Conference, T::OwnLookup, O::UnmuteAll, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Unmute All Participants", "In Communication/ and ../any_communication/ menus")),
    row(A::EOwnProfile, W::Edit, T::OwnLookup, O::ShowOwnContactCard, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "My Profile", "In Window/ menu")),
    row(A::ESaveProfile, W::ContactCard, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Save Profile", "In ../Contact/ menu")),
    row(A::ECancelEdit, W::ContactCard, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Cancel Edit", "In ../Contact/ menu")),
    row(A::EImportProfile, W::ContactCard, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Import Directory Information to Profile", "In ../Contact/ menu")),
    row(A::EAddContact, W::ContactCard, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Add to Contacts", "In ../Contact/ and ../Profile/ menus")),
    row(A::ESendFile, W::Share, T::Conversation, O::SendFile, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Send &File", "In Communication/ and ../any_communication/ menus")),
    row(A::EStartShare, W::Share, T::Conversation, O::StartShare, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Sta&rt Sharing", "In ../Sharing/ menu")),
    row(A::EPauseShare, W::Share, T::Share, O::PauseShare, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Pause Sharing", "In ../Sharing/ menu")),
    row(A::EResumeShare, W::Share, T::ShareAtTrigger, O::ResumeShare, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Resume Sharing", "In ../Sharing/ menu")),
    row(A::EFitToScreenShare, W::Share, T::Share, O::FitToScreen, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Fit To Screen", "In ../Sharing/ menu")),
    row(A::E50PercentShare, W::Share, T::Share, O::ScaleShare, Share::s_50PercentScale, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "50%", "In ../Sharing/ menu")),
    row(A::E100PercentShare, W::Share, T::Share, O::ScaleShare, Share::s_100PercentScale, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "100% Actual Size", "In ../Sharing/ menu")),
    row(A::E200PercentShare, W::Share, T::Share, O::ScaleShare, Share::s_200PercentScale, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "200%", "In ../Sharing/ menu")),
    row(A::EZoomInShare, W::Share, T::Share, O::ZoomIn, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Zoom In", "In ../Sharing/ menu")),
    row(A::EZoomOutShare, W::Share, T::Share, O::ZoomOut, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Zoom Out", "In ../Sharing/ menu")),
    row(A::EStopShare, W::Share, T::ShareHandler, O::StopOwnShare, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&End Sharing", "In ../Sharing/ menu")),
    row(A::EStopParticipantShare, W::Share, T::Share, O::StopParticipantShare, 0, R::NamedElsewhere),
    row(A::EShowAppWhenSharing, W::Share, T::Share, O::ShowAppWhenSharing, 0, R::AppName,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Sh&ow %1 When Sharing", "In ../Sharing/, %1 is the application name")),
    row(A::EAllowParticipantShare, W::Share, T::DecidingShareHandler, O::AllowParticipantShare, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Allow Participant Share", "In ../Sharing/ menu")),
    row(A::ETransferToExecutive, W::TransferToExecutive, T::OwnLookup, O::None, 0, R::NamedElsewhere),
    row(A::EMuteParticipant, W::ParticipantMute, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Mute Participant", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::EUnmuteParticipant, W::ParticipantMute, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Unmute Participant", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::EPrivateChat, W::PrivateChat, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Private Chat", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::EDismissParticipant, W::Moderator, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Dismiss Participant", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::EPromoteToModerator, W::Moderator, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Promote to Moderator", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::EDemoteFromModerator, W::Moderator, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Demote from Moderator", "In Communication/any_participant/ and ../any_communication/any_participant/ menus")),
    row(A::ECopyMyRoomAttendees, W::Conference, T::OwnLookup, O::CopyAttendees, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Copy Recent Attendee List to Clipboard", "In Communication/ and ../any_communication/ menus")),
    row(A::ECheckForUpdates, W::CheckForUpdates, T::OwnLookup, O::None, 0, R::Plain,
        QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Check for Updates...", "In File/ and application_name/ menus")),
};

// The titles of the menus, in id order like the entries above. There is no wiring or operation, as
// opening a menu triggers nothing here. The store handles only NamedElsewhere and Unnamed
// specially and uses the text as it is for other rules, so a rule with an argument or an
// alternative would have no effect in this table. The three rows with empty braces have no text:
// asking for ECommsParticipant is logged as a mistake, while EDefaultCallType and EAvailability
// give an empty title quietly. EConversations and ECommunication share both source and comment,
// and therefore one translation.
constexpr MenuRow kMenuRows[] = {
    {M::EFileOrAppName, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&File", "File menu title")},
    {M::EEdit, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Edit", "Edit menu title")},
    {M::EContacts, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Contacts", "Contacts menu title")},
    {M::ECalls, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "C&alls", "Calls menu title")},
    {M::EConversations, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "C&ommunications", "Conversations and Communication menu titles")},
    {M::EView, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&View", "View menu title")},
    {M::EMeeting, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Meeting", "Meeting menu title")},
    {M::EWindow, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Window", "Window menu title")},
    {M::EHelp, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Help", "Help menu title")},
    {M::ECommunication, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "C&ommunications", "Conversations and Communication menu titles")},
    {M::EContact, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Contact", "Contact menu title")},
    {M::EGroups, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Groups", "In Contacts/ menu")},
    {M::EExecutiveAssistant, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "E&xecutive Assistant", "In Calls/ menu")},
    {M::EVoiceMail, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Voicemail", "In Calls/ menu")},
    {M::ESharing, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Sharing", "In Conversations/any_communication/ and Communication/ menus")},
    {M::ETransferTo, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Transfer To", "In Conversations/any_communication/ and Communication/ menus")},
    {M::EConferenceWith, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Co&nference With", "In Conversations/any_communication/ and Communication/ menus")},
    {M::EShowOrMarkCalls, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Ca&lls", "In Window/ menu")},
    {M::EShowOrMarkMessages, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Messages", "In Window/ menu")},
    {M::EShowOrMarkVoiceMails, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Vo&icemails", "In Window/ menu")},
    {M::EProfile, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Profile", "In Contacts/, Communication/any_participant/, Conversations/any_communication/any_participant/ and Contact/ menus")},
    {M::EAddToGroup, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Add to Group", "In .../Profile/ menu")},
    {M::ERemoveFromGroup, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Remove from Group", "In .../Profile/ menu")},
    {M::ECallRecording, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Call &Recording", "In ../any_communication/ and Communication/ menus")},
    {M::EMyRoomInvitations, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "Room &Invitations", "In Conversations/ menus")},
    {M::EProfilePhoto, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Profile Photo", "In Window/ menus")},
    {M::ECommsParticipant, R::Unnamed, {}},
    {M::EDefaultCallType, R::NamedElsewhere, {}},
    {M::ERetrieveParkedCall, R::Plain, QT_TRANSLATE_NOOP3("Utils::MenuActionStore", "&Retrieve Parked Call", "In Calls/ menus")},
    {M::EAvailability, R::NamedElsewhere, {}},
};

// Tells whether the row at index i holds the id first + i throughout. The array is taken by
// reference, which keeps its length N as part of the type; passed as a pointer, the length would
// be lost. It is a template because entry rows and menu rows are different types that merely both
// have an id. Being constexpr, it can run inside the static_asserts below and costs nothing when
// the program runs.
template <typename Row, std::size_t N>
constexpr bool inIdOrder(const Row (&rows)[N], int first)
{
    // The index is unsigned while the ids are compared as int, hence the conversions in the loop.
    for (std::size_t i = 0; i < N; ++i) {
        // With first = 10, the ids 10, 11, 13 fail at i = 2, because 13 is not 12. A repeated id
        // fails in the same way: 10, 11, 11 also stops at i = 2. So gaps, duplicates and swapped
        // rows are all caught by this one comparison.
        if (int(rows[i].id) != first + int(i))
            return false;
    }
    // Reached when the rows present are in step with the ids. It says nothing about ids after the
    // last row, so the row count has to be checked separately.
    return true;
}

// EInvalid stands directly after the last entry id, so its distance from EQuit is the number of
// entries. A new id added before EInvalid without a row, or a row added without an id, stops the
// build here. Keep EQuit first and EInvalid last in the enum, because this check and the look-up
// both take them as the ends of the range.
static_assert(std::size(kActionRows) == std::size_t(A::EInvalid - A::EQuit), "one row per entry id");
// The count alone would still pass with two rows swapped, and an entry would then get the text and
// the operation of its neighbour. Both checks together prove that each id has its own row at its
// own index. To add an entry, put its row at the place that its id has in the enum.
static_assert(inIdOrder(kActionRows, A::EQuit), "entry rows in id order");
// The same count check for menus, whose ids run from EFileOrAppName up to but not including
// EInvalid. A menu without a title still needs a row, with the rule Unnamed or NamedElsewhere,
// because leaving it out would shift the rows that follow.
static_assert(std::size(kMenuRows) == std::size_t(M::EInvalid - M::EFileOrAppName), "one row per menu id");
// Ensures that a menu cannot show the title of another one after its row or its id has been moved.
static_assert(inIdOrder(kMenuRows, M::EFileOrAppName), "menu rows in id order");

} // namespace

// Gives the row of an entry id, or null for a number outside the table, so callers test the result
// before they read it. The pointer refers to the constant array, stays valid for as long as the
// program runs and is not to be deleted. The parameter is an int, so the range test also covers
// numbers that were cast from a layout item and match no entry.
const ActionRow* actionRow(int id)
{
    // Both ends have to be tested: an id below EQuit would give a negative index, and EInvalid
    // itself would point one past the last row.
    if (id < A::EQuit || id >= A::EInvalid)
        return nullptr;
    // Subtracting the first id turns an id into an index, so the enum need not start at zero:
    // EQuit gives 0, ESignOut 1 and ESignIn 2. No search is needed, and the row found is the right
    // one thanks to the order check above.
    return &kActionRows[id - A::EQuit];
}

// The counterpart for menu ids, with the same null result outside the range and the same lifetime
// of the row. Menu ids and entry ids are separate enums that both arrive here as plain int, so the
// compiler does not notice when an id is passed to the wrong look-up; the caller has to pick the
// function that fits its id.
const MenuRow* menuRow(int id)
{
    // As with the entries, the end of the range is exclusive: the last id accepted is the one just
    // before EInvalid, which is EAvailability.
    if (id < M::EFileOrAppName || id >= M::EInvalid)
        return nullptr;
    // EFileOrAppName gives index 0, EEdit 1 and EContacts 2, in step with the first three rows of
    // the menu table.
    return &kMenuRows[id - M::EFileOrAppName];
}

} // namespace Menu
} // namespace Utils
