// The General page's Notifications, Appearance and Accessibility sections.
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QCoreApplication>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

// Rows are added one by one as the configuration allows, in the order they appear on the page.
// Only the row about deleting a contact needs nothing beyond a session.
void GeneralPageHandler::populateNotificationsSettings(SettingsSection* section, const SettingsConfig& config,
                                                       QObject* parent)
{
    GUARD_RETURN(config.getSession());
    using namespace Zelq::Configuration;
    using T = SettingsItemTextId;
    addNotificationsSettingsItem(T::AskBeforeDeletingContact, Zelq::Setting::AskBeforeDeletingContact, section,
                                 config, parent);
    if (configFlag(config.getConfig(), KChatEnabled))
        addNotificationsSettingsItem(T::AskBeforeDeletingHistoryInformation, Zelq::Setting::AskBeforeDeletingHistory,
                                     section, config, parent);
    if (configFlag(config.getConfig(), KLocationEnabled)) {
        // The setting says "do not ask"; the row asks. Read with default false, as the
        // location helper does, so a fresh profile asks.
        auto* askBeforePublishLocation = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                                          T::AskBeforePublishingLocation, parent);
        // The value object is a child of its row and is deleted with it, so neither outlives the
        // connections between them for long.
        auto* askBeforePublishLocationValue = new Zelq::Utils::SettingsValueBool(
            Zelq::Setting::DoNotAskBeforePublishingLocation, false, config.getUserLocalData(),
            askBeforePublishLocation);
        // The first state is set before the connections are made, so building the row does not
        // write to the setting. A stored false shows the row on, a stored true shows it off.
        askBeforePublishLocation->setOn(!askBeforePublishLocationValue->value());
        // Both directions must invert. Turning the row off stores true; the changed value then
        // asks for setOn(false), which is the state the row already has, so the two settle.
        // Inverting in one direction only would make them push each other back and forth.
        CHECKED_CONNECT(askBeforePublishLocationValue, &Zelq::Utils::SettingsValueBool::valueChanged,
                        askBeforePublishLocation, [=](bool on) { askBeforePublishLocation->setOn(!on); });
        CHECKED_CONNECT(askBeforePublishLocation, &SettingsItem::onChanged, askBeforePublishLocationValue,
                        [=](bool on) { askBeforePublishLocationValue->setValue(!on); });
        section->addItem(askBeforePublishLocation);
    }
    // Either feature is enough for this row. With audio calls off and sharing on, the user can
    // still be asked before ending, but the row about holding a call below is left out.
    if (configFlag(config.getConfig(), KAudioCallsEnabled) || configFlag(config.getConfig(), KShareEnabled))
        addNotificationsSettingsItem(T::AskBeforeEndingCommunication, Zelq::Setting::AskBeforeEndingCommunication,
                                     section, config, parent);
    if (configFlag(config.getConfig(), KAudioCallsEnabled))
        addNotificationsSettingsItem(T::AskBeforeHoldingCall, Zelq::Setting::AskBeforeHoldingCall, section, config,
                                     parent);
    // The message tone row needs session mode as well as chat; the other rows here do not look at
    // the mode.
    if (config.mode() == SettingsConfig::SessionMode && configFlag(config.getConfig(), KChatEnabled))
        addNotificationsSettingsItem(T::PlayIncomingMessageTone, Zelq::Setting::MessageTone, section, config, parent);
}

// Gives each of these rows a default of true from the user's local data, so with nothing stored
// they start on. A setting that needs another default or an inverted meaning, such as the location
// one, cannot go through here.
void GeneralPageHandler::addNotificationsSettingsItem(SettingsItemTextId::Value textId, Zelq::Setting::UserKey key,
                                                      SettingsSection* section, const SettingsConfig& config,
                                                      QObject* parent)
{
    section->addItem(makeBoundSwitch(textId, key, true, config.getUserLocalData(), parent));
}

