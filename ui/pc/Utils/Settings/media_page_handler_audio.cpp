// The Audio section of the Media page: device lists and choices, and the microphone level.
#include "Utils/Settings/media_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/AudioDevice.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QTimer>

namespace Utils {
namespace Settings {

using Zelq::MediaEngine::MediaHandlerBase;

namespace {
// At 100 ms the level is read about ten times a second while the monitor runs.
constexpr int kMicrophoneLevelPeriodMs = 100;

// Names keep the order of the entries, so position i in the result is index i in the list. The
// index signals and storeDevice rely on that match.
QStringList deviceEntryNames(const QList<MediaPageHandler::DeviceEntry>& list)
{
    QStringList names;
    for (const MediaPageHandler::DeviceEntry& entry : list)
        names << entry.first;
    return names;
}
} // namespace

// Rebuilds the device lists before it makes the rows, because each device row looks up its
// starting index in those lists and would get -1 from an empty one. The level timer is created
// here too, but stays idle until startMicrophoneSignalLevelMonitor is called.
void MediaPageHandler::populateAudioSection(SettingsSection* section, const SettingsConfig& config,
                                            QObject* parent)
{
    // With no configuration, or with audio calls switched off, the section gets no rows and no
    // timer is made. The start and stop methods therefore accept a null timer.
    Zelq::Configuration::Config* configuration = config.getConfig();
    if (!configuration || !configuration->value(Zelq::Configuration::KAudioCallsEnabled).toBool())
        return;
    // Without call media (the sign-in window) the lists stay empty.
    if (hasAudio())
        onAudioDevicesChanged();

    section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::Headset, parent));
    // Both output rows share the audioOutputDevicesChanged list but have an index signal of their
    // own, so headset and speaker can point at different entries of the same list. The input rows
    // are paired in the same way.
    addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::HeadsetOutputDevices,
                                              &MediaPageHandler::audioOutputDevicesChanged,
                                              &MediaPageHandler::headsetOutputDeviceIndexChanged, section, parent);
    addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::HeadsetInputDevices,
                                              &MediaPageHandler::audioInputDevicesChanged,
                                              &MediaPageHandler::headsetInputDeviceIndexChanged, section, parent);
    section->addItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::Speakers, parent));
    addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::SpeakerOutputDevices,
                                              &MediaPageHandler::audioOutputDevicesChanged,
                                              &MediaPageHandler::speakerOutputDeviceIndexChanged, section, parent);
    addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::SpeakerInputDevices,
                                              &MediaPageHandler::audioInputDevicesChanged,
                                              &MediaPageHandler::speakerInputDeviceIndexChanged, section, parent);

    auto* level = new SettingsItem(SettingsItemType::LevelIndicator, this,
                                   SettingsItemTextId::InputLevelIndicator, parent);
    // microphoneSignalLevelData emits this signal on each timer tick, so the indicator moves only
    // while the timer runs.
    CHECKED_CONNECT(this, &MediaPageHandler::microphoneLevelChanged, level, &SettingsItem::setLevel);
    section->addItem(level);

    // Populating again replaces the timer. Without the delete, the earlier one would stay a child
    // of this handler and could go on ticking beside the new one.
    delete m_MicrophoneSignalLevelMonitor;
    m_MicrophoneSignalLevelMonitor = new QTimer(this);
    CHECKED_CONNECT(m_MicrophoneSignalLevelMonitor, &QTimer::timeout, this,
                    &MediaPageHandler::microphoneSignalLevelData);

    if (config.mode() == SettingsConfig::MeetingMode)
        section->addItem(makeStoredSwitch(SettingsItemTextId::StartCallWithAudioMuted,
                                          Zelq::Setting::StartCallMuted, parent));
    // Ringing device and ring signal are offered in session mode alone; in other modes the section
    // ends without them.
    if (config.mode() == SettingsConfig::SessionMode) {
        addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::RingingDevices,
                                                  &MediaPageHandler::audioRingingDevicesChanged,
                                                  &MediaPageHandler::audioRingingDeviceIndexChanged, section,
                                                  parent);
        populateRingSignalRow(section, config, parent);
    }
}

