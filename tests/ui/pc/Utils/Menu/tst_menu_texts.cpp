/*
 * Checks the labels of the application menus: the text the menu store returns for an action or a
 * menu, and the comment under which that text is looked up for translation. A recording
 * translator, installed afresh for each test row, notes lookups in the store's context, and
 * checkLookup then expects exactly one. Most test functions are table-driven, a _data function
 * filling the columns that the test of the same name fetches. The last tests run the translation
 * tool over the store's sources and compare its output with what the store asks for at run time.
 * The shortening of long labels is checked separately.
 */
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/communication_session_ui_data.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>

#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QCoreApplication>
#include <QFile>
#include <QMetaEnum>
#include <QMultiMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using Utils::MenuActionStore;
using Action = Zelq::Actions::Action;
using Call = Zelq::MediaEngine::CallBasePtr;
namespace MB = Utils::MenuBar;

namespace {

// Has to match the store's class name as the translation system sees it. The translator filters
// lookups by it, and extractSources uses it to pick messages out of the tool's output.
const char* const kContext = "Utils::MenuActionStore";
const QString kC = QStringLiteral("In Communication/ and ../any_communication/ menus");
const QString kK = QStringLiteral("In Contacts/ and Contact/ menus");
const QString kV = QStringLiteral("In Contacts/, Contact/ and Voicemail/ menus");
const QString kP = QStringLiteral("In ../Profile/ and Contact/ menus");
const QString kR = QStringLiteral("In ../Profile/ menu");
// The two spaces before "menus" belong to the key. Comments are compared character by character,
// so tidying them here alone would fail the rows for marking entries as viewed.
const QString kMarkComment = QStringLiteral("In ../Calls/ and ../Voicemails/  menus");
const QString kPeer = QStringLiteral("ada@example.test");

// Translates nothing, but keeps each (context, source, comment) it is asked for, so a test
// sees the key a translation would be looked up by.
class RecordingTranslator : public QTranslator
{
public:
    struct Lookup
    {
        QString source;
        QString comment;
    };

    // Installs itself, so a test only has to create the object. The QTranslator destructor removes
    // the translator from the application again, which is why cleanup() needs nothing but a reset.
    RecordingTranslator() { QCoreApplication::installTranslator(this); }

    // Returns a null string, which Qt takes as "no translation here". It then falls back to the
    // source text, so the tests can compare labels with the English wording.
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int) const override
    {
        // Compares the characters, not the pointers. Lookups from other classes and from Qt itself
        // are left out, otherwise the count in checkLookup would depend on unrelated code.
        if (QByteArray(context) == kContext)
            lookups << Lookup{QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)};
        return QString();
    }
    // No catalogue is loaded, so the base class would report this translator as empty. The
    // override makes it count as one with content.
    bool isEmpty() const override { return false; }

    // Mutable because translate() is const in the base class and still has to record.
    mutable QList<Lookup> lookups;
};

// Sets the application name for one scope. The name is global to the process and a failing
// QCOMPARE returns early, so the destructor is what reliably puts the old name back for later
// rows.
class ApplicationNameGuard
{
public:
    // The old name is saved in the initializer list, before the body overwrites it.
    explicit ApplicationNameGuard(const QString& name) : m_Saved(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(name);
    }
    ~ApplicationNameGuard() { QCoreApplication::setApplicationName(m_Saved); }
    // A copy would restore the saved name a second time, at the end of its own scope, so copying
    // is ruled out.
    ApplicationNameGuard(const ApplicationNameGuard&) = delete;
    ApplicationNameGuard& operator=(const ApplicationNameGuard&) = delete;

private:
    QString m_Saved;
};

} // namespace

