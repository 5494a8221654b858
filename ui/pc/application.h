#pragma once

#include "Utils/window_manager.h"

#include <QtSingleApplication.h>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMap>
#include <QPointer>
#include <QUrl>

class QSessionManager;
class QTranslator;

namespace Zelq {
class Client;
namespace ApiProvider { class Controller; }
namespace Configuration { class Config; }
namespace Services { class ShortcutDialController; }
namespace Utils { namespace CrashHandling { class CrashReporter; } }
} // namespace Zelq

namespace Providers { class MenuActionProvider; }
namespace Preferences { class Watcher; }
namespace Utils {
class ImageProviderHelper;
class ShortcutHandler;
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

    // An add-in switch was handled and its elevated restart, if one was needed, started.
    bool isAddInMode() const;

    Providers::MenuActionProvider* getMenuActionProvider() const { return m_MenuActionProvider; }
    Zelq::Client* getClient() const { return m_Client; }
    Zelq::Configuration::Config* getConfig() const;
    QPointer<Zelq::Sessions::SessionManagerBase> getCurrentSession() const { return m_CurrentSession; }
    Utils::WindowManager* getWindowManager() { return &m_WindowManager; }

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

protected:
    virtual QString getLanguage() const;
    virtual void createShortcutDialController();
    virtual bool createInitialWindow() = 0;
    virtual void applicationActivated() = 0;
    virtual void returnToLoginWindow() = 0;
    virtual void setupWindowIcon();
    virtual void initLoginWindow() = 0;
    virtual void handleZiradiUrl(const QUrl& url);

    bool createClient();
    void setupBreakpad();

    Zelq::Client* m_Client = nullptr;
    QPointer<Zelq::Sessions::SessionManagerBase> m_CurrentSession;
    Utils::WindowManager m_WindowManager;
    QMap<int, QPointer<QTranslator>> m_Translators;
    Providers::MenuActionProvider* m_MenuActionProvider = nullptr;
    QPointer<Utils::VersionUpdateUIHelper> m_UpdateRequestDialogHelper;
    Zelq::ApiProvider::Controller* m_ApiProviderController = nullptr;
    Zelq::Services::ShortcutDialController* m_ShortcutDialController = nullptr;
    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
    Utils::ImageProviderHelper* m_ImageProviderHelper = nullptr;
    Preferences::Watcher* m_PreferencesWatcher = nullptr;
    QUrl m_PendingZiradiUrl;

private:
    void setupOnTheFlyBranding();
    void createMenuProviderAndActions();
    void handleAddInSwitches();
    void createMutex();
    void logCipherSuites();
    void deleteQmlWindows();

    void* m_Mutex = nullptr;
    bool m_MayInitialize = true;
    bool m_AddInMode = false;
    bool m_ElevatedRestartFailed = false;
};
