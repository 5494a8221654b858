#pragma once

#include "Utils/window_manager.h"
#include "app_context.h"

#include <QtSingleApplication.h>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>

#include <map>
#include <string>

class QPixmap;
class QSessionManager;
class QTimer;
class QTranslator;
class SessionScope;
class Tray;

namespace Zelq {
class Client;
namespace ApiProvider { class Controller; }
namespace Configuration { class Config; }
namespace Services { class ShortcutDialController; }
namespace Utils {
namespace CrashHandling { class CrashReporter; }
class NativeEventObserver;
} // namespace Utils
} // namespace Zelq

namespace Providers {
class DefaultCallActionProvider;
class Factory;
class MenuActionProvider;
} // namespace Providers
namespace QML {
class About;
class ConnectorNotification;
class LoginWindow;
class MainWindow;
class PresenceRequestDialog;
class SessionDebugWindow;
class SSOLoginActivationWindow;
} // namespace QML
namespace Preferences { class Watcher; }
namespace Dialogs { class MessageWindow; }
namespace Zelq { namespace Communications { class ProtocolUriSchemeHandler; } }
namespace Utils {
class CommunicationsWindowManager;
class ExternalServiceVerification;
namespace Settings { class SettingsModel; }
class ImageProviderHelper;
class LoginUiHelper;
class ShortcutHandler;
class StringHelper;
class ZulkUrlHandler;
class VersionUpdateUIHelper;
} // namespace Utils

// The one application object of the process; the editions derive from it. The lower layers
// see it only as its AppContext.
class Application : public QtSingleApplication, public AppContext
{
    Q_OBJECT
public:
    Application(int& argc, char** argv, bool forceLogging);
    ~Application() override;

    static Application* instance();

    // Second start-up phase; true means the event loop may run.
    virtual bool initialize();
    bool isWindowAlwaysOnTop() const override;
    // The user-interface language, chosen from the installer's, the saved and the system
    // language; the choice is saved in application setting 62.
    virtual QString getLanguage() const;
    // Installs or reloads the translator of one kind: 0 program, 1 Qt, 2 brand's custom texts
    // (only when its file exists), 3 on-the-fly branding (fileName and folder unused).
    // True when the texts were loaded.
    bool setTranslator(int kind, const QString& fileName, const QString& folder) override;
    // Qt's own texts for the language (kind 1), from the system's translation folder; English
    // needs none, so its translator goes. True when the texts are in place.
    bool setQtTranslator(const QString& language) override;

    // An add-in switch was handled and its elevated restart, if one was needed, started.
    bool isAddInMode() const;

    Providers::MenuActionProvider* getMenuActionProvider() const override { return m_MenuActionProvider; }
    Zelq::Client* getClient() const override { return m_Client; }
    // Error boxes of session errors; each returns the non-modal box it shows.
    QWidget* createConfigurationErrorBox();
    QWidget* createConnectionErrorBox();
    QWidget* createRequestErrorBox();
    Zelq::Configuration::Config* getConfig() const override;
    QPointer<Zelq::Sessions::SessionManagerBase> getCurrentSession() const override { return m_CurrentSession; }
    Utils::WindowManager* getWindowManager() override { return &m_WindowManager; }
    // Null while no session window is open.
    QML::MainWindow* getMainWindow() const override;
    QWindow* getMainWindowHandle() const override;
    QVector<QPair<QKeySequence, QPointer<QAction>>> getApplicationShortcuts() const override;
    QPointer<Utils::VersionUpdateUIHelper> getVersionUpdateUIHelper() const;
    Utils::LoginUiHelper* getLoginUiHelper() const { return m_LoginUiHelper; }
    Zelq::Utils::NativeEventObserver* getNativeEventObserver() const override;
    // The signed-in session's objects (session_scope.h), all null while signed out.
    SessionScope* getSessionScope() const { return m_SessionScope; }
    Utils::CommunicationsWindowManager* getCommWindowManager() const;
    Providers::Factory* getProvidersFactory() const;
    Providers::DefaultCallActionProvider* getDefaultCallActionProvider() const override;
    Utils::Settings::SettingsModel* getSettingsModel() const { return m_SettingsModel; }

    // Opens the preferences: the sign-in window's own, else the main window's.
    virtual void showSettings();
    // Value 121 of the configuration: "always", or "api" while the local API started the call.
    bool isAllowedToShowCommunicationControls(const QString& policy) const override;
    bool isApiInitiatingCommunication() const;
    bool isApiProviderServerMissing() const override;
    // Expands the address's tokens in place.
    void resolveUrl(QString& url) const override;
    // The QML window base lost its graphics context.
    void handleSceneGraphError() override;
    void notifyCustomVestoUrlClicked(const QString& url) override;
    QMetaObject::Connection onRaiseDialogs(QObject* receiver, std::function<void()> slot) override;
    QMetaObject::Connection onSsoLoginWindowStatusChanged(QObject* receiver,
                                                          std::function<void(bool)> slot) override;
    QMetaObject::Connection onAboutToClose(QObject* receiver, std::function<void()> slot) override;
    void initExternalServiceVerification();
    // The desktop session ends; what handleCommitData does, given the session's id and key.
    void commitData(const QString& sessionId, const QString& sessionKey);

