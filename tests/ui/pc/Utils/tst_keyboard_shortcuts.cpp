/*
 * Checks the key sequences that getShortcut() returns for the values of the Shortcut enumeration,
 * and the text list that exportShortcuts() builds from them. Data tables cover standard keys,
 * fixed combinations and values without keys, the last together with what is logged. Two further
 * tests look at the set as a whole: one walks the enumeration for repeated keys, the other checks
 * the exported lines. Both rely on the values running from 0 to 79 without gaps. The program has
 * its own main(), which picks the offscreen platform before the application object is created.
 */
#include "Utils/Menu/keyboard_shortcuts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>

#include <QGuiApplication>
#include <QMetaEnum>
#include <QSet>
#include <QTest>

using Utils::KeyboardShortcuts;
using S = Utils::KeyboardShortcuts;

namespace {

using TestSupport::LogCapture;

// Exported in place of the keys when a shortcut's sequence is empty.
const QString kDeprecated = QStringLiteral("Deprecated or used outside of shortcuts.");

} // namespace

class TestKeyboardShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void standardRows_data();
    void standardRows();
    void combinationRows_data();
    void combinationRows();
    void emptyRows_data();
    void emptyRows();
    void sequencesAreDistinct();
    void exportShortcuts();
};

// Standard keys differ between platforms, so the table names the key and the test asks Qt for its
// sequence instead of spelling it out.
void TestKeyboardShortcuts::standardRows_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<int>("standardKey");
    QTest::newRow("undo") << int(S::sUndo) << int(QKeySequence::Undo);
    QTest::newRow("redo") << int(S::sRedo) << int(QKeySequence::Redo);
    QTest::newRow("copy") << int(S::sCopy) << int(QKeySequence::Copy);
    QTest::newRow("cut") << int(S::sCut) << int(QKeySequence::Cut);
    QTest::newRow("paste") << int(S::sPaste) << int(QKeySequence::Paste);
    QTest::newRow("select all") << int(S::sSelectAll) << int(QKeySequence::SelectAll);
    QTest::newRow("preferences") << int(S::sPreferences) << int(QKeySequence::Preferences);
    QTest::newRow("help") << int(S::sHelp) << int(QKeySequence::HelpContents);
    QTest::newRow("save profile") << int(S::sSaveProfile) << int(QKeySequence::Save);
    QTest::newRow("search") << int(S::sSearch) << int(QKeySequence::Find);
    QTest::newRow("vesto") << int(S::sVesto) << int(QKeySequence::FindNext);
}

void TestKeyboardShortcuts::standardRows()
{
    QFETCH(int, shortcut);
    QFETCH(int, standardKey);
    QCOMPARE(KeyboardShortcuts::getShortcut(S::Shortcut(shortcut)),
             QKeySequence(QKeySequence::StandardKey(standardKey)));
}

void TestKeyboardShortcuts::combinationRows_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<QString>("portable");
    // Portable text reads the same in every language, so the expected values don't depend on the
    // locale of the machine.
    QTest::newRow("emoji") << int(S::sEmoji) << "Ctrl+Meta+Space";
    QTest::newRow("zoom in") << int(S::sZoomIn) << "Ctrl++";
    QTest::newRow("zoom out") << int(S::sZoomOut) << "Ctrl+-";
    QTest::newRow("previous tab") << int(S::sSelectPreviousTab) << "Ctrl+Shift+Tab";
    QTest::newRow("next window") << int(S::sNextWindow) << "Ctrl+Alt+Right";
    QTest::newRow("delete contact") << int(S::sDeleteContact) << "Ctrl+Del";
    QTest::newRow("do not disturb") << int(S::sDoNotDisturb) << "Ctrl+D";
    QTest::newRow("invite to my room") << int(S::sInviteToMyRoom) << "Ctrl+Alt+5";
    QTest::newRow("mute") << int(S::sMute) << "Ctrl+Space";
    QTest::newRow("volume up") << int(S::sVolumeUp) << "Ctrl+>";
    QTest::newRow("volume down") << int(S::sVolumeDown) << "Ctrl+<";
    QTest::newRow("presence automatic") << int(S::sPresenceAutomatic) << "Ctrl+Alt+*";
    QTest::newRow("history voicemails") << int(S::sHistoryVoicemails) << "Ctrl+F3";
    // The number in the name is not the digit on the keyboard: sWebLinks4 is on 3.
    QTest::newRow("web links 4") << int(S::sWebLinks4) << "Ctrl+Shift+3";
    QTest::newRow("show main window") << int(S::sShowMainWindow) << "Ctrl+Shift+M";
    QTest::newRow("qml logger chord") << int(S::sShowQmlLoggerWindow) << "Ctrl+Alt+Shift+F12";
}

void TestKeyboardShortcuts::combinationRows()
{
    QFETCH(int, shortcut);
    QFETCH(QString, portable);
    const QKeySequence expected = QKeySequence::fromString(portable, QKeySequence::PortableText);
    // An empty expectation would match a shortcut that has lost its keys, so the row must give a
    // sequence first.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(KeyboardShortcuts::getShortcut(S::Shortcut(shortcut)), expected);
}

