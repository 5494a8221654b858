/*
 * Builds one checkable menu item with two checkable device items below it and keeps their check
 * marks in step with MediaAudioHelper in both directions. A click runs through audioDeviceClicked
 * to setIsUsingHeadset, and the helper's usingHeadsetChanged comes back through
 * selectedDeviceChanged, which sets both marks. The items do not exist until
 * getCreateToggleAudioDeviceMenu is called, so selectedDeviceChanged and setTexts return early
 * before that.
 */
#include "Providers/toggle_audio_device_menu_helper.h"

#include "Providers/media_audio_helper.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <QEvent>

namespace Providers {

namespace {
// No window context: the item is not tied to one window's menu bar.
const unsigned kAudioDeviceMenuContext = unsigned(-1);
} // namespace

ToggleAudioDeviceMenuHelper::ToggleAudioDeviceMenuHelper(bool setAudioDeviceTitle, MediaAudioHelper* audioHelper,
                                                         QObject* parent)
    : QObject(parent)
    , m_SetAudioDeviceTitle(setAudioDeviceTitle)
    , m_AudioHelper(audioHelper)
    , m_Aggregator(new Utils::AggregationEnabler(this, true))
{
    // A plain QObject gets no LanguageChange event from Qt by itself; this subscription is what
    // event() relies on.
    Utils::LanguageChangeHelper::Subscribe(this);
}

Utils::Menu::MenuItem* ToggleAudioDeviceMenuHelper::getCreateToggleAudioDeviceMenu()
{
    if (m_MenuItem)
        return m_MenuItem;
    m_MenuItem = new Utils::Menu::MenuItem(this, kAudioDeviceMenuContext);
    m_MenuItem->setIsCheckable(true);
    m_Aggregator->aggregate(m_MenuItem->getAggregator());
    Utils::Menu::MenuModel* model = m_MenuItem->getCreateMenuModel(false);

    const auto addDevice = [this, model]() {
        Utils::Menu::MenuItem* item = model->createMenuItem(QString());
        item->setIsCheckable(true);
        CHECKED_CONNECT(item, &Utils::Menu::MenuItem::isCheckedChanged, this,
                        &ToggleAudioDeviceMenuHelper::audioDeviceClicked);
        m_Aggregator->aggregate(item->getAggregator());
        model->addMenuItem(item);
        return item;
    };
    m_HeadsetItem = addDevice();
    m_SpeakerItem = addDevice();
    // Both device items must exist by now: setTexts tests only m_MenuItem before it uses all
    // three.
    setTexts();
    // Without a helper the speakers start checked. audioDeviceClicked is already connected, but a
    // signal from this first check only writes back the value just read.
    const bool headset = m_AudioHelper && m_AudioHelper->isUsingHeadset();
    (headset ? m_HeadsetItem : m_SpeakerItem)->setIsChecked(true);
    if (m_AudioHelper)
        CHECKED_CONNECT(m_AudioHelper.data(), &MediaAudioHelper::usingHeadsetChanged, this,
                        &ToggleAudioDeviceMenuHelper::selectedDeviceChanged);
    return m_MenuItem;
}

void ToggleAudioDeviceMenuHelper::audioDeviceClicked(bool isChecked)
{
    // The item is known only through sender(), so this slot has to be run by a signal of one of
    // the two items.
    QObject* item = sender();
    if (!m_AudioHelper || (item != m_HeadsetItem && item != m_SpeakerItem))
        return;
    if (isChecked) {
        m_AudioHelper->setIsUsingHeadset(item == m_HeadsetItem);
        return;
    }
    // The device in use stays checked: only choosing the other one changes it.
    const bool headset = m_AudioHelper->isUsingHeadset();
    // Unchecking the headset while it is in use checks it again. An uncheck made by
    // selectedDeviceChanged matches neither branch as long as the helper already reports the new
    // device.
    if (item == m_HeadsetItem && headset)
        m_HeadsetItem->setIsChecked(true);
    else if (item == m_SpeakerItem && !headset)
        m_SpeakerItem->setIsChecked(true);
}

void ToggleAudioDeviceMenuHelper::selectedDeviceChanged(bool isUsingHeadset)
{
    if (!m_HeadsetItem || !m_SpeakerItem)
        return;
    m_HeadsetItem->setIsChecked(isUsingHeadset);
    m_SpeakerItem->setIsChecked(!isUsingHeadset);
}

void ToggleAudioDeviceMenuHelper::setTexts()
{
    if (!m_MenuItem)
        return;
    m_MenuItem->setText(m_SetAudioDeviceTitle ? tr("Set Audio Device") : tr("Audio Device"));
    m_HeadsetItem->setText(tr("Headset"));
    m_SpeakerItem->setText(tr("Speakers"));
}

bool ToggleAudioDeviceMenuHelper::event(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        setTexts();
    return QObject::event(e);
}

} // namespace Providers
