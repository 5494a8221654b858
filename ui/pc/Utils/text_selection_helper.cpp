#include "Utils/text_selection_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace Utils {

TextSelectionHelper::TextSelectionHelper(QObject* parent) : QObject(parent) {}

void TextSelectionHelper::beginSelection(int row)
{
    m_Texts.clear();
    m_AnchorRow = row;
    m_CurrentRow = row;
    emit selectionChanged();
}

void TextSelectionHelper::extendSelection(int row)
{
    if (m_AnchorRow < 0) {
        beginSelection(row);
        return;
    }
    if (row == m_CurrentRow)
        return;
    m_CurrentRow = row;
    // Items that left the range keep no selected text.
    for (auto it = m_Texts.begin(); it != m_Texts.end();) {
        if (isRowInSelection(it.key()))
            ++it;
        else
            it = m_Texts.erase(it);
    }
    emit selectionChanged();
}

bool TextSelectionHelper::isRowInSelection(int row) const
{
    return m_AnchorRow >= 0 && row >= getFirstRow() && row <= getLastRow();
}

void TextSelectionHelper::setItemText(int row, const QString& text)
{
    const bool had = hasSelection();
    if (text.isEmpty())
        m_Texts.remove(row);
    else if (isRowInSelection(row))
        m_Texts.insert(row, text);
    if (had != hasSelection())
        emit selectionChanged();
}

void TextSelectionHelper::clearSelection()
{
    if (m_AnchorRow < 0 && m_Texts.isEmpty())
        return;
    m_AnchorRow = -1;
    m_CurrentRow = -1;
    m_Texts.clear();
    emit selectionChanged();
}

QString TextSelectionHelper::selectedText() const
{
    return QStringList(m_Texts.values()).join(QLatin1Char('\n'));
}

bool TextSelectionHelper::copyToClipboard() const
{
    const QString text = selectedText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (text.isEmpty() || !clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

int TextSelectionHelper::getFirstRow() const { return qMin(m_AnchorRow, m_CurrentRow); }

int TextSelectionHelper::getLastRow() const { return qMax(m_AnchorRow, m_CurrentRow); }

bool TextSelectionHelper::hasSelection() const { return !m_Texts.isEmpty(); }

} // namespace Utils
