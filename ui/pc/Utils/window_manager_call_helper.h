#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Utils {

class CommunicationsWindowManager;

// The call side of the communications window manager.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT
public:
    explicit WindowManagerCallHelper(CommunicationsWindowManager* windowManager);

public slots:
    // The user answers: a one-to-one audio call may stay in the main window, anything else
    // is shown in its conversation.
    void handleAboutToAnswer(QObject* session);

signals:
    void stopIncomingSound();

private:
    QPointer<CommunicationsWindowManager> m_WindowManager;
};

} // namespace Utils
