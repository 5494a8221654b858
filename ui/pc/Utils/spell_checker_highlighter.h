#pragma once

#include <QPointer>
#include <QQuickTextDocument>
#include <QStringList>
#include <QSyntaxHighlighter>

class Hunspell;

namespace Utils {

// Spell checking of the chat input (misspelt words are underlined) and automatic capitals
// at the start of each sentence typed.
class SpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
    Q_PROPERTY(QQuickTextDocument* textDocument READ getTextDocument WRITE setTextDocument
                   NOTIFY textDocumentChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool autoCapitalization READ isAutoCapitalization WRITE setAutoCapitalization
                   NOTIFY autoCapitalizationChanged)
public:
    explicit SpellCheckerHighlighter(QObject* parent = nullptr);
    ~SpellCheckerHighlighter() override;

    QQuickTextDocument* getTextDocument() const { return m_QuickDocument; }
    void setTextDocument(QQuickTextDocument* document);
    bool isEnabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    bool isAutoCapitalization() const { return m_AutoCapitalization; }
    void setAutoCapitalization(bool on);

    // False for a word the dictionary does not know; true without a dictionary.
    Q_INVOKABLE bool isCorrect(const QString& word) const;
    Q_INVOKABLE QStringList suggestions(const QString& word) const;

    // Starts loading the shared dictionary on a worker thread, so that the first check does
    // not wait for it.
    static void preloadDictionary();

    // Where a letter typed at position starts a sentence of text.
    static bool startsSentence(const QString& text, int position);

signals:
    void textDocumentChanged();
    void enabledChanged();
    void autoCapitalizationChanged();

protected:
    void highlightBlock(const QString& text) override;

private:
    void onContentsChange(int position, int removed, int added);
    void capitalize(int position);

    // The shared dictionary, taken at the first check.
    Hunspell* hunspell() const;

    QPointer<QQuickTextDocument> m_QuickDocument;
    mutable Hunspell* m_Hunspell = nullptr;
    bool m_Enabled = true;
    bool m_AutoCapitalization = true;
    bool m_Capitalizing = false;
};

} // namespace Utils
