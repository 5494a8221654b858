#pragma once

// A key with its modifiers pressed once and let go, as a person does it, on a window the key may
// close: each event goes to the window that has the keyboard at that moment (the one pressed on
// while it lasts, else the one active now), never to a window already gone.

#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWindow>

namespace TestSupport {

inline void pressKeyOnce(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWindow> pressedOn = window;
    const auto send = [&pressedOn](bool down, int code, Qt::KeyboardModifiers held, const QString& text) {
        QWindow* to = pressedOn ? pressedOn.data() : QGuiApplication::focusWindow();
        if (to)
            QTest::simulateEvent(to, down, code, held, text, false);
    };
    struct Modifier
    {
        Qt::KeyboardModifier flag;
        Qt::Key key;
    };
    // The order in which QTest presses them; let go the other way round.
    const Modifier order[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                              {Qt::ControlModifier, Qt::Key_Control},
                              {Qt::AltModifier, Qt::Key_Alt},
                              {Qt::MetaModifier, Qt::Key_Meta}};
    Qt::KeyboardModifiers held;
    for (const Modifier& modifier : order) {
        if (!(modifiers & modifier.flag))
            continue;
        send(true, modifier.key, held, QString());
        held |= modifier.flag;
    }
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    send(true, key, modifiers, text);
    send(false, key, modifiers, text);
    for (int i = int(sizeof(order) / sizeof(order[0])) - 1; i >= 0; --i) {
        if (!(modifiers & order[i].flag))
            continue;
        send(false, order[i].key, held, QString());
        held &= ~order[i].flag;
    }
}

} // namespace TestSupport
