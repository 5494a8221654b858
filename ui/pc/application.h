#pragma once

#include "Utils/window_manager.h"

#include <QtSingleApplication.h>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>

class QSessionManager;
class QTranslator;
class Tray;

namespace Zelq {
class Client;
namespace ApiProvider { class Controller; }
namespace Configuration { class Config; }
namespace Services { class ShortcutDialController; }
namespace Utils { namespace CrashHandling { class CrashReporter; } }
} // namespace Zelq

namespace Providers { class MenuActionProvider; }
namespace QML {
class LoginWindow;
class SSOLoginActivationWindow;
} // namespace QML
namespace Preferences { class Watcher; }
namespace Utils {
class ImageProviderHelper;
class LoginUiHelper;
class ShortcutHandler;
class StringHelper;
class VersionUpdateUIHelper;
} // namespace Utils

// The one application object of the process; the editions derive from it.
class Application : public QtSingleApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv, bool forceLogging);
    ~Application() override;

    static Application* instance();

    // Second start-up phase; true means the event loop may run.
    virtual bool initialize();
    virtual bool isWindowAlwaysOnTop() const;
    // The user-interface language, chosen from the installer's, the saved and the system
    // language; the choice is saved in application setting 62.
    virtual QString getLanguage() const;
    // Installs or reloads the translator of one kind: 0 program, 1 Qt, 2 brand's custom texts
    // (only when its file exists), 3 on-the-fly branding (fileName and folder unused).
    // True when the texts were loaded.
    bool setTranslator(int kind, const QString& fileName, const QString& folder);

    // An add-in switch was handled and its elevated restart, if one was needed, started.
    bool isAddInMode() const;

    Providers::MenuActionProvider* getMenuActionProvider() const { return m_MenuActionProvider; }
    Zelq::Client* getClient() const { return m_Client; }
    Zelq::Configuration::Config* getConfig() const;
    QPointer<Zelq::Sessions::SessionManagerBase> getCurrentSession() const { return m_CurrentSession; }
    Utils::WindowManager* getWindowManager() { return &m_WindowManager; }
    QPointer<Utils::VersionUpdateUIHelper> getVersionUpdateUIHelper() const;
    Utils::LoginUiHelper* getLoginUiHelper() const { return m_LoginUiHelper; }

    // True when an update is pending and was set going.
    bool triggerUpdateIfAvailable();
    // Writes the updater's texts to <temporary folder>/KJUPdaterArgument.ini and hands the
    // updater arguments to the session's version-update handler.
    void formatArgumentsForUpdater();

signals:
    void basicLoggingEnabled(bool enable);
    void advancedLoggingEnabled(bool enable);
    void clearLogs();
    void customVestoUrlClicked(QString url);
    void raiseDialogs();
    void ssoLoginWindowStatusChanged(bool closed);
    void aboutToShutdown();
    void updateTriggered();
    void loggingOut();
    void quitting();
    void updateRejected();
    void updateVersionSkipped();
    void versionUpdateDialogClosed();

public slots:
    virtual void cbSessionOpened(Zelq::Sessions::SessionManagerBase& session);
    virtual void cbSessionClosed(Zelq::Sessions::SessionManagerBase& session);
    void cbSessionError(Zelq::Sessions::SessionManagerBase* session,
                        Zelq::Sessions::SessionManagerBase::State state,
                        Zelq::Sessions::SessionManagerBase::Error error);
    void cbQuit();
    virtual void startingLogout();
    virtual void newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                 bool triggeredByMenu, QUrl url, bool migrationUpdate);
    void onAutomaticUpdateAccepted();
    void onProxyInitializerFinished();
    void onCloseApplication();
    void onMessageReceived(QString message);
    void handleCommitData(QSessionManager& manager);
    void setZiradiUrl(QUrl ziradiUrl);
    void onShortcutCallTriggered(const QString& address, bool& accepted, bool flag);
    virtual void forceQuit();
    void showSSOLoginActivationWindow(QUrl authUrl);
    void resetUseSystemConfiguration();
    // Logging switches of the preferences; the caller writes the setting.
    void enableBasicLogging(bool enable);
    void enableAdvancedLogging(bool enable);
    void deleteLogFiles();
    void openLogFolder();

protected:
    bool event(QEvent* e) override;
    virtual void createShortcutDialController();
    virtual bool createInitialWindow() = 0;
    virtual void applicationActivated() = 0;
    virtual void returnToLoginWindow() = 0;
    virtual void setupWindowIcon();
    virtual void initLoginWindow() = 0;
    virtual void handleZiradiUrl(const QUrl& url);

    bool createClient();
    // True when a newer installed copy was started in place of this one.
    bool startUpgradedApplicationIfAvailable();
    void setupBreakpad();

    Zelq::Client* m_Client = nullptr;
    QPointer<Zelq::Sessions::SessionManagerBase> m_CurrentSession;
    Utils::WindowManager m_WindowManager;
    QMap<int, QPointer<QTranslator>> m_Translators;
    Providers::MenuActionProvider* m_MenuActionProvider = nullptr;
    // The one update dialogs' helper; others keep guarded pointers to it.
    QSharedPointer<Utils::VersionUpdateUIHelper> m_UpdateRequestDialogHelper;
    Zelq::ApiProvider::Controller* m_ApiProviderController = nullptr;
    Zelq::Services::ShortcutDialController* m_ShortcutDialController = nullptr;
    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
    Utils::ImageProviderHelper* m_ImageProviderHelper = nullptr;
    Preferences::Watcher* m_PreferencesWatcher = nullptr;
    // Made once the initial window exists; the session adds its menus.
    Tray* m_Tray = nullptr;
    QUrl m_PendingZiradiUrl;
    Utils::LoginUiHelper* m_LoginUiHelper = nullptr;
    QPointer<QML::LoginWindow> m_LoginWindow;
    QPointer<QML::SSOLoginActivationWindow> m_SSOLoginActivationWindow;
    bool m_SystemProxySwitched = false;

private:
    void setupOnTheFlyBranding();
    void createMenuProviderAndActions();
    void handleAddInSwitches();
    void createMutex();
    void initializeLogging(bool forceLogging);
    void log_SSL_TLS_SupportedCiphers();
    void deleteQmlWindows();

    // Owned; the core's participant lists ask it for texts.
    Utils::StringHelper* m_StringHelper = nullptr;
    void* m_Mutex = nullptr;
    bool m_MayInitialize = true;
    bool m_AddInMode = false;
    bool m_ElevatedRestartFailed = false;
};
