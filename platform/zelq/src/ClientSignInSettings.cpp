// The sign-in options of the login handler kept in step with their settings.
#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

namespace Zelq {

void Client::followSignInSettings()
{
    // Key by key: rememberSignIn writes them one after another.
    connect(Setting::Settings::getNotifier(), &Setting::SettingsNotifier::settingsChanged, this,
            [this](int type, int key) {
                if (type != 1)
                    return;
                const Setting::Settings application(1);
                switch (key) {
                case Setting::AutoSignIn:
                    m_LoginHandler->setAutoLogin(application.value(Setting::AutoSignIn, false).toBool());
                    break;
                case Setting::SaveLogin:
                    m_LoginHandler->setProperty(
                        "saveLogin", application.value(Setting::SaveLogin, false).toBool());
                    break;
                case Setting::RememberPassword:
                    m_LoginHandler->setProperty(
                        "rememberPassword", application.value(Setting::RememberPassword, false).toBool());
                    break;
                default: break;
                }
            });
}

} // namespace Zelq
