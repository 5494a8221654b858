#pragma once

#include "Utils/text_selection.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

namespace Utils {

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