void TestKeyboardShortcuts::emptyRows_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<QString>("logged");
    // The four named values have no keys on purpose and log nothing. The two numbers lie just
    // outside the range 0 to 79 and must leave a message as well as give an empty sequence.
    QTest::newRow("none") << int(S::sNone) << QString();
    QTest::newRow("call voicemail") << int(S::sCallVoiceMail) << QString();
    QTest::newRow("qorx call voicemail") << int(S::sQorxCallVoiceMail) << QString();
    QTest::newRow("video call voicemail") << int(S::sVideoCallVoiceMail) << QString();
    QTest::newRow("80")
        << 80
        << "Trying to get shortcut for nonexistent key Utils::KeyboardShortcuts::Shortcut(80), "
           "giving empty";
    QTest::newRow("-1")
        << -1
        << "Trying to get shortcut for nonexistent key Utils::KeyboardShortcuts::Shortcut(-1), "
           "giving empty";
}

void TestKeyboardShortcuts::emptyRows()
{
    QFETCH(int, shortcut);
    QFETCH(QString, logged);
    // Set up before the call, since the message is logged while getShortcut() runs.
    LogCapture capture;
    QVERIFY(KeyboardShortcuts::getShortcut(S::Shortcut(shortcut)).isEmpty());
    if (logged.isEmpty()) {
        QVERIFY(capture.entries.isEmpty());
    } else {
        QCOMPARE(capture.entries.size(), 1);
        QCOMPARE(capture.entries.first().level, 4);
        // Only the end is compared, so anything the logger puts in front of the message doesn't
        // matter.
        QVERIFY2(capture.entries.first().text.endsWith(logged),
                 qPrintable(capture.entries.first().text));
    }
}

void TestKeyboardShortcuts::sequencesAreDistinct()
{
    const QMetaEnum names = QMetaEnum::fromType<S::Shortcut>();
    // A new shortcut changes this number and the line count in exportShortcuts().
    QCOMPARE(names.keyCount(), 80);
    QHash<QKeySequence, QString> seen;
    for (int i = 0; i < names.keyCount(); ++i) {
        // Name i must have value i. The loop's cast from int and the line positions in
        // exportShortcuts() depend on that.
        QCOMPARE(names.value(i), i);
        const QKeySequence keys = KeyboardShortcuts::getShortcut(S::Shortcut(i));
        // Several values share the empty sequence, so without this the second of them would be
        // reported as a repeat.
        if (keys.isEmpty())
            continue;
        // One chord per shortcut, so comparing whole sequences is enough, and element 0 below is
        // the complete shortcut.
        QCOMPARE(keys.count(), 1);
        QVERIFY2(!seen.contains(keys),
                 qPrintable(QStringLiteral("%1 repeats %2").arg(names.key(i), seen.value(keys))));
        seen.insert(keys, QString::fromLatin1(names.key(i)));
    }
    // The developer rows all have keys.
    for (int i = S::sShowQmlLoggerWindow; i <= S::sCallDebugRenderSwitch; ++i)
        QVERIFY(!KeyboardShortcuts::getShortcut(S::Shortcut(i)).isEmpty());

    // The style view's chord is two letters held together: a code beyond any single letter.
    const int styleKey = KeyboardShortcuts::getShortcut(S::sShowStyleView)[0] & ~Qt::KeyboardModifierMask;
    // The mask keeps just the modifier bits, which must be exactly Ctrl and Shift; its complement
    // above left the key code.
    QCOMPARE(KeyboardShortcuts::getShortcut(S::sShowStyleView)[0] & Qt::KeyboardModifierMask,
             int(Qt::CTRL | Qt::SHIFT));
    // Key_Z is 90, so the code must lie between 91 and 180. Two letter codes added together stay
    // within that: A and B give 65 + 66 = 131.
    QVERIFY(styleKey > Qt::Key_Z && styleKey <= 2 * Qt::Key_Z);
}

void TestKeyboardShortcuts::exportShortcuts()
{
    LogCapture capture;
    const QStringList lines = KeyboardShortcuts::exportShortcuts();
    // The 80 names without sNone. The line of a shortcut is therefore at its value minus one:
    // sUndo, with value 1, is at 0.
    QCOMPARE(lines.size(), 79);
    QCOMPARE(lines.first(),
             QStringLiteral("sUndo : ")
                 + QKeySequence(QKeySequence::Undo).toString(QKeySequence::PortableText));
    QCOMPARE(lines.last(), QStringLiteral("sCallDebugRenderSwitch : Ctrl+Alt+Shift+R"));
    QCOMPARE(lines.at(S::sCallVoiceMail - 1), "sCallVoiceMail : " + kDeprecated);
    QCOMPARE(lines.at(S::sQorxCallVoiceMail - 1), "sQorxCallVoiceMail : " + kDeprecated);
    QCOMPARE(lines.at(S::sVideoCallVoiceMail - 1), "sVideoCallVoiceMail : " + kDeprecated);
    // Some platforms have no standard key for the preferences. The expected line is then the
    // replacement text, and the number of such lines rises from 3 to 4.
    const QString preferences =
        QKeySequence(QKeySequence::Preferences).toString(QKeySequence::PortableText);
    QCOMPARE(lines.at(S::sPreferences - 1),
             "sPreferences : " + (preferences.isEmpty() ? kDeprecated : preferences));
    QCOMPARE(lines.filter(kDeprecated).size(), preferences.isEmpty() ? 4 : 3);

    // The whole list is logged as a single entry, with its lines joined by line breaks, and not as
    // one entry for each shortcut.
    QCOMPARE(capture.entries.size(), 1);
    QCOMPARE(capture.entries.first().level, 0);
    QVERIFY(capture.entries.first().text.endsWith(lines.join('\n')));
}

int main(int argc, char** argv)
{
    // Must come before the application object, which loads the platform plugin in its constructor.
    // QTEST_MAIN would leave no place for this line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestKeyboardShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard_shortcuts.moc"
