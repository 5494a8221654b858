/*
 * Forwards cut, copy, paste and select-all to whichever text field is current, and tells menus and
 * views which of the four are possible. setEnabled swaps the current field and watchContext
 * connects to its notify signals. Changes in the field or the clipboard then come back through
 * onContextChanged and onClipboardChanged. The is...Enabled tests read the field's properties
 * afresh at each call; only the selected text is cached, so it must be stored before the signals
 * go out. The signals with a bool go out whenever a state may have moved, while
 * actionStatesChanged goes out only when the combined states differ from the last ones noted.
 */
#include "Utils/text_field_actions_handler.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMetaProperty>
#include <QMimeData>
#include <QVariant>

namespace Utils {

namespace {

const char* const s_CopySig = "copy";
const char* const s_CutSig = "cut";
const char* const s_PasteSig = "paste";
const char* const s_HandlePasteSig = "handlePaste";
const char* const s_SelectAllSig = "selectAll";

// Properties of a field whose changes move the states.
const char* const kWatchedProperties[] = {"selectedText", "readOnly", "canPaste", "handlingPaste", "echoMode"};

// Gives null when the application object is missing or is not a QGuiApplication, because
// QGuiApplication::clipboard() needs a GUI application to exist. Callers therefore test the
// result.
QClipboard* clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QString textFieldTr(const char* text) { return QCoreApplication::translate("TextFieldActionsHandler", text); }

} // namespace

TextFieldActionsHandler::TextFieldActionsHandler(QObject* parent) : QObject(parent)
{
    if (QClipboard* board = clipboard())
        CHECKED_CONNECT(board, &QClipboard::changed, this, &TextFieldActionsHandler::onClipboardChanged);
}

TextFieldActionsHandler::~TextFieldActionsHandler() = default;

// Looks the method up by its signature without parameters, so "copy" is searched as "copy()" and
// an overload that takes arguments does not count. Without a current field the answer is false,
// and the callers rely on that as their null check.
bool TextFieldActionsHandler::hasMethod(const char* name) const
{
    if (!m_Context)
        return false;
    const QByteArray signature = QByteArray(name) + "()";
    return m_Context->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

// A masked field (a password) never gives its text away.
bool TextFieldActionsHandler::isMasked() const
{
    // A field without an echoMode property yields an invalid variant and counts as unmasked. In
    // Qt's text inputs 0 is the normal mode, so any other value hides the text in some way.
    const QVariant mode = m_Context ? m_Context->property("echoMode") : QVariant();
    return mode.isValid() && mode.toInt() != 0;
}

bool TextFieldActionsHandler::isCopyEnabled() const
{
    return hasMethod(s_CopySig) && !m_SelectedText.isEmpty() && !isMasked();
}

bool TextFieldActionsHandler::isCutEnabled() const
{
    // hasMethod must come first: it is false without a field, which keeps the next operand from
    // dereferencing a null m_Context.
    return hasMethod(s_CutSig) && !m_Context->property("readOnly").toBool() && !m_SelectedText.isEmpty()
           && !isMasked();
}

bool TextFieldActionsHandler::isPasteEnabled() const
{
    if (!m_Context)
        return false;
    // A field that handles pasting itself is asked for handlePaste instead of paste, and its
    // canPaste no longer matters. With handlingPaste true and canPaste false, paste is still
    // enabled as long as the field has handlePaste.
    const bool handling = m_Context->property("handlingPaste").toBool();
    return hasMethod(handling ? s_HandlePasteSig : s_PasteSig)
           && (m_Context->property("canPaste").toBool() || handling);
}

bool TextFieldActionsHandler::isSelectAllEnabled() const { return hasMethod(s_SelectAllSig); }

void TextFieldActionsHandler::noteStates()
{
    // One bit for each action makes the comparison a single test. A read-only, unmasked field with
    // selected text and nothing to paste gives 2 + 8 = 10; once it can paste, the value becomes 14
    // and the signal is sent. The initial 0 stands for nothing enabled.
    const unsigned states = (isCutEnabled() ? 1u : 0u) | (isCopyEnabled() ? 2u : 0u)
                            | (isPasteEnabled() ? 4u : 0u) | (isSelectAllEnabled() ? 8u : 0u);
    if (states == m_States)
        return;
    // Stored before the signal, so a listener that leads back here with the same states stops at
    // the comparison above.
    m_States = states;
    emit actionStatesChanged();
}

void TextFieldActionsHandler::emitAllStates()
{
    emit copyEnabled(isCopyEnabled());
    emit cutEnabled(isCutEnabled());
    emit pasteEnabled(isPasteEnabled());
    emit selectAllEnabled(isSelectAllEnabled());
    noteStates();
}

void TextFieldActionsHandler::setEnabled(bool enabled, QObject* context)
{
    if (enabled) {
        // Both the address and the guarded pointer must match. The guard turns null when the field
        // dies, so a new field that happens to get the same address is not mistaken for the old
        // one.
        if (context == m_ContextAddress && context == m_Context)
            return;
        // The old field's signals are cut before the new one is taken; otherwise a field without
        // focus would go on triggering onContextChanged.
        for (const QMetaObject::Connection& connection : qAsConst(m_ContextConnections))
            disconnect(connection);
        m_ContextConnections.clear();
        m_Context = context;
        m_ContextAddress = context;
        watchContext();
    } else {
        // Only the current field can sign itself off. When focus goes from A to B and B registers
        // first, the late call for A is ignored and B stays current.
        if (!context || context != m_Context)
            return;
        for (const QMetaObject::Connection& connection : qAsConst(m_ContextConnections))
            disconnect(connection);
        m_ContextConnections.clear();
        m_Context = nullptr;
        m_ContextAddress = nullptr;
    }
    if (!context)
        return;
    // Taken without a signal: the enabled signals below tell the menus.
    m_SelectedText = context->property("selectedText").toString();
    // After signing off, m_Context is already null, so all four signals carry false.
    emitAllStates();
}

void TextFieldActionsHandler::watchContext()
{
    if (!m_Context)
        return;
    m_ContextConnections << connect(m_Context, &QObject::destroyed, this, &TextFieldActionsHandler::onContextDestroyed);
    // The handler follows the field itself, so views need not push every change.
    const QMetaObject* meta = m_Context->metaObject();
    // The slot takes no arguments, so it fits notify signals of whatever signature. The connection
    // goes by index because the field's type is known only at run time.
    const int slot = metaObject()->indexOfSlot("onContextChanged()");
    for (const char* name : kWatchedProperties) {
        // A property the field lacks has index -1, which gives an invalid QMetaProperty and is
        // skipped, so fields may offer just some of the watched names.
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        if (property.isValid() && property.hasNotifySignal())
            m_ContextConnections << QMetaObject::connect(m_Context, property.notifySignalIndex(), this, slot);
    }
}

void TextFieldActionsHandler::onContextChanged()
{
    if (!m_Context)
        return;
    // The notify signals all end in this one slot, which does not know which property changed, so
    // the text is compared first. setSelectedText calls noteStates itself; the other branch has to
    // do it here.
    const QString selected = m_Context->property("selectedText").toString();
    if (selected != m_SelectedText)
        setSelectedText(selected);
    else
        noteStates();
    // Neither branch above sends pasteEnabled, though canPaste or handlingPaste may be what
    // changed.
    emit pasteEnabled(isPasteEnabled());
}

bool TextFieldActionsHandler::checkContext(QObject* context) const
{
    return context && context == m_Context;
}

QObject* TextFieldActionsHandler::getTextInput() const { return m_Context; }

QString TextFieldActionsHandler::getSelectedText() const { return m_SelectedText; }

void TextFieldActionsHandler::setSelectedText(const QString& text)
{
    if (text == m_SelectedText)
        return;
    // Stored before the signals, since isCopyEnabled and isCutEnabled read the member. Paste and
    // select-all do not depend on the selection and get no signal of their own here.
    m_SelectedText = text;
    emit selectedTextChanged();
    emit copyEnabled(isCopyEnabled());
    emit cutEnabled(isCutEnabled());
    noteStates();
}

void TextFieldActionsHandler::onClipboardChanged()
{
    emit pasteEnabled(isPasteEnabled());
    noteStates();
}

void TextFieldActionsHandler::onContextDestroyed(QObject* context)
{
    // The pointer guard is already null here; the address tells which field went.
    if (context != m_ContextAddress)
        return;
    // The list only needs emptying, as Qt drops the connections of a destroyed sender itself.
    m_ContextConnections.clear();
    m_Context = nullptr;
    m_ContextAddress = nullptr;
    emit copyEnabled(false);
    emit cutEnabled(false);
    emit pasteEnabled(false);
    emit selectAllEnabled(false);
    noteStates();
}

void TextFieldActionsHandler::copy()
{
    // The state is tested again at the time of the call, because a shortcut or menu may fire after
    // it changed. A refused action and a failed invocation end in the same log line.
    if (!isCopyEnabled() || !QMetaObject::invokeMethod(m_Context, s_CopySig))
        KWO_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_CopySig )" << " failed";
}

void TextFieldActionsHandler::cut()
{
    if (!isCutEnabled() || !QMetaObject::invokeMethod(m_Context, s_CutSig))
        KWO_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_CutSig )" << " failed";
}

