// The chat input of a conversation's window as the user meets it: typing, pasting, Enter,
// the typing notice and the mention list, checked on what the simulated service received.
#include "Models/attachments_to_send_model.h"
#include "Models/Chat/message_model.h"
#include "Models/creation_ui_modes.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"
#include "libqml/components/smiley_selector.h"

#include <chat_input_view.h>
#include <clipboard_guard.h>
#include <log_capture.h>
#include <quick_scene.h>
#include <conversation_fixture.h>
#include <creation_fixture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <session_image_providers.h>
#include <sim_requests.h>
#include <spell_data_folder.h>
#include <temp_files.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTest>

#include <algorithm>
#include <sim_part.h>

using TestSupport::ChatInputView;
using TestSupport::ClipboardGuard;
using TestSupport::ConversationFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("peer@example.test");
const QString kSpace = QStringLiteral("space@example.test");
const QString kRoom = QStringLiteral("room@conference.example.test");
constexpr int kLimit = 10;
constexpr int kSpellChecking = 45; // user setting

// The lines of a rich text read as plain text, each break one character.
QString lines(QString text)
{
    // Each separator is swapped for exactly one newline, so the text keeps its length and
    // positions. The comparisons with string literals depend on that: a text cut after ten
    // characters still has ten after this call. The argument is taken by value, so the caller's
    // string stays as it was.
    return text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'))
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

// A conversation of the simulated service with a chat, one-to-one or a cloud space.
Utils::CommunicationSessionUiData* chatConversation(ConversationFixture& f, bool space, bool external = false)
{
    // The conversation always has a chat. The service kind is added just for a space, and the
    // external flag is passed on either way, so a test can ask for a space that counts as external
    // or for a plain one.
    QVariantMap opts{{QStringLiteral("chat"), true}, {QStringLiteral("external"), external}};
    if (space)
        opts.insert(QStringLiteral("kind"), QStringLiteral("pluvo"));
    // The identifier follows from the same flag as the kind. Tests later look up requests and
    // stored messages under kPeer or kSpace, so the two must stay paired.
    return f.simulated(space ? kSpace : kPeer, opts);
}

// A space of the cloud service with more than one other person: a group conversation.
Utils::CommunicationSessionUiData* groupSpace(ConversationFixture& f)
{
    // The difference from chatConversation(f, true) is the "group" option. It decides whether the
    // mention list begins with the entry for everybody: with it, two participants give three rows;
    // without it, just the participants are listed.
    return f.simulated(kSpace, {{QStringLiteral("chat"), true},
                                {QStringLiteral("kind"), QStringLiteral("pluvo")},
                                {QStringLiteral("group"), true}});
}

// The mention list's rows, top to bottom.
QList<QQuickItem*> mentionRows(QQuickItem* list)
{
    QList<QQuickItem*> rows = TestSupport::itemsNamed(list, QStringLiteral("pluvoMentionsRow"));
    // The order in which the items are found says nothing about where they are drawn, so they are
    // sorted by their vertical position. Callers rely on this: first() is then the top row, and
    // the names can be compared in the order the user reads them.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

Zelq::Controllers::ChatInterface* chatOf(ConversationFixture& f)
{
    // The result is null while the fixture has no simulated session, so a conversation has to be
    // created before this is called.
    return f.simulatedSession() ? f.simulatedSession()->getChatInterface() : nullptr;
}

// A contact of the account with a cloud identifier, in the space.
struct Person
{
    QString first;
    QString last;
    QString guid() const { return QStringLiteral("guid-") + first.toLower(); }
    QString jid() const { return first.toLower() + QStringLiteral("@example.test"); }
};

// Adds the people as contacts and lets them join kSpace, then waits for the participants model to
// catch up. The conversation must already exist and must be the space, since the interface data is
// read here and the joins name kSpace. The result is a bool because QVERIFY returns from the
// function it stands in; callers wrap the call in their own QVERIFY so that a failure ends the
// test itself.
bool joinSpace(ConversationFixture& f, const QList<Person>& people)
{
    for (const Person& person : people) {
        // The contact is created before the join, so that the participant's address already
        // belongs to someone with a name and a cloud identifier when it turns up in the space.
        TestSupport::simPeople().addContact({{QStringLiteral("jid"), person.jid()},
                                             {QStringLiteral("displayName"),
                                              person.first + QLatin1Char(' ') + person.last},
                                             {QStringLiteral("firstName"), person.first},
                                             {QStringLiteral("lastName"), person.last},
                                             {QString::number(Zelq::Contacts::Properties::PluvoGuid), person.guid()}});
        TestSupport::simConversations().participantJoins(kSpace, person.jid());
    }
    // The wait ends as soon as enough rows are there and gives false when the time runs out. The
    // test is "at least", so a model that holds more participants than the ones added here also
    // satisfies it.
    return QTest::qWaitFor([&] { return f.uiData()->getParticipants()->rowCount() >= people.size(); });
}
} // namespace

// Qt Test runs the private slots one after another; a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. Each run builds its own fixture and view,
// so no conversation, text or request is carried from one row to the next. The usual path is:
// prepare the fixture, open the view, clear the recorded requests, act through keys and mouse,
// then compare what the input shows with what the service recorded. The helpers under "private:"
// are no slots and so are not run as tests.
class TestChatMessageInput : public QObject
{
    Q_OBJECT

private slots:
    void limitKeepsTheFirstCharacters_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("entered");
        QTest::newRow("typed") << false << QStringLiteral("abcdefghijklmno");
        // Typed mark-up counts as the characters it is made of. The first ten of this row are
        // "<b>x</b>&a", and they must appear literally, not as a bold x.
        QTest::newRow("typed mark-up") << false << QStringLiteral("<b>x</b>&amp;1234");
        QTest::newRow("pasted") << true << QStringLiteral("abcdefghijklmno");
        // A line break uses up one character of the limit: "abc", a break, "defgh" and a second
        // break make ten, so the kept text ends in an empty line and nothing of "ijklmno" remains.
        QTest::newRow("pasted lines") << true << QStringLiteral("abc\ndefgh\nijklmno");
        // The cut falls inside the entity: ten characters leave "<i>a</i>&l". A limit applied to
        // the rich text behind the input, instead of to the characters shown, would give a
        // different result here.
        QTest::newRow("pasted mark-up") << true << QStringLiteral("<i>a</i>&lt;bcdefgh");
    }
    void limitKeepsTheFirstCharacters()
    {
        QFETCH(bool, paste);
        QFETCH(QString, entered);
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        ClipboardGuard clipboard;
        // The collector is in place before the view is created, so warnings raised while the view
        // loads count as well as those from the typing or pasting.
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        // The limit is lowered on the open input so that short rows can pass it. The texts in the
        // table are all longer than ten characters, so the cut takes place in each row.
        view.input()->setProperty("maxMessageLength", kLimit);

        // The two ways into the input are tested apart: a paste brings the whole text in at once
        // through the clipboard, while typing reaches the limit gradually and then has to be
        // stopped there.
        if (paste) {
            ClipboardGuard::putText(entered);
            view.press(Qt::Key_V, Qt::ControlModifier);
        } else {
            view.type(entered);
        }
        QCOMPARE(view.length(), kLimit);
        QCOMPARE(lines(view.plainText()), entered.left(kLimit));
        // The mark-up around the characters is whole: the text reads back as it shows.
        QCOMPARE(lines(QmlTextOf(view)), entered.left(kLimit));
        QCOMPARE(warnings.lines(), QStringList());
    }

    void enterSendsAndModifiedEnterBreaksTheLine_data()
    {
        QTest::addColumn<int>("modifier");
        // The modifiers travel through the table as plain ints and are turned back into
        // Qt::KeyboardModifiers where the key is pressed.
        QTest::newRow("shift") << int(Qt::ShiftModifier);
        QTest::newRow("control") << int(Qt::ControlModifier);
        QTest::newRow("alt") << int(Qt::AltModifier);
    }
    void enterSendsAndModifiedEnterBreaksTheLine()
    {
        QFETCH(int, modifier);
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        // Opening the view may already have caused requests. Clearing them here means that the
        // counts below concern the keys pressed from now on.
        simService()->clearRequests();

        view.type(QStringLiteral("hello"));
        view.press(Qt::Key_Return, Qt::KeyboardModifiers(modifier));
        // Checked before more text is typed: had the modified Enter sent "hello", the later count
        // of one could not tell which Enter was responsible.
        QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 0);
        view.type(QStringLiteral("world"));
        QCOMPARE(lines(view.plainText()), QStringLiteral("hello\nworld"));

        view.press(Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("conversation")).toString(), kPeer);
        // The break is part of the message: 5 + 1 + 5 characters make a length of 11, in one
        // request and not two.
        QCOMPARE(sent.first().value(QStringLiteral("length")).toInt(), QStringLiteral("hello\nworld").size());
        // Sending empties the input, ready for the next message.
        QCOMPARE(view.length(), 0);
    }

    // The placeholder of the empty input; Enter sends the queued files alone, and nothing
    // when there are none.
    void enterWithoutTextSendsOnlyQueuedFiles_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("one file queued") << 1;
        QTest::newRow("nothing queued") << 0;
    }
    void enterWithoutTextSendsOnlyQueuedFiles()
    {
        QFETCH(int, files);
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        TestSupport::TempFiles folder;
        // The getter's result is cast to the concrete model because addAttachment is needed. The
        // cast gives null for an object of another type, which the next line turns into a test
        // failure instead of a crash.
        auto* queue = qobject_cast<Zelq::Models::AttachmentsToSendModel*>(f.uiData()->getAttachmentsToSendModel());
        QVERIFY(queue);
        // The files are queued before the view exists, so the panel must be right from the first
        // moment it is shown: visible with one file, hidden with none. With nothing queued the
        // loop does not run.
        for (int i = 0; i < files; ++i)
            queue->addAttachment(folder.make(QStringLiteral("file%1.txt").arg(i)));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        QCOMPARE(view.textArea()->property("placeholderText").toString(), QStringLiteral("Type your message here..."));
        QQuickItem* strip = view.input()->findChild<QQuickItem*>(QStringLiteral("attachmentsPanel"));
        QVERIFY(strip);
        QCOMPARE(strip->isVisible(), files > 0);
        simService()->clearRequests();

        view.press(Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        // The same key press gives one request with a file queued and none without, so an empty
        // message never reaches the service.
        QCOMPARE(sent.size(), files > 0 ? 1 : 0);
        if (files > 0) {
            // The message carries no text of its own, hence length 0, and the number of files
            // shows that the queue went along with it.
            QCOMPARE(sent.first().value(QStringLiteral("length")).toInt(), 0);
            QCOMPARE(sent.first().value(QStringLiteral("files")).toInt(), files);
            // The panel disappears once the files have been sent. This may happen a little after
            // the key press, so the check is repeated until it holds.
            QTRY_VERIFY(!strip->isVisible());
        }
    }

    void typingNoticeFollowsTheText()
    {
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        Zelq::Controllers::ChatInterface* chat = chatOf(f);
        QVERIFY(chat);
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        simService()->clearRequests();
        // The spy is set up before the first key, so that it counts the start of the notice as
        // well as its end.
        QSignalSpy typing(chat, &Zelq::Controllers::ChatInterface::isTypingChanged);

        // Idle for the interval: the notice ends by itself.
        view.input()->setProperty("typingInterval", 50);
        view.type(QStringLiteral("a"));
        // Nothing is pressed while this waits; the 50 millisecond interval alone has to end the
        // notice.
        QTRY_VERIFY(!chat->isTyping());
        // Two changes: one to typing at the key, one back when the interval ran out. A third would
        // mean that the state flickered.
        QCOMPARE(typing.size(), 2);

        // An emptied input ends it at once, long before the interval.
        view.input()->setProperty("typingInterval", 600000);
        // The "a" is still in the input, so the text is now "ab". With an interval of 600000
        // milliseconds, ten minutes, the timer cannot be what ends the notice in this part.
        view.type(QStringLiteral("b"));
        QVERIFY(chat->isTyping());
        view.press(Qt::Key_Backspace);
        QCOMPARE(view.length(), 1);
        // One character is left, so the user still counts as typing; deleting alone does not end
        // the notice.
        QVERIFY(chat->isTyping());
        view.press(Qt::Key_Backspace);
        QCOMPARE(view.length(), 0);
        // Compared at once, without a waiting macro, because the notice has to end together with
        // the key press that empties the input.
        QVERIFY(!chat->isTyping());

        QList<bool> reported;
        for (const QVariantMap& request : requestsNamed(QStringLiteral("chat.typing")))
            reported << request.value(QStringLiteral("typing")).toBool();
        // The service hears about changes and not about keys: on and off for the idle part, on and
        // off for the emptied one. The first Backspace falls within a running notice and adds no
        // request of its own.
        QCOMPARE(reported, QList<bool>({true, false, true, false}));
    }

    void pastedImageBecomesAFile_data()
    {
        QTest::addColumn<bool>("space");
        QTest::newRow("queued in a space") << true;
        QTest::newRow("sent in a one-to-one chat") << false;
    }
    void pastedImageBecomesAFile()
    {
        QFETCH(bool, space);
        // The edition is chosen together with the kind of conversation: the cloud variant for the
        // space, the default one for the one-to-one chat.
        ConversationFixture f({}, space ? QStringLiteral("pluvo") : QString());
        QVERIFY(chatConversation(f, space));
        ClipboardGuard clipboard;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The image is on the clipboard before the view opens, and the small red square is all
        // that is there to paste.
        ClipboardGuard::putImage(image);
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        simService()->clearRequests();

        view.press(Qt::Key_V, Qt::ControlModifier);
        // The image must not end up in the text as well: the input stays empty in both rows.
        QCOMPARE(view.length(), 0);
        auto* queue = qobject_cast<Zelq::Models::AttachmentsToSendModel*>(f.uiData()->getAttachmentsToSendModel());
        // The two rows exclude each other. In a space the file waits in the queue (1 row, 0
        // transfers); in a one-to-one chat it leaves at once (0 rows, 1 transfer). Both numbers
        // are checked so that a file that is queued and also sent is noticed.
        QCOMPARE(queue->rowCount(), space ? 1 : 0);
        QCOMPARE(requestsNamed(QStringLiteral("comms.transferFile")).size(), space ? 0 : 1);
        if (space) {
            QQuickItem* strip = view.input()->findChild<QQuickItem*>(QStringLiteral("attachmentsStrip"));
            QVERIFY(strip);
            // The strip is a view on the queue and may build its entries later than the model gets
            // its row, so its count is waited for.
            QTRY_COMPARE(strip->property("count").toInt(), 1);
            QVERIFY(strip->isVisible());
        }
    }

    // The smiley button opens the picker; the chosen smiley sits after a blank and reaches
    // the peer as its emoji; the input is empty again, and nothing on the way warns.
    void chosenSmileyIsSentAsEmoji_data()
    {
        QTest::addColumn<bool>("spellChecking");
        QTest::newRow("spelling not checked") << false;
        QTest::newRow("spelling checked") << true;
    }
    void chosenSmileyIsSentAsEmoji()
    {
        QFETCH(bool, spellChecking);
        // Declared before the fixture and therefore destroyed after it, so the dictionary folder
        // is there for as long as the session lives.
        TestSupport::SpellDataFolder dictionary;
        QVERIFY(dictionary.isReady());
        ConversationFixture f;
        // The guard needs the fixture's session, so it comes after the fixture; being destroyed
        // first, it still has a session to work on when the test ends.
        TestSupport::UserSettingGuard spelling(f.session(), kSpellChecking);
        spelling.set(spellChecking);
        QVERIFY(chatConversation(f, false));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        TestSupport::QtWarningCollector warnings;
        view.type(QStringLiteral("hi"));

        QVERIFY(TestSupport::clickItem(view.input()->findChild<QQuickItem*>(QStringLiteral("smileyButton"))));
        QML::SmileySelector* picker = nullptr;
        // The picker is a window of its own and appears some time after the click. The assignment
        // inside the condition is repeated with each try, so picker holds the window found by the
        // try that succeeded; the extra parentheses mark the assignment as intended.
        QTRY_VERIFY((picker = shownPicker()));
        // A window that is not yet exposed may not handle mouse events properly, so the click on
        // the smiley has to wait for this.
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QQuickItem* first = TestSupport::findVisualItem(picker->rootObject(), QStringLiteral("smiley0"));
        QVERIFY(first);
        // The click goes to the picker's window, not the chat's, so the middle of the smiley is
        // mapped to the scene of that window.
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier,
                          first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
        // An image in rich text reads as one object replacement character in plain text. The
        // expected text is therefore "hi", a no-break space, and one character standing for the
        // smiley.
        QTRY_COMPARE(view.plainText(), QStringLiteral("hi") + QChar(QChar::Nbsp) + QChar(QChar::ObjectReplacementCharacter));

        QTRY_VERIFY(!picker->isVisible());
        // The picker was a separate window, so the focus has to be brought back to the input
        // before Enter can reach it.
        QVERIFY(view.refocus());
        view.press(Qt::Key_Return);
        Zelq::Models::Smileys table;
        // The expected emoji is read from row 0 of the smiley table, to match "smiley0" clicked
        // above. The test thus keeps working when the table's order changes, and the check for an
        // empty string keeps it from comparing with nothing.
        const QString emoji = table.index(0, 0).data(Zelq::Models::Smileys::EmojiRole).toString();
        QVERIFY(!emoji.isEmpty());
        // The message is read from the service's own record of the chat, which shows the text as
        // the peer gets it; the recorded request is used elsewhere just for its length.
        const Zelq::Simulation::ChatRecord* record = simService()->account()->chat(kPeer);
        QVERIFY(record && !record->messages.isEmpty());
        // The blank goes out as a plain one.
        QCOMPARE(record->messages.last().text, QStringLiteral("hi ") + emoji);
        QTRY_COMPARE(view.length(), 0);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // With spell checking on, the text menu offers the suggestions for the misspelt word
    // under the pointer; choosing one puts it in place of the word.
    void spellingSuggestionReplacesTheWord()
    {
        TestSupport::SpellDataFolder dictionary;
        QVERIFY(dictionary.isReady());
        ConversationFixture f;
        TestSupport::UserSettingGuard spelling(f.session(), kSpellChecking);
        spelling.set(true);
        QVERIFY(chatConversation(f, false));
        ClipboardGuard clipboard;
        // The clipboard gets a known text so that the end of the test can show it untouched: the
        // suggestion must replace the word without going through the clipboard.
        ClipboardGuard::putText(QStringLiteral("kept"));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        // The blank after "teh" finishes the word. A word still being typed is not treated as
        // misspelt yet.
        view.type(QStringLiteral("teh "));

        QRectF word;
        // Position 1 lies between the "t" and the "e", so the pointer is over the word and not at
        // its edge. The text area is known here as a plain item, so its method is called by name
        // through the meta-object.
        QMetaObject::invokeMethod(view.textArea(), "positionToRectangle", Q_RETURN_ARG(QRectF, word), Q_ARG(int, 1));
        QTest::mouseClick(view.window(), Qt::RightButton, Qt::NoModifier,
                          view.textArea()->mapToScene(word.center()).toPoint());
        QQuickItem* the = nullptr;
        // The suggestion is looked up again and again until an entry reading "the" is visible.
        QTRY_VERIFY((the = suggestion(view, QStringLiteral("the"))));
        // Once the menu has finished opening.
        QObject* menu = view.window()->contentItem()->findChild<QObject*>(QStringLiteral("textMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        // The popup takes its final place when the window next draws.
        QSignalSpy drawn(view.window(), &QQuickWindow::frameSwapped);
        // The spy exists before the redraw is asked for, so the signal of that frame cannot be
        // missed. Without the wait the click could be aimed at a place the entry then moves away
        // from.
        view.window()->update();
        QVERIFY(drawn.wait());
        QVERIFY(TestSupport::clickItem(the));
        // The three letters are replaced and the blank after them stays. A replacement that took
        // in the blank would read "the" without it.
        QTRY_COMPARE(view.plainText(), QStringLiteral("the "));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // The text menu opens on a right-click over the text, and its entries act on the text and
    // the clipboard.
    void textMenuEntriesActOnTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QString>("clipboardAfter");
        const QString kept = QStringLiteral("kept");
        // Selecting must change neither text nor clipboard, so the clipboard still holds the
        // "kept" put there before the menu was opened.
        QTest::newRow("select all") << QStringLiteral("hello") << false << QStringLiteral("Select All")
                                    << QStringLiteral("hello") << QStringLiteral("hello") << kept;
        QTest::newRow("copy") << QStringLiteral("hello") << true << QStringLiteral("Copy") << QStringLiteral("hello")
                              << QStringLiteral("hello") << QStringLiteral("hello");
        QTest::newRow("cut") << QStringLiteral("hello") << true << QStringLiteral("Cut") << QString() << QString()
                             << QStringLiteral("hello");
        // The blank at the end of the typed text makes the place of the insertion visible: pasting
        // at the cursor gives "hi kept". Had the right-click at the start of the text moved the
        // cursor there, the result would read "kepthi ".
        QTest::newRow("paste") << QStringLiteral("hi ") << false << QStringLiteral("Paste")
                               << QStringLiteral("hi kept") << QString() << kept;
    }
    void textMenuEntriesActOnTheText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, selectFirst);
        QFETCH(QString, entry);
        QFETCH(QString, textAfter);
        QFETCH(QString, selectedAfter);
        QFETCH(QString, clipboardAfter);
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        ClipboardGuard clipboard;
        ClipboardGuard::putText(QStringLiteral("kept"));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        view.type(typed);
        QCOMPARE(view.plainText(), typed);
        if (selectFirst) {
            view.press(Qt::Key_A, Qt::ControlModifier);
            // The selection has to be complete before the menu opens, because Copy and Cut act on
            // it and the right-click that follows must leave it in place.
            QTRY_COMPARE(view.textArea()->property("selectedText").toString(), typed);
        }

        QRectF first;
        // Position 0 is asked for because it exists for every row's text, whatever its length, and
        // its rectangle lies over the first line.
        QMetaObject::invokeMethod(view.textArea(), "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        QTest::mouseClick(view.window(), Qt::RightButton, Qt::NoModifier,
                          view.textArea()->mapToScene(first.center()).toPoint());
        QObject* menu = nullptr;
        QTRY_VERIFY((menu = view.window()->contentItem()->findChild<QObject*>(QStringLiteral("textMenu"))));
        // Finding the menu object is not enough: it can exist before it is shown. "opened" becomes
        // true when the opening has finished, and the entries can be clicked from then on.
        QTRY_VERIFY(menu->property("opened").toBool());
        // The popup takes its final place when the window next draws.
        QSignalSpy drawn(view.window(), &QQuickWindow::frameSwapped);
        view.window()->update();
        QVERIFY(drawn.wait());
        QQuickItem* item = menuEntry(menu, entry);
        QVERIFY(item);
        // A disabled entry would swallow the click without effect, and the failure would then show
        // up later as a wrong text. Checking it here names the cause.
        QVERIFY(item->isEnabled());
        QVERIFY(TestSupport::clickItem(item));

        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_COMPARE(view.plainText(), textAfter);
        // The selection is part of the result: Copy keeps "hello" selected, Cut leaves nothing to
        // select, and Paste ends without a selection.
        QTRY_COMPARE(view.textArea()->property("selectedText").toString(), selectedAfter);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    }

    // With spell checking on, a misspelt word that is no longer being typed shows a red wave
    // under exactly its letters; known words, the word being typed and spell checking off
    // show none.
    void misspeltWordsAreUnderlined_data()
    {
        QTest::addColumn<bool>("spellingOn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("underlined");
        QTest::newRow("misspelt word between known ones")
            << true << QStringLiteral("hello teh world ") << QStringList{QStringLiteral("teh")};
        QTest::newRow("two misspelt words")
            << true << QStringLiteral("teh world recieve ") << QStringList{QStringLiteral("teh"), QStringLiteral("recieve")};
        QTest::newRow("known words only") << true << QStringLiteral("hello world ") << QStringList{};
        // There is no blank after "teh", so the word counts as unfinished. The row differs from
        // the first one in that point and must show no wave.
        QTest::newRow("misspelt word still being typed") << true << QStringLiteral("hello teh") << QStringList{};
        QTest::newRow("spell checking off") << false << QStringLiteral("hello teh world ") << QStringList{};
    }
    void misspeltWordsAreUnderlined()
    {
        QFETCH(bool, spellingOn);
        QFETCH(QString, typed);
        QFETCH(QStringList, underlined);
        TestSupport::SpellDataFolder dictionary;
        QVERIFY(dictionary.isReady());
        ConversationFixture f;
        TestSupport::UserSettingGuard spelling(f.session(), kSpellChecking);
        spelling.set(spellingOn);
        QVERIFY(chatConversation(f, false));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());

        view.type(typed);

        QCOMPARE(view.plainText(), typed);
        // Where the words lie, as the text area lays them out.
        QList<QRectF> expected;
        for (const QString& word : underlined) {
            // The first occurrence is taken, so a misspelt word may stand just once in a row's
            // text. In "teh world recieve " the words begin at 0 and 10 and end before 3 and 17.
            const int begin = typed.indexOf(word);
            QRectF first;
            QRectF after;
            QMetaObject::invokeMethod(view.textArea(), "positionToRectangle", Q_RETURN_ARG(QRectF, first),
                                      Q_ARG(int, begin));
            QMetaObject::invokeMethod(view.textArea(), "positionToRectangle", Q_RETURN_ARG(QRectF, after),
                                      Q_ARG(int, begin + word.size()));
            // The rectangle runs from the top of the cursor before the first letter to the bottom
            // of the cursor after the last one. Its left and right edges are therefore the edges
            // of the word, without the blank that follows.
            expected << QRectF(view.textArea()->mapToScene(first.topLeft()),
                               view.textArea()->mapToScene(after.bottomLeft()));
        }
        // Hidden underline items are left out, since an item may exist without being shown.
        // Sorting by x puts the waves in reading order, which pairs wave i with word i below; this
        // needs the words on one line and listed from left to right in the table.
        const auto shownWaves = [&view] {
            QList<QQuickItem*> waves;
            for (QQuickItem* item : TestSupport::itemsNamed(view.textArea(), QStringLiteral("misspeltUnderline")))
                if (item->isVisible())
                    waves << item;
            std::sort(waves.begin(), waves.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
            return waves;
        };
        // Highlighting comes after the typing, so the expected number is waited for. In the rows
        // that expect no wave this passes at once with 0 and 0, which proves little by itself; the
        // second count after a drawn frame is the one that catches a wave arriving late.
        QTRY_COMPARE(shownWaves().size(), expected.size());
        // Nothing more arrives once the highlighting has settled.
        QVERIFY(TestSupport::renderFrame(view.window()));
        // Collected anew, because the items seen while waiting may have been replaced or joined by
        // others in the meantime.
        const QList<QQuickItem*> waves = shownWaves();
        QCOMPARE(waves.size(), expected.size());
        const QImage shot = TestSupport::QuickScene::grab(view.window()->contentItem());
        QVERIFY(!shot.isNull());
        for (int i = 0; i < waves.size(); ++i) {
            // Wave and word are both brought into scene coordinates, the ones used for the picture
            // as well, so the numbers can be compared directly.
            const QRectF wave = waves.at(i)->mapRectToScene(QRectF(0, 0, waves.at(i)->width(), waves.at(i)->height()));
            const QRectF word = expected.at(i);
            QVERIFY2(qAbs(wave.left() - word.left()) <= 1 && qAbs(wave.right() - word.right()) <= 1,
                     qPrintable(QStringLiteral("wave %1..%2, word %3..%4")
                                    .arg(wave.left()).arg(wave.right()).arg(word.left()).arg(word.right())));
            // The wave's top may lie from 4 pixels above the lower edge of the word's rectangle to
            // 2 below it. This leaves room for font differences but not for a line through the
            // letters or on the next row.
            QVERIFY(wave.top() >= word.bottom() - 4 && wave.top() <= word.bottom() + 2);
            // Drawn in red on the window.
            int red = 0;
            // The rectangle is widened to whole pixels. QRect's right() and bottom() name the last
            // pixel inside, so both loops include their end value.
            const QRect pixels = wave.toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    // The bounds accept pixels blended with the background at the edges of the
                    // thin line, while grey or black text, whose three parts are about equal,
                    // fails them.
                    if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                        ++red;
                }
            // A wave need not cover each column strongly, so half its width in red pixels is
            // enough: a wave 20 pixels wide needs 10. The count is printed when the check fails.
            QVERIFY2(red >= pixels.width() / 2, qPrintable(QString::number(red)));
        }
    }

    // The New Chat tab's input starts the chat with the first message once a contact is
    // chosen; in the cloud-service edition an e-mail address searched for is enough; without
    // either it takes no keys.
    void newChatTabStartsTheChat_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("takesKeys");
        QTest::newRow("contact chosen") << true << QString() << QString() << true;
        QTest::newRow("nobody chosen") << false << QString() << QString() << false;
        // The address alone makes the input usable here. The row below searches for a mere name in
        // the same edition, and the last row searches for the same address in the other edition;
        // both must leave the input closed.
        QTest::newRow("cloud edition, e-mail searched") << false << "pluvo" << "zed@example.test" << true;
        QTest::newRow("cloud edition, name searched") << false << "pluvo" << "zed" << false;
        QTest::newRow("other edition, e-mail searched") << false << QString() << "zed@example.test" << false;
    }
    void newChatTabStartsTheChat()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, variant);
        QFETCH(QString, searched);
        QFETCH(bool, takesKeys);
        ConversationFixture f({}, variant);
        Zelq::Contacts::ContactPtr contact =
            TestSupport::addCreationContact(f.session(), QStringLiteral("nora@example.test"), QStringLiteral("Nora"));
        QVERIFY(contact);
        // The tab goes by itself once the chat starts.
        QPointer<Utils::CreationUiData> tab =
            new Utils::CreationUiData(nullptr, f.session(), Models::CreationUiModes::NewMessage);
        QSignalSpy started(tab.data(), &Utils::CreationUiData::startChat);
        if (chosen)
            tab->appendContacts({contact});
        // No conversation exists yet, so the view gets no conversation data and works on the tab
        // instead.
        ChatInputView view(f, nullptr, tab);
        QVERIFY(view.open());
        if (!searched.isEmpty()) {
            QQuickItem* search = view.window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("searchField"));
            QVERIFY(search);
            search->forceActiveFocus();
            QTRY_VERIFY(search->hasActiveFocus());
            view.type(searched);
            QCOMPARE(search->property("text").toString(), searched);
            // Searching moved the focus to the search field. It has to go back, or "Hello" would
            // be typed into the search and the check of the input's text would mean nothing.
            QVERIFY(view.refocus());
        }
        QCOMPARE(view.input()->isEnabled(), takesKeys);

        view.type(QStringLiteral("Hello"));
        // With the input closed the keys must leave no trace; this checks the effect, where the
        // line on isEnabled checks the state.
        QCOMPARE(view.plainText(), takesKeys ? QStringLiteral("Hello") : QString());
        // For the searched address the test ends once the input has taken the text. Starting the
        // chat by Enter is checked with the chosen contact alone.
        if (!chosen && takesKeys) {
            delete tab.data();
            return;
        }
        view.press(Qt::Key_Return);
        QCOMPARE(started.size(), chosen ? 1 : 0);
        // The first argument of the signal is the message typed, so the chat starts with it and
        // the user need not enter it again.
        if (chosen)
            QCOMPARE(started.first().first().toString(), QStringLiteral("Hello"));
        else
            QCOMPARE(view.length(), 0);
        delete tab.data();
    }

    // In a New Message tab, a name typed into the search field lists the matching contacts
    // under "My Contacts"; the one clicked becomes the chosen contact, and nothing logs a
    // failed guard.
    void newMessageTabFindsTheTypedName()
    {
        ConversationFixture f;
        const QString name = QStringLiteral("Bram Quillfeather");
        Zelq::Contacts::ContactPtr contact =
            TestSupport::addCreationContact(f.session(), QStringLiteral("bram.quillfeather@example.test"), name);
        QVERIFY(contact);
        // The capture begins before the tab and the view are created, so failed guards from
        // setting them up are found too.
        TestSupport::LogCapture log;
        QPointer<Utils::CreationUiData> tab =
            new Utils::CreationUiData(nullptr, f.session(), Models::CreationUiModes::NewMessage);
        ChatInputView view(f, nullptr, tab);
        QVERIFY(view.open());
        QQuickItem* search = view.window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus();
        QTRY_VERIFY(search->hasActiveFocus());

        view.type(QStringLiteral("Bram"));

        QCOMPARE(search->property("text").toString(), QStringLiteral("Bram"));
        // Headings and contacts are both rows of the same name, so a row is told by its text.
        // Hidden rows are skipped, because a list may keep items that it does not show.
        const auto row = [&view](const QString& text) -> QQuickItem* {
            for (QQuickItem* item : TestSupport::itemsNamed(view.window()->contentItem(), QStringLiteral("searchResultRow")))
                if (item->isVisible() && item->property("text").toString() == text)
                    return item;
            return nullptr;
        };
        QTRY_VERIFY(row(QStringLiteral("My Contacts")));
        QQuickItem* found = nullptr;
        QTRY_VERIFY((found = row(name)));
        // The heading and the contact are both found by text, but the contact has to accept a
        // click, so its state is checked before the click.
        QVERIFY(found->isEnabled());

        QVERIFY(TestSupport::clickItem(found));

        QQuickItem* chosen = nullptr;
        QTRY_VERIFY((chosen = TestSupport::findVisualItem(view.window()->contentItem(), QStringLiteral("chosen0"))));
        // The shown text may go on after the name, so its beginning is compared.
        QVERIFY(chosen->property("text").toString().startsWith(name));
        QCOMPARE(tab->getContactSelectionModel()->rowCount(), 1);
        // Choosing a contact clears the search field, ready for the next name.
        QCOMPARE(search->property("text").toString(), QString());
        // The window's title-bar observer is the application's, which a test has not.
        const QStringList failed =
            log.failedGuards().filter(QRegularExpression(QStringLiteral("^(?!.*NativeEventObserver)")));
        // Joined into one string, so that a failure prints the guards themselves and not just
        // their number.
        QCOMPARE(failed.join(QLatin1Char('\n')), QString());
        delete tab.data();
    }

    // Screen readers hear the messages that arrived, together, once they stop arriving, each
    // with its sender's display name, or the address of a sender who is no contact.
    void screenReaderHearsTheLatestMessages_data()
    {
        QTest::addColumn<QString>("contactName");
        QTest::newRow("sender outside the contacts") << QString();
        QTest::newRow("sender among the contacts") << QStringLiteral("Petra Pellworm");
    }
    void screenReaderHearsTheLatestMessages()
    {
        QFETCH(QString, contactName);
        ConversationFixture f;
        if (!contactName.isEmpty()) {
            TestSupport::simPeople().addContact({{QStringLiteral("jid"), kPeer},
                                                 {QStringLiteral("displayName"), contactName}});
            // Contacts arrive with a delay. Waiting until the manager finds the contact by its
            // address makes sure that the name is known before the first message comes in.
            QTRY_VERIFY(f.session()->contactsManager()->getContactByJid(kPeer));
        }
        const QString shownSender = contactName.isEmpty() ? kPeer : contactName;
        Utils::CommunicationSessionUiData* uiData = chatConversation(f, false);
        QVERIFY(uiData);
        Zelq::Controllers::ChatInterface* chat = chatOf(f);
        auto* messages = new Models::Chat::MessageModel(chat->getMessageModel(), nullptr, nullptr,
                                                        f.session()->contactsManager(), uiData);
        // The message model is set before the view is opened, so the view finds it in place when
        // it is built.
        uiData->setMessageModel(messages);
        ChatInputView view(f, uiData);
        QVERIFY(view.open());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.textArea());
        QVERIFY(accessible);

        // The two messages follow each other without a pause, so both fall into the same
        // announcement.
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("one"));
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("two"));
        // This stops at the first description that is not empty. If the messages were announced
        // one by one, that description would hold "one" alone and the comparison below would fail.
        QTRY_VERIFY(!accessible->text(QAccessible::Description).isEmpty());
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Message from %1: one, Message from %1: two").arg(shownSender));
    }

    // In the cloud-service edition a chat outside the cloud service, or a space that people
    // outside the company take part in, is marked external; the marker's tooltip says which.
    void externalChatsAreMarked_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("space");
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("tip");
        const QString chatTip = QStringLiteral("External Message");
        const QString spaceTip = QStringLiteral("People outside your company are included in this space");
        // This chat is marked although its external flag is false: in this edition being outside
        // the cloud service is enough. For a space the flag decides, as the next two rows show.
        QTest::newRow("cloud edition, one-to-one chat") << "pluvo" << false << false << true << chatTip;
        QTest::newRow("cloud edition, space") << "pluvo" << true << false << false << QString();
        QTest::newRow("cloud edition, external space") << "pluvo" << true << true << true << spaceTip;
        QTest::newRow("other edition") << "desktop" << false << false << false << QString();
        QTest::newRow("other edition, external space") << "desktop" << true << true << false << QString();
    }
    void externalChatsAreMarked()
    {
        QFETCH(QString, variant);
        QFETCH(bool, space);
        QFETCH(bool, external);
        QFETCH(bool, marked);
        QFETCH(QString, tip);
        ConversationFixture f({}, variant);
        QVERIFY(chatConversation(f, space, external));
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        QQuickItem* marker = view.input()->findChild<QQuickItem*>(QStringLiteral("externalMarker"));
        QVERIFY(marker);
        // The marker item exists in every row; what changes is whether it is visible.
        QCOMPARE(marker->isVisible(), marked);
        if (!marked)
            return;

        // The pointer comes onto the marker from outside it.
        QSignalSpy tooltips(view.input(), SIGNAL(showTooltip(QString)));
        QVERIFY(tooltips.isValid());
        // Hovering is noticed as a movement onto the item. The pointer is first put near the
        // window's corner, so that the next move really enters the marker.
        QTest::mouseMove(view.window(), QPoint(1, 1));
        QTest::mouseMove(view.window(),
                         marker->mapToScene(QPointF(marker->width() / 2, marker->height() / 2)).toPoint());
        QTRY_COMPARE(tooltips.count(), 1);
        QCOMPARE(tooltips.first().first().toString(), tip);
    }

    // "@" and letters list the matching participants, at most 250 pixels high; a blank
    // hides the list.
    void mentionListFollowsTheAtWord_data()
    {
        QTest::addColumn<int>("matching");
        QTest::addColumn<int>("height");
        QTest::newRow("three") << 3 << 122;
        // Ten matching rows would need more room than the limit allows, so the height stops at
        // 250, while three rows take the 122 they need.
        QTest::newRow("ten") << 10 << 250;
    }
    void mentionListFollowsTheAtWord()
    {
        QFETCH(int, matching);
        QFETCH(int, height);
        ConversationFixture f({}, QStringLiteral("pluvo"));
        QVERIFY(chatConversation(f, true));
        // Bert Quill has no name part beginning with "al", so he must be left out. The number of
        // entries then equals the number of matching people and shows that the list was filtered.
        QList<Person> people{{QStringLiteral("Bert"), QStringLiteral("Quill")}};
        for (int i = 0; i < matching; ++i)
            people << Person{QStringLiteral("Al") + QChar('a' + i), QStringLiteral("Stone")};
        QVERIFY(joinSpace(f, people));
        TestSupport::SessionImageProviders avatars(f.factory());
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());

        // The word is in capitals and the names are not, so the match has to ignore letter case.
        view.type(QStringLiteral("hi @AL"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions"))));
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->property("itemCount").toInt(), matching);
        QTRY_COMPARE(qRound(list->height()), height);

        view.type(QStringLiteral(" "));
        // The list item is looked for by name and must be gone altogether, not just invisible.
        QTRY_VERIFY(!view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions")));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Enter with a candidate selected puts its mention in place of the word and sends
    // nothing; the next Enter sends the mention by name.
    void enterChoosesTheMentionInsteadOfSending()
    {
        ConversationFixture f({}, QStringLiteral("pluvo"));
        QVERIFY(chatConversation(f, true));
        const Person alma{QStringLiteral("Alma"), QStringLiteral("Stone")};
        QVERIFY(joinSpace(f, {alma, {QStringLiteral("Bert"), QStringLiteral("Quill")}}));
        TestSupport::SessionImageProviders avatars(f.factory());
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        simService()->clearRequests();

        view.type(QStringLiteral("@al"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions"))));
        QTRY_VERIFY(list->isVisible());
        view.press(Qt::Key_Return);
        // While the list is open, Enter belongs to it. The count is taken right after the key,
        // before the second Enter may send.
        QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 0);
        // The typed word gave way to one picture.
        QCOMPARE(view.plainText(), QString(QChar(QChar::ObjectReplacementCharacter)));
        // The list has to be gone before Enter is pressed again, because an open list would take
        // that key too.
        QTRY_VERIFY(!view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions")));

        view.press(Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        // The picture in the input counts as the name it stands for: "@Alma Stone" has 11
        // characters, although the input held a single one.
        QCOMPARE(sent.first().value(QStringLiteral("length")).toInt(), (QStringLiteral("@%1 %2").arg(alma.first, alma.last)).size());
        // The mention is tied to the person by the cloud identifier, so two people of the same
        // name could still be told apart.
        QCOMPARE(sent.first().value(QStringLiteral("mentions")).toStringList(), QStringList{alma.guid()});
    }

    // In a space the list starts with the entry that mentions everybody; one press takes
    // it, and the message goes out mentioning all.
    void everybodyIsMentionedWithOnePress_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("click") << true;
        QTest::newRow("enter") << false;
    }
    void everybodyIsMentionedWithOnePress()
    {
        QFETCH(bool, click);
        ConversationFixture f({}, QStringLiteral("pluvo"));
        QVERIFY(groupSpace(f));
        QVERIFY(joinSpace(f, {{QStringLiteral("Alma"), QStringLiteral("Stone")},
                              {QStringLiteral("Bert"), QStringLiteral("Quill")}}));
        TestSupport::SessionImageProviders avatars(f.factory());
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        simService()->clearRequests();

        view.type(QStringLiteral("hi @"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions"))));
        QTRY_VERIFY(list->isVisible());
        // No letters follow the "@", so both participants match; with the entry for everybody that
        // makes three rows.
        QTRY_COMPARE(mentionRows(list).size(), 3);
        QQuickItem* everybody = mentionRows(list).first();
        QVERIFY(everybody->property("groupAll").toBool());
        QSignalSpy picked(everybody, SIGNAL(groupMentionSelected(QObject*)));
        QVERIFY(picked.isValid());
        // The click also proves that the row reports the choice itself. Enter presses nothing on
        // the row, so for that way just the result in the text is compared; it shows too that the
        // top row is selected from the start.
        if (click) {
            QVERIFY(TestSupport::clickItem(everybody));
            QCOMPARE(picked.count(), 1);
        } else {
            view.press(Qt::Key_Return);
        }
        QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 0);
        // The "@" is replaced by one picture, and "hi " in front of it is left alone.
        QTRY_COMPARE(view.plainText(), QStringLiteral("hi ") + QChar(QChar::ObjectReplacementCharacter));
        QTRY_VERIFY(!view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions")));

        view.press(Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        // A mention of everybody is recorded as a single entry that names no person, unlike a
        // mention of one participant, which carries that person's identifier.
        QCOMPARE(sent.first().value(QStringLiteral("mentions")).toStringList(), QStringList{QStringLiteral("[{}]")});
        const Zelq::Simulation::ChatRecord* record = simService()->account()->chat(kSpace);
        QVERIFY(record && !record->messages.isEmpty());
        // The stored text shows what readers get: the picture has become "@all".
        QCOMPARE(record->messages.last().text, QStringLiteral("hi @all"));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Rows name the person as given, "Unknown" when there is no name; in a space the first
    // row mentions everybody, with its own picture.
    void mentionRowsShowTheNameAsGiven_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("space") << true << QStringList{"all", "Alma Stone", "Bert Quill", "Unknown"};
        QTest::newRow("one to one") << false << QStringList{"Alma Stone", "Bert Quill", "Unknown"};
    }
    void mentionRowsShowTheNameAsGiven()
    {
        QFETCH(bool, group);
        QFETCH(QStringList, names);
        ConversationFixture f({}, QStringLiteral("pluvo"));
        // Both cases are spaces of the cloud service. They differ in the "group" option, and that
        // decides whether the row "all" is expected.
        QVERIFY(group ? groupSpace(f) : chatConversation(f, true));
        using Key = Zelq::Contacts::Properties;
        const QString guid = QString::number(Key::PluvoGuid);
        const QString first = QString::number(Key::FirstName);
        const QString last = QString::number(Key::LastName);
        // Three ways of being named: a display name, first and last name without a display name,
        // and neither. The last one must be shown as "Unknown". joinSpace is no use here, because
        // it gives each person all the names.
        const QList<QVariantMap> people{
            {{"jid", "alma@example.test"}, {"displayName", "Alma Stone"}, {guid, "guid-alma"}},
            {{"jid", "bert@example.test"}, {first, "Bert"}, {last, "Quill"}, {guid, "guid-bert"}},
            {{"jid", "nameless@example.test"}, {guid, "guid-nameless"}}};
        for (const QVariantMap& person : people) {
            TestSupport::simPeople().addContact(person);
            TestSupport::simConversations().participantJoins(kSpace, person.value("jid").toString());
        }
        QTRY_COMPARE(f.uiData()->getParticipants()->rowCount(), people.size());
        QAbstractItemModel* candidates = f.uiData()->getPluvoMentionsParticipants();
        QVERIFY(candidates);
        // The tester follows the model's signals for as long as it lives and reports broken row
        // counts or indexes as failures of this test, also while the list is using the model.
        QAbstractItemModelTester tester(candidates, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::SessionImageProviders avatars(f.factory());
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());

        view.type(QStringLiteral("@"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions"))));
        QTRY_COMPARE(mentionRows(list).size(), names.size());
        QStringList shown;
        for (QQuickItem* row : mentionRows(list)) {
            const bool all = row->property("groupAll").toBool();
            // shown is empty just while the first row is looked at, so this demands the flag on
            // the top row of a group and its absence on the others.
            QCOMPARE(all, group && shown.isEmpty());
            auto* everyone = row->findChild<QQuickItem*>(QStringLiteral("mentionEveryone"));
            auto* picture = row->findChild<QQuickItem*>(QStringLiteral("mentionAllAvatar"));
            // Each row holds the label and the picture for everybody, and merely hides them when
            // it stands for a person. They must therefore be found in all rows.
            QVERIFY(everyone && picture);
            QCOMPARE(everyone->isVisible(), all);
            QCOMPARE(picture->isVisible(), all);
            if (all) {
                QCOMPARE(everyone->property("text").toString(), QStringLiteral("Mention everyone"));
                QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
            }
            // Added after the checks, since the test for the first row depends on the list still
            // being empty.
            shown << row->findChild<QQuickItem*>(QStringLiteral("mentionName"))->property("text").toString();
        }
        QCOMPARE(shown, names);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Up and Down move through the candidates, Enter takes the selected one; Escape closes
    // the list and leaves the typed word.
    void mentionListKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosen"); // -1: the list closes
        QTest::newRow("first by default") << QList<int>{} << 0;
        // The selection goes from 0 to 1 to 2 and back to 1, so the second person is taken.
        QTest::newRow("down twice, up once") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
        // Three candidates have the indexes 0 to 2. The third Down finds no further row and the
        // selection stays at 2, without jumping back to the start.
        QTest::newRow("down past the end") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 2;
        QTest::newRow("escape") << QList<int>{Qt::Key_Escape} << -1;
    }
    void mentionListKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, chosen);
        ConversationFixture f({}, QStringLiteral("pluvo"));
        QVERIFY(chatConversation(f, true));
        // The expected choice is an index into this list, so the candidates must appear in the
        // order of joining. Sorted by name, Alba would come first and index 0 would point to the
        // wrong person.
        const QList<Person> people{{QStringLiteral("Alma"), QStringLiteral("Stone")},
                                   {QStringLiteral("Alba"), QStringLiteral("Quill")},
                                   {QStringLiteral("Alva"), QStringLiteral("Marsh")}};
        QVERIFY(joinSpace(f, people));
        TestSupport::SessionImageProviders avatars(f.factory());
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        simService()->clearRequests();

        view.type(QStringLiteral("@al"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions"))));
        QTRY_VERIFY(list->isVisible());
        for (int key : keys)
            view.press(Qt::Key(key));
        // Escape ends the test here: the list is gone and "@al" is still in the input, neither
        // removed nor turned into a mention.
        if (chosen < 0) {
            QTRY_VERIFY(!view.input()->findChild<QQuickItem*>(QStringLiteral("pluvoMentions")));
            QCOMPARE(view.plainText(), QStringLiteral("@al"));
            return;
        }
        // The first Enter takes the selected candidate, the second sends the message. One request
        // in all shows that the first one did not send.
        view.press(Qt::Key_Return);
        view.press(Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("mentions")).toStringList(), QStringList{people.at(chosen).guid()});
    }

    // The candidates are the participants with a name part starting with the word, read
    // literally and in any letter case; outside the cloud service there are none.
    // The conversation's input takes keys only while its chat can be sent: each condition,
    // changed while the input is shown, against keys the user presses.
    void conversationInputFollowsTheServiceState_data()
    {
        using Zelq::Sessions::SubSession;
        QTest::addColumn<bool>("space");
        QTest::addColumn<int>("subSession");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("chatActionOff");
        QTest::addColumn<bool>("takesKeys");
        // A room conversation's creation options, else a one-to-one chat or space; what then
        // happens to the room ("exists", "replies").
        QTest::addColumn<QVariantMap>("room");
        QTest::addColumn<QVariantMap>("roomChange");
        // A negative sub-session means that no connection is touched; the state given next to it
        // in those rows is then not used.
        constexpr int none = -1;
        QTest::newRow("one-to-one, all up") << false << none << 0 << false << true << QVariantMap() << QVariantMap();
        QTest::newRow("one-to-one, XMPP reconnecting")
            << false << int(SubSession::XMPP) << int(SubSession::Reconnecting) << false << false << QVariantMap() << QVariantMap();
        QTest::newRow("one-to-one, XMPP connecting")
            << false << int(SubSession::XMPP) << int(SubSession::Connecting) << false << false << QVariantMap() << QVariantMap();
        QTest::newRow("one-to-one, chat action disabled") << false << none << 0 << true << false << QVariantMap() << QVariantMap();
        QTest::newRow("cloud space, all up") << true << none << 0 << false << true << QVariantMap() << QVariantMap();
        QTest::newRow("cloud space, cloud service connecting")
            << true << int(SubSession::Pluvo) << int(SubSession::Connecting) << false << false << QVariantMap() << QVariantMap();
        // The same loss that closes a one-to-one chat leaves a space usable, because a space
        // depends on the connection to the cloud service.
        QTest::newRow("cloud space, XMPP reconnecting")
            << true << int(SubSession::XMPP) << int(SubSession::Reconnecting) << false << true << QVariantMap() << QVariantMap();
        const QVariantMap group{{QStringLiteral("kind"), QStringLiteral("group")}};
        // This is a copy, so the two entries added below do not reach the plain room's options in
        // group.
        QVariantMap broadcast = group;
        broadcast.insert(QStringLiteral("broadcast"), true);
        broadcast.insert(QStringLiteral("broadcastReplies"), true);
        QTest::newRow("room, all up") << false << none << 0 << false << true << group << QVariantMap();
        QTest::newRow("room destroyed")
            << false << none << 0 << false << false << group << QVariantMap{{QStringLiteral("exists"), false}};
        QTest::newRow("broadcast room, replies allowed")
            << false << none << 0 << false << true << broadcast << QVariantMap();
        QTest::newRow("broadcast room, replies stopped")
            << false << none << 0 << false << false << broadcast << QVariantMap{{QStringLiteral("replies"), false}};
    }
    void conversationInputFollowsTheServiceState()
    {
        QFETCH(bool, space);
        QFETCH(int, subSession);
        QFETCH(int, state);
        QFETCH(bool, chatActionOff);
        QFETCH(bool, takesKeys);
        QFETCH(QVariantMap, room);
        QFETCH(QVariantMap, roomChange);
        ConversationFixture f({}, space ? QStringLiteral("pluvo") : QString());
        // The room's options decide first; without them the conversation is the space or the peer.
        // The same identifier is expected in the request at the end.
        const QString conversation = !room.isEmpty() ? kRoom : space ? kSpace : kPeer;
        if (room.isEmpty()) {
            QVERIFY(chatConversation(f, space));
        } else {
            // room is this run's own copy of the table's value, so adding the chat option changes
            // nothing for other rows.
            room.insert(QStringLiteral("chat"), true);
            QVERIFY(f.simulated(kRoom, room));
        }
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        // Every row starts with a working input. That makes sure that a closed input further down
        // is the result of the change and not of the way the conversation was set up.
        QVERIFY(view.textArea()->isEnabled());
        simService()->clearRequests();

        // A change is applied just when its key is present. Reading a missing key would give false
        // and would destroy the room in rows that never asked for it.
        if (roomChange.contains(QStringLiteral("exists")))
            TestSupport::simConversations().setRoomExists(kRoom, roomChange.value(QStringLiteral("exists")).toBool());
        if (roomChange.contains(QStringLiteral("replies")))
            TestSupport::simConversations().setBroadcastReplyAllowed(kRoom, roomChange.value(QStringLiteral("replies")).toBool());

        if (subSession >= 0)
            TestSupport::simSession().setSubSessionState(subSession, state);
        if (chatActionOff) {
            Zelq::Actions::Action* chat = f.uiData()->getActionsProvider()->getActionById(Zelq::Actions::Action::Chat);
            QVERIFY(chat);
            chat->setEnabled(false);
        }
        // The state reaches the input with some delay, so it is waited for. In rows where the
        // input stays open this holds from the beginning, and the typing below is the real check.
        QTRY_COMPARE(view.textArea()->property("readOnly").toBool(), !takesKeys);
        QCOMPARE(view.textArea()->isEnabled(), takesKeys);

        // The user clicks into the input and types.
        QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier,
                          view.textArea()->mapToScene(QPointF(4, 4)).toPoint());
        // The focus is put on the input even when it is closed, so that missing text is due to the
        // input refusing the keys and not to the keys going elsewhere.
        QVERIFY(view.refocus());
        view.type(QStringLiteral("abc"));
        view.press(Qt::Key_Return);
        if (takesKeys) {
            const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().value(QStringLiteral("conversation")).toString(), conversation);
            QCOMPARE(sent.first().value(QStringLiteral("length")).toInt(), 3);
        } else {
            QCOMPARE(view.plainText(), QString());
            QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 0);
            // A closed input must not tell the peer that somebody is typing, so the notice is
            // checked as well as the message.
            QCOMPARE(requestsNamed(QStringLiteral("chat.typing")).size(), 0);
        }
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Send File needs the conversation's file-transfer action; a cloud space attaches files
    // through the cloud service whatever that action says. While the peer's client is asked
    // whether it takes files, a spinner stands in for the button until the answer comes.
    void sendFileFollowsTheFileTransferAction_data()
    {
        QTest::addColumn<bool>("space");
        QTest::addColumn<bool>("actionOff");
        QTest::addColumn<bool>("askPeer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("one-to-one") << false << false << false << true;
        QTest::newRow("one-to-one, file transfer disabled") << false << true << false << false;
        QTest::newRow("cloud space, file transfer disabled") << true << true << false << true;
        // The button is hidden while the answer is awaited; the test then gives the answer and
        // expects the button back.
        QTest::newRow("one-to-one, peer asked") << false << false << true << false;
    }
    void sendFileFollowsTheFileTransferAction()
    {
        QFETCH(bool, space);
        QFETCH(bool, actionOff);
        QFETCH(bool, askPeer);
        QFETCH(bool, shown);
        ConversationFixture f({}, space ? QStringLiteral("pluvo") : QString());
        QVERIFY(chatConversation(f, space));
        TestSupport::QtWarningCollector warnings;
        ChatInputView view(f, f.uiData());
        QVERIFY(view.open());
        auto* button = view.input()->findChild<QQuickItem*>(QStringLiteral("sendFileButton"));
        QVERIFY(button);
        // Button and spinner are checked in their resting state first, so that what is seen later
        // comes from the change made in between.
        QVERIFY(button->isVisible());
        auto* spinner = view.input()->findChild<QQuickItem*>(QStringLiteral("fileTransferQuerySpinner"));
        QVERIFY(spinner);
        QVERIFY(!spinner->isVisible());

        if (askPeer) {
            simService()->clearRequests();
            QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier,
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
            // The click must lead to one question to the peer's client. The button is hidden from
            // here until the answer, so the question cannot be asked twice.
            QCOMPARE(requestsNamed(QStringLiteral("chat.requestFileTransfer")).size(), 1);
        }

        if (actionOff) {
            Zelq::Actions::Action* sendFile =
                f.uiData()->getActionsProvider()->getActionById(Zelq::Actions::Action::SendFile);
            QVERIFY(sendFile);
            sendFile->setEnabled(false);
        }
        QTRY_COMPARE(button->isVisible(), shown);
        // The spinner belongs to the question alone: a button hidden because the action is
        // disabled gets no spinner in its place.
        QCOMPARE(spinner->isVisible(), askPeer);
        if (askPeer) {
            // The answer is positive, so the button returns and the spinner goes.
            TestSupport::simConversations().confirmFileTransferSupport(kPeer);
            QTRY_VERIFY(button->isVisible());
            QVERIFY(!spinner->isVisible());
        }
        QCOMPARE(warnings.lines(), QStringList());
    }

    void mentionCandidatesFollowTheWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no word") << "" << QStringList{"alma", "bert", "stan"};
        QTest::newRow("first name") << "al" << QStringList{"alma"};
        // Two people match for different reasons: Alma by her last name Stone, Stan by his first
        // name.
        QTest::newRow("last name, other case") << "ST" << QStringList{"alma", "stan"};
        QTest::newRow("inside a name") << "lm" << QStringList();
        // Read as a pattern, "a.*" would find Alma. Read literally, no name begins with these
        // characters, so the list stays empty.
        QTest::newRow("pattern characters") << "a.*" << QStringList();
    }
    void mentionCandidatesFollowTheWord()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, listed);
        ConversationFixture f({}, QStringLiteral("pluvo"));
        QVERIFY(chatConversation(f, true));
        QVERIFY(joinSpace(f, {{QStringLiteral("Alma"), QStringLiteral("Stone")},
                              {QStringLiteral("Bert"), QStringLiteral("Quill")},
                              {QStringLiteral("Stan"), QStringLiteral("Ruddock")}}));
        QAbstractItemModel* candidates = f.uiData()->getPluvoMentionsParticipants();
        QVERIFY(candidates);
        QAbstractItemModelTester tester(candidates, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.uiData()->getPluvoMentionsParticipantSelectionHandler());

        // The word is handed over directly, without a view or any typing, so this test concerns
        // the model behind the list alone.
        f.uiData()->setPluvoMentionsFilterRegex(word);
        QStringList shown;
        for (int row = 0; row < candidates->rowCount(); ++row) {
            auto* contact = qvariant_cast<QObject*>(candidates->index(row, 0).data(339));
            QVERIFY(contact);
            // The first word of the display name, in small letters, is enough to tell the three
            // apart: "Alma Stone" becomes "alma".
            shown << contact->property("displayName").toString().section(QLatin1Char(' '), 0, 0).toLower();
        }
        QCOMPARE(shown, listed);
        // The count property must agree with the filtered rows and not with all participants, so
        // it has to change whenever the word does.
        QCOMPARE(candidates->property("count").toInt(), listed.size());
    }

    void noMentionCandidatesOutsideTheCloudService()
    {
        ConversationFixture f;
        QVERIFY(chatConversation(f, false));
        QCOMPARE(f.uiData()->getPluvoMentionsParticipants(), nullptr);
        QCOMPARE(f.uiData()->getPluvoMentionsParticipantSelectionHandler(), nullptr);
        // There is no model to filter here and no result to compare. The call has to be harmless,
        // and the test passes by getting past it.
        f.uiData()->setPluvoMentionsFilterRegex(QStringLiteral("al"));
    }

private:
    // The shown suggestion of the input's text menu with that text, if any.
    // The text menu's entry of the text given.
    static QQuickItem* menuEntry(QObject* menu, const QString& text)
    {
        // The text alone would not be enough, since an item inside the entry may carry the same
        // one. The class is compared by name through the meta-object, so no private Qt header is
        // needed.
        for (QQuickItem* item : menu->findChildren<QQuickItem*>())
            if (item->inherits("QQuickMenuItem") && item->property("text").toString() == text)
                return item;
        return nullptr;
    }
    static QQuickItem* suggestion(const ChatInputView& view, const QString& text)
    {
        // Hidden entries are skipped, and null means that the suggestion is not there yet, so
        // callers can simply ask again until it is.
        for (QQuickItem* item : view.window()->contentItem()->findChildren<QQuickItem*>(QStringLiteral("suggestionItem")))
            if (item->isVisible() && item->property("text").toString() == text)
                return item;
        return nullptr;
    }
    // The smiley picker on screen, if any.
    static QML::SmileySelector* shownPicker()
    {
        // The picker is found among the application's top-level windows by its type. One that has
        // been closed but still exists is passed over, so null also means that none is on screen.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* picker = qobject_cast<QML::SmileySelector*>(window))
                if (picker->isVisible())
                    return picker;
        return nullptr;
    }
    // The input's rich text read back through a document of its own.
    static QString QmlTextOf(const ChatInputView& view)
    {
        // A separate document reads the rich text as it would be read anywhere else. Mark-up
        // damaged by cutting it in the middle would give other characters here than the input
        // shows.
        QTextDocument document;
        document.setHtml(view.textArea()->property("text").toString());
        return document.toPlainText();
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestChatMessageInput)

#include "tst_chat_message_input.moc"
