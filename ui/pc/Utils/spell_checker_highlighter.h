#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QVariantMap>

class QQuickTextDocument;
class QTextCursor;
class QTextDocument;

namespace Zelq {
namespace Databases { class UserLocalData; }
namespace Utils { class SettingsValueBool; }
} // namespace Zelq

namespace Utils {

// Spell checking of a chat input: underlines misspelt words (never the word being typed),
// offers the word under a position and its suggestions, and capitalises the first word of a
// sentence once it is complete. User settings 45 and 46 switch the two, live.
class SpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
    Q_PROPERTY(QString wordName READ getWordName CONSTANT)
    Q_PROPERTY(QString beginName READ getBeginName CONSTANT)
    Q_PROPERTY(QString endName READ getEndName CONSTANT)
    // The underlined words as {begin, end} document positions (end exclusive), first to
    // last: Qt Quick text draws no spell-check underline of its own, so the input draws these.
    Q_PROPERTY(QVariantList misspelt READ getMisspelt NOTIFY misspeltChanged)
public:
    static const int invalidWordCount = -1;

    // The settings of the signed-in session's user; none (both off) while signed out.
    explicit SpellCheckerHighlighter(QObject* parent = nullptr);
    // The settings of that user; none (both off) when userData is null.
    SpellCheckerHighlighter(Zelq::Databases::UserLocalData* userData, QObject* parent);
    ~SpellCheckerHighlighter() override;

    // The document behind a QML text item; null detaches.
    Q_INVOKABLE void setDocument(QQuickTextDocument* doc);
    // The same for a plain document.
    void setDocument(QTextDocument* document);

    // Empty when spell checking is off or the word is correct.
    Q_INVOKABLE QStringList checkAndSuggest(const QString& word) const;
    // The word around cursorPosition as {word, begin, end} (document positions, end
    // exclusive); empty when the character there is no word character.
    Q_INVOKABLE QVariantMap closestWord(int cursorPosition) const;
    // After a message went: the next completed word counts as the first one.
    Q_INVOKABLE void clearWordsCount();
    // The caret left the word being typed: that word is checked again.
    Q_INVOKABLE void clearIgnoreHighlightInterval(int cursorPosition);
    // Puts word in place of begin..end in the document itself (the clipboard is not used).
    Q_INVOKABLE void replaceWord(int begin, int end, const QString& word);

    QString getWordName() const { return QStringLiteral("word"); }
    QString getBeginName() const { return QStringLiteral("begin"); }
    QString getEndName() const { return QStringLiteral("end"); }
    QVariantList getMisspelt() const { return m_Misspelt; }

signals:
    void misspeltChanged();

public slots:
    void onSpellCheckerEnabledChanged(bool enabled);
    void setIgnoreHighlightInterval(const QTextCursor& cursor);
    void autoCapitalize();

protected:
    void highlightBlock(const QString& text) override;

private:
    bool isSpellCheckerEnabled() const;
    bool isAutoCapitalizationEnabled() const;
    bool isMisspelt(const QString& word, const QString& language);
    // Once the highlighting of a change is over, reads the underlined ranges off the document.
    void updateMisspeltLater();
    void updateMisspelt();

    bool m_LastCharIsWordChar = true;
    QPointer<Zelq::Utils::SettingsValueBool> m_SpellCheckerEnabled;
    QPointer<Zelq::Utils::SettingsValueBool> m_AutoCapitalizationEnabled;
    int m_WordsCount = invalidWordCount;
    int m_IgnoreHighlightBegin = -1;
    int m_IgnoreHighlightEnd = -1;
    // true = misspelt
    QHash<QString, bool> m_SpellCache;
    bool m_Capitalizing = false;
    QVariantList m_Misspelt;
    bool m_MisspeltUpdatePending = false;
};

} // namespace Utils
