#pragma once

#include <QObject>
#include <QPointer>

namespace Utils {
class AggregationEnabler;
namespace Menu {
class MenuItem;
}
} // namespace Utils

namespace Providers {
class MediaAudioHelper;

// A menu item whose sub-menu switches the call audio between the headset and the speakers;
// exactly one of the two is checked, as the audio helper says.
class ToggleAudioDeviceMenuHelper : public QObject
{
    Q_OBJECT
public:
    // setAudioDeviceTitle: "Set Audio Device" for a context menu, else "Audio Device".
    ToggleAudioDeviceMenuHelper(bool setAudioDeviceTitle, MediaAudioHelper* audioHelper, QObject* parent);

    // Built on the first call; a child of this helper.
    Utils::Menu::MenuItem* getCreateToggleAudioDeviceMenu();

public slots:
    void audioDeviceClicked(bool isChecked);
    void selectedDeviceChanged(bool isUsingHeadset);
    void setTexts();

protected:
    bool event(QEvent* e) override;

private:
    bool m_SetAudioDeviceTitle;
    QPointer<MediaAudioHelper> m_AudioHelper;
    Utils::Menu::MenuItem* m_MenuItem = nullptr;
    Utils::Menu::MenuItem* m_HeadsetItem = nullptr;
    Utils::Menu::MenuItem* m_SpeakerItem = nullptr;
    Utils::AggregationEnabler* m_Aggregator;
};

} // namespace Providers
