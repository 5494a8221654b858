// The Media page's ring-signal row, Video section and Test Call button.
#include "Utils/Settings/media_page_handler.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Sounds/sound_previews.h"
#include "Utils/connect_check.h"
#include "Utils/string_helper.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>

namespace Utils {
namespace Settings {

using Helpers::RingSignalHelper;
using Zelq::MediaEngine::Camera;

namespace {
// A call the user is in: connected or held.
bool mediaCallInProgress(const Zelq::MediaEngine::CallControllerBase* calls)
{
    using Call = Zelq::MediaEngine::CallBasePtr;
    // Without a call controller the answer is no, which leaves the play button enabled.
    if (!calls)
        return false;
    for (int state : {Call::Connected, Call::OnHold, Call::RemoteHold, Call::BothHold})
        if (calls->countCallsInState(state) > 0)
            return true;
    return false;
}
} // namespace

void MediaPageHandler::populateRingSignalRow(SettingsSection* section, const SettingsConfig& config, QObject* parent)
{
    RingSignalHelper::loadRingSignals(m_RingSignals);
    m_HasRingSignalRow = true;

    auto* row = new SettingsItem(SettingsItemType::SideBySideItems, this, SettingsItemTextId::RingSignalLabel, parent);
    row->setWidthRatio(1.0);
    section->addItem(row);

    auto* dropDown = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::RingSignals, row);
    dropDown->setWidthRatio(0.7);
    CHECKED_CONNECT(this, &MediaPageHandler::ringSignalsChanged, dropDown, &SettingsItem::valuesChanged);
    // Connected to the item's own valueChanged signal, so the selection is passed on as a change
    // of the row and not through a setter.
    CHECKED_CONNECT(this, &MediaPageHandler::ringSignalChanged, dropDown, &SettingsItem::valueChanged);
    CHECKED_CONNECT(this, &MediaPageHandler::openFileDialog, dropDown, &SettingsItem::openFileDialog);
    CHECKED_CONNECT(dropDown, &SettingsItem::fileSelected, this, &MediaPageHandler::ringSignalFileSelected);
    row->addChildItem(dropDown);

    auto* play = new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::RingSignalsPlayButton, row);
    play->setWidthRatio(0.3);
    // The activeCalls signal reaches the button only from now on, so calls already in progress
    // have to be asked for here.
    play->setEnabled(!mediaCallInProgress(config.getCallController()));
    CHECKED_CONNECT(play, &SettingsItem::clicked, this, &MediaPageHandler::playRingSignal);
    CHECKED_CONNECT(this, &MediaPageHandler::activeCalls, play, &SettingsItem::setDisabled);
    row->addChildItem(play);

    // Comes last because it fills the drop-down through the signals connected above; emitted
    // earlier, they would not reach it.
    updateRingSignals();
}

// Rebuilds the entries and the current selection from the stored file and on/off setting. The
// names are sent before the selection, so the selected text is already among the values when it
// arrives.
void MediaPageHandler::updateRingSignals()
{
    RingSignalHelper::populateRingSignalSelection(m_RingSignalEntries, m_RingSignal, m_RingSignals,
                                                  Zelq::Setting::RingFile, Zelq::Setting::RingOn, m_UserLocalData);
    emit ringSignalsChanged(RingSignalHelper::getDescriptions(m_RingSignalEntries));
    emit ringSignalChanged(m_RingSignal);
}

