#pragma once

// A conversation's window (or a New Chat tab's) shown with its chat input focused, and what a test types into the
// input and reads off it.

#include "communications_window_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace TestSupport {

class ChatInputView
{
public:
    ChatInputView(ConversationFixture& f, Utils::CommunicationSessionUiData* uiData,
                  Utils::CreationUiData* creation = nullptr)
        : m_Window(f, uiData, creation), m_ContentName(creation ? "creationUi" : "communicationUi")
    {
    }

    // Shows the window and focuses the input's text area; false when either is missing.
    bool open()
    {
        if (!m_Window->Activate())
            return false;
        m_Window->show();
        if (!QTest::qWaitForWindowExposed(m_Window.window.data()))
            return false;
        auto* root = qobject_cast<QQuickItem*>(m_Window->rootObject());
        if (!root)
            return false;
        // The conversation view comes through an asynchronous loader, which marks it once it
        // is complete: before that the input may still bring back its draft over typed keys.
        QQuickItem* content = nullptr;
        if (!QTest::qWaitFor([&] {
                content = root->findChild<QQuickItem*>(QString::fromLatin1(m_ContentName));
                return content && content->property("usedInCommsWindow").toBool();
            }))
            return false;
        m_Input = content->findChild<QQuickItem*>(QStringLiteral("chatMessageInput"));
        if (!m_Input)
            return false;
        m_Text = m_Input->findChild<QQuickItem*>(QStringLiteral("messageTextArea"));
        if (!m_Text)
            return false;
        return refocus();
    }

    // Keys go where the focus is once the window is active (again, after a popup window).
    bool refocus()
    {
        m_Window->requestActivate();
        if (!QTest::qWaitForWindowActive(m_Window.window.data()))
            return false;
        // A disabled input takes no focus.
        if (!m_Text->isEnabled())
            return true;
        m_Text->forceActiveFocus();
        return QTest::qWaitFor([&] { return m_Text->hasActiveFocus(); });
    }

    QQuickWindow* window() const { return m_Window.window.data(); }
    QQuickItem* input() const { return m_Input; }
    QQuickItem* textArea() const { return m_Text; }

    // The characters the user sees, mark-up aside.
    QString plainText() const
    {
        QString text;
        QMetaObject::invokeMethod(m_Text, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, length()));
        return text;
    }
    int length() const { return m_Text->property("length").toInt(); }

    // Latin-1 characters, one key each.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), key, modifiers);
    }

private:
    CommunicationsWindowUnderTest m_Window;
    const char* m_ContentName;
    QQuickItem* m_Input = nullptr;
    QQuickItem* m_Text = nullptr;
};

} // namespace TestSupport
