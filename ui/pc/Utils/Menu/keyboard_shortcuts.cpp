/*
 * Maps each shortcut id to a key sequence through one switch and gives it out behind a range
 * check. getShortcut() turns away ids outside the enum with a log line and otherwise asks
 * sequenceOf(), whose rows come either from explicit key combinations or from the platform's
 * standard bindings. exportShortcuts() walks the enum's meta-object data and asks the same getter,
 * so its list shows what callers really receive. No state is kept; a sequence is built anew on
 * each call.
 */
#include "Utils/Menu/keyboard_shortcuts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QMetaEnum>

namespace Utils {

namespace {

// One past the last enumerator, used by getShortcut() as its upper bound. The enum counts from 0
// without gaps, so with sCallDebugRenderSwitch at 79 this is 80. An entry added after that one
// would be turned away as nonexistent until this line names the new last entry.
const int kShortcutCount = KeyboardShortcuts::sCallDebugRenderSwitch + 1;

// The two letters of the style-view chord are held together: their codes add up.
const int kStyleViewChordKeys = Qt::Key_S + Qt::Key_V;

// Takes one key code with its modifiers ORed in, which gives a sequence of a single chord.
// Ctrl+Shift+N, for example, is 0x04000000 | 0x02000000 | 0x4E = 0x0600004E.
QKeySequence keys(int combination)
{
    return QKeySequence(combination);
}

// Lets Qt pick the binding the current platform uses, so the result differs between systems and is
// empty where the platform defines none. StandardKey converts silently to int, so passing one to
// keys() would compile but be read as a key code.
QKeySequence standard(QKeySequence::StandardKey key)
{
    return QKeySequence(key);
}

QKeySequence sequenceOf(KeyboardShortcuts::Shortcut shortcut)
{
    using S = KeyboardShortcuts;
    // Held as plain ints so that ORing them with a Qt::Key gives the int that keys() takes.
    const int ctrl = Qt::CTRL;
    const int shift = Qt::SHIFT;
    const int alt = Qt::ALT;
    const int developer = Qt::CTRL | Qt::ALT | Qt::SHIFT;

    // There is no default branch, so a compiler that checks enum switches can point out an
    // enumerator left without a row.
    switch (shortcut) {
    case S::sNone: return QKeySequence();
    case S::sUndo: return standard(QKeySequence::Undo);
    case S::sRedo: return standard(QKeySequence::Redo);
    case S::sCopy: return standard(QKeySequence::Copy);
    case S::sCut: return standard(QKeySequence::Cut);
    case S::sPaste: return standard(QKeySequence::Paste);
    case S::sSelectAll: return standard(QKeySequence::SelectAll);
    // On macOS Qt::CTRL stands for the Command key and Qt::META for the Control key, so the chord
    // there is Control+Command+Space.
    case S::sEmoji: return keys(ctrl | Qt::META | Qt::Key_Space);
    case S::sMinimize: return keys(ctrl | Qt::Key_M);
    case S::sCloseWindow: return keys(ctrl | Qt::Key_W);
    case S::sSelectNextTab: return keys(ctrl | Qt::Key_Tab);
    case S::sSelectPreviousTab: return keys(ctrl | shift | Qt::Key_Tab);
    case S::sNextWindow: return keys(ctrl | alt | Qt::Key_Right);
    case S::sPreviousWindow: return keys(ctrl | alt | Qt::Key_Left);
    case S::sZoomIn: return keys(ctrl | Qt::Key_Plus);
    case S::sZoomOut: return keys(ctrl | Qt::Key_Minus);
    case S::sAlwaysOnTop: return keys(ctrl | Qt::Key_T);
    case S::sSignOut: return keys(ctrl | shift | Qt::Key_O);
    case S::sPreferences: return standard(QKeySequence::Preferences);
    case S::sHelp: return standard(QKeySequence::HelpContents);
    case S::sQuit: return keys(ctrl | shift | Qt::Key_Q);
    case S::sNewChat: return keys(ctrl | Qt::Key_N);
    case S::sNewSpace: return keys(ctrl | shift | Qt::Key_N);
    case S::sSetAsFavorite: return keys(ctrl | shift | Qt::Key_F);
    case S::sDeleteContact: return keys(ctrl | Qt::Key_Delete);
    case S::sMoveFirst: return keys(ctrl | shift | Qt::Key_Up);
    case S::sMoveLast: return keys(ctrl | shift | Qt::Key_Down);
    case S::sPullCall: return keys(ctrl | Qt::Key_P);
    case S::sParkCall: return keys(ctrl | shift | Qt::Key_P);
    case S::sRetrieveParkedCall: return keys(ctrl | Qt::Key_R);
    case S::sSaveProfile: return standard(QKeySequence::Save);
    case S::sDoNotDisturb: return keys(ctrl | Qt::Key_D);
    case S::sChat: return keys(ctrl | Qt::Key_1);
    case S::sCall: return keys(ctrl | Qt::Key_2);
    case S::sQorxCall: return keys(ctrl | Qt::Key_3);
    case S::sVideoCall: return keys(ctrl | Qt::Key_4);
    case S::sJoinRoom: return keys(ctrl | Qt::Key_5);
    case S::sInviteToMyRoom: return keys(ctrl | alt | Qt::Key_5);
    case S::sEmail: return keys(ctrl | Qt::Key_6);
    case S::sViewProfile: return keys(ctrl | Qt::Key_I);
    // These three have ids but no keys. Callers get an empty sequence without the log line that an
    // unknown id causes.
    case S::sCallVoiceMail:
    case S::sQorxCallVoiceMail:
    case S::sVideoCallVoiceMail: return QKeySequence();
    case S::sMute: return keys(ctrl | Qt::Key_Space);
    case S::sVolumeUp: return keys(ctrl | Qt::Key_Greater);
    case S::sVolumeDown: return keys(ctrl | Qt::Key_Less);
    case S::sHoldCall: return keys(ctrl | shift | Qt::Key_H);
    case S::sInCallDialpad: return keys(ctrl | shift | Qt::Key_I);
    case S::sTransferToExecutive: return keys(ctrl | shift | Qt::Key_T);
    case S::sOpenShareSelector: return keys(ctrl | Qt::Key_U);
    case S::sStopShare: return keys(ctrl | shift | Qt::Key_U);
    case S::sAnswerIncomingCallWithAudio: return keys(ctrl | Qt::Key_7);
    case S::sAnswerIncomingCallWithVideo: return keys(ctrl | Qt::Key_8);
    case S::sDeclineOrEndCall: return keys(ctrl | Qt::Key_9);
    case S::sSendFile: return keys(ctrl | shift | Qt::Key_S);
    case S::sPresenceAutomatic: return keys(ctrl | alt | Qt::Key_Asterisk);
    case S::sPresenceAvailable: return keys(ctrl | shift | Qt::Key_A);
    case S::sPresenceAway: return keys(ctrl | shift | Qt::Key_Y);
    case S::sPresenceBusy: return keys(ctrl | shift | Qt::Key_B);
    case S::sContacts: return keys(ctrl | shift | Qt::Key_C);
    case S::sDialpad: return keys(ctrl | shift | Qt::Key_D);
    case S::sEnterpriseDirectory: return keys(ctrl | shift | Qt::Key_E);
    case S::sMyRoom: return keys(ctrl | shift | Qt::Key_R);
    case S::sSearch: return standard(QKeySequence::Find);
    case S::sHistoryMessages: return keys(ctrl | Qt::Key_F1);
    case S::sHistoryCalls: return keys(ctrl | Qt::Key_F2);
    case S::sHistoryVoicemails: return keys(ctrl | Qt::Key_F3);
    // The first link uses the letter W, so the digits run one behind the names: sWebLinks2 has 1
    // and sWebLinks4 has 3.
    case S::sWebLinks1: return keys(ctrl | shift | Qt::Key_W);
    case S::sWebLinks2: return keys(ctrl | shift | Qt::Key_1);
    case S::sWebLinks3: return keys(ctrl | shift | Qt::Key_2);
    case S::sWebLinks4: return keys(ctrl | shift | Qt::Key_3);
    case S::sVesto: return standard(QKeySequence::FindNext);
    case S::sShowMainWindow: return keys(ctrl | shift | Qt::Key_M);
    // Developer chords: Ctrl+Alt+Shift with one key, or Ctrl+Shift with S and V held together.
    case S::sShowQmlLoggerWindow: return keys(developer | Qt::Key_F12);
    case S::sShowStyleView: return keys(ctrl | shift | kStyleViewChordKeys);
    case S::sStyleViewToggleFontSelector: return keys(developer | Qt::Key_F);
    case S::sShowCallDebugInfoWindow: return keys(developer | Qt::Key_Comma);
    case S::sShowCallDebugInfoWindow2: return keys(developer | Qt::Key_Period);
    case S::sShowOndSessionDebugWindow: return keys(developer | Qt::Key_Slash);
    case S::sCallDebugRenderSwitch: return keys(developer | Qt::Key_R);
    }
    // Reached just by a value that matches no enumerator; getShortcut() filters those out
    // beforehand, and the return keeps every path defined.
    return QKeySequence();
}

// Builds the log text for an id from the enum's meta data, ending in the key name or, failing
// that, the number: 80 gives a text ending in Shortcut(80).
QString valueText(KeyboardShortcuts::Shortcut shortcut)
{
    const QMetaEnum meta = QMetaEnum::fromType<KeyboardShortcuts::Shortcut>();
    // Null when no enumerator has this value, which is the case for the ids getShortcut() reports,
    // hence the numeric fallback below.
    const char* key = meta.valueToKey(shortcut);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(meta.scope()), QString::fromLatin1(meta.enumName()),
             key ? QString::fromLatin1(key) : QString::number(int(shortcut)));
}

} // namespace