// Builds a switch backed by one boolean user setting, which counts as off when nothing is stored.
// The item and its value object get the same parent, so neither is tied to the lifetime of this
// handler by ownership.
SettingsItem* MediaPageHandler::makeStoredSwitch(SettingsItemTextId::Value textId, int userKey, QObject* parent)
{
    const Zelq::Setting::SettingKey key(0, userKey);
    const bool on = Zelq::Setting::Settings(0, m_UserLocalData).value(key, false).toBool();
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // Set before the connections below exist, so showing the stored state does not write it back.
    item->setOn(on);
    // The switch and the stored value follow each other both ways.
    auto* value = new Zelq::Utils::SettingsValueBool(key, on, m_UserLocalData, parent);
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    // Together with the connection above this forms a loop. It ends because a setter given the
    // value it already holds has nothing new to signal; keep that in mind when changing either
    // end.
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    return item;
}

// The two signals are template parameters so that one body serves every device row: devicesChanged
// brings the names of the row's list, deviceIndexChanged the position chosen in it. Both are
// member pointers to signals of this class.
template <typename ListSignal, typename IndexSignal>
void MediaPageHandler::addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::Value textId,
                                                                 ListSignal devicesChanged,
                                                                 IndexSignal deviceIndexChanged,
                                                                 SettingsSection* section, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::DropDown, this, textId, parent);
    // A changed value makes the media engine reapply its device settings. Writing the choice is a
    // separate step, done by index in storeDevice.
    CHECKED_CONNECT(item, &SettingsItem::valueChanged, this, &MediaPageHandler::audioDeviceChanged);
    CHECKED_CONNECT(this, devicesChanged, item, &SettingsItem::valuesChanged);
    CHECKED_CONNECT(this, deviceIndexChanged, item, &SettingsItem::setCurrentIndex);
    // The row starts at the stored device; only the user's choice writes a setting.
    const bool refreshing = m_Refreshing;
    // storeDevice returns early while this flag is set. The former value is put back afterwards
    // instead of false, so a row built in the middle of a refresh does not end the outer refresh
    // too soon.
    m_Refreshing = true;
    item->setCurrentIndex(getDeviceIndex(textId));
    m_Refreshing = refreshing;
    section->addItem(item);
}

// Fills the list with one special entry at index 0, followed by the devices the engine reports:
// two devices give three entries, the first real one at index 1. Returns false and leaves the list
// as it was when there is no audio handler, the type is not one of the three list types, or the
// read fails.
bool MediaPageHandler::updateAudioDevices(SettingsItemTextId::Value listType, QList<DeviceEntry>& list)
{
    KWO_LOG(2) << "Updating audio devices of type " << textIdName(listType);
    GUARD_RETURN_VALUE(m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio(), false);
    Zelq::MediaEngine::IMediaHandlerAudio* audio = m_MediaHandler->GetMediaHandlerAudio();
    QList<Zelq::MediaEngine::AudioDevice*> devices;
    bool read = false;
    QString special;
    switch (listType) {
    case SettingsItemTextId::OutputDevices:
        read = audio->outputDevices(devices);
        special = tr("Use Default");
        break;
    // Ringing uses the same devices as output. Only the wording of the special entry differs,
    // which is why it has a list of its own.
    case SettingsItemTextId::RingingDevices:
        read = audio->outputDevices(devices);
        special = tr("Use Output Device");
        break;
    case SettingsItemTextId::InputDevices:
        read = audio->inputDevices(devices);
        special = tr("Use Default");
        break;
    default: return false;
    }
    if (!read)
        return false;
    // Cleared only after a successful read, so a failed one keeps the previous entries and the
    // indexes that refer to them.
    list.clear();
    // The special entry carries the same uuid in all three lists, and the lookups recognise it by
    // that uuid, not by its translated name.
    list << DeviceEntry(special, MediaHandlerBase::GetDefaultOrOutputDeviceUuid());
    // Null devices are skipped, so a position in the list need not equal the position in the
    // engine's answer plus one.
    for (const Zelq::MediaEngine::AudioDevice* device : qAsConst(devices))
        if (device)
            list << DeviceEntry(device->getDisplayName(), device->getUuid());
    KWO_LOG(2) << "devices of type " << textIdName(listType) << ": " << listText(deviceEntryNames(list));
    return true;
}

