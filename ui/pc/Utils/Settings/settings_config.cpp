/*
 * Captures at construction the core objects a set of preference pages may use, together with the
 * mode that tells which of them to expect. The session variant reads its objects from the session
 * once and does not follow later replacements. As the members are QPointers, a getter gives null
 * once its object is destroyed while mode() stays the same, so the mode alone does not prove that
 * a pointer can be used.
 */
#include "Utils/Settings/settings_config.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

SettingsConfig::SettingsConfig() = default;

SettingsConfig::SettingsConfig(Zelq::LoginHandler* handler)
{
    if (!handler) {
        KWO_LOG(4) << "handler failed. Returning from failed assertion";
        return;
    }
    m_LoginHandler = handler;
}

SettingsConfig::SettingsConfig(Zelq::Sessions::SessionManagerBase* session)
{
    if (!session) {
        KWO_LOG(4) << "session failed. Returning from failed assertion";
        return;
    }
    // Set only past the null check, so mode 1 means that a session was given; what the session
    // returns below is stored unchecked.
    m_Mode = SessionMode;
    m_Session = session;
    m_CallController = session->callController();
    m_Config = session->config();
    m_UserLocalData = session->userLocalData();
    m_LoginHandler = session->getLoginHandler();
}

SettingsConfig::SettingsConfig(Zelq::MediaEngine::CallControllerBase* callController,
                               Zelq::Configuration::Config* config)
{
    // One missing argument discards the other too, so mode 2 means that both were given.
    if (!callController || !config) {
        KWO_LOG(4) << "callControllerBase && zelqConfig failed. Returning from failed assertion";
        return;
    }
    m_Mode = MeetingMode;
    m_CallController = callController;
    m_Config = config;
}

int SettingsConfig::mode() const { return m_Mode; }

Zelq::Sessions::SessionManagerBase* SettingsConfig::getSession() const { return m_Session; }

Zelq::MediaEngine::CallControllerBase* SettingsConfig::getCallController() const
{
    return m_CallController;
}

Zelq::Configuration::Config* SettingsConfig::getConfig() const { return m_Config; }

Zelq::Databases::UserLocalData* SettingsConfig::getUserLocalData() const
{
    return m_UserLocalData;
}

Zelq::LoginHandler* SettingsConfig::getLoginHandler() const { return m_LoginHandler; }

} // namespace Settings
} // namespace Utils
