// The General page's Login section: remembered sign-in and automatic sign-in.
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>

namespace Utils {
namespace Settings {

// Without a login handler the section gets no rows at all, not even the startup row. The remember
// row is built first because the automatic sign-in row is tied to it, and the Update password
// group comes last, in session mode only.
void GeneralPageHandler::populateLoginSettings(SettingsSection* section, const SettingsConfig& config,
                                               QObject* parent)
{
    Zelq::LoginHandler* loginHandler = config.getLoginHandler();
    GUARD_RETURN(loginHandler);
    const bool authService = loginHandler->getAuthServiceAvailable();
    // The auth service alone is enough for the remember row. Without it, both other auth kinds
    // must be off: with authService false and CI auth on, neither the remember row nor the
    // automatic one is added.
    if (authService || (!loginHandler->isVRNKAuthEnabled() && !loginHandler->isCiAuthEnabled())) {
        SettingsItem* remember = populateRememberPasswordSettings(section, authService, parent);
        // The text id tells which branch built the row. A SaveLogin row, made when the auth
        // service is available, gets no automatic sign-in row beneath it.
        if (remember->getTextId() == SettingsItemTextId::RememberPassword)
            populateSigninAutomaticallySettings(section, remember, parent);
    }
    populateRunOnStartupSettings(section, parent);
    if (config.mode() == SettingsConfig::SessionMode)
        populateUpdatePasswordSettings(section, config, parent);
}

SettingsItem* GeneralPageHandler::populateRememberPasswordSettings(SettingsSection* section,
                                                                  bool authService, QObject* parent)
{
    SettingsItem* item = nullptr;
    if (authService) {
        item = makeBoundSwitch(SettingsItemTextId::SaveLogin, Zelq::Setting::ApplicationKey::SaveLogin,
                               false, nullptr, parent);
        // Kept so that passwordChangeResult can disable this row after a successful password
        // change.
        m_SaveLoginItem = item;
    } else {
        item = makeBoundSwitch(SettingsItemTextId::RememberPassword,
                               Zelq::Setting::ApplicationKey::RememberPassword, false, nullptr, parent);
        if (m_CredentialsManager)
            CHECKED_CONNECT(item, &SettingsItem::onChanged, this, &GeneralPageHandler::savePassword);
    }
    section->addItem(item);
    return item;
}

void GeneralPageHandler::populateSigninAutomaticallySettings(SettingsSection* section,
                                                             SettingsItem* rememberPassword,
                                                             QObject* parent)
{
    SettingsItem* item = makeBoundSwitch(SettingsItemTextId::SignInAutomatically,
                                         Zelq::Setting::ApplicationKey::AutoSignIn, false, nullptr, parent);
    makeDependent(rememberPassword, item);
    section->addItem(item);
}

// Runs for both on and off. The manager learns the new choice before the current credentials are
// handed to it again, so addCredentials works under that choice. With no current credentials only
// the choice changes.
void GeneralPageHandler::savePassword(bool on)
{
    GUARD_RETURN(m_CredentialsManager);
    m_CredentialsManager->setSavePassword(on);
    Zelq::Utils::Credentials::UserCredentials credentials;
    if (m_CredentialsManager->getCurrentCredentials(credentials))
        m_CredentialsManager->addCredentials(credentials);
}

} // namespace Settings
} // namespace Utils
