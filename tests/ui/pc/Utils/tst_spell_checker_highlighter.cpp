#include "Utils/spell_checker_highlighter.h"

#include <qt_warnings.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

using Utils::SpellCheckerHighlighter;

namespace {

// A chat input as the view has one: a QML text edit whose document the highlighter takes.
class Fixture
{
public:
    Fixture()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.0\nTextEdit {}", QUrl());
        edit.reset(component.create());
        if (edit)
            highlighter.setTextDocument(
                edit->property("textDocument").value<QQuickTextDocument*>());
    }
    QTextDocument* document() const { return highlighter.document(); }
    // One letter typed (or a text pasted) at the end; the highlighter's follow-up runs.
    void type(const QString& text)
    {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        QCoreApplication::sendPostedEvents(&highlighter, QEvent::MetaCall);
    }
    // The stretches of the first block marked as misspelt, as "start+length".
    QStringList misspelt() const
    {
        QStringList result;
        for (const QTextLayout::FormatRange& range : document()->firstBlock().layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                result << QStringLiteral("%1+%2").arg(range.start).arg(range.length);
        return result;
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> edit;
    SpellCheckerHighlighter highlighter;
};

} // namespace

class TestSpellCheckerHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (SpellCheckerHighlighter().isCorrect(QStringLiteral("qwrtzxq")))
            QSKIP("no English dictionary installed");
    }

    void dictionaryDecides_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::newRow("known") << QStringLiteral("hello") << true;
        QTest::newRow("capitalised") << QStringLiteral("Hello") << true;
        QTest::newRow("with apostrophe") << QStringLiteral("don't") << true;
        QTest::newRow("misspelt") << QStringLiteral("helo") << false;
    }
    void dictionaryDecides()
    {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        SpellCheckerHighlighter highlighter;
        QCOMPARE(highlighter.isCorrect(word), correct);
        if (!correct)
            QVERIFY(highlighter.suggestions(word).contains(QStringLiteral("hello")));
    }

    void misspeltWordsAreUnderlined_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("all known") << QStringLiteral("This is fine") << QStringList();
        QTest::newRow("one wrong") << QStringLiteral("This is wrng") << QStringList({"8+4"});
        QTest::newRow("numbers are no words") << QStringLiteral("Room 42b") << QStringList();
        QTest::newRow("two wrong") << QStringLiteral("helo wrld") << QStringList({"0+4", "5+4"});
    }
    void misspeltWordsAreUnderlined()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        TestSupport::QtWarningCollector warnings;
        Fixture f;
        QVERIFY(f.document());
        f.highlighter.setAutoCapitalization(false);
        f.type(text);
        QCOMPARE(f.misspelt(), marked);

        // Switched off, nothing is marked.
        f.highlighter.setEnabled(false);
        QCOMPARE(f.misspelt(), QStringList());
        QCOMPARE(TestSupport::QtWarnings::warnings(), QStringList());
    }

    void startsSentence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("starts");
        QTest::newRow("start of text") << QStringLiteral("a") << 0 << true;
        QTest::newRow("after spaces only") << QStringLiteral("  a") << 2 << true;
        QTest::newRow("after a full stop and space") << QStringLiteral("Hi. a") << 4 << true;
        QTest::newRow("after a question mark") << QStringLiteral("Hi? a") << 4 << true;
        QTest::newRow("mid sentence") << QStringLiteral("Hi a") << 3 << false;
        QTest::newRow("abbreviation") << QStringLiteral("e.g") << 2 << false;
    }
    void startsSentence()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, starts);
        QCOMPARE(SpellCheckerHighlighter::startsSentence(text, position), starts);
    }

    void typedSentenceStartsAreCapitalised()
    {
        Fixture f;
        QVERIFY(f.document());
        for (const QChar letter : QStringLiteral("hi. so"))
            f.type(letter);
        QCOMPARE(f.document()->toPlainText(), QStringLiteral("Hi. So"));

        // A pasted text stays as it is.
        f.type(QStringLiteral(". and more"));
        QCOMPARE(f.document()->toPlainText(), QStringLiteral("Hi. So. and more"));

        f.highlighter.setAutoCapitalization(false);
        f.type(QStringLiteral("."));
        f.type(QStringLiteral(" "));
        f.type(QStringLiteral("x"));
        QCOMPARE(f.document()->toPlainText(), QStringLiteral("Hi. So. and more. x"));
    }
};

QTEST_MAIN(TestSpellCheckerHighlighter)
#include "tst_spell_checker_highlighter.moc"