// Re-reads the three lists and tells the rows. For each list the names go out before the indexes,
// since an index has a meaning only in the new list. A list that could not be read sends nothing,
// and its rows stay as they are.
void MediaPageHandler::onAudioDevicesChanged()
{
    // The rows move to what is stored now; nothing is written by a refresh.
    const bool refreshing = m_Refreshing;
    m_Refreshing = true;
    // Takes the signal as a member pointer, so looking up, logging and emitting the index is
    // written once for the five rows.
    const auto announce = [this](SettingsItemTextId::Value textId, const char* name, void (MediaPageHandler::*signal)(int)) {
        const int index = getDeviceIndex(textId);
        KWO_LOG(2) << name << index;
        emit(this->*signal)(index);
    };
    // OutputDevices names the list, while HeadsetOutputDevices and SpeakerOutputDevices name the
    // two rows that choose from it. RingingDevices further down serves as both list and row.
    if (updateAudioDevices(SettingsItemTextId::OutputDevices, m_OutputDevices)) {
        emit audioOutputDevicesChanged(deviceEntryNames(m_OutputDevices));
        announce(SettingsItemTextId::HeadsetOutputDevices, "HeadsetOutputDevices index ",
                 &MediaPageHandler::headsetOutputDeviceIndexChanged);
        announce(SettingsItemTextId::SpeakerOutputDevices, "SpeakerOutputDevices index ",
                 &MediaPageHandler::speakerOutputDeviceIndexChanged);
    }
    if (updateAudioDevices(SettingsItemTextId::InputDevices, m_InputDevices)) {
        emit audioInputDevicesChanged(deviceEntryNames(m_InputDevices));
        announce(SettingsItemTextId::HeadsetInputDevices, "HeadsetInputDevices index ",
                 &MediaPageHandler::headsetInputDeviceIndexChanged);
        announce(SettingsItemTextId::SpeakerInputDevices, "SpeakerInputDevices index ",
                 &MediaPageHandler::speakerInputDeviceIndexChanged);
    }
    if (updateAudioDevices(SettingsItemTextId::RingingDevices, m_RingingDevices)) {
        emit audioRingingDevicesChanged(deviceEntryNames(m_RingingDevices));
        announce(SettingsItemTextId::RingingDevices, "RingingDevices index ",
                 &MediaPageHandler::audioRingingDeviceIndexChanged);
    }
    // Must be reached on every path: left set, the flag would make storeDevice ignore the user's
    // later choices.
    m_Refreshing = refreshing;
}

// Maps a row to the list it chooses from, or to null for an id that is not an audio device row.
// The pointer refers to a member whose contents change with the next refresh, so indexes should
// not be kept across one.
const QList<MediaPageHandler::DeviceEntry>* MediaPageHandler::deviceList(SettingsItemTextId::Value textId) const
{
    switch (textId) {
    case SettingsItemTextId::HeadsetOutputDevices:
    case SettingsItemTextId::SpeakerOutputDevices: return &m_OutputDevices;
    case SettingsItemTextId::HeadsetInputDevices:
    case SettingsItemTextId::SpeakerInputDevices: return &m_InputDevices;
    case SettingsItemTextId::RingingDevices: return &m_RingingDevices;
    default: return nullptr;
    }
}

// Covers the same five rows as deviceList. Callers check that list first and so do not get as far
// as the -1; a new device row needs a case in both switches.
int MediaPageHandler::deviceSettingKey(SettingsItemTextId::Value textId) const
{
    switch (textId) {
    case SettingsItemTextId::HeadsetOutputDevices: return Zelq::Setting::HeadsetOutputDevice;
    case SettingsItemTextId::HeadsetInputDevices: return Zelq::Setting::HeadsetInputDevice;
    case SettingsItemTextId::SpeakerOutputDevices: return Zelq::Setting::SpeakerOutputDevice;
    case SettingsItemTextId::SpeakerInputDevices: return Zelq::Setting::SpeakerInputDevice;
    case SettingsItemTextId::RingingDevices: return Zelq::Setting::RingingDevice;
    default: return -1;
    }
}

