/*
 * Types text into a QTextDocument with a SpellCheckerHighlighter on it and compares the underlined
 * stretches and the resulting text with what is expected. Fixture holds the document, the
 * highlighter and the user whose switches it reads; type() sends edits through the caret,
 * misspelt() reads the marks back from the block layouts. How the text is cut into edits matters,
 * because capitalisation applies to typed keys but not to longer insertions, and the word being
 * typed stays unmarked. The last test attaches the document of a QML text item instead of the
 * fixture's own.
 */
#include "Utils/spell_checker_highlighter.h"

#include <qt_warnings.h>
#include <spell_data_folder.h>
#include <test_main.h>

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using Utils::SpellCheckerHighlighter;

namespace {

// A chat input's document with the highlighter on it, in a data folder of its own: the tiny
// test dictionary, the user's two switches and the interface language start as given. The
// caret is the input's cursor, made before any cursor of the highlighter's.
class Fixture
{
public:
    // The highlighter member already exists when this body runs but has no document yet, so the
    // switches and the language are in place before it gets one.
    Fixture(bool spellChecking, bool capitals, const QString& language = QStringLiteral("en"))
    {
        setSwitch(Zelq::Setting::UserKey::SpellChecker, spellChecking);
        setSwitch(Zelq::Setting::UserKey::AutoCapitalization, capitals);
        setLanguage(language);
        highlighter.setDocument(&document);
    }

    void setSwitch(Zelq::Setting::UserKey key, bool on)
    {
        Zelq::Setting::Settings(0, &user).setValue(Zelq::Setting::SettingKey(key), on);
    }
    static void setLanguage(const QString& language)
    {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage),
                                            language);
    }

    // Each chunk goes in at the caret as one edit: a key typed, or a text pasted. "\b" is
    // the backspace key.
    void type(const QStringList& chunks)
    {
        for (const QString& chunk : chunks) {
            if (chunk == QLatin1String("\b"))
                caret.deletePreviousChar();
            else
                caret.insertText(chunk);
        }
    }
    void type(const QString& keys) { type(keysOf(keys)); }
    // Splitting a text here makes each character an edit of its own, which decides the outcome:
    // with capitals on, "hello. world " sent key by key becomes "Hello. World ", while as one
    // chunk it stays as it is.
    static QStringList keysOf(const QString& keys)
    {
        QStringList result;
        for (const QChar key : keys)
            result << QString(key);
        return result;
    }

    QString text() const { return document.toPlainText(); }
    // The stretches marked as misspelt, as "document position+length".
    QStringList misspelt() const
    {
        // The marks are additional formats on a block's layout, and their start counts from the
        // start of that block. Adding the block's position gives document positions: when a second
        // block starts at 5 with "hello wrld", a mark on its "wrld" would read "11+4".
        QStringList result;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    result << QStringLiteral("%1+%2").arg(block.position() + range.start).arg(range.length);
        return result;
    }

    // Members are built in this order and destroyed in reverse, so the folder, the user data and
    // the document are there before the highlighter and outlast it.
    TestSupport::SpellDataFolder folder;
    Zelq::Databases::UserLocalData user{QStringLiteral("speller@kestrov.invalid")};
    QTextDocument document;
    SpellCheckerHighlighter highlighter{&user, nullptr};
    QTextCursor caret{&document};
};

} // namespace

class TestSpellCheckerHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void misspeltWordsAreUnderlined_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("spellChecking");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("marked");
        const QString en = QStringLiteral("en");
        const QString de = QStringLiteral("de");
        QTest::newRow("switched off") << en << false << false << "recieve teh " << QStringList();
        QTest::newRow("misspelt once a blank follows")
            << en << true << false << "recieve teh " << QStringList({"0+7", "8+3"});
        // No blank follows "teh" and the caret still stands at its end, so only the first word is
        // marked.
        QTest::newRow("word being typed") << en << true << false << "recieve teh" << QStringList({"0+7"});
        QTest::newRow("all known") << en << true << false << "hello world " << QStringList();
        QTest::newRow("numbers are no words") << en << true << false << "Room 42b " << QStringList();
        // The accented letter at 5 belongs to neither side: "hello" is accepted, and "wrld", from
        // 6 on, is checked as a word of its own.
        QTest::newRow("accented letter splits a word")
            << en << true << false << "hello\u00e9wrld " << QStringList({"6+4"});
        QTest::newRow("exception word") << en << true << false << "what've What'VE " << QStringList();
        QTest::newRow("exception word, other language")
            << de << true << false << "what've " << QStringList({"0+7"});
        QTest::newRow("abbreviation words") << en << true << false << "e i www http https " << QStringList();
        QTest::newRow("abbreviation words, other language")
            << de << true << false << "e i www http https " << QStringList({"0+1", "2+1", "4+3", "8+4", "13+5"});
        QTest::newRow("ending like an abbreviation") << en << true << false << "htt ww "
                                                     << QStringList({"0+3", "4+2"});
        // The line break opens a second block at position 5. Its "wrld", at 11, is still being
        // typed and stays unmarked, while the one in the first block is finished by the break.
        QTest::newRow("pasted paragraphs, word being typed in the second")
            << en << true << false << "wrld\nhello wrld" << QStringList({"0+4"});
        QTest::newRow("first word capitalised") << en << true << true << "recieve " << QStringList({"0+7"});
    }
    void misspeltWordsAreUnderlined()
    {
        QFETCH(QString, language);
        QFETCH(bool, spellChecking);
        QFETCH(bool, capitals);
        QFETCH(QString, typed);
        QFETCH(QStringList, marked);
        Fixture f(spellChecking, capitals, language);
        QVERIFY(f.folder.isReady());
        f.type(typed);
        QCOMPARE(f.misspelt(), marked);
    }

    // While the caret stays in the word being typed it is not marked; leaving it checks it.
    void caretLeavingTheTypedWordChecksIt()
    {
        Fixture f(true, false);
        f.type(QStringLiteral("hello recieve"));
        QCOMPARE(f.misspelt(), QStringList());
        // "recieve" spans 6 to 13. Position 8 lies inside it and 13 right behind its last letter;
        // both count as still in the word, so it stays unmarked.
        f.highlighter.clearIgnoreHighlightInterval(8);
        f.highlighter.clearIgnoreHighlightInterval(13);
        QCOMPARE(f.misspelt(), QStringList());
        // Position 2 is in "hello", so the caret counts as having left the typed word, and that
        // word is checked.
        f.highlighter.clearIgnoreHighlightInterval(2);
        QCOMPARE(f.misspelt(), QStringList({"6+7"}));
    }

    void switchesAreLive()
    {
        Fixture f(false, false);
        f.type(QStringLiteral("recieve. so "));
        QCOMPARE(f.misspelt(), QStringList());
        QCOMPARE(f.text(), QStringLiteral("recieve. so "));

        // No edit follows the switch: the text already there has to be marked at once, and
        // unmarked again when the switch goes off below.
        f.setSwitch(Zelq::Setting::UserKey::SpellChecker, true);
        QCOMPARE(f.misspelt(), QStringList({"0+7"}));
        f.setSwitch(Zelq::Setting::UserKey::AutoCapitalization, true);
        f.type(QStringLiteral("ok. fine "));
        QCOMPARE(f.text(), QStringLiteral("recieve. so ok. Fine "));

        f.setSwitch(Zelq::Setting::UserKey::SpellChecker, false);
        QCOMPARE(f.misspelt(), QStringList());
        f.setSwitch(Zelq::Setting::UserKey::AutoCapitalization, false);
        f.type(QStringLiteral("ok. fine "));
        QCOMPARE(f.text(), QStringLiteral("recieve. so ok. Fine ok. fine "));
    }

    // Verdicts are kept per word until the next message starts.
    void clearWordsCountEmptiesTheVerdicts()
    {
        Fixture f(true, false);
        f.type(QStringLiteral("what've "));
        QCOMPARE(f.misspelt(), QStringList());
        // "what've" was accepted under English and that verdict is kept, so the first rehighlight
        // after the change of language still shows no mark. After clearWordsCount the word is
        // judged anew, now without the English exceptions, and is marked.
        Fixture::setLanguage(QStringLiteral("de"));
        f.highlighter.rehighlight();
        QCOMPARE(f.misspelt(), QStringList());
        f.highlighter.clearWordsCount();
        f.highlighter.rehighlight();
        QCOMPARE(f.misspelt(), QStringList({"0+7"}));
    }

    void checkAndSuggest_data()
    {
        QTest::addColumn<bool>("spellChecking");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("suggestions");
        // An empty list stands for a correct word as well as for checking being off, so a caller
        // cannot tell the two apart by it.
        QTest::newRow("switched off") << false << "recieve" << QStringList();
        QTest::newRow("misspelt") << true << "recieve" << QStringList({"receive"});
        QTest::newRow("correct") << true << "hello" << QStringList();
    }
    void checkAndSuggest()
    {
        QFETCH(bool, spellChecking);
        QFETCH(QString, word);
        QFETCH(QStringList, suggestions);
        Fixture f(spellChecking, false);
        QCOMPARE(f.highlighter.checkAndSuggest(word), suggestions);
    }

    void closestWord_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariantMap>("expected");
        // "hello wrld, don't caf\u00e9": words at 0-5, 6-10, 12-17 and 18-22.
        auto word = [](const QString& w, int begin, int end) {
            return QVariantMap({{"word", w}, {"begin", begin}, {"end", end}});
        };
        QTest::newRow("start of the text") << 0 << word("hello", 0, 5);
        QTest::newRow("inside a word") << 8 << word("wrld", 6, 10);
        QTest::newRow("first letter") << 6 << word("wrld", 6, 10);
        // Position 10 holds the comma. The end of a word is exclusive here, so no word is found,
        // although clearIgnoreHighlightInterval treats the position right behind a word as still
        // part of it.
        QTest::newRow("just after a word") << 10 << QVariantMap();
        QTest::newRow("on a blank") << 5 << QVariantMap();
        QTest::newRow("apostrophe") << 15 << word("don't", 12, 17);
        // Here the accented letter belongs to the word, whereas the marking of misspelt words
        // splits at it.
        QTest::newRow("accented letter") << 19 << word("caf\u00e9", 18, 22);
        QTest::newRow("outside the text") << -1 << QVariantMap();
    }
    void closestWord()
    {
        QFETCH(int, position);
        QFETCH(QVariantMap, expected);
        Fixture f(true, false);
        f.document.setPlainText(QStringLiteral("hello wrld, don't caf\u00e9"));
        QCOMPARE(f.highlighter.closestWord(position), expected);
        // The keys of the returned map are also published as properties; the two must stay the
        // same strings, or a reader that looks values up by these names finds nothing.
        QCOMPARE(f.highlighter.property("wordName").toString(), QStringLiteral("word"));
        QCOMPARE(f.highlighter.property("beginName").toString(), QStringLiteral("begin"));
        QCOMPARE(f.highlighter.property("endName").toString(), QStringLiteral("end"));
    }

    // A suggestion goes into the document; what the clipboard holds stays as it was.
    void replaceWordLeavesTheClipboard()
    {
        Fixture f(true, false);
        auto* held = new QMimeData;
        held->setText(QStringLiteral("copied"));
        held->setHtml(QStringLiteral("<b>copied</b>"));
        const QImage image(4, 4, QImage::Format_RGB32);
        held->setImageData(image);
        QApplication::clipboard()->setMimeData(held);

        f.type(QStringLiteral("so recieve it"));
        // The range is a begin and an exclusive end: "recieve" covers 3 to 10. The new word is as
        // long as the old one, so the caret is still at 13, the end of the text.
        f.highlighter.replaceWord(3, 10, QStringLiteral("receive"));
        QCOMPARE(f.text(), QStringLiteral("so receive it"));
        QCOMPARE(f.caret.position(), 13);

        const QMimeData* now = QApplication::clipboard()->mimeData();
        QVERIFY(now);
        QCOMPARE(now->text(), QStringLiteral("copied"));
        QCOMPARE(now->html(), QStringLiteral("<b>copied</b>"));
        QVERIFY(now->hasImage());
        QApplication::clipboard()->clear();
    }

    void autoCapitalization_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("expected");
        const QString en = QStringLiteral("en");
        const QString de = QStringLiteral("de");
        auto keys = &Fixture::keysOf;
        QTest::newRow("sentence starts") << en << keys("hello. world ") << "Hello. World ";
        QTest::newRow("question and exclamation") << en << keys("so? yes! no ") << "So? Yes! No ";
        QTest::newRow("after a tab") << en << keys("hello.\tworld ") << "Hello.\tWorld ";
        QTest::newRow("after a line break") << en << keys("hello.\nworld ") << "Hello.\nWorld ";
        QTest::newRow("word being typed") << en << keys("hello. world") << "Hello. world";
        QTest::newRow("no blank after the stop") << en << keys("hello.world ") << "Hello.world ";
        QTest::newRow("apostrophe") << en << keys("what's up ") << "What's up ";
        // In English the stops of "e.g." end no sentence, and the abbreviation keeps its small e
        // even at the start of the text. The German row below expects capitals in both places.
        QTest::newRow("after e.g.") << en << keys("e.g. word ") << "e.g. word ";
        QTest::newRow("after i.e.") << en << keys("i.e. so ") << "i.e. so ";
        QTest::newRow("after e.g., other language") << de << keys("e.g. word ") << "E.g. Word ";
        // In English a lone "i" is capitalised in mid-sentence too; in German it takes a sentence
        // start, as the next two rows show.
        QTest::newRow("i") << en << keys("so i think ") << "So I think ";
        QTest::newRow("i, other language") << de << keys("so i think ") << "So i think ";
        QTest::newRow("i at a sentence start, other language") << de << keys("ok. i think ") << "Ok. I think ";
        QTest::newRow("pasted") << en << QStringList({"hello. world "}) << "hello. world ";
        // The chunk completes "so" but is longer than a key, so neither "so" nor the words in the
        // chunk are changed; "Ok" comes from the typing before it.
        QTest::newRow("pasted after typing") << en << (keys("ok. so") << ". and more") << "Ok. so. and more";
    }
    void autoCapitalization()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, typed);
        QFETCH(QString, expected);
        Fixture f(false, true, language);
        f.type(typed);
        QCOMPARE(f.text(), expected);
    }

    // Only a word completed for the first time is capitalised: not one whose blank was
    // deleted and typed again, but again the first one of the next message.
    void completedWordsAreCounted()
    {
        Fixture f(false, true);
        f.type(QStringLiteral("hello "));
        QCOMPARE(f.text(), QStringLiteral("Hello "));
        // The user wants it in lower case.
        QTextCursor first(&f.document);
        // A separate cursor makes the change, so the caret stays behind the blank for the
        // backspace that follows.
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        first.insertText(QStringLiteral("h"));
        f.type(QStringList({"\b", " "}));
        QCOMPARE(f.text(), QStringLiteral("hello "));

        // The input is emptied after sending; only the reset makes the next word the first.
        f.caret.select(QTextCursor::Document);
        f.caret.removeSelectedText();
        f.type(QStringLiteral("hello "));
        QCOMPARE(f.text(), QStringLiteral("hello "));
        f.caret.select(QTextCursor::Document);
        f.caret.removeSelectedText();
        // Without this call the same input stayed in lower case above, because the count of
        // completed words outlives the text.
        f.highlighter.clearWordsCount();
        f.type(QStringLiteral("hello "));
        QCOMPARE(f.text(), QStringLiteral("Hello "));
    }

    // The chat input attaches the document of its text item from QML and lets it go when
    // the item goes.
    void attachesTheDocumentOfAQmlTextItem()
    {
        TestSupport::QtWarningCollector warnings;
        Fixture f(true, false);
        // Detaches the fixture's own document. The typed null picks the QTextDocument overload,
        // while the QML below passes the item's textDocument, a QQuickTextDocument.
        f.highlighter.setDocument(static_cast<QTextDocument*>(nullptr));
        QQmlEngine engine;
        // Set before the component is created, because Component.onCompleted uses the name during
        // create(). The engine is declared after the fixture, so it is destroyed before the
        // highlighter it refers to.
        engine.rootContext()->setContextProperty(QStringLiteral("speller"), &f.highlighter);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.12\n"
                          "TextEdit {\n"
                          "    Component.onCompleted: speller.setDocument(textDocument)\n"
                          "    Component.onDestruction: speller.setDocument(null)\n"
                          "}\n",
                          QUrl::fromLocalFile(QStringLiteral("input.qml")));
        std::unique_ptr<QObject> edit(component.create());
        QVERIFY2(edit, qPrintable(component.errorString()));
        QVERIFY(f.highlighter.document());
        QTextCursor cursor(f.highlighter.document());
        // The fixture's caret belongs to the other document, so the keys go in through a cursor on
        // the attached one; the blank finishes "helo" and gets it checked.
        for (const QString& key : Fixture::keysOf(QStringLiteral("helo ")))
            cursor.insertText(key);
        const QTextBlock block = f.highlighter.document()->firstBlock();
        QCOMPARE(block.layout()->formats().size(), 1);
        QCOMPARE(block.layout()->formats().first().start, 0);
        QCOMPARE(block.layout()->formats().first().length, 4);

        // Deleting the item runs its onDestruction handler, which passes null; after that the
        // highlighter must hold no document and Qt must have given no warning.
        edit.reset();
        QCOMPARE(f.highlighter.document(), nullptr);
        QCOMPARE(warnings.lines(), QStringList());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestSpellCheckerHighlighter, QApplication, Made)
#include "tst_spell_checker_highlighter.moc"