// Handles a text chosen in one of the page's drop-downs and returns whether the row is known here.
// What is done with the text differs by row: ring signals and cameras are stored, a video size is
// applied to the camera.
bool MediaPageHandler::setText(const SettingsItem* item, const QString& text)
{
    KWO_LOG(2) << textIdName(item->getTextId()) << ": " << text;
    switch (item->getTextId()) {
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerOutputDevices:
    case SettingsItemTextId::SpeakerInputDevices:
    // Audio device rows are accepted without further work, since storeDevice saves their choice by
    // index.
    case SettingsItemTextId::RingingDevices: return true;
    case SettingsItemTextId::RingSignals: {
        // The first entry stands for choosing a file. It opens the dialog and leaves both the
        // selection and the settings as they are; ringSignalFileSelected continues once a file is
        // picked.
        if (!m_RingSignalEntries.isEmpty() && text == m_RingSignalEntries.first().first) {
            emit openFileDialog(tr("Open Sound File"), QString(), {tr("Sound files (*.wav)")});
            return true;
        }
        m_RingSignal = text;
        const QString file = RingSignalHelper::getFileForDescription(text, m_RingSignalEntries);
        Zelq::Setting::Settings settings(0, m_UserLocalData);
        // Choosing no ring signal writes just the off state. The stored file is kept.
        const bool on = file != RingSignalHelper::s_NoneRingSignal;
        settings.setValue(Zelq::Setting::RingOn, on);
        if (on)
            settings.setValue(Zelq::Setting::RingFile, file);
        return true;
    }
    case SettingsItemTextId::VideoCaptureDevices: {
        // The name stays empty if no listed camera has this text. captureDeviceChanged reads an
        // empty name as no stored choice and takes the current camera.
        QByteArray name;
        for (const DeviceEntry& entry : qAsConst(m_VideoCaptureDevices)) {
            if (entry.first == text) {
                name = entry.second;
                break;
            }
        }
        Zelq::Setting::Settings(0, m_UserLocalData).setValue(Zelq::Setting::CameraName, name);
        return true;
    }
    case SettingsItemTextId::VideoSizes: {
        if (hasVideo()) {
            // Applies the size to the current camera at once. The level is saved separately, in
            // videoSizeValueChanged.
            if (Camera* camera = m_MediaHandler->GetMediaHandlerVideo()->currentCamera()) {
                Kwo::Core::Logging::CTraceScope trace("VideoSizes", __FILE__, __LINE__, "AppLogger");
                camera->setSelectedProfileLevel(videoSizeLevel(text));
            }
        }
        return true;
    }
    default: textIdAssertion(false, Q_FUNC_INFO, item->getTextId()); return false;
    }
}

// Stores the picked file and rebuilds the entries from the settings. A URL that is not a local
// file is ignored, because the setting holds a file path.
void MediaPageHandler::ringSignalFileSelected(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return;
    Zelq::Setting::Settings(0, m_UserLocalData).setValue(Zelq::Setting::RingFile, fileUrl.toLocalFile());
    updateRingSignals();
}

// Plays the selected signal, found by its description. With no file for it, or with no ring signal
// chosen, nothing is played.
void MediaPageHandler::playRingSignal()
{
    const QString file = RingSignalHelper::getFileForDescription(m_RingSignal, m_RingSignalEntries);
    if (file.isEmpty() || file == RingSignalHelper::s_NoneRingSignal)
        return;
    // A new preview silences the one before.
    Utils::Sounds::playSoundPreview(file, this);
}

void MediaPageHandler::populateVideoSection(SettingsSection* section, const SettingsConfig& config, QObject* parent)
{
    // Brings the camera and size lists up to date before the rows are made.
    onVideoDevicesChanged();
    auto* camera = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::VideoCaptureDevices, parent);
    CHECKED_CONNECT(camera, &SettingsItem::valueChanged, this, &MediaPageHandler::captureDeviceChanged);
    CHECKED_CONNECT(this, &MediaPageHandler::videoCaptureDevicesChanged, camera, &SettingsItem::valuesChanged);
    // Passed on as the row's own valueChanged, which is also connected to captureDeviceChanged. A
    // camera announced by a refresh therefore goes through the same steps as one the user picks.
    CHECKED_CONNECT(this, &MediaPageHandler::videoCaptureDeviceChanged, camera, &SettingsItem::valueChanged);
    section->addItem(camera);

    // A meeting page ends with the start-with-video switch and has no size row.
    if (config.mode() == SettingsConfig::MeetingMode) {
        section->addItem(makeStoredSwitch(SettingsItemTextId::StartCallWithVideoOn, Zelq::Setting::StartWithVideo,
                                          parent));
        return;
    }
    auto* sizes = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::VideoSizes, parent);
    CHECKED_CONNECT(sizes, &SettingsItem::valueChanged, this, &MediaPageHandler::videoSizeValueChanged);
    CHECKED_CONNECT(this, &MediaPageHandler::videoSizesChanged, sizes, &SettingsItem::valuesChanged);
    // The announced size also reaches videoSizeValueChanged through the row's valueChanged, so it
    // is saved just like a size the user picks.
    CHECKED_CONNECT(this, &MediaPageHandler::videoSizeChanged, sizes, &SettingsItem::valueChanged);
    section->addItem(sizes);
}

