#include "Utils/window_manager_call_helper.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "application.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

namespace {
// Configuration: whether a one-to-one audio call opens its conversation when answered.
constexpr int kOpenUiForAudioCall = 120;

bool isOnly1to1AudioCall(const Zelq::Controllers::CommunicationSession* session)
{
    const Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    return call && !session->isGroup() && !call->hasVideo()
           && call->getType() == Zelq::MediaEngine::CallBasePtr::Audio;
}
} // namespace

WindowManagerCallHelper::WindowManagerCallHelper(CommunicationsWindowManager* windowManager)
    : QObject(windowManager), m_WindowManager(windowManager)
{
}

void WindowManagerCallHelper::handleAboutToAnswer(QObject* sessionObject)
{
    auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(sessionObject);
    if (session && m_WindowManager) {
        bool openUi = true;
        Zelq::Sessions::SessionManagerBase* sessionManager = m_WindowManager->getSession();
        if (isOnly1to1AudioCall(session))
            openUi = sessionManager && sessionManager->config()
                     && sessionManager->config()->value(kOpenUiForAudioCall).toBool();
        if (!openUi) {
            auto* app = qobject_cast<Application*>(QCoreApplication::instance());
            QML::MainWindow* mainWindow = app ? app->getMainWindow() : nullptr;
            if (mainWindow)
                mainWindow->raise();
        } else if (CommunicationSessionUiData* uiData = m_WindowManager->getUiData(session)) {
            emit uiData->showAndActivateWindow(false);
        } else {
            KWO_LOG(3) << "No conversation state to show for the answered call";
        }
    }
    emit stopIncomingSound();
}

bool WindowManagerCallHelper::setCallInComWin(CommunicationSessionUiData* uiData)
{
    return uiData && uiData->getSession() && uiData->getSession()->getCall();
}

void WindowManagerCallHelper::showCallNotification(CommunicationSessionUiData* uiData, bool onMainScreen)
{
    // A toast on the shared screen would be shared too.
    if (uiData && !onMainScreen)
        emit callNotificationRequested(uiData, onMainScreen);
}

void WindowManagerCallHelper::startIncomingRinger(Zelq::MediaEngine::CallBasePtr* call)
{
    if (call)
        emit playingIncomingCallAlert();
}

} // namespace Utils
