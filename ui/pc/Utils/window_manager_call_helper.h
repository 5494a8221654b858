#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace MediaEngine {
class CallBasePtr;
}
} // namespace Zelq

namespace Utils {

class CommunicationsWindowManager;
class CommunicationSessionUiData;

// The call side of the communications window manager.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT
public:
    explicit WindowManagerCallHelper(CommunicationsWindowManager* windowManager);

    // The conversation's call is followed from its conversation state.
    bool setCallInComWin(CommunicationSessionUiData* uiData);
    void showCallNotification(CommunicationSessionUiData* uiData, bool onMainScreen);

public slots:
    void startIncomingRinger(Zelq::MediaEngine::CallBasePtr* call);
    // The user answers: a one-to-one audio call may stay in the main window, anything else
    // is shown in its conversation.
    void handleAboutToAnswer(QObject* session);

signals:
    void playingIncomingCallAlert();
    void stoppingIncomingCallAlert();
    void stopIncomingSound();
    // Until the toast manager takes call toasts, the request is announced here.
    void callNotificationRequested(Utils::CommunicationSessionUiData* uiData, bool onMainScreen);

private:
    QPointer<CommunicationsWindowManager> m_WindowManager;
};

} // namespace Utils