void MediaPageHandler::onVideoDevicesChanged()
{
    // A session without video answers silently: the page then shows no camera.
    if (!hasVideo())
        return;
    QList<QPointer<Camera>> cameras;
    // If the cameras cannot be read, the former list is kept and still announced below.
    if (m_MediaHandler->GetMediaHandlerVideo()->cameras(cameras)) {
        m_VideoCaptureDevices.clear();
        for (const QPointer<Camera>& camera : qAsConst(cameras))
            if (camera && !camera->isDummyCamera())
                m_VideoCaptureDevices << DeviceEntry(camera->dispname(), camera->name());
    }
    // Runs before the camera is announced, as it may store another camera name, which
    // getDeviceDisplayName then reads.
    captureDeviceChanged();
    QStringList names;
    for (const DeviceEntry& entry : qAsConst(m_VideoCaptureDevices))
        names << entry.first;
    emit videoCaptureDevicesChanged(names);
    emit videoCaptureDeviceChanged(getDeviceDisplayName(SettingsItemTextId::VideoCaptureDevices));
}

// Settles on a camera and a profile level, stores them if the camera could be selected, and
// announces the sizes that camera supports. With no camera at all it returns early, and the sizes
// keep their last contents.
void MediaPageHandler::captureDeviceChanged()
{
    if (!hasVideo())
        return;
    Zelq::MediaEngine::IMediaHandlerVideo* video = m_MediaHandler->GetMediaHandlerVideo();
    Zelq::Setting::Settings settings(0, m_UserLocalData);
    int savedLevel = settings.value(Zelq::Setting::CameraProfileLevel, video->defaultProfileLevel()).toInt();
    // videoSizeLevel returns 0 for a name it does not know, and that value may have been saved. It
    // is treated like a missing setting.
    if (savedLevel == 0)
        savedLevel = video->defaultProfileLevel();
    const QByteArray stored = settings.value(Zelq::Setting::CameraName, QByteArray()).toByteArray();
    KWO_LOG(2) << "device: " << QString::fromUtf8(stored);

    Camera* camera = nullptr;
    // A stored name is looked up directly. With none stored, the current camera is used, and if
    // there is none the engine is asked to select one by passing null.
    if (!stored.isEmpty()) {
        camera = video->cameraByName(stored);
    } else {
        camera = video->currentCamera();
        if (!camera && video->selectCamera(nullptr))
            camera = video->currentCamera();
    }
    bool fallback = false;
    if (!camera) {
        camera = video->currentCamera();
        fallback = true;
    }
    if (!camera)
        return;
    KWO_LOG(2) << "camera settings:";
    const int selected = camera->selectedProfileLevel();
    // A level the camera already has wins over the saved one; -1 means it has none. With 3 saved,
    // a camera at -1 is set to 3, while a camera at 5 stays at 5.
    const int level = selected == -1 ? savedLevel : selected;
    camera->setSelectedProfileLevel(level);
    if (!fallback && video->selectCamera(camera)) {
        settings.setValue(Zelq::Setting::CameraName, camera->name());
        settings.setValue(Zelq::Setting::CameraProfileLevel, level);
    }
    // The map must be rebuilt before the two signals, which take their names from it. A level the
    // camera does not list gives an empty size name.
    rebuildVideoSizes(camera->getProfileLevels());
    emit videoSizesChanged(videoSizeNames());
    emit videoSizeChanged(m_VideoSizes.value(level));
}