// A bare store whose ringing-call state the text checks set directly.
class TextStore : public MenuActionStore
{
public:
    // All five collaborators are null: the texts read through this store need neither an actions
    // provider nor a conversation. coreTexts() builds a full MenuActionStore instead.
    TextStore() : MenuActionStore(nullptr, nullptr, nullptr, nullptr, nullptr) {}
    // Writes the base class's flag directly, which spares the tests a real incoming call. The flag
    // decides between "Decline" and "End C&all" for EDeclineOrEndCall.
    void setUnanswered(bool unanswered) { m_UnansweredIncomingCall = unanswered; }
};

// Holds two lifetimes. The simulator lasts for the whole run, while the translator is replaced
// around each data row, because Qt Test calls init() and cleanup() per row.
class TestMenuTexts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    std::unique_ptr<RecordingTranslator> m_Translator;

    // The single lookup in the store's context gave text under comment.
    void checkLookup(const QString& comment)
    {
        // The size comes first because first() must not be called on an empty list; a failed
        // QCOMPARE leaves this function at once. A second lookup in the context fails here too,
        // even if the first has the right comment.
        QCOMPARE(m_Translator->lookups.size(), 1);
        QCOMPARE(m_Translator->lookups.first().comment, comment);
    }

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }
    // A new translator starts with an empty list, so lookups of an earlier row cannot be counted
    // in this one.
    void init() { m_Translator = std::make_unique<RecordingTranslator>(); }
    void cleanup() { m_Translator.reset(); }

    // Core actions read by where the store is, what runs in its conversation and which
    // layout asks.
    void coreTexts_data()
    {
        // Enum values travel as int and are cast back in the test. The values streamed into a row
        // must follow the order and the types of the columns declared here.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("conversationStore");
        QTest::addColumn<int>("callType"); // -1: no call
        QTest::addColumn<int>("layoutContext");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");

        // Negative, so the test for callType >= 0 skips adding a call.
        const int none = -1;
        const int comms = MB::Context::ECommsActions;
        const int voiceMail = MB::Context::EVoiceMailCommsActions;
        const int plain = MB::Context::EInvalid;
        QTest::newRow("chat, contact menu") << int(Action::Chat) << false << none << plain << "&Chat" << kK;
        QTest::newRow("chat, conversation") << int(Action::Chat) << true << none << comms << "&Chat" << kC;
        QTest::newRow("audio, contact menu")
            << int(Action::AudioCall) << false << none << plain << "Audio Ca&ll" << kV;
        QTest::newRow("audio, conversation")
            << int(Action::AudioCall) << true << none << comms << "Audio Ca&ll" << kC;
        // Same store and same label as the row before, but the comment changes from kC to kV: the
        // layout context, not just the conversation, picks the translation key.
        QTest::newRow("audio, voicemail actions of a conversation")
            << int(Action::AudioCall) << true << none << voiceMail << "Audio Ca&ll" << kV;
        // A running call turns the entry that starts an audio call into the one that ends it.
        QTest::newRow("audio, call runs")
            << int(Action::AudioCall) << true << int(Call::Audio) << comms << "End C&all" << kC;
        // During an audio-only call the video entry adds video to the call. With the video call of
        // the next row it reads "Stop &Video", and without a call "&Video Call".
        QTest::newRow("video, audio-only call")
            << int(Action::VideoCall) << true << int(Call::Audio) << comms << "Start &Video" << kC;
        QTest::newRow("video, video call runs")
            << int(Action::VideoCall) << true << int(Call::Video) << comms << "Stop &Video" << kC;
        QTest::newRow("video, conversation")
            << int(Action::VideoCall) << true << none << comms << "&Video Call" << kC;
        // The running call is ignored here: voicemail actions keep the wording for starting a
        // call, whereas the same call under comms gives "Start &Video".
        QTest::newRow("video, audio-only call, voicemail actions")
            << int(Action::VideoCall) << true << int(Call::Audio) << voiceMail << "&Video Call" << kV;
        QTest::newRow("video, contact menu")
            << int(Action::VideoCall) << false << none << plain << "&Video Call" << kV;
        QTest::newRow("other device, conversation")
            << int(Action::QorxCall) << true << none << comms << "Call fro&m Other Device" << kC;
        QTest::newRow("other device, contact menu")
            << int(Action::QorxCall) << false << none << plain << "Call fro&m Other Device" << kV;
        // The text is compared after %1 has been filled in. The lookup count still has to be one,
        // so the inserted word must not be looked up in the store's context.
        QTest::newRow("portal view") << int(Action::ViewVesto) << false << none << plain << "V&iew Vesto"
                                     << "In Contacts/ and Contact/ menus, %1 will be translated Vesto text";
        QTest::newRow("copy number") << int(Action::CopyPhoneNumber) << false << none << plain
                                     << "Copy Phone &Number" << kP;
        QTest::newRow("view profile") << int(Action::ViewProfile) << true << none << comms
                                      << "&View Profile" << kR;
        QTest::newRow("delete contact") << int(Action::DeleteContact) << false << none << plain
                                        << "&Delete Contact" << kP;
    }
    void coreTexts()
    {
        QFETCH(int, action);
        QFETCH(bool, conversationStore);
        QFETCH(int, callType);
        QFETCH(int, layoutContext);
        QFETCH(QString, text);
        QFETCH(QString, comment);

        TestSupport::ConversationFixture fixture;
        fixture.conversation(kPeer);
        if (callType >= 0) {
            Call* call = fixture.addCall(callType);
            fixture.setCallState(Call::Connected);
            // The state may arrive through the event loop, so this polls until the call is
            // connected. Reading the label earlier could still give the wording for no call.
            QTRY_COMPARE(call->getCallState(), int(Call::Connected));
        }
        Utils::CommunicationSessionUiData* uiData = fixture.uiData();
        QVERIFY(uiData->getActionsProvider());
        // The provider comes from the conversation's data in both cases; only the last argument
        // tells a conversation store from a contact store. The cast gives both branches of the
        // conditional a common pointer type.
        MenuActionStore store(uiData->getActionsProvider(), nullptr, nullptr, nullptr,
                              conversationStore ? static_cast<QObject*>(uiData) : nullptr);
        // Only the lookup of the text asked for: the conversation's own menu bar has looked up its texts.
        m_Translator->lookups.clear();

        QCOMPARE(store.getText(Action::Id(action), MB::Context::Value(layoutContext)), text);
        checkLookup(comment);
    }

    void actionTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("unanswered");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");

        const QString calls = QStringLiteral("In Calls/ menu");
        // This row and the next use the same id; only the ringing flag differs, and with it the
        // label.
        QTest::newRow("ringing: decline") << int(MB::ActionId::EDeclineOrEndCall) << true << "Decline" << calls;
        QTest::newRow("no ringing: end") << int(MB::ActionId::EDeclineOrEndCall) << false << "End C&all" << calls;
        // Expects the name set by ApplicationNameGuard in place of %1, so the label does not
        // depend on what the test program is called.
        QTest::newRow("quit") << int(MB::ActionId::EQuit) << false << "&Exit Kestrov Test"
                              << "In File/ menu on Windows platform, %1 is the application name";
        QTest::newRow("show app when sharing")
            << int(MB::ActionId::EShowAppWhenSharing) << false << "Sh&ow Kestrov Test When Sharing"
            << "In ../Sharing/, %1 is the application name";
        QTest::newRow("portal") << int(MB::ActionId::EShowVesto) << false << "&Vesto"
                                << "In Window/ menu, %1 will be translated Vesto text";
        // In a Qt menu text a single ampersand marks the shortcut letter, so a visible one is
        // doubled: "Emoji && Symbols" is shown as "Emoji & Symbols".
        QTest::newRow("literal ampersand") << int(MB::ActionId::EEmoji) << false << "Emoji && Symbols"
                                           << "In Edit/ menu";
        // The call and the voicemail entry are two ids with identical text and comment, hence one
        // translation. translationSources() checks that the tool sees it so.
        QTest::newRow("mark call") << int(MB::ActionId::EMarkCallAsViewed) << false << "&Mark as Viewed"
                                   << kMarkComment;
        QTest::newRow("mark voicemail") << int(MB::ActionId::EMarkVoiceMailAsViewed) << false
                                        << "&Mark as Viewed" << kMarkComment;
        QTest::newRow("first") << int(MB::ActionId::ESignOut) << false << "&Sign Out"
                               << "In File/ and application_name/ menus";
        QTest::newRow("last") << int(MB::ActionId::ECheckForUpdates) << false << "Check for Updates..."
                              << "In File/ and application_name/ menus";
    }
    void actionTexts()
    {
        QFETCH(int, id);
        QFETCH(bool, unanswered);
        QFETCH(QString, text);
        QFETCH(QString, comment);
        ApplicationNameGuard name(QStringLiteral("Kestrov Test"));
        TextStore store;
        store.setUnanswered(unanswered);

        QCOMPARE(store.getText(MB::ActionId::Value(id)), text);
        checkLookup(comment);
    }

    void menuTitles_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");

        // Both menus share text and comment, so a single translation serves the two titles.
        const QString shared = QStringLiteral("Conversations and Communication menu titles");
        QTest::newRow("file") << int(MB::MenuId::EFileOrAppName) << "&File" << "File menu title";
        QTest::newRow("conversations") << int(MB::MenuId::EConversations) << "C&ommunications" << shared;
        QTest::newRow("communication") << int(MB::MenuId::ECommunication) << "C&ommunications" << shared;
        QTest::newRow("profile") << int(MB::MenuId::EProfile) << "&Profile"
                                 << "In Contacts/, Communication/any_participant/, "
                                    "Conversations/any_communication/any_participant/ and Contact/ menus";
        QTest::newRow("last") << int(MB::MenuId::ERetrieveParkedCall) << "&Retrieve Parked Call"
                              << "In Calls/ menus";
    }
    void menuTitles()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, comment);
        // Menu titles come from a static function: they depend on the id alone, and no store is
        // built.
        QCOMPARE(MenuActionStore::getText(MB::MenuId::Value(id)), text);
        checkLookup(comment);
    }

    // Entries without a table text stay as they are; only ids no table knows are logged.
    void entriesWithoutText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("logged"); // empty: nothing logged

        // A value with a name is logged by that name, one without by its number, as in the next
        // row with 43.
        QTest::newRow("core: answer") << "core" << int(Action::AnswerCall) << "invalid id: AnswerCall";
        QTest::newRow("core: unnamed") << "core" << 43 << "invalid id: 43";
        QTest::newRow("action: invalid")
            << "action" << int(MB::ActionId::EInvalid) << "invalid id: Utils::MenuBar::ActionId::Value(EInvalid)";
        QTest::newRow("action: out of range")
            << "action" << 300 << "invalid id: Utils::MenuBar::ActionId::Value(300)";
        // An empty last column means the id is known to the table but deliberately has no text
        // there, so the result is empty and the log stays silent.
        QTest::newRow("action: named by its wiring") << "action" << int(MB::ActionId::EToggleAudioCall) << "";
        QTest::newRow("action: transfer to executive")
            << "action" << int(MB::ActionId::ETransferToExecutive) << "";
        QTest::newRow("menu: participant") << "menu" << int(MB::MenuId::ECommsParticipant)
                                           << "invalid id: Utils::MenuBar::MenuId::Value(ECommsParticipant)";
        QTest::newRow("menu: invalid")
            << "menu" << int(MB::MenuId::EInvalid) << "invalid id: Utils::MenuBar::MenuId::Value(EInvalid)";
        QTest::newRow("menu: availability") << "menu" << int(MB::MenuId::EAvailability) << "";
        QTest::newRow("menu: default call type") << "menu" << int(MB::MenuId::EDefaultCallType) << "";
    }
    void entriesWithoutText()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, logged);
        TextStore store;
        TestSupport::LogCapture log;

        QString text;
        if (table == QLatin1String("core"))
            text = store.getText(Action::Id(id), MB::Context::EInvalid);
        else if (table == QLatin1String("action"))
            text = store.getText(MB::ActionId::Value(id));
        else
            text = MenuActionStore::getText(MB::MenuId::Value(id));

        // Holds for every row. What tells the known ids from the unknown ones is the log below.
        QVERIFY(text.isEmpty());
        if (logged.isEmpty()) {
            QCOMPARE(log.lines(), QStringList());
        } else {
            // An unknown id gives exactly two lines, in this order: the message with the id, then
            // the line of the failed check.
            QCOMPARE(log.lines(), QStringList({QStringLiteral("4|AppLogger|") + logged,
                                               QStringLiteral("4|AppLogger|false failed")}));
        }
    }

    // The rows follow one rule: the limit is maxLength minus reserve, but at least half of
    // maxLength. A text within the limit is returned unchanged; a longer one keeps limit - 1
    // characters and gets three dots. With 61 characters, maxLength 60 and reserve 10, the limit
    // is 50, so 49 characters and the dots remain.
    void elideText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<QString>("expected");

        const QString sixty(60, QLatin1Char('a'));
        const QString sixtyOne = sixty + QLatin1Char('b');
        const QString ellipsis = QStringLiteral("...");
        QTest::newRow("fits") << sixty << 60 << 0 << sixty;
        QTest::newRow("one too many") << sixtyOne << 60 << 0 << QString(59, QLatin1Char('a')) + ellipsis;
        // 60 - 40 would leave 20, which is below half of 60, so the limit is 30 and 29 characters
        // are kept.
        QTest::newRow("reserve 40: half the length") << sixtyOne << 60 << 40 << QString(29, QLatin1Char('a')) + ellipsis;
        QTest::newRow("reserve 10") << sixtyOne << 60 << 10 << QString(49, QLatin1Char('a')) + ellipsis;
        // The boundary case: 50 characters meet the limit of 60 - 10 exactly and are not cut.
        QTest::newRow("reserve 10, fits") << QString(50, QLatin1Char('c')) << 60 << 10 << QString(50, QLatin1Char('c'));
        QTest::newRow("negative reserve ignored") << sixtyOne << 60 << -5 << QString(59, QLatin1Char('a')) + ellipsis;
        // With a limit of 0 nothing of the text is kept, and the dots stand alone.
        QTest::newRow("no room") << QStringLiteral("abc") << 0 << 0 << ellipsis;
    }
    void elideText()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(int, reserve);
        QFETCH(QString, expected);
        QCOMPARE(Utils::MenuBarHandler::elideText(text, maxLength, reserve), expected);
    }

    // The translation tool sees each text once per comment: "&Chat" is translated twice, the
    // two marking entries share one translation.
    void translationSources()
    {
        // A multimap, because one source text can occur under several comments.
        QMultiMap<QString, QString> comments;
        QVERIFY(extractSources(comments));

        QStringList chat = comments.values(QStringLiteral("&Chat"));
        // The order of values under one key depends on insertion, so both lists are sorted before
        // they are compared.
        chat.sort();
        QStringList expectedChat{kC, kK};
        expectedChat.sort();
        QCOMPARE(chat, expectedChat);
        QCOMPARE(comments.values(QStringLiteral("&Mark as Viewed")), QStringList{kMarkComment});
        QCOMPARE(comments.values(QStringLiteral("C&ommunications")),
                 QStringList{QStringLiteral("Conversations and Communication menu titles")});
    }

    // Every text the store looks up for an entry or a menu is one the translation tool
    // extracts, under the same comment: otherwise it would never be translated.
    void everyLookedUpTextIsExtracted()
    {
        QMultiMap<QString, QString> comments;
        QVERIFY(extractSources(comments));
        TextStore store;
        // Two passes, because EDeclineOrEndCall has two texts and one pass would reach only one of
        // them.
        for (const bool unanswered : {false, true}) {
            store.setUnanswered(unanswered);
            const QMetaEnum actions = QMetaEnum::fromType<MB::ActionId::Value>();
            for (int i = 0; i < actions.keyCount(); ++i) {
                if (actions.value(i) != MB::ActionId::EInvalid)
                    store.getText(MB::ActionId::Value(actions.value(i)));
            }
        }
        const QMetaEnum menus = QMetaEnum::fromType<MB::MenuId::Value>();
        for (int i = 0; i < menus.keyCount(); ++i) {
            // These two ids have no title and would be logged as invalid, as entriesWithoutText()
            // expects.
            if (menus.value(i) != MB::MenuId::EInvalid && menus.value(i) != MB::MenuId::ECommsParticipant)
                MenuActionStore::getText(MB::MenuId::Value(menus.value(i)));
        }

        // Each pass reads the 93 entries that have a text of their own (Decline the second
        // time), and the 27 menus with a title of their own.
        QCOMPARE(m_Translator->lookups.size(), 2 * 93 + 27);
        for (const RecordingTranslator::Lookup& lookup : qAsConst(m_Translator->lookups)) {
            // Looks for the pair, not just the source: a text extracted under a different comment
            // would not be found at run time.
            QVERIFY2(comments.contains(lookup.source, lookup.comment),
                     qPrintable(lookup.source + QLatin1String(" / ") + lookup.comment));
        }
    }