// The rows kept in the user's local data need a session. The display scaling row belongs to the
// application and is added even without one.
void GeneralPageHandler::populateAppearanceSettings(SettingsSection* section, const SettingsConfig& config,
                                                    QObject* parent)
{
    using namespace Zelq::Configuration;
    using Zelq::Setting::Settings;
    if (config.getSession()) {
        Zelq::Databases::UserLocalData* userData = config.getUserLocalData();
        // Single click needs the contact list actions and chat flags together, and is never
        // offered in the Pluvo variant.
        if (!Settings::isPluvoVariant() && configFlag(config.getConfig(), KContactListActions)
            && configFlag(config.getConfig(), KChatEnabled)) {
            SettingsItem* singleClick = makeBoundSwitch(SettingsItemTextId::EnableSingleClick,
                                                        Zelq::Setting::SingleClickMode, false, userData, parent);
            singleClick->setTooltipText(tr("Launch communication sessions without tabs with a single-click!\n"
                                           "Includes other usability improvements and optimizations."));
            section->addItem(singleClick);
        }
        // The Pluvo rows are added in two separate steps so that dark mode, when offered, stands
        // between them: message preview, dark mode, favorites on top.
        if (Settings::isPluvoVariant())
            section->addItem(makeBoundSwitch(SettingsItemTextId::EnableMessagingPreview,
                                             Zelq::Setting::MessagingPreview, true, userData, parent));
        if (!Settings::isDesktopTessaroMode())
            section->addItem(makeBoundSwitch(SettingsItemTextId::EnableDarkMode, Zelq::Setting::DarkMode, false,
                                             userData, parent));
        if (Settings::isPluvoVariant())
            section->addItem(makeBoundSwitch(SettingsItemTextId::ShowFavoriteConversationsOnTop,
                                             Zelq::Setting::FavoriteConversationsOnTop, false, userData, parent));
    }

    // Shows how this process started, not the setting: the change needs a restart.
    auto* scaling = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                     SettingsItemTextId::FollowWindowsDisplayScaling, parent);
    // Qt takes this attribute into account when the application object is created, so it tells
    // what the running process uses, whatever has been stored since.
    const bool scaled = QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling);
    scaling->setOn(scaled);
    // The running state doubles as the default: with nothing stored, the value agrees with what
    // the switch shows. No user data is passed, as this is an application key and not a user one.
    auto* value = new Zelq::Utils::SettingsValueBool(Zelq::Setting::ApplicationKey::enable_Windows_display_scaling,
                                                     scaled, nullptr, scaling);
    // Connected only after the first setOn, so showing the running state does not overwrite a
    // different choice already stored for the next start.
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, scaling, &SettingsItem::setOn);
    CHECKED_CONNECT(scaling, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    scaling->setShowColumnOnToggle(true);
    scaling->addChildItem(new SettingsItem(SettingsItemType::Label, this,
                                           SettingsItemTextId::FollowWindowsDisplayScalingHelpText, section));
    section->addItem(scaling);
}

// Popup errors and tooltips are offered in every session. The two spell checking rows depend on
// the configuration, and when they are not allowed their settings are written instead of shown.
void GeneralPageHandler::populateAccessibilitySettings(SettingsSection* section, const SettingsConfig& config,
                                                       QObject* parent)
{
    GUARD_RETURN(config.getSession());
    Zelq::Databases::UserLocalData* userData = config.getUserLocalData();
    section->addItem(makeBoundSwitch(SettingsItemTextId::EnablePopupErrors, Zelq::Setting::EnablePopupErrors, false,
                                     userData, parent));
    section->addItem(makeBoundSwitch(SettingsItemTextId::EnableTooltips, Zelq::Setting::EnableTooltips, true,
                                     userData, parent));
    if (configFlag(config.getConfig(), Zelq::Configuration::KSpellCheckingAllowed)) {
        SettingsItem* spellChecker = makeBoundSwitch(SettingsItemTextId::EnableSpellChecker,
                                                     Zelq::Setting::SpellChecker, false, userData, parent);
        section->addItem(spellChecker);
        SettingsItem* autoCapitalization = makeBoundSwitch(SettingsItemTextId::EnableSpellCheckerAutoCapitalization,
                                                           Zelq::Setting::AutoCapitalization, false, userData, parent);
        // Ties auto-capitalization to the spell checker row, which is passed first, as the
        // remember row is for automatic sign-in.
        makeDependent(spellChecker, autoCapitalization);
        section->addItem(autoCapitalization);
        // Leaves before the writes below, which would otherwise reset the user's own choices each
        // time the page is built.
        return;
    }
    // Spell checking is off whenever the service does not allow it.
    Zelq::Setting::Settings user(0, userData);
    // No row is there to turn these off, so a true stored earlier is overwritten. If the service
    // allows spell checking again later, both rows start off until the user turns them on.
    user.setValue(Zelq::Setting::SpellChecker, false);
    user.setValue(Zelq::Setting::AutoCapitalization, false);
}

} // namespace Settings
} // namespace Utils
