#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace Utils {

// A text selection that runs across several chat items: a drag from one item to another
// selects the items between them; each item reports the part of its text that is selected.
class TextSelectionHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int firstRow READ getFirstRow NOTIFY selectionChanged)
    Q_PROPERTY(int lastRow READ getLastRow NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
public:
    explicit TextSelectionHelper(QObject* parent = nullptr);

    // The drag started at, and now reaches, these rows (in either order).
    Q_INVOKABLE void beginSelection(int row);
    Q_INVOKABLE void extendSelection(int row);
    Q_INVOKABLE bool isRowInSelection(int row) const;
    // The selected part of one item's text; empty removes the item's part.
    Q_INVOKABLE void setItemText(int row, const QString& text);
    Q_INVOKABLE void clearSelection();
    // The selected parts of the rows in the selection, in row order, one line each.
    Q_INVOKABLE QString selectedText() const;
    // Puts the selected text on the clipboard; false when nothing is selected.
    Q_INVOKABLE bool copyToClipboard() const;

    int getFirstRow() const;
    int getLastRow() const;
    bool hasSelection() const;

signals:
    void selectionChanged();

private:
    int m_AnchorRow = -1;
    int m_CurrentRow = -1;
    QMap<int, QString> m_Texts;
};

} // namespace Utils