private:
    // Runs the translation tool over the store's text sources; source -> comment, in the
    // store's context.
    bool extractSources(QMultiMap<QString, QString>& comments)
    {
        QTemporaryDir dir;
        if (!dir.isValid())
            return false;
        const QString ts = dir.filePath(QStringLiteral("store.ts"));
        QProcess lupdate;
        // KC_LUPDATE and KC_SOURCE_DIR must be defined as string literals by the build, since they
        // are joined with the literals beside them.
        lupdate.start(QStringLiteral(KC_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral(KC_SOURCE_DIR "/ui/pc"),
                       QStringLiteral(KC_SOURCE_DIR "/ui/pc/Utils/Menu/menu_action_store_texts.cpp"),
                       QStringLiteral(KC_SOURCE_DIR "/ui/pc/Utils/Menu/menu_action_table.cpp"),
                       QStringLiteral("-ts"), ts});
        // Waits without a time limit; false also covers a tool that could not be started.
        if (!lupdate.waitForFinished(-1))
            return false;
        const QByteArray errors = lupdate.readAllStandardError();
        // Anything on the error stream counts as failure, even with exit code 0, because a warning
        // can mean texts filed under the wrong context.
        if (lupdate.exitCode() != 0 || !errors.isEmpty()) {
            // A class the tool cannot place would move the texts to another context.
            qWarning("%s", errors.constData());
            return false;
        }

        QFile file(ts);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        // The reader keeps the latest context and source while it walks on. In the tool's output
        // the name precedes the messages of a context and the source precedes its comment, so a
        // comment belongs to the values held at that moment. Messages without a comment are not
        // collected.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment") && context == QLatin1String(kContext))
                comments.insert(source, xml.readElementText());
        }
        // atEnd() is also true after a parse error, so leaving the loop does not prove that the
        // document was read completely.
        if (xml.hasError())
            qWarning("%s", qPrintable(xml.errorString()));
        return !xml.hasError();
    }
};

// Provides main() with an application object, which must exist before a translator can be
// installed, and runs the private slots.
QTEST_MAIN(TestMenuTexts)
#include "tst_menu_texts.moc"
