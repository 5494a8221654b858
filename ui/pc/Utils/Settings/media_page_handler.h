/*
 * Declares the provider behind the audio and video settings page. It inherits the row interface,
 * through which items ask for texts and values by id and hand back a chosen index, and adds
 * signals that tell the rows when lists or selections change. Slots take the user's changes, the
 * media engine's device notices and the microphone readings. The private part fills the sections
 * and holds the lists that rows and slots share. Objects with a life of their own, such as the
 * media handler and user data, are held by QPointer and have to be tested before use.
 */
#pragma once

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/ring_signal_helper.h"

#include <Zelq/Databases/UserLocalData.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QTimer;

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace MediaEngine {
// A declaration is enough for the QPointer member below; a source file that calls the handler has
// to include its full header.
class MediaHandlerBase;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class SettingsItem;

// Rows of the Audio/Video page: audio devices, microphone level, ring signal, camera and
// picture size, and the test call.
class MediaPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    // (display name, identifier): an audio device's uuid, a camera's name.
    using DeviceEntry = QPair<QString, QByteArray>;

    explicit MediaPageHandler(QObject* parent);
    ~MediaPageHandler() override;

    bool event(QEvent* event) override;
    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    // The index is a position in the list that getValues() returned for the same item, so both
    // must keep the same order.
    bool setIndex(const SettingsItem* item, int index) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

    // "{ a, b }", as the log lines write lists.
    static QString listText(const QStringList& list);
    // "SettingsItemTextId::Value(Name)", as the log lines write text ids.
    static QString textIdName(SettingsItemTextId::Value textId);

signals:
    // Passes on the call controller's signal of the same name; initSection() connects the two
    // directly.
    void activeCalls(bool activeCalls);
    void audioOutputDevicesChanged(const QStringList& outputDevices);
    void audioInputDevicesChanged(const QStringList& inputDevices);
    // Headset and speakers share one output list but keep separate selections, so each has its own
    // index signal. The input devices below follow the same pattern.
    void headsetOutputDeviceIndexChanged(int index);
    void speakerOutputDeviceIndexChanged(int index);
    void headsetInputDeviceIndexChanged(int index);
    void speakerInputDeviceIndexChanged(int index);
    void audioRingingDevicesChanged(const QStringList& ringingDevices);
    void audioRingingDeviceIndexChanged(int index);
    void microphoneLevelChanged(int level);
    void videoCaptureDevicesChanged(const QStringList& videoDevices);
    void videoCaptureDeviceChanged(const QString& videoDevice);
    void videoSizesChanged(const QStringList& videoSizes);
    void videoSizeChanged(const QString& videoSize);
    void ringSignalsChanged(const QStringList& ringSignals);
    void ringSignalChanged(const QString& ringSignal);
    void openFileDialog(const QString& title, const QString& path, const QStringList& namefilters);

public slots:
    void audioDeviceChanged();
    void captureDeviceChanged();
    void videoSizeValueChanged(const QString& value);
    void ringSignalFileSelected(const QUrl& fileUrl);
    void playRingSignal();
    // Runs when the audio interface reports a change in devices, and is also called directly after
    // a language change.
    void onAudioDevicesChanged();
    void onVideoDevicesChanged();
    void startMicrophoneSignalLevelMonitor();
    // Has to cope with no monitor running, because the destructor and setActive(false) call it
    // without checking.
    void stopMicrophoneSignalLevelMonitor();
    void microphoneSignalLevelData();
    void testCallActionChanged();

private:
    // Leaves the handler as it was if the configuration has no call controller.
    void initSection(const SettingsConfig& config);
    void populateAudioSection(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void populateRingSignalRow(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void populateVideoSection(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void populateTestCallSection(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    // The signals are template parameters, so one body can serve rows that report through
    // different signals. The body is not in this header, so only a source file that sees the
    // definition can use it.
    template <typename ListSignal, typename IndexSignal>
    void addAudioDeviceSettingsAsDropdownToSection(SettingsItemTextId::Value textId, ListSignal devicesChanged,
                                                   IndexSignal deviceIndexChanged, SettingsSection* section,
                                                   QObject* parent);
    SettingsItem* makeStoredSwitch(SettingsItemTextId::Value textId, int userKey, QObject* parent);

    bool updateAudioDevices(SettingsItemTextId::Value listType, QList<DeviceEntry>& list);
    const QList<DeviceEntry>* deviceList(SettingsItemTextId::Value textId) const;
    int deviceSettingKey(SettingsItemTextId::Value textId) const;
    int getDeviceIndex(SettingsItemTextId::Value textId) const;
    // Gives the current text of the audio device rows and of the camera row.
    QString getDeviceDisplayName(SettingsItemTextId::Value textId) const;
    // Reached from setIndex() for the audio devices only; a camera index does not come here.
    void storeDevice(SettingsItemTextId::Value textId, int index);
    int matchInputDevice(const DeviceEntry& output) const;
    // The callers check m_HasRingSignalRow first.
    void updateRingSignals();
    void updateVideoSizes();
    void rebuildVideoSizes(const QMap<int, QSize>& levels);
    QString videoSizeText() const;
    QStringList videoSizeNames() const;
    int videoSizeLevel(const QString& name) const;
    bool hasAudio() const;
    bool hasVideo() const;

    // Turns null when the handler is destroyed. initSection() also compares against it to decide
    // whether signals need connecting.
    QPointer<Zelq::MediaEngine::MediaHandlerBase> m_MediaHandler;
    // Shared by the headset and speaker rows. The order matters, because a row's index is a
    // position in this list.
    QList<DeviceEntry> m_OutputDevices;
    QList<DeviceEntry> m_InputDevices;
    QList<DeviceEntry> m_RingingDevices;
    // The second part of an entry is the camera's name here, not a uuid.
    QList<DeviceEntry> m_VideoCaptureDevices;
    // QMap iterates in ascending key order, so the sizes come out sorted by key, not by name.
    QMap<int, QString> m_VideoSizes;
    // Source of the descriptions that getValues() offers for the ring signal row.
    Helpers::RingSignalHelper::Entries m_RingSignalEntries;
    QList<Helpers::RingSignalHelper::RingSignal> m_RingSignals;
    // Text shown as the current ring signal; getText() returns it unchanged.
    QString m_RingSignal;
    QTimer* m_MicrophoneSignalLevelMonitor = nullptr;
    // Clears itself if the button is deleted along with its section.
    QPointer<SettingsItem> m_TestCallButton;
    // Set again each time a section is filled, and null once that data object has been destroyed.
    QPointer<Zelq::Databases::UserLocalData> m_UserLocalData;
    // While the lists are refreshed the rows only move; settings change by the user's choice.
    bool m_Refreshing = false;
    // The ring-signal row exists (a signed-in session).
    bool m_HasRingSignalRow = false;
};

} // namespace Settings
} // namespace Utils
