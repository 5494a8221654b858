#pragma once

#include "Utils/Menu/menu_bar.h"

#include <QtGlobal>

// One row per menu-bar entry: what it reads, which family wires it, where that family finds
// the object the entry acts on, and which of the family's operations it is. The store reads
// every per-entry decision from here.
namespace Utils {
namespace Menu {

// A translation source: text and translator comment, in the store's translation context.
struct ItemText
{
    const char* source = nullptr;
    const char* comment = nullptr;
};

enum class TextRule : quint8 {
    Plain,
    AppName,          // %1 is the application name
    VestoMenuName,    // %1 is the Vesto entry's name
    MacOsAlternative, // the alternative on macOS; both take the application name
    CallAlternative,  // the alternative while an incoming call waits unanswered
    NamedElsewhere,   // its wiring, provider or view names it
    Unnamed,          // nothing names it: asking is a fault, logged
};

// The store function that wires the entry.
enum class Wiring : quint8 {
    Elsewhere, // the views or the incoming-call section
    Quit,
    SignOut,
    SignIn,
    CancelSignIn,
    EditAccessCode,
    CheckForUpdates,
    MainWindowView,
    HistoryMark,
    MyRoom,
    TeamTelephony,
    TextField,
    Volume,
    DeclineOrEndCall,
    Window,
    Edit,
    ContactCard,
    Share,
    ParticipantMute,
    PrivateChat,
    Moderator,
    MuteMicrophone,
    InCallDialpad,
    Conference,
    DismissAll,
    TransferToExecutive,
    ConversationWindow,
};

// Where the wiring finds what the entry acts on.
enum class Target : quint8 {
    OwnLookup,            // the wiring function looks it up itself
    Conversation,         // the conversation
    Share,                // its share object; a later share replaces it and the entry follows
    ShareAtTrigger,       // its share object, read again on each trigger
    ShareHandler,         // its share handler
    DecidingShareHandler, // a share handler that decides who shares
};

// The family's operation; each family reads only its own.
enum class Op : quint8 {
    None,
    // Main-window views: the window comes forward, then shows the view.
    ShowWindowOnly,
    ShowSearch,
    ShowContacts,
    ShowEnterpriseDirectory,
    ShowDialpad,
    ShowWebLinks, // param: the page
    ShowVesto,
    ShowCallHistory, // param: the history filter
    ShowMessages,
    // History marks.
    ClearMissedHistory,
    ClearMissedCalls,
    ClearMissedChats,
    ClearUnreadVoiceMails,
    // Text-field edits.
    Cut,
    Copy,
    Paste,
    SelectAll,
    // Sharing.
    SendFile,
    StartShare,
    PauseShare,
    ResumeShare,
    FitToScreen,
    ScaleShare, // param: the scale in percent
    ZoomIn,
    ZoomOut,
    StopOwnShare,
    StopParticipantShare,
    ShowAppWhenSharing,
    AllowParticipantShare,
    // Main-window and contact edits.
    ShowEmojiPicker,
    ShowOwnContactCard,
    RemoveContacts,
    ChangeAvatar,
    ClearAvatar,
    NewChat, // param: the session it waits for, as for the three below
    NewSpace,
    NewContact,
    NewGroup,
    // Conversation window.
    ShowConversation,
    HideConversation,
    ShowInfoPane, // param: the info pane's view
    // Conference.
    LockConference,
    UnlockConference,
    MuteAll,
    UnmuteAll,
    CopyAttendees,
};

struct ActionRow
{
    MenuBar::ActionId::Value id;
    Wiring wiring;
    Target target;
    Op op;
    // The operation's argument: a web-links page, a history filter, a scale, the session a
    // new item waits for, a pane view; the volume step.
    qint16 param;
    TextRule rule;
    ItemText text;
    ItemText alternative;
};

struct MenuRow
{
    MenuBar::MenuId::Value id;
    TextRule rule;
    ItemText text;
};

// The translation context of every table text.
constexpr const char kMenuTextContext[] = "Utils::MenuActionStore";

// The entry's row; null for an id outside the family.
const ActionRow* actionRow(int id);
const MenuRow* menuRow(int id);

} // namespace Menu
} // namespace Utils
