/*
 * Connects the audio, video and test call rows to the media engine and answers their requests for
 * labels, current values and choices. Populating a section first picks up the user data and media
 * handler, and connects the device signals when the handler is new. Rows then ask for text by id,
 * and a chosen index comes back through setIndex(). Device lists, ring signals and video sizes are
 * kept in members that the rows share, and a language change refreshes them. The microphone level
 * monitor runs only while the page is active.
 */
#include "Utils/Settings/media_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>

#include <QEvent>
#include <QMetaEnum>
#include <QTimer>

namespace Utils {
namespace Settings {

QString MediaPageHandler::textIdName(SettingsItemTextId::Value textId)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<SettingsItemTextId::Value>();
    // valueToKey() returns null for a number the enum does not define; the number itself is then
    // printed, such as "Value(999)".
    const char* key = metaEnum.valueToKey(textId);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(metaEnum.scope()), QString::fromLatin1(metaEnum.name()),
             key ? QString::fromLatin1(key) : QString::number(textId));
}

MediaPageHandler::MediaPageHandler(QObject* parent) : PageContentProvider(parent)
{
    // Qt sends LanguageChange to the application object and to windows, not to plain objects like
    // this one, so event() depends on this subscription.
    LanguageChangeHelper::Subscribe(this);
}

// The page may be destroyed while still active, without a setActive(false) before it.
MediaPageHandler::~MediaPageHandler() { stopMicrophoneSignalLevelMonitor(); }

QString MediaPageHandler::listText(const QStringList& list)
{
    QString text = QStringLiteral("{");
    // The first entry is preceded by a blank, later ones by a comma and a blank. An empty list
    // gives "{ }".
    for (int i = 0; i < list.size(); ++i)
        text += (i ? QStringLiteral(", ") : QStringLiteral(" ")) + list.at(i);
    return text + QStringLiteral(" }");
}

bool MediaPageHandler::event(QEvent* event)
{
    // The lists are rebuilt here because they may hold translated names. The event still goes on
    // to QObject afterwards.
    if (event->type() == QEvent::LanguageChange) {
        if (hasAudio())
            onAudioDevicesChanged();
        if (m_HasRingSignalRow)
            updateRingSignals();
        updateVideoSizes();
    }
    return QObject::event(event);
}

void MediaPageHandler::setActive(bool active)
{
    PageContentProvider::setActive(active);
    if (active) {
        // The ringer stores its default when the call side starts, after the pages were filled.
        if (m_HasRingSignalRow)
            updateRingSignals();
        startMicrophoneSignalLevelMonitor();
    } else {
        stopMicrophoneSignalLevelMonitor();
    }
}

// Runs for every section but connects only when the media handler differs from the last one. With
// Audio, Video and TestCall filled from the same handler, the first call connects and the other
// two return early, so no signal is connected twice.
void MediaPageHandler::initSection(const SettingsConfig& config)
{
    // Taken before the early return, so new user data is picked up even when the media handler
    // stays the same.
    m_UserLocalData = config.getUserLocalData();
    Zelq::MediaEngine::CallControllerBase* calls = config.getCallController();
    if (!calls || calls->getMediaHandler() == m_MediaHandler)
        return;
    m_MediaHandler = calls->getMediaHandler();
    CHECKED_CONNECT(calls, &Zelq::MediaEngine::CallControllerBase::activeCalls, this,
                    &MediaPageHandler::activeCalls);
    // The new handler can be null when it replaces an earlier one; there is then nothing to listen
    // to.
    if (!m_MediaHandler)
        return;
    // Audio and video interfaces are checked separately, since a handler may offer one without the
    // other.
    if (Zelq::MediaEngine::IMediaHandlerAudio* audio = m_MediaHandler->GetMediaHandlerAudio())
        CHECKED_CONNECT(audio, &Zelq::MediaEngine::IMediaHandlerAudio::audioDeviceAvailabilityChanged, this,
                        &MediaPageHandler::onAudioDevicesChanged);
    if (Zelq::MediaEngine::IMediaHandlerVideo* video = m_MediaHandler->GetMediaHandlerVideo())
        CHECKED_CONNECT(video, &Zelq::MediaEngine::IMediaHandlerVideo::videoDeviceAvailabilityChanged, this,
                        &MediaPageHandler::onVideoDevicesChanged);
}

void MediaPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                       QObject* parent)
{
    GUARD_RETURN(section);
    // Has to come first, so that hasAudio() and hasVideo() already answer for this configuration's
    // handler.
    initSection(config);
    switch (section->getType()) {
    case SettingsSectionType::Audio: populateAudioSection(section, config, parent); break;
    case SettingsSectionType::Video: populateVideoSection(section, config, parent); break;
    case SettingsSectionType::TestCall: populateTestCallSection(section, config, parent); break;
    default: KWO_LOG(4) << "false failed. Returning from failed assertion"; break;
    }
}

// Also false once the handler has been destroyed, because the QPointer then reads as null.
bool MediaPageHandler::hasAudio() const { return m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio(); }

bool MediaPageHandler::hasVideo() const { return m_MediaHandler && m_MediaHandler->GetMediaHandlerVideo(); }

QString MediaPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::Headset: return tr("Headset") + QStringLiteral(":");
    case SettingsItemTextId::Speakers: return tr("Speakers") + QStringLiteral(":");
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::SpeakerOutputDevices: return tr("Output device");
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerInputDevices: return tr("Input device");
    case SettingsItemTextId::InputLevelIndicator: return tr("Level");
    case SettingsItemTextId::StartCallWithAudioMuted: return tr("Always start with my audio muted");
    case SettingsItemTextId::RingingDevices: return tr("Ring device (alert signal)");
    case SettingsItemTextId::RingSignalLabel: return tr("Ring signal");
    // The text beside this list comes from the separate RingSignalLabel id.
    case SettingsItemTextId::RingSignals: return QString();
    // A single symbol needs no translation, so it does not go through tr().
    case SettingsItemTextId::RingSignalsPlayButton: return QString(QChar(0x25BA));
    case SettingsItemTextId::VideoCaptureDevices: return tr("Capture device (video)");
    case SettingsItemTextId::StartCallWithVideoOn: return tr("Always start with my video on");
    case SettingsItemTextId::VideoSizes: return tr("Video size");
    case SettingsItemTextId::TestCall: return tr("Test Call");
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

// No error id has a text here, so each call passes through the assertion and returns an empty
// string.
QString MediaPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString MediaPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerOutputDevices:
    case SettingsItemTextId::SpeakerInputDevices:
    case SettingsItemTextId::RingingDevices:
    case SettingsItemTextId::VideoCaptureDevices: return getDeviceDisplayName(item->getTextId());
    case SettingsItemTextId::RingSignals: return m_RingSignal;
    case SettingsItemTextId::VideoSizes: return videoSizeText();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QString();
    }
}

QStringList MediaPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    // Keeps the display names in list order and drops the identifiers. ("Desk", a) and ("USB", b)
    // become "Desk", "USB", so row 1 still means entry 1 of the device list when it comes back as
    // an index.
    const auto names = [](const QList<DeviceEntry>& list) {
        QStringList result;
        for (const DeviceEntry& entry : list)
            result << entry.first;
        return result;
    };
    switch (item->getTextId()) {
    // Headset and speakers offer the same devices; only the stored choice is looked up by each
    // row's own id.
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::SpeakerOutputDevices: return names(m_OutputDevices);
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerInputDevices: return names(m_InputDevices);
    case SettingsItemTextId::RingingDevices: return names(m_RingingDevices);
    case SettingsItemTextId::VideoCaptureDevices: return names(m_VideoCaptureDevices);
    case SettingsItemTextId::RingSignals: return Helpers::RingSignalHelper::getDescriptions(m_RingSignalEntries);
    case SettingsItemTextId::VideoSizes: return videoSizeNames();
    default: textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId()); return QStringList();
    }
}

// Returns true for each id that belongs to this page, not as proof that something was stored.
bool MediaPageHandler::setIndex(const SettingsItem* item, int index)
{
    KWO_LOG(2) << textIdName(item->getTextId()) << ": " << index;
    switch (item->getTextId()) {
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerOutputDevices:
    case SettingsItemTextId::SpeakerInputDevices:
    case SettingsItemTextId::RingingDevices: storeDevice(item->getTextId(), index); return true;
    // The index is accepted but not used for these three, so nothing is stored here for them.
    case SettingsItemTextId::RingSignals:
    case SettingsItemTextId::VideoCaptureDevices:
    case SettingsItemTextId::VideoSizes: return true;
    default: textIdAssertion(false, Q_FUNC_INFO, item->getTextId()); return false;
    }
}

} // namespace Settings
} // namespace Utils
