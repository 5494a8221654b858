/*
 * Brings the audio and video handlers in line with the stored settings: camera, profile level,
 * recording folder and audio option. The whole set is applied once at construction and again on
 * each device change reported by either handler. A camera that is plugged in is selected only if
 * its name is the stored one. The handlers are held by pointers that are checked before use, and
 * configChanged needs both of them.
 */
#include "MediaEngine/media_engine_configurator.h"

#include "Utils/connect_check.h"
#include "Utils/preferences_watcher.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QStandardPaths>

using Zelq::MediaEngine::Camera;
using Zelq::MediaEngine::IMediaHandlerAudio;
using Zelq::MediaEngine::IMediaHandlerVideo;

MediaEngineConfigurator::MediaEngineConfigurator(Preferences::Watcher* watcher,
                                                 Zelq::MediaEngine::IMediaHandlerAudio* audio,
                                                 Zelq::MediaEngine::IMediaHandlerVideo* video,
                                                 Zelq::Sessions::SessionManagerBase* session,
                                                 QObject* parent)
    : QObject(parent),
      m_Watcher(watcher),
      m_Audio(audio),
      m_Video(video),
      m_Session(session),
      m_UserLocalData(session ? session->userLocalData() : nullptr)
{
    if (m_Audio)
        CHECKED_CONNECT(m_Audio.data(), &IMediaHandlerAudio::audioDeviceChanged, this,
                        &MediaEngineConfigurator::configChanged);
    if (m_Video) {
        CHECKED_CONNECT(m_Video.data(), &IMediaHandlerVideo::videoDeviceChanged, this,
                        &MediaEngineConfigurator::configChanged);
        // Preference changes go straight to the video handler and do not run configChanged.
        if (m_Watcher)
            CHECKED_CONNECT(m_Watcher.data(), &Preferences::Watcher::preferencesChanged, m_Video.data(),
                            &IMediaHandlerVideo::preferencesChanged);
        CHECKED_CONNECT(m_Video.data(), &IMediaHandlerVideo::cameraAdded, this,
                        &MediaEngineConfigurator::cameraAdded);
        CHECKED_CONNECT(m_Video.data(), &IMediaHandlerVideo::cameraRemoved, this,
                        &MediaEngineConfigurator::cameraRemoved);
    }
    // Runs last, once the connections are in place, to apply the settings as they stand at
    // startup.
    configChanged();
}

void MediaEngineConfigurator::configChanged()
{
    GUARD_RETURN(m_Audio && m_Video);
    Zelq::Setting::Settings user(0, m_UserLocalData);
    Zelq::Setting::Settings application(1);
    const Zelq::Setting::SettingKey folderKey(Zelq::Setting::RecordingFolder);

    // An empty folder is replaced and stored at once, so the read at the end of this method finds
    // a path. The translated folder name is fixed at that moment; a later language change does not
    // rename it.
    if (user.value(folderKey, QString()).toString().isEmpty())
        user.setValue(folderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                     + QStringLiteral("/") + tr("My Recording Files"));

    const int defaultLevel = m_Video->defaultProfileLevel();
    int savedLevel = user.value(Zelq::Setting::CameraProfileLevel, defaultLevel).toInt();
    // Zero counts as not set, and toInt() also gives 0 for text that is no number. With a default
    // of 3, a stored 0 becomes 3 while a stored 5 stays 5.
    if (savedLevel == 0)
        savedLevel = defaultLevel;
    const QByteArray stored = user.value(Zelq::Setting::CameraName, QString()).toByteArray();
    KWO_LOG(2) << "device: " << stored;

    QList<QPointer<Camera>> cameras;
    m_Video->cameras(cameras);
    bool selected = false;
    if (!stored.isEmpty()) {
        for (const QPointer<Camera>& camera : cameras) {
            if (!camera)
                continue;
            KWO_LOG(2) << "Comparing: " << stored << ", " << camera->name();
            if (camera->name() != stored)
                continue;
            // A level the camera already has wins over the stored one; -1 means it has none. With
            // a stored level of 5, a camera at -1 gets 5 and a camera at 2 keeps 2.
            const int level = camera->selectedProfileLevel();
            camera->setSelectedProfileLevel(level == -1 ? savedLevel : level);
            selected = m_Video->selectCamera(camera);
            // The search ends at the first match even if selecting it failed; selected is then
            // false and the current camera is handled below.
            break;
        }
    }
    // Reached with no stored name, no matching camera or a failed selection. The current camera
    // gets the stored level, but its name is not saved, so the user's choice survives until that
    // camera is back.
    if (!selected) {
        if (Camera* current = m_Video->currentCamera()) {
            Kwo::Core::Logging::CTraceScope trace("camera", __FILE__, __LINE__, "AppLogger");
            current->setSelectedProfileLevel(savedLevel);
        }
    }

    m_Audio->reapplyDeviceSettings();
    m_Audio->setAudioOption(application.value(Zelq::Setting::AudioOption, true).toBool());
    m_Audio->setRecordingFolder(user.value(folderKey, QString()).toString());
}

void MediaEngineConfigurator::cameraAdded(Zelq::MediaEngine::Camera* camera)
{
    GUARD_RETURN(camera && m_Video);
    KWO_LOG(2) << camera->dispname();
    const QByteArray stored =
        Zelq::Setting::Settings(0, m_UserLocalData).value(Zelq::Setting::CameraName, QString()).toByteArray();
    // Other cameras are ignored, so plugging one in does not replace the camera in use. The method
    // sets no profile level itself.
    if (stored != camera->name())
        return;
    KWO_LOG(2) << "Setting plugged in capture device as default";
    m_Video->selectCamera(camera);
}

// No replacement is picked here; the fallback to the current camera is made when configChanged
// next runs.
void MediaEngineConfigurator::cameraRemoved(Zelq::MediaEngine::Camera* camera)
{
    GUARD_RETURN(camera);
    // The stored choice stays: the camera is taken again when it comes back.
    KWO_LOG(2) << camera->dispname();
}
