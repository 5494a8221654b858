/*
 * Connects a widget editor to a text-field actions handler. Focus events caught by an event filter
 * tell the handler which adapter is current, and selection changes pass it the selected text. In
 * the other direction, copy, cut, paste and selectAll are forwarded to the editor. Both ends are
 * held by QPointer, since either can be destroyed first.
 */
#include "Utils/text_editing_adapter.h"

#include "Utils/connect_check.h"
#include "Utils/text_field_actions_handler.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace Utils {

TextEditingAdapter::TextEditingAdapter(QObject* editor, TextFieldActionsHandler* handler)
    : QObject(editor), m_Editor(editor), m_Handler(handler)
{
    if (!(editor && handler)) {
        KWO_LOG(4) << "editor && handler" << " failed";
        return;
    }
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        CHECKED_CONNECT(lineEdit, &QLineEdit::selectionChanged, this, &TextEditingAdapter::onSelectionChanged);
    else if (auto* textEdit = qobject_cast<QTextEdit*>(editor))
        CHECKED_CONNECT(textEdit, &QTextEdit::selectionChanged, this, &TextEditingAdapter::onSelectionChanged);
    editor->installEventFilter(this);
}

// Each adapter becomes a child of its editor, not of widget, so the list being looped over stays
// unchanged. A second call on the same tree would add a second adapter to each editor.
void TextEditingAdapter::createAdapters(QWidget* widget, TextFieldActionsHandler* handler)
{
    GUARD_RETURN(widget);
    for (QObject* child : widget->children()) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QTextEdit*>(child))
            new TextEditingAdapter(child, handler);
        else if (auto* childWidget = qobject_cast<QWidget*>(child))
            createAdapters(childWidget, handler);
    }
}

bool TextEditingAdapter::isReadOnly() const
{
    GUARD_RETURN_VALUE(m_Editor, false);
    // Read by property name, so one line serves both editor classes; an object without the
    // property counts as writable.
    return m_Editor->property("readOnly").toBool();
}

bool TextEditingAdapter::canPaste() const
{
    GUARD_RETURN_VALUE(m_Editor, false);
    return !m_Editor->property("readOnly").toBool();
}

QString TextEditingAdapter::selectedText() const
{
    GUARD_RETURN_VALUE(m_Editor, QString());
    if (auto* lineEdit = qobject_cast<QLineEdit*>(m_Editor.data()))
        return lineEdit->selectedText();
    // Going through the fragment gives ordinary line breaks, where the cursor's own selectedText()
    // would give Unicode paragraph separators.
    if (auto* textEdit = qobject_cast<QTextEdit*>(m_Editor.data()))
        return textEdit->textCursor().selection().toPlainText();
    return QString();
}

// The editor's own methods do the work; an editor without one is logged.
#define INVOKE_ON_EDITOR(method)                                                               \
    do {                                                                                       \
        if (!QMetaObject::invokeMethod(m_Editor, method))                                      \
            KWO_LOG(4) << "QMetaObject::invokeMethod( m_Editor, \"" method "\" )" << " failed"; \
    } while (0)

// The slot is looked up by name at run time, which spares a cast per editor class.
void TextEditingAdapter::copy() { INVOKE_ON_EDITOR("copy"); }
void TextEditingAdapter::cut() { INVOKE_ON_EDITOR("cut"); }
void TextEditingAdapter::paste() { INVOKE_ON_EDITOR("paste"); }
void TextEditingAdapter::selectAll() { INVOKE_ON_EDITOR("selectAll"); }

#undef INVOKE_ON_EDITOR

void TextEditingAdapter::onSelectionChanged()
{
    if (m_Handler)
        m_Handler->setSelectedText(selectedText());
    emit selectedTextChanged();
}

bool TextEditingAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (m_Handler && watched == m_Editor) {
        if (event->type() == QEvent::FocusIn)
            m_Handler->setEnabled(true, this);
        else if (event->type() == QEvent::FocusOut)
            m_Handler->setEnabled(false, this);
    }
    // The base class returns false, so the editor still receives its focus events.
    return QObject::eventFilter(watched, event);
}

} // namespace Utils
