/*
 * Holds one row's selected text and range, and signals after each set or reset so that bindings
 * read the new values.
 */
#include "Utils/text_selection.h"

namespace Utils {

TextSelection::TextSelection(QObject* parent) : QObject(parent) {}

void TextSelection::set(const QString& text, int start, int end, const QString& sender,
                        const QDateTime& timestamp)
{
    m_Text = text;
    m_Start = start;
    m_End = end;
    m_Sender = sender;
    m_Timestamp = timestamp;
    emit selectionChanged();
}

void TextSelection::reset()
{
    // Cleared before both signals, so listeners already see -1 and empty text.
    m_Start = -1;
    m_End = -1;
    m_Text.clear();
    emit selectionChanged();
    emit selectionCleared();
}

} // namespace Utils