// Maps each supported level to its display name. The name is derived from the level alone; the
// size in the incoming map is not used.
void MediaPageHandler::rebuildVideoSizes(const QMap<int, QSize>& levels)
{
    m_VideoSizes.clear();
    KWO_LOG(2) << "supporting sizes:";
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        m_VideoSizes.insert(it.key(), Utils::StringHelper::videoSizeName(it.key()));
        KWO_LOG(2) << "- " << m_VideoSizes.value(it.key());
    }
}

// Renews the names while keeping the levels, so the order of the entries does not change.
void MediaPageHandler::updateVideoSizes()
{
    for (auto it = m_VideoSizes.begin(); it != m_VideoSizes.end(); ++it)
        it.value() = Utils::StringHelper::videoSizeName(it.key());
    emit videoSizesChanged(videoSizeNames());
}

// QMap returns its values in ascending key order, so the sizes are listed by rising level.
QStringList MediaPageHandler::videoSizeNames() const { return m_VideoSizes.values(); }

// Reverse lookup from name to level. If two levels had the same name, the lower one would be
// returned; an unknown name gives 0, which captureDeviceChanged replaces with the default level.
int MediaPageHandler::videoSizeLevel(const QString& name) const
{
    for (auto it = m_VideoSizes.cbegin(); it != m_VideoSizes.cend(); ++it)
        if (it.value() == name)
            return it.key();
    return 0;
}

QString MediaPageHandler::videoSizeText() const
{
    // With no video or no camera the lookup is made with -1, and QMap answers a missing key with
    // an empty string.
    int level = -1;
    if (hasVideo())
        if (Camera* camera = m_MediaHandler->GetMediaHandlerVideo()->currentCamera())
            level = camera->selectedProfileLevel();
    return m_VideoSizes.value(level);
}

// Saves the level even when there is no video handler. The notice goes out after the write, so a
// listener that reads the setting gets the new level.
void MediaPageHandler::videoSizeValueChanged(const QString& value)
{
    Zelq::Setting::Settings(0, m_UserLocalData).setValue(Zelq::Setting::CameraProfileLevel, videoSizeLevel(value));
    GUARD_RETURN(hasVideo());
    emit m_MediaHandler->GetMediaHandlerVideo()->videoDeviceChanged();
}

void MediaPageHandler::populateTestCallSection(SettingsSection* section, const SettingsConfig& config, QObject* parent)
{
    Zelq::Configuration::Config* configuration = config.getConfig();
    if (!configuration || !configuration->value(Zelq::Configuration::KTestCall).toBool())
        return;
    AppContext* app = AppContext::instance();
    Providers::MenuActionProvider* actions = app ? app->getMenuActionProvider() : nullptr;
    // Without the action provider there is nothing the button could trigger, so no button is made.
    if (!actions)
        return;
    QAction* testCall = actions->getAction(Providers::MenuActionId::ActionTestCall);
    m_TestCallButton = new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::TestCall, parent);
    if (testCall) {
        CHECKED_CONNECT(m_TestCallButton.data(), &SettingsItem::clicked, testCall, &QAction::trigger);
        // QAction::changed does not say what has changed, so the slot reads the enabled state from
        // the action itself.
        CHECKED_CONNECT(testCall, &QAction::changed, this, &MediaPageHandler::testCallActionChanged);
    } else {
        KWO_LOG(4) << "(testCall)" << " failed. " << "\"Signal receiver must not be NULL because it causes a crash.\"";
    }
    section->addItem(m_TestCallButton);
}

void MediaPageHandler::testCallActionChanged()
{
    // sender() is set only while a signal is being delivered. Called directly, this method finds
    // no action and does nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (action && m_TestCallButton)
        m_TestCallButton->setEnabled(action->isEnabled());
}

} // namespace Settings
} // namespace Utils
