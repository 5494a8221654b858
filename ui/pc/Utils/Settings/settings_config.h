#pragma once

#include <QPointer>

namespace Zelq {
class LoginHandler;
namespace Configuration {
class Config;
}
namespace Databases {
class UserLocalData;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// The situation the preferences are built for, with the core objects the pages need.
// Mode 0: the sign-in window; 1: a signed-in session; 2: the meeting-only edition.
// A constructor whose argument is missing logs it and leaves the value zeroed (mode 0).
class SettingsConfig
{
public:
    enum Mode {
        SignInMode = 0,
        SessionMode = 1,
        MeetingMode = 2,
    };

    SettingsConfig();
    explicit SettingsConfig(Zelq::LoginHandler* handler);
    explicit SettingsConfig(Zelq::Sessions::SessionManagerBase* session);
    SettingsConfig(Zelq::MediaEngine::CallControllerBase* callController,
                   Zelq::Configuration::Config* config);

    int mode() const;
    Zelq::Sessions::SessionManagerBase* getSession() const;
    Zelq::MediaEngine::CallControllerBase* getCallController() const;
    Zelq::Configuration::Config* getConfig() const;
    Zelq::Databases::UserLocalData* getUserLocalData() const;
    Zelq::LoginHandler* getLoginHandler() const;

private:
    int m_Mode = SignInMode;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Zelq::MediaEngine::CallControllerBase> m_CallController;
    QPointer<Zelq::Configuration::Config> m_Config;
    QPointer<Zelq::Databases::UserLocalData> m_UserLocalData;
    QPointer<Zelq::LoginHandler> m_LoginHandler;
};

} // namespace Settings
} // namespace Utils
