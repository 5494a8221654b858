/*
 * Numbers everything a menu-bar layout can refer to and declares the helpers that name and
 * classify those numbers. Every family is a class around an unscoped enum called Value, so keys
 * stay apart by class while values convert to plain integers. The distinct enum types select the
 * toString() and isValid() overloads. Code that has only the integer, such as the build log of
 * MenuBarHandler, tries the isValid() overloads in turn and then casts to the family that matched.
 */
#pragma once

#include <QObject>
#include <QString>

// Identifiers of the menu-bar entries. All families share one numbering, so a bare
// integer names exactly one entry.
namespace Utils {
namespace MenuBar {

// Bit flags; a mask is an OR of them.
class WindowContext
{
    // Q_GADGET gives the class a static meta-object without making it a QObject, and Q_ENUM
    // records the key names in it. QMetaEnum::fromType() in menu_bar.cpp needs both, here and in
    // the families below.
    Q_GADGET
public:
    enum Value {
        // Shares no bit with any flag, so an AND with it is always 0.
        ENoContext = 0,
        EMainWindow = 2,
        ECommsWindow = 4,
        EOndCommsWindow = 8,
        ELoginWindow = 16,
        EOndLoginWindow = 32,
        // All bits set, so an AND with any flag gives that flag: -1 & 8 is 8. It stays all ones
        // when held as unsigned.
        EAllContexts = -1
    };
    Q_ENUM(Value)
};

// Consecutive ids, not bits, even where the key names match those of WindowContext. Used as a
// mask, EMainWindow (44 = 32 + 8 + 4) would match EOndLoginWindow, EOndCommsWindow and
// ECommsWindow, but not WindowContext::EMainWindow.
class Context
{
    Q_GADGET
public:
    enum Value {
        EMainWindow = 44,
        ECommsWindow = 45,
        EOndCommsWindow = 46,
        ELoginWindow = 47,
        EOndLoginWindow = 48,
        ESelectedContactsActions = 49,
        EContactsCommsActions = 50,
        EContactsEditActions = 51,
        EIncomingCall = 52,
        ECommsActions = 53,
        EVoiceMailCommsActions = 54,
        ECommsContactActions = 55,
        // The next family starts at 57, and the later ones follow on without gaps up to 212. A key
        // added here needs either a number above 212 or a shift of all that follow; reusing a
        // number would make two isValid() overloads accept it.
        EInvalid = 56
    };
    Q_ENUM(Value)
};

// When MenuBarHandler builds its own model, it takes just EMenu entries at the top level. When it
// fills a model passed to it, entries of other types are handed on as well.
class ItemType
{
    Q_GADGET
public:
    enum Value {
        EZelqAction = 57,
        EProviderAction = 58,
        EMenuBarAction = 59,
        ECommsWindowAction = 60,
        EActionGroup = 61,
        EMenu = 62,
        ELayout = 63,
        EText = 64,
        ESeparator = 65,
        EInvalid = 66
    };
    Q_ENUM(Value)
};

class MenuId
{
    Q_GADGET
public:
    enum Value {
        EFileOrAppName = 67,
        EEdit = 68,
        EContacts = 69,
        ECalls = 70,
        // MenuBarHandler::createActions() tests this id by name: a label is enough to keep this
        // menu from counting as empty, unlike the other menus.
        EConversations = 71,
        EView = 72,
        EMeeting = 73,
        EWindow = 74,
        EHelp = 75,
        ECommunication = 76,
        EContact = 77,
        EGroups = 78,
        EExecutiveAssistant = 79,
        EVoiceMail = 80,
        ESharing = 81,
        ETransferTo = 82,
        EConferenceWith = 83,
        EShowOrMarkCalls = 84,
        EShowOrMarkMessages = 85,
        EShowOrMarkVoiceMails = 86,
        EProfile = 87,
        EAddToGroup = 88,
        ERemoveFromGroup = 89,
        ECallRecording = 90,
        EMyRoomInvitations = 91,
        EProfilePhoto = 92,
        ECommsParticipant = 93,
        EDefaultCallType = 94,
        ERetrieveParkedCall = 95,
        EAvailability = 96,
        EInvalid = 97
    };
    Q_ENUM(Value)
};

class ActionId
{
    Q_GADGET
public:
    enum Value {
        EQuit = 98,
        ESignOut = 99,
        ESignIn = 100,
        ECancelSignIn = 101,
        EEditAccessCode = 102,
        EEditServerAddress = 103,
        ECut = 104,
        ECopy = 105,
        EPaste = 106,
        ESelectAll = 107,
        EEmoji = 108,
        EDeleteContacts = 109,
        EMuteMicrophone = 110,
        EVolumeUp = 111,
        EVolumeDown = 112,
        EToggleAudioCall = 113,
        EShowVideoPreview = 114,
        EHideVideoPreview = 115,
        EEndMeeting = 116,
        EAcceptIncomingQorxCall = 117,
        EAnswerIncomingCallWithAudio = 118,
        EAnswerIncomingCallWithVideo = 119,
        EDeclineOrEndCall = 120,
        // EMinimize, EZoom and EClose to EAlwaysOnTop are listed in kWindowItemIds, and
        // MenuBarHandler::setWindow() rewires them when the window changes. A new action tied to
        // the window must be added to that list too, or it stays out of the rewiring.
        EMinimize = 121,
        EZoom = 122,
        EShowOndCommsWindow = 123,
        EClose = 124,
        ECloseTab = 125,
        ESelectNextTab = 126,
        ESelectPreviousTab = 127,
        EAlwaysOnTop = 128,
        EShowMainWindow = 129,
        EChangeProfilePhoto = 130,
        EClearProfilePhoto = 131,
        ESearch = 132,
        EOpenMyRoom = 133,
        EOpenContacts = 134,
        EOpenEnterpriseDirectory = 135,
        EMarkAllHistoryAsViewed = 136,
        EShowDialpad = 137,
        EShowWebLinks1 = 138,
        EShowWebLinks2 = 139,
        EShowWebLinks3 = 140,
        EShowWebLinks4 = 141,
        EShowVesto = 142,
        ETeamTelephony = 143,
        EShowCalls = 144,
        EMarkCallAsViewed = 145,
        EShowMessages = 146,
        EMarkChatAsViewed = 147,
        EShowVoiceMails = 148,
        EMarkVoiceMailAsViewed = 149,
        ENewChat = 150,
        ENewSpace = 151,
        ENewContact = 152,
        ENewGroup = 153,
        EShowInCallDialpad = 154,
        EShowCommsWindow = 155,
        EOpenCommsTab = 156,
        EHideCommsWindow = 157,
        ELockAudioConference = 158,
        EUnlockAudioConference = 159,
        EEnterFullScreen = 160,
        EExitFullScreen = 161,
        EViewParticipants = 162,
        EHideParticipants = 163,
        EDismissAllParticipants = 164,
        EMuteAllParticipants = 165,
        EUnmuteAllParticipants = 166,
        EOwnProfile = 167,
        ESaveProfile = 168,
        ECancelEdit = 169,
        EImportProfile = 170,
        EAddContact = 171,
        ESendFile = 172,
        EStartShare = 173,
        EPauseShare = 174,
        EResumeShare = 175,
        EFitToScreenShare = 176,
        E50PercentShare = 177,
        E100PercentShare = 178,
        E200PercentShare = 179,
        EZoomInShare = 180,
        EZoomOutShare = 181,
        EStopShare = 182,
        EStopParticipantShare = 183,
        EShowAppWhenSharing = 184,
        EAllowParticipantShare = 185,
        // ActionGroupId has a key of the same name with the value 203, so the class prefix decides
        // whether the single action or the run-time section is meant.
        ETransferToExecutive = 186,
        EMuteParticipant = 187,
        EUnmuteParticipant = 188,
        EPrivateChat = 189,
        EDismissParticipant = 190,
        EPromoteToModerator = 191,
        EDemoteFromModerator = 192,
        ECopyMyRoomAttendees = 193,
        ECheckForUpdates = 194,
        EInvalid = 195
    };
    Q_ENUM(Value)
};

// Dynamic sections whose entries are made at run time.
class ActionGroupId
{
    Q_GADGET
public:
    enum Value {
        EGroups = 196,
        ECallSettings = 197,
        ECallPullAndPark = 198,
        ECallAsExecutiveAssistant = 199,
        EVoiceMailCommsActions = 200,
        EContactListStyle = 201,
        ECurrentCommunications = 202,
        ETransferToExecutive = 203,
        ETransferToCommunications = 204,
        EConferenceWithCommunications = 205,
        ECommsParticipants = 206,
        EInvalid = 207
    };
    Q_ENUM(Value)
};

// Labels that cannot be triggered.
class TextId
{
    Q_GADGET
public:
    enum Value {
        ESelectedContactName = 208,
        EActiveCommunications = 209,
        EParticipants = 210,
        ECallAs = 211,
        EInvalid = 212
    };
    Q_ENUM(Value)
};

// Log text "Scope::Value(Key)"; a value without a key shows its number.
QString toString(WindowContext::Value value);
// A plain integer does not convert to these enum types by itself, so the caller has to cast it to
// one family, and that cast chooses the overload.
QString toString(Context::Value value);
QString toString(ItemType::Value value);
QString toString(MenuId::Value value);
QString toString(ActionId::Value value);
QString toString(ActionGroupId::Value value);
QString toString(TextId::Value value);

// True when the bare integer is a key of that family; tells the families apart.
bool isValid(ActionGroupId::Value value);
// WindowContext has no overload: its values are bits outside the shared numbering, and a valid
// mask need not be a key.
bool isValid(ActionId::Value value);
bool isValid(Context::Value value);
bool isValid(ItemType::Value value);
bool isValid(MenuId::Value value);
bool isValid(TextId::Value value);

} // namespace MenuBar
} // namespace Utils
