#include "Utils/text_field_actions_handler.h"

#include "Utils/connect_check.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMimeData>
#include <QVariant>

namespace Utils {

namespace {

// The properties of a text input whose changes move the action states.
const char* const kWatchedProperties[] = {"text", "selectedText", "readOnly", "echoMode"};

QClipboard* clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

TextFieldActionsHandler::TextFieldActionsHandler(QObject* parent)
    : QObject(parent)
{
    if (QClipboard* board = clipboard())
        CHECKED_CONNECT(board, &QClipboard::dataChanged, this, &TextFieldActionsHandler::onClipboardChanged);
    onClipboardChanged();
}

TextFieldActionsHandler::~TextFieldActionsHandler() = default;

void TextFieldActionsHandler::setEnabled(bool enabled, QObject* textInput)
{
    if (enabled)
        setTextInput(textInput);
    else if (textInput && textInput == m_TextInput)
        setTextInput(nullptr);
}

void TextFieldActionsHandler::checkContext(QObject* textInput)
{
    if (textInput)
        setTextInput(textInput);
    else
        updateStates();
}

QObject* TextFieldActionsHandler::getTextInput() const { return m_TextInput; }

QString TextFieldActionsHandler::getSelectedText() const { return m_SelectedText; }

void TextFieldActionsHandler::setSelectedText(const QString& text)
{
    if (m_SelectedText == text)
        return;
    m_SelectedText = text;
    emit selectedTextChanged();
}

bool TextFieldActionsHandler::canCut() const { return m_CanCut; }
bool TextFieldActionsHandler::canCopy() const { return m_CanCopy; }
bool TextFieldActionsHandler::canPaste() const { return m_CanPaste; }
bool TextFieldActionsHandler::canSelectAll() const { return m_CanSelectAll; }

void TextFieldActionsHandler::cut()
{
    updateStates();
    if (m_CanCut)
        QMetaObject::invokeMethod(m_TextInput, "cut");
}

void TextFieldActionsHandler::copy()
{
    updateStates();
    if (m_CanCopy)
        QMetaObject::invokeMethod(m_TextInput, "copy");
}

void TextFieldActionsHandler::paste()
{
    updateStates();
    if (m_CanPaste)
        QMetaObject::invokeMethod(m_TextInput, "paste");
}

void TextFieldActionsHandler::selectAll()
{
    updateStates();
    if (m_CanSelectAll)
        QMetaObject::invokeMethod(m_TextInput, "selectAll");
}

void TextFieldActionsHandler::setTextInput(QObject* textInput)
{
    if (textInput != m_TextInput) {
        for (const QMetaObject::Connection& connection : qAsConst(m_InputConnections))
            disconnect(connection);
        m_InputConnections.clear();
        m_TextInput = textInput;
        if (textInput) {
            const QMetaObject* meta = textInput->metaObject();
            const int update = metaObject()->indexOfSlot("updateStates()");
            for (const char* name : kWatchedProperties) {
                const QMetaProperty property = meta->property(meta->indexOfProperty(name));
                if (property.isValid() && property.hasNotifySignal())
                    m_InputConnections << QMetaObject::connect(textInput, property.notifySignalIndex(), this, update);
            }
            // A field that goes away leaves nothing to act on.
            m_InputConnections << connect(textInput, &QObject::destroyed, this, &TextFieldActionsHandler::updateStates);
        }
    }
    updateStates();
}

bool TextFieldActionsHandler::isMasked() const
{
    // TextInput.Normal is 0; an input without an echo mode (TextEdit) shows its text.
    const QVariant mode = m_TextInput->property("echoMode");
    return mode.isValid() && mode.toInt() != 0;
}

bool TextFieldActionsHandler::isReadOnly() const { return m_TextInput->property("readOnly").toBool(); }

bool TextFieldActionsHandler::hasSelection() const
{
    return !m_TextInput->property("selectedText").toString().isEmpty();
}

void TextFieldActionsHandler::onClipboardChanged()
{
    QClipboard* board = clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    m_ClipboardHasText = data && data->hasText() && !data->text().isEmpty();
    updateStates();
}

void TextFieldActionsHandler::updateStates()
{
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool selectAll = false;
    if (m_TextInput) {
        const bool masked = isMasked();
        const bool readOnly = isReadOnly();
        const bool selection = hasSelection();
        copy = selection && !masked;
        cut = copy && !readOnly;
        paste = !readOnly && m_ClipboardHasText;
        selectAll = !m_TextInput->property("text").toString().isEmpty();
    }
    if (cut == m_CanCut && copy == m_CanCopy && paste == m_CanPaste && selectAll == m_CanSelectAll)
        return;
    m_CanCut = cut;
    m_CanCopy = copy;
    m_CanPaste = paste;
    m_CanSelectAll = selectAll;
    emit actionStatesChanged();
}

} // namespace Utils
