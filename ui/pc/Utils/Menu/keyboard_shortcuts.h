/*
 * Declares the shortcut ids and the two static methods that turn them into key sequences or a
 * printable list. The enum is registered with Qt's meta-object system, which is where the listing
 * and the log texts get the names. Nothing needs to be instantiated.
 */
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QStringList>

namespace Utils {

// The program's one table of keyboard shortcuts.
class KeyboardShortcuts
{
    // Provides the staticMetaObject that Q_ENUM and exportShortcuts() rely on, without making the
    // class a QObject.
    Q_GADGET
public:
    // Values must run from 0 without gaps, as the range check in getShortcut() counts on it. Keep
    // sNone first, since the export skips index 0, and sCallDebugRenderSwitch last, since the
    // table size is taken from it. A new entry also needs a row in sequenceOf().
    enum Shortcut {
        sNone,
        sUndo,
        sRedo,
        sCopy,
        sCut,
        sPaste,
        sSelectAll,
        sEmoji,
        sMinimize,
        sCloseWindow,
        sSelectNextTab,
        sSelectPreviousTab,
        sNextWindow,
        sPreviousWindow,
        sZoomIn,
        sZoomOut,
        sAlwaysOnTop,
        sSignOut,
        sPreferences,
        sHelp,
        sQuit,
        sNewChat,
        sNewSpace,
        sSetAsFavorite,
        sDeleteContact,
        sMoveFirst,
        sMoveLast,
        sPullCall,
        sParkCall,
        sRetrieveParkedCall,
        sSaveProfile,
        sDoNotDisturb,
        sChat,
        sCall,
        sQorxCall,
        sVideoCall,
        sJoinRoom,
        sInviteToMyRoom,
        sEmail,
        sViewProfile,
        sCallVoiceMail,
        sQorxCallVoiceMail,
        sVideoCallVoiceMail,
        sMute,
        sVolumeUp,
        sVolumeDown,
        sHoldCall,
        sInCallDialpad,
        sTransferToExecutive,
        sOpenShareSelector,
        sStopShare,
        sAnswerIncomingCallWithAudio,
        sAnswerIncomingCallWithVideo,
        sDeclineOrEndCall,
        sSendFile,
        sPresenceAutomatic,
        sPresenceAvailable,
        sPresenceAway,
        sPresenceBusy,
        sContacts,
        sDialpad,
        sEnterpriseDirectory,
        sMyRoom,
        sSearch,
        sHistoryMessages,
        sHistoryCalls,
        sHistoryVoicemails,
        sWebLinks1,
        sWebLinks2,
        sWebLinks3,
        sWebLinks4,
        sVesto,
        sShowMainWindow,
        sShowQmlLoggerWindow,
        sShowStyleView,
        sStyleViewToggleFontSelector,
        sShowCallDebugInfoWindow,
        sShowCallDebugInfoWindow2,
        sShowOndSessionDebugWindow,
        sCallDebugRenderSwitch
    };
    // Must follow the enum it registers; QMetaEnum::fromType() does not compile for an enum
    // without it.
    Q_ENUM(Shortcut)

    // The key sequence of a shortcut; empty for rows without one and for unknown values.
    static QKeySequence getShortcut(Shortcut shortcut);
    // One "%1 : %2" line (name, key sequence) per shortcut from sUndo on; also logged.
    static QStringList exportShortcuts();
};

} // namespace Utils