// Finds the stored uuid in the row's list. If that device is not listed, the answer is the special
// entry: with special, A and B listed, a stored B gives 2 and an unplugged C gives 0. An unknown
// row or an empty list gives -1.
int MediaPageHandler::getDeviceIndex(SettingsItemTextId::Value textId) const
{
    const QList<DeviceEntry>* list = deviceList(textId);
    if (!list) {
        KWO_LOG(4) << "false failed";
        return -1;
    }
    if (list->isEmpty())
        return -1;
    const QByteArray stored = Zelq::Setting::Settings(0, m_UserLocalData)
                                  .value(Zelq::Setting::SettingKey(0, deviceSettingKey(textId)), QVariant())
                                  .toByteArray();
    // Remembers the first special entry during the same pass, but an exact match found later still
    // wins.
    int special = -1;
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i).second == stored)
            return i;
        if (special < 0 && list->at(i).second == MediaHandlerBase::GetDefaultOrOutputDeviceUuid())
            special = i;
    }
    return special;
}

// Gives the name to show for the stored device. Cameras and audio differ in their fallback: a
// camera that is not listed is replaced by the first one in the list, an audio device by the
// special entry. An empty list gives an empty string.
QString MediaPageHandler::getDeviceDisplayName(SettingsItemTextId::Value textId) const
{
    if (textId == SettingsItemTextId::VideoCaptureDevices) {
        if (m_VideoCaptureDevices.isEmpty())
            return QString();
        const QByteArray stored =
            Zelq::Setting::Settings(0, m_UserLocalData).value(Zelq::Setting::CameraName).toByteArray();
        for (const DeviceEntry& entry : m_VideoCaptureDevices)
            if (entry.second == stored)
                return entry.first;
        return m_VideoCaptureDevices.first().first;
    }
    const QList<DeviceEntry>* list = deviceList(textId);
    if (!list) {
        KWO_LOG(4) << "false failed";
        return QString();
    }
    if (list->isEmpty())
        return QString();
    const QByteArray stored = Zelq::Setting::Settings(0, m_UserLocalData)
                                  .value(Zelq::Setting::SettingKey(0, deviceSettingKey(textId)), QVariant())
                                  .toByteArray();
    // An entry without a name is passed over, so the row shows the special entry's name instead of
    // a blank.
    for (const DeviceEntry& entry : *list)
        if (entry.second == stored && !entry.first.isEmpty())
            return entry.first;
    for (const DeviceEntry& entry : *list)
        if (entry.second == MediaHandlerBase::GetDefaultOrOutputDeviceUuid())
            return entry.first;
    return QString();
}

// Writes the device chosen in a row. Ids without a list and calls made during a refresh are
// dropped silently; an index outside the list is logged and dropped, which includes the -1 that
// getDeviceIndex can return.
void MediaPageHandler::storeDevice(SettingsItemTextId::Value textId, int index)
{
    const QList<DeviceEntry>* list = deviceList(textId);
    if (!list || m_Refreshing)
        return;
    if (index < 0 || index >= list->size()) {
        KWO_LOG(3) << "Index " << index << " out of bounds (" << list->size() << ")";
        return;
    }
    // Taken as a copy, so the name and uuid stay valid even if the list is rebuilt while the
    // settings and signals below are handled.
    const DeviceEntry entry = list->at(index);
    Zelq::Setting::Settings settings(0, m_UserLocalData);
    settings.setValue(Zelq::Setting::SettingKey(0, deviceSettingKey(textId)), entry.second);
    const bool headsetInUse = settings.value(Zelq::Setting::HeadsetInUse, false).toBool();
    if (textId == SettingsItemTextId::HeadsetOutputDevices || textId == SettingsItemTextId::SpeakerOutputDevices) {
        const bool headset = textId == SettingsItemTextId::HeadsetOutputDevices;
        // The device in use follows the row only if that row belongs to the mode in use. With
        // HeadsetInUse false, a new speaker output is written here too, while a new headset output
        // is merely remembered under its own key.
        if (headset == headsetInUse)
            settings.setValue(Zelq::Setting::OutputDeviceInUse, entry.second);
        // A new output also moves the input row of the same pair to the most similar input. This
        // point is reached only with m_Refreshing off, so storeDevice would accept a choice that
        // results from the signal. A result of -1 leaves the input row alone.
        const int input = matchInputDevice(entry);
        if (input >= 0) {
            if (headset)
                emit headsetInputDeviceIndexChanged(input);
            else
                emit speakerInputDeviceIndexChanged(input);
        }
    }
}

