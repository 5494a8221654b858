/*
 * Underlines misspelt English words in a QML text document and capitalises words as they are
 * completed. Edits drive it through the document's signals: a cursor moved by an edit marks the
 * word being typed as exempt, highlightBlock() checks the rest, and autoCapitalize() watches the
 * word count. Underlined ranges are collected from the block layouts later and announced through
 * misspeltChanged. Both features depend on user settings, and setDocument() drops the exempt word,
 * the word count and the spelling cache of the old document.
 */
#include "Utils/spell_checker_highlighter.h"

#include "Utils/connect_check.h"
#include "Utils/spell_checker.h"

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QQuickTextDocument>
#include <QRegExp>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace Utils {

namespace {

const QString kEnglish = QStringLiteral("en");

// Only ASCII letters and apostrophes make the words looked up and counted.
const QRegularExpression& checkedWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([a-zA-Z']+)"));
    return pattern;
}

const QRegularExpression& lastWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([a-zA-Z0-9']+)"));
    return pattern;
}

const QRegularExpression& lastWordEndPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([^a-zA-Z0-9']+)"));
    return pattern;
}

// ".", "!" or "?" followed by a blank, tab or line feed.
const QRegExp& sentenceEndPattern()
{
    static const QRegExp pattern(QStringLiteral("([!?.][ \t\n])"), Qt::CaseSensitive, QRegExp::RegExp);
    return pattern;
}

// Abbreviations and address prefixes, matched at the end of a text.
const QRegularExpression& abbreviationPattern()
{
    static const QRegularExpression pattern = [] {
        QStringList entries = {QStringLiteral("i.e."), QStringLiteral("i. e. "), QStringLiteral("e.g."),
                               QStringLiteral("e. g. ")};
        entries << QStringLiteral("www.") << QStringLiteral("http:") << QStringLiteral("https:");
        // The separator closes one group and opens the next, and the outer pattern below adds the
        // first and last bracket. Dots are the only special characters escaped, so an entry with
        // another one would need more.
        QString alternatives = entries.join(QStringLiteral(")|("));
        alternatives.replace(QLatin1Char('.'), QStringLiteral("\\."));
        return QRegularExpression(QStringLiteral("((%1))$").arg(alternatives));
    }();
    return pattern;
}

QString spellingLanguage()
{
    return Zelq::Setting::Settings(1)
        .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage), QString(), false)
        .toString();
}

// Where the text's last run of letters, digits and apostrophes begins; -1 without one.
int lastWordStart(const QString& text)
{
    int start = -1;
    QRegularExpressionMatchIterator it = lastWordPattern().globalMatch(text);
    while (it.hasNext())
        start = it.next().capturedStart();
    return start;
}

// Letters of every script count here, while the patterns above take ASCII letters only; digits do
// not count.
bool isWordChar(QChar c) { return c.isLetter() || c == QLatin1Char('\''); }

bool isExceptionWord(const QString& word, const QString& language)
{
    return language == kEnglish && word.toLower() == QLatin1String("what've");
}

// The text ends with one of the abbreviations, or with a beginning of one ("e", "ht").
bool matchesAbbreviation(const QString& text, const QString& language)
{
    if (language != kEnglish)
        return false;
    // A partial match means the text stopped while an entry could still go on: "i." may become
    // "i.e.".
    const QRegularExpressionMatch match =
        abbreviationPattern().match(text, 0, QRegularExpression::PartialPreferCompleteMatch);
    return match.hasMatch() || match.hasPartialMatch();
}

// The words that open an abbreviation or an address prefix. Only whole words count: a word
// merely ending in one of them ("recieve", "teh") is still checked.
bool isAbbreviationWord(const QString& word, const QString& language)
{
    static const QStringList words = {QStringLiteral("e"), QStringLiteral("i"), QStringLiteral("www"),
                                      QStringLiteral("http"), QStringLiteral("https")};
    return language == kEnglish && words.contains(word);
}

bool isEnglishPronounI(const QString& word, const QString& language)
{
    return language == kEnglish && word == QLatin1String("i");
}

// The word still being typed (the text ends in a word character) is no completed word.
int countWords(const QString& text)
{
    int count = 0;
    QRegularExpressionMatchIterator it = checkedWordPattern().globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    // "one two" counts 1 and "one two " counts 2, so the count rises at the moment a word is
    // completed.
    if (!text.isEmpty() && isWordChar(text.back()))
        --count;
    return count;
}

} // namespace

SpellCheckerHighlighter::SpellCheckerHighlighter(Zelq::Databases::UserLocalData* userData, QObject* parent)
    : QSyntaxHighlighter(parent)
{
    // Without user data no setting is created, which is why both getters test their pointers.
    if (!userData)
        return;
    m_SpellCheckerEnabled = new Zelq::Utils::SettingsValueBool(
        0, Zelq::Setting::SettingKey(Zelq::Setting::UserKey::SpellChecker), false, userData, this);
    m_AutoCapitalizationEnabled = new Zelq::Utils::SettingsValueBool(
        0, Zelq::Setting::SettingKey(Zelq::Setting::UserKey::AutoCapitalization), false, userData, this);
    CHECKED_CONNECT(m_SpellCheckerEnabled, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &SpellCheckerHighlighter::onSpellCheckerEnabledChanged);
    // Counting starts afresh with the next change.
    CHECKED_CONNECT(m_AutoCapitalizationEnabled, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    [this] { m_WordsCount = invalidWordCount; });
}

SpellCheckerHighlighter::~SpellCheckerHighlighter()
{
    // The base class clears its formats from the document after this part is gone; the
    // change that makes must not reach the slots here.
    if (QTextDocument* textDocument = document())
        disconnect(textDocument, nullptr, this, nullptr);
}

void SpellCheckerHighlighter::setDocument(QQuickTextDocument* doc)
{
    setDocument(doc ? doc->textDocument() : nullptr);
}

void SpellCheckerHighlighter::setDocument(QTextDocument* newDocument)
{
    QTextDocument* old = document();
    if (newDocument == old)
        return;
    m_IgnoreHighlightBegin = -1;
    m_IgnoreHighlightEnd = -1;
    m_WordsCount = invalidWordCount;
    m_SpellCache.clear();
    // The connections are cut before the base class clears its formats from the old document, so
    // that change does not reach autoCapitalize(). Only the two made here are named, as the base
    // class manages its own.
    if (old) {
        disconnect(old, &QTextDocument::cursorPositionChanged, this, nullptr);
        disconnect(old, &QTextDocument::contentsChanged, this, nullptr);
    }
    QSyntaxHighlighter::setDocument(newDocument);
    // With no document highlightBlock() never runs, so the published ranges have to be emptied
    // from here.
    updateMisspeltLater();
    if (!newDocument)
        return;
    CHECKED_CONNECT(newDocument, &QTextDocument::cursorPositionChanged, this,
                    &SpellCheckerHighlighter::setIgnoreHighlightInterval);
    CHECKED_CONNECT(newDocument, &QTextDocument::contentsChanged, this, &SpellCheckerHighlighter::autoCapitalize);
}

bool SpellCheckerHighlighter::isSpellCheckerEnabled() const
{
    return m_SpellCheckerEnabled && m_SpellCheckerEnabled->value();
}

bool SpellCheckerHighlighter::isAutoCapitalizationEnabled() const
{
    return m_AutoCapitalizationEnabled && m_AutoCapitalizationEnabled->value();
}

QStringList SpellCheckerHighlighter::checkAndSuggest(const QString& word) const
{
    if (!isSpellCheckerEnabled() || SpellChecker::instance()->spell(word))
        return QStringList();
    return SpellChecker::instance()->suggest(word);
}

QVariantMap SpellCheckerHighlighter::closestWord(int cursorPosition) const
{
    QVariantMap result;
    const QTextDocument* doc = document();
    if (!doc)
        return result;
    int b = cursorPosition;
    while (b >= 0 && isWordChar(doc->characterAt(b)))
        --b;
    const int begin = b + 1;
    int end = cursorPosition;
    while (end >= 0 && end < doc->characterCount() && isWordChar(doc->characterAt(end)))
        ++end;
    QString word;
    for (int i = begin; i < end; ++i)
        word.append(doc->characterAt(i));
    if (word.isEmpty())
        return result;
    result.insert(getWordName(), word);
    result.insert(getBeginName(), begin);
    result.insert(getEndName(), end);
    return result;
}

void SpellCheckerHighlighter::clearWordsCount()
{
    m_WordsCount = invalidWordCount;
    m_SpellCache.clear();
}

void SpellCheckerHighlighter::clearIgnoreHighlightInterval(int cursorPosition)
{
    // Both ends are inclusive: a cursor right behind the word still belongs to it. Once it has
    // left, the rehighlight checks the word.
    if (m_IgnoreHighlightBegin == -1
        || (m_IgnoreHighlightBegin <= cursorPosition && cursorPosition <= m_IgnoreHighlightEnd))
        return;
    m_IgnoreHighlightBegin = -1;
    m_IgnoreHighlightEnd = -1;
    rehighlight();
}

void SpellCheckerHighlighter::replaceWord(int begin, int end, const QString& word)
{
    QTextDocument* doc = document();
    GUARD_RETURN(doc);
    // characterCount() includes the final paragraph separator, so the last valid cursor position
    // is one less: a text of 2 characters has a count of 3 and allows an end of 2.
    GUARD_RETURN(0 <= begin && begin <= end && end < doc->characterCount());
    QTextCursor cursor(doc);
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(word);
}

void SpellCheckerHighlighter::onSpellCheckerEnabledChanged(bool enabled)
{
    Q_UNUSED(enabled)
    rehighlight();
}

void SpellCheckerHighlighter::setIgnoreHighlightInterval(const QTextCursor& cursor)
{
    const QTextDocument* doc = document();
    if (!doc || m_Capitalizing)
        return;
    const int position = cursor.position();
    m_IgnoreHighlightBegin = position - 1;
    m_IgnoreHighlightEnd = position;
    while (m_IgnoreHighlightBegin >= 0 && isWordChar(doc->characterAt(m_IgnoreHighlightBegin)))
        --m_IgnoreHighlightBegin;
    ++m_IgnoreHighlightBegin;
    while (m_IgnoreHighlightEnd < doc->characterCount() && isWordChar(doc->characterAt(m_IgnoreHighlightEnd)))
        ++m_IgnoreHighlightEnd;
    rehighlight();
}

bool SpellCheckerHighlighter::isMisspelt(const QString& word, const QString& language)
{
    // Edits rehighlight the whole document, so the cache spares a dictionary lookup for words
    // already judged.
    const auto cached = m_SpellCache.constFind(word);
    if (cached != m_SpellCache.constEnd())
        return cached.value();
    const bool misspelt = !isExceptionWord(word, language) && !isAbbreviationWord(word, language)
                          && !SpellChecker::instance()->spell(word);
    m_SpellCache.insert(word, misspelt);
    return misspelt;
}

void SpellCheckerHighlighter::highlightBlock(const QString& text)
{
    // Requested before the early return, so switching the checker off also empties the published
    // ranges.
    updateMisspeltLater();
    if (!isSpellCheckerEnabled()) {
        setFormat(0, text.length(), QTextCharFormat());
        return;
    }
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    const QString language = spellingLanguage();
    // The word being typed is a document position; a match's start is one within its block.
    const int blockPosition = currentBlock().position();
    QRegularExpressionMatchIterator it = checkedWordPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // In a block at 10, a match at 2 is skipped when the interval begins at 12.
        if (blockPosition + match.capturedStart() == m_IgnoreHighlightBegin)
            continue;
        if (isMisspelt(match.captured(), language))
            setFormat(match.capturedStart(), match.capturedLength(), misspelt);
    }
}

