// The call error and information boxes; one open box per kind where a kind repeats.
#include "Utils/window_manager_call_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

namespace {
constexpr int kForbidden = 403;
const QDialogButtonBox::StandardButtons kOk = QDialogButtonBox::Ok;

// Brings an open box back to the front, or reports that there is none.
bool reactivate(Dialogs::MessageWindow* box)
{
    if (!box)
        return false;
    box->show();
    box->raise();
    box->activateWindow();
    return true;
}
} // namespace

void WindowManagerCallHelper::emergencyCallNotification()
{
    Dialogs::MessageWindow::showInformation(
        //: ERROR TITLE for Call Failed
        tr("Call Failed"),
        //: ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.
        tr("Emergency calls are not supported. Please use another phone."), windowsOnTop(), 0, kOk, false, true);
}

void WindowManagerCallHelper::errorJoiningRoom(const Zelq::Contacts::IContact* contact)
{
    Dialogs::MessageWindow::showWarning(
        //: ERROR TITLE for Error Joining Room
        tr("Error Joining Room"),
        //: ERROR DESCRIPTION %1's room is not available.
        tr("%1's room is not available.").arg(contact ? contact->getName() : QString()), windowsOnTop(), kOk);
}

void WindowManagerCallHelper::failedToStartVideo()
{
    Dialogs::MessageWindow::showWarning(
        //: ERROR TITLE for Video Call Failed
        tr("Video Call Failed"),
        //: ERROR DESCRIPTION Unable to start video, please check that other applications are not using the camera. Please also ensure that your web-camera drivers are up to date.
        tr("Unable to start video, please check that other applications are not using the camera. Please also "
           "ensure that your web-camera drivers are up to date."),
        windowsOnTop(), kOk);
}

void WindowManagerCallHelper::handleQorxCallError(Zelq::Qorx::QorxCallback::Error error)
{
    const QString text = StringHelper::qorxErrorText(error);
    if (text.isEmpty())
        return;
    //: ERROR TITLE for GENERIC ERROR for Qorx call
    Dialogs::MessageWindow::showWarning(tr("Call to Phone failed!"), text, windowsOnTop(), kOk);
}

void WindowManagerCallHelper::handleSipCallError(int errorCode, const QString& userdata)
{
    KWO_LOG(1) << "Error: " << errorCode << " on user: " << userdata;
    if (errorCode != kForbidden)
        return;
    Dialogs::MessageWindow::showWarning(
        //: ERROR TITLE for Action failed
        tr("Action Failed"),
        //: ERROR DESCRIPTION Adding [NAME] to the conference failed. Try again later or contact your service provider for more information.
        tr("Adding %1 to the conference failed. Try again later or contact your service provider for more "
           "information.")
            .arg(userdata),
        windowsOnTop(), kOk);
}

void WindowManagerCallHelper::onAudioDeviceError() { onAudioDeviceErrorWithAvailableDevices(0); }

void WindowManagerCallHelper::onAudioDeviceErrorWithAvailableDevices(int availableDevices)
{
    QPointer<Dialogs::MessageWindow>* kept = nullptr;
    QString title;
    QString text;
    switch (availableDevices) {
    case 0:
        kept = &m_AudioDeviceErrorWindow;
        //: ERROR TITLE for Audio Device Error
        title = tr("Audio Device Error");
        //: ERROR DESCRIPTION Could not detect a working audio device. Please confirm that your audio device is connected and working.
        text = tr("Could not detect a working audio device. Please confirm that your audio device is connected "
                  "and working.");
        break;
    case 1:
        kept = &m_OutputDeviceErrorWindow;
        //: ERROR TITLE for Output Device Error
        title = tr("Output Device Error");
        //: ERROR DESCRIPTION Could not detect a working output device. Please confirm that your audio device is connected and working.
        text = tr("Could not detect a working output device. Please confirm that your audio device is connected "
                  "and working.");
        break;
    case 2:
        kept = &m_InputDeviceErrorWindow;
        //: ERROR TITLE for Input Device Error
        title = tr("Input Device Error");
        //: ERROR DESCRIPTION Could not detect a working input device. Please confirm that your audio device is connected and working.
        text = tr("Could not detect a working input device. Please confirm that your audio device is connected "
                  "and working.");
        break;
    default:
        return;
    }
    if (!reactivate(*kept))
        *kept = Dialogs::MessageWindow::showWarning(title, text, windowsOnTop(), kOk);
}

void WindowManagerCallHelper::onAudioOutputSampleRateNotSupported()
{
    KWO_LOG(1) << "Showing error popup for unsupported audio sample rate";
    Dialogs::MessageWindow::showWarning(
        //: ERROR TITLE for Audio Device Error
        tr("Audio Device Error"),
        //: ERROR DESCRIPTION The current output device is not supported. Check your device settings to ensure that the sample rate is no more than 96 kHz or change output device.
        tr("The current output device is not supported. Check your device settings to ensure that the sample "
           "rate is no more than 96 kHz or change output device."),
        windowsOnTop(), kOk);
}

void WindowManagerCallHelper::onDebugMessage(const QString& text)
{
    const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey::ShowMediaDebugMessages);
    if (!Zelq::Setting::Settings(key.getType()).value(key, false).toBool()) {
        KWO_LOG(1) << text;
        return;
    }
    if (m_DebugMessageWindow) {
        m_DebugMessageWindow->setText(text);
        reactivate(m_DebugMessageWindow);
        return;
    }
    m_DebugMessageWindow = Dialogs::MessageWindow::showInformation(QStringLiteral("Debug Message"), text,
                                                                   windowsOnTop(), 0, kOk, false, true);
}

void WindowManagerCallHelper::onTransferFailed(Zelq::MediaEngine::CallBasePtr* call, int /*code*/)
{
    if (reactivate(m_CallTransferFailed))
        return;
    m_CallTransferFailed = Dialogs::MessageWindow::showInformation(
        //: ERROR TITLE for Error Transferring Call
        tr("Error Transferring Call"),
        //: ERROR DESCRIPTION There was an error while transferring your call. Please check the number and try again.
        tr("There was an error while transferring your call. Please check the number and try again."),
        windowsOnTop(), 0, kOk, false, true);
    // The box is about this call only.
    if (call && m_CallTransferFailed)
        connect(call, &Zelq::MediaEngine::CallBasePtr::closed, m_CallTransferFailed.data(), &QWidget::close);
}

} // namespace Utils