// Picks the input whose name is closest to the output's by edit distance. "USB Headset" and "USB
// Headset Mic" are 4 insertions apart, less than the 11 characters of the output name, so they can
// pair.
int MediaPageHandler::matchInputDevice(const DeviceEntry& output) const
{
    const QByteArray special = MediaHandlerBase::GetDefaultOrOutputDeviceUuid();
    const bool outputSpecial = output.second == special;
    // Starting at the name's length refuses inputs that are no nearer than a name with nothing in
    // common. An output without a name starts at 0 and finds no match, since no distance is below
    // that.
    int best = output.first.size();
    int result = -1;
    for (int i = 0; i < m_InputDevices.size(); ++i) {
        const DeviceEntry& input = m_InputDevices.at(i);
        const int distance = Utils::StringHelper::levenshteinDistance(output.first, input.first);
        // The special entry pairs only with the special entry, and real devices only with real
        // ones. The strict comparison lets the earlier input win a tie.
        if (distance < best && outputSpecial == (input.second == special)) {
            best = distance;
            result = i;
        }
    }
    return result;
}

// Lets the engine take over the settings before its listeners are told. The signal emitted at the
// end belongs to the engine's audio interface and merely shares this method's name.
void MediaPageHandler::audioDeviceChanged()
{
    KWO_TRACE_SCOPE();
    GUARD_RETURN(m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio());
    Zelq::MediaEngine::IMediaHandlerAudio* audio = m_MediaHandler->GetMediaHandlerAudio();
    audio->reapplyDeviceSettings();
    emit audio->audioDeviceChanged();
}

void MediaPageHandler::startMicrophoneSignalLevelMonitor()
{
    // Without call media there is no level to show.
    if (!m_MicrophoneSignalLevelMonitor || m_MicrophoneSignalLevelMonitor->isActive() || !hasAudio())
        return;
    // The engine starts measuring before the timer does, so the first tick already finds
    // monitoring switched on. The check for a running timer above keeps repeated calls from
    // starting it twice.
    m_MediaHandler->GetMediaHandlerAudio()->startLevelMonitoring(true);
    m_MicrophoneSignalLevelMonitor->start(kMicrophoneLevelPeriodMs);
}

void MediaPageHandler::microphoneSignalLevelData()
{
    GUARD_RETURN(m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio());
    // Zero is what the indicator gets if the read leaves the variable untouched.
    int level = 0;
    m_MediaHandler->GetMediaHandlerAudio()->readMicrophoneLevel(level, true);
    emit microphoneLevelChanged(level);
}

// An active timer is the sign that monitoring was started, so a stop without a start does nothing.
// The timer goes first, so no tick follows the end of monitoring, and the media handler is checked
// again because it may have gone since the start.
void MediaPageHandler::stopMicrophoneSignalLevelMonitor()
{
    if (!m_MicrophoneSignalLevelMonitor || !m_MicrophoneSignalLevelMonitor->isActive())
        return;
    m_MicrophoneSignalLevelMonitor->stop();
    if (m_MediaHandler && m_MediaHandler->GetMediaHandlerAudio())
        m_MediaHandler->GetMediaHandlerAudio()->stopLevelMonitoring();
}

} // namespace Settings
} // namespace Utils
