#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace QML {

// The thread preview of a cloud conversation: a frameless window by the pointer showing the
// thread its conversation's thread model is narrowed to. Its owner (a conversation window or
// the main window) keeps one and passes respondedToThread on as its openThread.
class ThreadMouseOverWindow : public Window
{
    Q_OBJECT
public:
    // The presence helper lets the preview follow the cloud presence of the senders it shows.
    explicit ThreadMouseOverWindow(QWindow* owner = nullptr, QObject* presenceHelper = nullptr);
    ~ThreadMouseOverWindow() override;

    // Shown by the pointer for that conversation state; false when the view does not load.
    bool showFor(QObject* commsUiData);

    // The view's "Reply to thread".
    Q_INVOKABLE void respondToThread();

signals:
    void respondedToThread();

private:
    // The conversation went: its preview goes with it.
    void conversationGone();

    QPointer<QObject> m_CommsUiData;
    bool m_Loaded = false;
};

} // namespace QML