void SpellCheckerHighlighter::updateMisspeltLater()
{
    // A pass calls highlightBlock() once per block; the flag folds these requests into one update.
    // It is queued because a layout gets its formats only after highlightBlock() returns.
    if (m_MisspeltUpdatePending)
        return;
    m_MisspeltUpdatePending = true;
    QMetaObject::invokeMethod(this, &SpellCheckerHighlighter::updateMisspelt, Qt::QueuedConnection);
}

void SpellCheckerHighlighter::updateMisspelt()
{
    // Reset first, so that a change caused by a misspeltChanged receiver can queue the next
    // update.
    m_MisspeltUpdatePending = false;
    QVariantList ranges;
    if (const QTextDocument* doc = document()) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout)
                continue;
            for (const QTextLayout::FormatRange& range : layout->formats()) {
                if (range.format.underlineStyle() != QTextCharFormat::SpellCheckUnderline)
                    continue;
                // Layout ranges count from their block: in a block at 10, start 2 and length 3
                // become 12 to 15, end exclusive.
                const int begin = block.position() + range.start;
                ranges << QVariantMap{{getBeginName(), begin}, {getEndName(), begin + range.length}};
            }
        }
    }
    if (ranges == m_Misspelt)
        return;
    m_Misspelt = ranges;
    emit misspeltChanged();
}