    // Links (application_links.cpp). A new invitation link replaces the previous handler.
    void handleZulkUrl(const QString& link);
    // The process arguments as links; once, when the proxy is ready.
    void handleArguments();
    // Session opened: a held invitation link starts with the new session. Session closed and
    // destruction: the held one is deleted.
    void initializeZulkUrlHandler(Zelq::Sessions::SessionManagerBase& session);
    void deleteZulkUrlHandler();
    // URL schemes of this user, on every start.
    virtual void registerZulkUriHandler(bool registerHandler);
    void registerHandler(bool registerHandler, const QString& name, const QString& scheme);
    virtual void registerCustomUriHandler();

    // True when an update is pending and was set going.
    bool triggerUpdateIfAvailable() override;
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
    // Emitted through announceClose() only.
    void aboutToClose();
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
    // Hands the pending call link to the signed-in session's handler.
    void handleProtocolUrl();
    void showProtocolUriError();
    void onShortcutCallTriggered(const QString& address, bool& accepted, bool flag);
    virtual void forceQuit();
    void showSSOLoginActivationWindow(QUrl authUrl);
    void resetUseSystemConfiguration();
    void showAndActivateWindow();
    // -1 means not given.
    void openPreferences(int page);
    void openPreferences(int page, int section);
    void openPreferences(int page, int section, int item);
    Qt::DropAction startDrag(const QString& mimeType, const QByteArray& data, const QPixmap& pixmap) override;
    void ensureCommunicationControlsAreVisible(int callId);
    void ensureCommunicationControlsAreVisible(int callId, bool accepted);
    void showForcedLogoutDialog(bool isFromVarnholt);
    // Key types: 1 extensions, 2 chat history, 3 options; others show nothing.
    void onKeyGenerationError(int keyType);
    void showSessionDebugWindow();
    void cbActionAbout();
    void cbActionHelp();
    void cbActionPreferences();
    void cbActionUpdateEmergencyAddress();
    void cbUpdateEmergencyAddressFailed();
    void cbAlwaysOnTop();
    void cbZulkLinkClicked(QString link);
    // Logging switches of the preferences; the caller writes the setting.
    void enableBasicLogging(bool enable) override;
    void enableAdvancedLogging(bool enable) override;
    void deleteLogFiles() override;
    void openLogFolder() override;

protected:
    bool event(QEvent* e) override;
    virtual Zelq::Services::ShortcutDialController* createShortcutDialController();
    virtual Utils::Settings::SettingsModel* createSettingsModel();
    virtual bool createInitialWindow() = 0;
    virtual void applicationActivated() = 0;
    virtual void returnToLoginWindow() = 0;
    virtual void setupWindowIcon();
    virtual void initLoginWindow() = 0;
    virtual void handleZiradiUrl(const QUrl& url);
    // Per-session steps of the session-opened handler; the editions fill them in.
    virtual Utils::CommunicationsWindowManager* createCommunicationsWindowManager(
        Zelq::Sessions::SessionManagerBase& session);
    virtual void setupCommunicationsWindowManager();
    virtual bool initializeCommunicationsWindowManager(Zelq::Sessions::SessionManagerBase& session);
    virtual void setupDefaultCallAction(Zelq::Sessions::SessionManagerBase& session);
    virtual void showMainWindow();

    bool createClient();
    // Session opened, local API wiring once Initialize succeeded.
    void connectLocalApi(Zelq::Sessions::SessionManagerBase& session);
    // Error kinds 2, 3 and 7: clears the password and automatic sign-in, shows the box.
    QWidget* showAuthenticationErrorBox(Zelq::Sessions::SessionManagerBase::Error error);
    // True when a newer installed copy was started in place of this one.
    bool startUpgradedApplicationIfAvailable();
    void setupBreakpad();
    // A new scope for the session that opened; one left by a session that never reported its
    // close goes first, with the windows built on it.
    SessionScope* openSessionScope(Zelq::Sessions::SessionManagerBase& session);
    // The session-scoped windows and objects go while the session still exists: the session
    // closing without its close reaching us, or the application going while signed in.
    void deleteSessionObjects();
    // Emits aboutToClose once per close: again only after a session opened or a closed
    // session's objects went.
    void announceClose();

    Zelq::Client* m_Client = nullptr;
    QPointer<Zelq::Sessions::SessionManagerBase> m_CurrentSession;
    bool m_CloseAnnounced = false;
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
    // Links: the call link kept for the session, the handler it went to last, the one
    // invitation-link handler (owned) and the open "Invalid Link" box.
    QString m_PendingProtocolUrl;
    QPointer<Zelq::Communications::ProtocolUriSchemeHandler> m_ProtocolUriSchemeHandler;
    Utils::ZulkUrlHandler* m_ZulkUrlHandler = nullptr;
    QPointer<Dialogs::MessageWindow> m_InvalidLinkBox;
    Utils::Settings::SettingsModel* m_SettingsModel = nullptr;
    QPointer<QML::MainWindow> m_MainWindow;
    QPointer<QML::About> m_About;
    QPointer<QML::SessionDebugWindow> m_SessionDebugWindow;
    QPointer<QML::ConnectorNotification> m_ConnectorNotification;
    QPointer<QML::PresenceRequestDialog> m_PresenceRequestDialog;
    // Owned: made when a session opens, deleted when it closes and by the destructor.
    SessionScope* m_SessionScope = nullptr;
    // Texts for the desktop-phone integration's menus.
    std::map<std::wstring, std::wstring> m_LyncTexts;
    // cbQuit waits for pending analytics posts through one connection and a deadline.
    QMetaObject::Connection m_PostingFinishedConnection;
    QTimer* m_QuitDeadline = nullptr;
    // The user started the emergency-address update from the menu.
    bool m_EmergencyAddressUpdateFromMenu = false;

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
