#include "Utils/spell_checker_highlighter.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <future>
#include <memory>
#include <mutex>

namespace Utils {

namespace {

const char* const s_Affix = "/usr/share/hunspell/en_US.aff";
const char* const s_Dictionary = "/usr/share/hunspell/en_US.dic";

// An apostrophe inside a word belongs to it.
const QRegularExpression& wordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\w+(?:'\\w+)*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Numbers, codes and names with digits are no words to check.
bool isCheckable(const QString& word)
{
    for (const QChar c : word)
        if (c.isDigit() || c == QLatin1Char('_'))
            return false;
    return true;
}

// One dictionary for every chat input: loading it takes long and holds megabytes, so it is
// loaded once, on a worker thread from preloadDictionary() or at its first use. Null when
// it is not installed.
std::shared_future<std::shared_ptr<Hunspell>> dictionaryLoad()
{
    static std::mutex mutex;
    static std::shared_future<std::shared_ptr<Hunspell>> load;
    std::lock_guard<std::mutex> lock(mutex);
    if (!load.valid())
        load = std::async(std::launch::async, [] {
                   return QFile::exists(QString::fromLatin1(s_Affix))
                                  && QFile::exists(QString::fromLatin1(s_Dictionary))
                              ? std::make_shared<Hunspell>(s_Affix, s_Dictionary)
                              : std::shared_ptr<Hunspell>();
               }).share();
    return load;
}

Hunspell* dictionary() { return dictionaryLoad().get().get(); }

} // namespace

SpellCheckerHighlighter::SpellCheckerHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

void SpellCheckerHighlighter::preloadDictionary() { dictionaryLoad(); }

Hunspell* SpellCheckerHighlighter::hunspell() const
{
    if (!m_Hunspell)
        m_Hunspell = dictionary();
    return m_Hunspell;
}

SpellCheckerHighlighter::~SpellCheckerHighlighter()
{
    // The base class clears its formats from the document after this part is gone; the
    // change that makes must not reach onContentsChange.
    if (QTextDocument* textDocument = document())
        disconnect(textDocument, nullptr, this, nullptr);
}

void SpellCheckerHighlighter::setTextDocument(QQuickTextDocument* document)
{
    if (document == m_QuickDocument)
        return;
    if (QTextDocument* old = this->document())
        disconnect(old, &QTextDocument::contentsChange, this, nullptr);
    m_QuickDocument = document;
    QTextDocument* textDocument = document ? document->textDocument() : nullptr;
    setDocument(textDocument);
    if (textDocument)
        connect(textDocument, &QTextDocument::contentsChange, this,
                &SpellCheckerHighlighter::onContentsChange);
    emit textDocumentChanged();
}

void SpellCheckerHighlighter::setEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    rehighlight();
    emit enabledChanged();
}

void SpellCheckerHighlighter::setAutoCapitalization(bool on)
{
    if (on == m_AutoCapitalization)
        return;
    m_AutoCapitalization = on;
    emit autoCapitalizationChanged();
}

bool SpellCheckerHighlighter::isCorrect(const QString& word) const
{
    Hunspell* checker = hunspell();
    return !checker || checker->spell(word.toStdString());
}

QStringList SpellCheckerHighlighter::suggestions(const QString& word) const
{
    QStringList result;
    Hunspell* checker = hunspell();
    if (!checker)
        return result;
    for (const std::string& suggestion : checker->suggest(word.toStdString()))
        result.append(QString::fromStdString(suggestion));
    return result;
}

bool SpellCheckerHighlighter::startsSentence(const QString& text, int position)
{
    int i = position - 1;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    if (i < 0)
        return true;
    // "e.g." is no end of a sentence: the end mark needs a space after it.
    if (i == position - 1)
        return false;
    const QChar mark = text.at(i);
    return mark == QLatin1Char('.') || mark == QLatin1Char('!') || mark == QLatin1Char('?');
}

void SpellCheckerHighlighter::highlightBlock(const QString& text)
{
    if (!m_Enabled || !hunspell())
        return;
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    QRegularExpressionMatchIterator it = wordPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (isCheckable(match.captured()) && !isCorrect(match.captured()))
            setFormat(match.capturedStart(), match.capturedLength(), misspelt);
    }
}

// Only one letter typed at a time is capitalised: a paste keeps its text as it is.
void SpellCheckerHighlighter::onContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (!m_AutoCapitalization || m_Capitalizing || added != 1)
        return;
    // The document cannot be edited while it reports a change.
    QMetaObject::invokeMethod(this, [this, position] { capitalize(position); },
                              Qt::QueuedConnection);
}

void SpellCheckerHighlighter::capitalize(int position)
{
    QTextDocument* textDocument = document();
    if (!textDocument)
        return;
    const QString text = textDocument->toPlainText();
    if (position >= text.size())
        return;
    const QChar letter = text.at(position);
    if (!letter.isLower() || !startsSentence(text, position))
        return;
    m_Capitalizing = true;
    QTextCursor cursor(textDocument);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.insertText(letter.toUpper());
    m_Capitalizing = false;
}

} // namespace Utils