QKeySequence KeyboardShortcuts::getShortcut(Shortcut shortcut)
{
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge number and fails
    // just as 80 does, while 0 to 79 pass.
    if (static_cast<unsigned>(shortcut) >= static_cast<unsigned>(kShortcutCount)) {
        KWO_LOG(4) << "Trying to get shortcut for nonexistent key " << valueText(shortcut)
                   << ", giving empty";
        return QKeySequence();
    }
    return sequenceOf(shortcut);
}

QStringList KeyboardShortcuts::exportShortcuts()
{
    QStringList lines;
    const QMetaObject& meta = staticMetaObject;
    const int index = meta.indexOfEnumerator("Shortcut");
    // The lookup goes by the enum's name as a string, so renaming the enum without changing the
    // string would end here with an empty list.
    if (index < 0)
        return lines;
    const QMetaEnum names = meta.enumerator(index);
    // Starts at 1 to leave out sNone, the first enumerator. The index counts keys, and
    // names.value(i) turns it into the id.
    for (int i = 1; i < names.keyCount(); ++i) {
        // PortableText keeps the output the same whatever the user's language, unlike NativeText.
        QString text = getShortcut(static_cast<Shortcut>(names.value(i)))
                           .toString(QKeySequence::PortableText);
        // A row without keys still gets a line, so sCallVoiceMail appears with this sentence in
        // place of a sequence.
        if (text.isEmpty())
            text = QStringLiteral("Deprecated or used outside of shortcuts.");
        // Both values go into one arg() call, which fills the markers in a single pass, so a
        // percent sign in the first could not be taken for a marker.
        lines << QStringLiteral("%1 : %2").arg(QString::fromLatin1(names.key(i)), text);
    }
    KWO_LOG(0) << lines.join(QLatin1Char('\n'));
    return lines;
}

} // namespace Utils
