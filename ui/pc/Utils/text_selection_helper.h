#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

namespace Utils {

// The selected part of one chat row's text, with what labels it when several rows are copied.
class TextSelection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectionStart READ getSelectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ getSelectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString selection READ getText NOTIFY selectionChanged)
public:
    explicit TextSelection(QObject* parent = nullptr);

    int getSelectionStart() const { return m_Start; }
    int getSelectionEnd() const { return m_End; }
    QString getText() const { return m_Text; }
    QString getSender() const { return m_Sender; }
    QDateTime getTimestamp() const { return m_Timestamp; }

    void set(const QString& text, int start, int end, const QString& sender, const QDateTime& timestamp);
    // Back to nothing selected; the row's view drops its highlight on selectionCleared.
    void reset();

signals:
    void selectionCleared();
    // Lets the row's bindings follow the values above.
    void selectionChanged();

private:
    int m_Start = -1;
    int m_End = -1;
    QString m_Text;
    QString m_Sender;
    QDateTime m_Timestamp;
};

// A text selection that runs across several chat rows: one TextSelection per involved row,
// keyed by the row's index, combined into one text for the clipboard and the Edit menu.
class TextSelectionHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText READ getFullSelection NOTIFY selectedTextChanged)
public:
    explicit TextSelectionHelper(QObject* parent = nullptr);

    Q_INVOKABLE Utils::TextSelection* initSelection(int index, int position);
    Q_INVOKABLE void updateSelection(int index, const QString& text, int startPos, int endPos,
                                     const QString& sender = QString(),
                                     const QDateTime& timestamp = QDateTime());
    // Takes over the selections (select-all); those held before stay children of the helper.
    Q_INVOKABLE void setSelections(const QMap<int, Utils::TextSelection*>& selections);
    Q_INVOKABLE void deselectIndex(int index);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE Utils::TextSelection* getSelection(int index) const;
    // The rows' texts in row order, one line each; labelled with time and sender when more
    // than one row is selected.
    Q_INVOKABLE QString getFullSelection() const;
    // Rows loaded above the existing ones move them down by count.
    Q_INVOKABLE void adjustSelectionIndices(int count);

public slots:
    void copy();

signals:
    void selectedTextChanged();
    void selectAllClicked();

private:
    QMap<int, TextSelection*> m_Selections;
};

} // namespace Utils
