// The General page's SoftwareUpdate section: automatic updates and the update channel.
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

namespace Utils {
namespace Settings {

using Zelq::VersionUpdateControl::VersionUpdateData;
using Zelq::VersionUpdateControl::VersionUpdateHandler;

// Builds the automatic update switch and a column that may hold the channel dropdown. The order
// matters: the channel list must be filled before populateUpdateChannelDropDown counts it.
void GeneralPageHandler::populateSoftwareUpdateSettings(SettingsSection* section, const SettingsConfig& config,
                                                        QObject* parent)
{
    Zelq::Sessions::SessionManagerBase* session = config.getSession();
    GUARD_RETURN(session);
    Zelq::Configuration::Config* values = config.getConfig();
    // Two flags with different effects: KSoftwareUpdateMenu decides whether the rows exist at all,
    // while KUpdatesAllowed decides whether the switch can be used.
    const bool allowed = values && values->value(Zelq::Configuration::KUpdatesAllowed).toBool();
    if (!values || !values->value(Zelq::Configuration::KSoftwareUpdateMenu).toBool())
        return;
    VersionUpdateHandler* updates = session->getVersionUpdateHandler();
    if (!updates) {
        KWO_LOG(3) << "No version-update handler: no software-update rows";
        return;
    }

    m_AutomaticUpdateSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                               SettingsItemTextId::EnableAutomaticUpdate, parent);
    const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey::AutomaticUpdate);
    const bool stored = Zelq::Setting::Settings(1).value(key, true, false).toBool();
    // If updates are not allowed but true is stored, the switch shows off and is disabled. This
    // happens before the connections below, so the stored true is not overwritten by what is
    // shown.
    m_AutomaticUpdateSwitch->setOn(allowed && stored);
    m_AutomaticUpdateSwitch->setEnabled(allowed);
    auto* value = new Zelq::Utils::SettingsValueBool(key, true, nullptr, m_AutomaticUpdateSwitch);
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, m_AutomaticUpdateSwitch.data(),
                    &SettingsItem::setOn);
    CHECKED_CONNECT(m_AutomaticUpdateSwitch.data(), &SettingsItem::onChanged, value,
                    &Zelq::Utils::SettingsValueBool::setValue);
    // One toggle goes two ways: the connection above stores it for later, and this one tells the
    // running update handler at once.
    CHECKED_CONNECT(m_AutomaticUpdateSwitch.data(), &SettingsItem::onChanged, updates,
                    &VersionUpdateHandler::setAutomaticUpdateOn);
    section->addItem(m_AutomaticUpdateSwitch);

    // The handler is asked only while the list is empty. After that, changes arrive through
    // updateChannelsChanged, connected below.
    if (m_UpdateChannels.isEmpty())
        onUpdateChannelsChanged(updates->getAvailableUpdateChannels());
    // Unique: a rebuilt section must not double the handler's connections.
    CHECKED_CONNECT(updates, &VersionUpdateHandler::updateChannelsChanged, this,
                    &GeneralPageHandler::onUpdateChannelsChanged, Qt::UniqueConnection);
    CHECKED_CONNECT(updates, &VersionUpdateHandler::automaticUpdateEnabledChanged, this,
                    &GeneralPageHandler::onAutomaticUpdateEnabledChanged, Qt::UniqueConnection);
    CHECKED_CONNECT(this, &GeneralPageHandler::updateChannelChanged, updates,
                    &VersionUpdateHandler::onUpdateChannelChanged, Qt::UniqueConnection);
    CHECKED_CONNECT(updates, &VersionUpdateHandler::updateChannelChangedOnAvailability, this,
                    &GeneralPageHandler::onUpdateChannelChangedOnAvailability, Qt::UniqueConnection);
    m_CurrentUpdateChannel = updates->getCurrentUpdateChannel();

    m_AutomaticUpdateColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
    // The column goes away with the update handler, since a channel choice would have nobody to
    // act on it. populateUpdateChannelDropDown therefore checks that the column is still there.
    CHECKED_CONNECT(updates, &QObject::destroyed, m_AutomaticUpdateColumn.data(), &QObject::deleteLater);
    populateUpdateChannelDropDown();
    section->addItem(m_AutomaticUpdateColumn);
}

// A dropdown makes sense only with a real choice. Two channels or more give one dropdown; with one
// channel or none, the first child of the column is deleted.
void GeneralPageHandler::populateUpdateChannelDropDown()
{
    if (!m_AutomaticUpdateColumn)
        return;
    if (m_UpdateChannels.size() > 1) {
        // An existing dropdown is kept rather than doubled. It is connected to
        // updateChannelsChanged, so new names reach it without being rebuilt.
        if (m_AutomaticUpdateColumn->getChildItemsCount() > 0)
            return;
        m_UpdateChannelsDropdown = new SettingsItem(SettingsItemType::DropDown, this,
                                                    SettingsItemTextId::UpdateChannels, m_AutomaticUpdateColumn);
        CHECKED_CONNECT(this, &GeneralPageHandler::updateChannelsChanged, m_UpdateChannelsDropdown.data(),
                        &SettingsItem::valuesChanged);
        m_AutomaticUpdateColumn->addChildItem(m_UpdateChannelsDropdown);
        return;
    }
    const QList<SettingsItem*> children = m_AutomaticUpdateColumn->getChildItems();
    if (!children.isEmpty())
        delete children.first();
}

// An empty name means that the channel is not offered: onUpdateChannelsChanged leaves such
// channels out. A new channel needs a case here before it can appear.
QString GeneralPageHandler::updateChannelName(UpdateChannel channel) const
{
    switch (channel) {
    case VersionUpdateData::Alpha: return tr("Alpha");
    case VersionUpdateData::Beta: return tr("Beta");
    case VersionUpdateData::Recommended: return tr("Recommended");
    default: return QString();
    }
}

// Builds the list afresh, so channels no longer reported disappear. Channels are keys, so a
// repeated one counts once: Alpha, Beta, Beta gives two entries. The names are sent out even when
// the list ends up empty.
void GeneralPageHandler::onUpdateChannelsChanged(const QList<UpdateChannel>& channels)
{
    m_UpdateChannels.clear();
    for (UpdateChannel channel : channels) {
        const QString name = updateChannelName(channel);
        if (!name.isEmpty())
            m_UpdateChannels.insert(channel, name);
    }
    emit updateChannelsChanged(m_UpdateChannels.values());
}

void GeneralPageHandler::onUpdateChannelChangedOnAvailability(UpdateChannel channel)
{
    // An unknown channel yields an empty name, and the guard below then keeps the dropdown from
    // being set to a blank entry.
    const QString channelName = m_UpdateChannels.value(channel);
    GUARD_RETURN(!channelName.isEmpty());
    if (m_UpdateChannelsDropdown)
        m_UpdateChannelsDropdown->setValue(channelName);
}

// Being enabled again does not turn updates on. With false, a switch that is on goes off and is
// disabled; with a later true it can be used again but stays off until someone turns it on. A
// switch the user had turned off is only enabled or disabled.
void GeneralPageHandler::onAutomaticUpdateEnabledChanged(bool enabled)
{
    if (!m_AutomaticUpdateSwitch)
        return;
    if (m_AutomaticUpdateSwitch->isOn())
        m_AutomaticUpdateSwitch->setOn(enabled);
    m_AutomaticUpdateSwitch->setEnabled(enabled);
}

} // namespace Settings
} // namespace Utils
