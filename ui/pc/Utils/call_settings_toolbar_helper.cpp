#include "Utils/call_settings_toolbar_helper.h"

#include "Providers/media_audio_helper.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

namespace {
const unsigned kEveryWindow = 0xFFFFFFFFu;
} // namespace

CallSettingsToolbarHelper::CallSettingsToolbarHelper(Zelq::Sessions::SessionManagerBase* session,
                                                     Providers::MediaAudioHelper* mediaAudioHelper,
                                                     QObject* parent)
    : QObject(parent)
    , m_SessionManager(session)
    , m_MediaAudioHelper(mediaAudioHelper)
    , m_MenuModel(new Menu::MenuModel(this, kEveryWindow))
{
    using Settings::SettingsPageType;
    using Settings::SettingsSectionType;
    Zelq::Configuration::Config* config = session ? session->config() : nullptr;
    // Without the server's call services the menu has nothing to offer.
    if (config && session->getCallSettingsHandler()
        && config->value(Zelq::Configuration::KCallSettingsPageEntries).toBool()) {
        m_IncomingCallsItem = new Menu::MenuItem(m_MenuModel, kEveryWindow);
        CHECKED_CONNECT(m_IncomingCallsItem.data(), &Menu::MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::IncomingCalls, SettingsSectionType::IncomingCalls,
                                  -1);
        });
        m_OutgoingCallsItem = new Menu::MenuItem(m_MenuModel, kEveryWindow);
        CHECKED_CONNECT(m_OutgoingCallsItem.data(), &Menu::MenuItem::triggered, this, [this]() {
            emit openCallSettings(SettingsPageType::OutgoingCalls,
                                  SettingsSectionType::SupplementaryServicesAndHighlightCall, -1);
        });
        m_MenuModel->addSeparator();
        m_MenuModel->addMenuItem(m_IncomingCallsItem);
        m_MenuModel->addMenuItem(m_OutgoingCallsItem);
    }
    updateMenuTexts();
}

CallSettingsToolbarHelper::CallSettingsToolbarHelper(Providers::MediaAudioHelper* mediaAudioHelper,
                                                     QObject* parent)
    : CallSettingsToolbarHelper(nullptr, mediaAudioHelper, parent)
{
}

CallSettingsToolbarHelper::~CallSettingsToolbarHelper() = default;

Menu::MenuModel* CallSettingsToolbarHelper::getMenuModel() const
{
    return m_MenuModel;
}

void CallSettingsToolbarHelper::populateMenu(Menu::MenuModel* menu)
{
    GUARD_RETURN(menu);
    // A copy: the list must not change under the loop should menu be the helper's own.
    const QList<Menu::MenuItem*> items = m_MenuModel->getItems();
    for (Menu::MenuItem* item : items)
        menu->addMenuItem(item, -1);
}

void CallSettingsToolbarHelper::updateMenuTexts()
{
    if (m_IncomingCallsItem)
        m_IncomingCallsItem->setText(tr("Incoming Calls"));
    if (m_OutgoingCallsItem)
        m_OutgoingCallsItem->setText(tr("Outgoing Calls"));
}

} // namespace Utils