void SpellCheckerHighlighter::autoCapitalize()
{
    if (!isAutoCapitalizationEnabled())
        return;
    QTextDocument* doc = document();
    GUARD_RETURN(doc);
    const QString text = doc->toPlainText();
    const bool endsInWord = text.isEmpty() || isWordChar(text.back());
    const int count = countWords(text);

    bool wordCompleted = false;
    // The first count after a reset only sets the baseline. A drop of one is ignored: deleting the
    // last blank of "one two " lowers the count to 1 but keeps 2 stored, so typing it again does
    // not capitalise "two" a second time. After a larger drop, say from 5 to 2, the stored 3
    // covers the word now at the end.
    if (m_WordsCount == invalidWordCount) {
        m_WordsCount = count;
    } else if (count > m_WordsCount) {
        m_WordsCount = count;
        wordCompleted = true;
    } else if (m_WordsCount - count > 1) {
        m_WordsCount = count + 1;
    }

    // The text must have ended in a word before this change and must not now, so a word completed
    // further up is not touched.
    if (m_LastCharIsWordChar && !endsInWord && wordCompleted) {
        const QString language = spellingLanguage();
        const int start = lastWordStart(text);
        if (start >= 0) {
            // No end is found when the run reaches the end of the text, as in "we1": the digit
            // completes the word for isWordChar() but belongs to the run.
            const int end = text.indexOf(lastWordEndPattern(), start);
            const QString word = text.mid(start, end == -1 ? -1 : end - start);
            QString newWord = word;

            // Without a sentence end lastIndexIn() returns -1 and the sum is 0, the start of the
            // text. In "Stop. we " the dot at 4 gives 5, only a blank lies before "we" at 6, and
            // it becomes "We".
            const int sentenceStart = sentenceEndPattern().lastIndexIn(text, start) + 1;
            bool atSentenceStart = true;
            for (int i = sentenceStart; i < start; ++i) {
                if (isWordChar(text.at(i)) || text.at(i).isDigit()) {
                    atSentenceStart = false;
                    break;
                }
            }
            // The cut keeps the punctuation: English "e.g. this " leaves "e.g.", which matches, so
            // "this" stays small.
            const bool afterAbbreviation = atSentenceStart && matchesAbbreviation(text.left(sentenceStart), language);
            // The last check looks at the whole text, since "i." may be the beginning of "i.e."
            // and has to stay small, while "i " becomes "I ".
            if (((atSentenceStart && !afterAbbreviation) || isEnglishPronounI(word, language))
                && !matchesAbbreviation(text, language))
                newWord[0] = newWord.at(0).toUpper();

            if (newWord != word) {
                // The cursors this edit moves do not make the word a word being typed: it
                // was just completed and stays checked.
                const QScopedValueRollback<bool> capitalizing(m_Capitalizing, true);
                QTextCursor cursor(doc);
                cursor.setPosition(start);
                cursor.setPosition(start + word.length(), QTextCursor::KeepAnchor);
                // This emits contentsChanged and enters autoCapitalize() again; the count stored
                // above is already current, so the inner call finds no completed word and changes
                // nothing.
                cursor.insertText(newWord);
            }
        }
    }
    m_LastCharIsWordChar = endsInWord;
}

} // namespace Utils
