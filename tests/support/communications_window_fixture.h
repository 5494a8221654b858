#pragma once

// A conversation window under test: the test says whether it is active (the platform has no
// window activation here) and counts the requests to bring it forward; the helpers send it
// what the platform would.

#include "conversation_fixture.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "libqml/components/communications_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace TestSupport {

class TestCommunicationsWindow : public QML::CommunicationsWindow
{
public:
    using QML::CommunicationsWindow::CommunicationsWindow;
    bool active = false;
    int forwards = 0;

protected:
    bool isWindowActive() const override { return active; }
    void bringForward() override { ++forwards; }
};

// A window over the fixture's conversation or over a creation tab, deleted at the end
// unless it closed itself.
struct CommunicationsWindowUnderTest
{
    CommunicationsWindowUnderTest(ConversationFixture& f, Utils::CommunicationSessionUiData* uiData,
                                  Utils::CreationUiData* creation = nullptr, QAbstractItemModel* tabs = nullptr)
        : window(new TestCommunicationsWindow(f.session(), uiData, creation, f.factory(), false, nullptr,
                                              tabs, nullptr))
    {
    }
    ~CommunicationsWindowUnderTest() { delete window.data(); }
    CommunicationsWindowUnderTest(const CommunicationsWindowUnderTest&) = delete;
    CommunicationsWindowUnderTest& operator=(const CommunicationsWindowUnderTest&) = delete;

    TestCommunicationsWindow* operator->() const { return window; }
    QPointer<TestCommunicationsWindow> window;
};

inline void sendWindowActivate(QWindow* window)
{
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &event);
}

inline void sendFocusIn(QWindow* window)
{
    QFocusEvent event(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window, &event);
}

// Presses the shortcut's keys and runs the queued shortcut handler.
inline void pressShortcut(QWindow* window, Utils::KeyboardShortcuts::Shortcut shortcut)
{
    const int combined = Utils::KeyboardShortcuts::getShortcut(shortcut)[0];
    QKeyEvent press(QEvent::KeyPress, combined & ~int(Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace TestSupport