void TextFieldActionsHandler::paste()
{
    // Read with the same rule as in isPasteEnabled, so the method invoked is the one whose
    // presence was tested.
    const bool handlePaste = m_Context && m_Context->property("handlingPaste").toBool();
    if (!isPasteEnabled() || !QMetaObject::invokeMethod(m_Context, handlePaste ? s_HandlePasteSig : s_PasteSig))
        KWO_LOG(4) << "QMetaObject::invokeMethod( m_Context, handlePaste ? s_HandlePasteSig : s_PasteSig )"
                   << " failed";
}

void TextFieldActionsHandler::selectAll()
{
    // No separate test for the method is needed: invokeMethod returns false when the field has
    // none of that name.
    if (!m_Context || !QMetaObject::invokeMethod(m_Context, s_SelectAllSig))
        KWO_LOG(4) << "QMetaObject::invokeMethod( m_Context, s_SelectAllSig )" << " failed";
}

QList<QAction*> TextFieldActionsHandler::getActions(QObject* parent, bool flag) const
{
    QList<QAction*> actions;
    // The actions trigger non-const slots, while building the list changes nothing in the handler.
    auto* self = const_cast<TextFieldActionsHandler*>(this);
    auto add = [&](const QString& text, QKeySequence::StandardKey key, void (TextFieldActionsHandler::*slot)()) {
        auto* action = new QAction(text, parent);
        action->setShortcut(QKeySequence(key));
        CHECKED_CONNECT(action, &QAction::triggered, self, slot);
        actions << action;
        return action;
    };
    if (!m_SelectedText.isEmpty()) {
        add(textFieldTr("Cut"), QKeySequence::Cut, &TextFieldActionsHandler::cut)->setEnabled(!flag);
        add(textFieldTr("Copy"), QKeySequence::Copy, &TextFieldActionsHandler::copy)->setEnabled(!flag);
    }
    QClipboard* board = clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    // Asks the clipboard rather than the field. With a selection and clipboard text the list has
    // five entries; with neither, only the separator and Select All remain.
    if (data && data->hasText() && !data->text().isEmpty())
        add(textFieldTr("Paste"), QKeySequence::Paste, &TextFieldActionsHandler::paste);
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    actions << separator;
    add(textFieldTr("Select All"), QKeySequence::SelectAll, &TextFieldActionsHandler::selectAll);
    return actions;
}

} // namespace Utils
