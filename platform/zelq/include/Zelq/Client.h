#pragma once

#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/LoggingSignalsProvider.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAction;

namespace Zelq {
class LoginHandler;
namespace Configuration {
class Config;
}
namespace NetworkProxy {
class ProxyInitializer;
}
namespace Simulation {
class SessionBuilder;
}
namespace Utils {
class NativeEventObserver;
namespace Credentials {
class CredentialsManager;
class UserCredentials;
}
}

class Client : public Utils::LoggingSignalsProvider
{
    Q_OBJECT
public:
    // Either action may be null.
    explicit Client(QAction* signOut, QAction* quit, QObject* parent = nullptr);
    ~Client() override;

    // Opens or creates both credential files (mode 0600). False when a path cannot be
    // written or the simulation was told to fail.
    bool Initialize(const QString& encryptedDbPath, const QString& credentialsFilePath);

    LoginHandler* getLoginHandler();
    // Null while signed out.
    Sessions::SessionManagerBase* currentSession() const;
    // The configuration of the last opened session; null before the first sign-in.
    Configuration::Config* getConfig() const;
    Utils::NativeEventObserver* getNativeEventObserver();
    NetworkProxy::ProxyInitializer* getProxyInitializer();
    Utils::Credentials::CredentialsManager* getCredentialsManager();
    Utils::Credentials::UserCredentials getUserCredentials() const;
    // proxyInitializerFinished() follows after one sign-in step.
    void createProxyInitializer();
    // Meeting-only edition: makes the current session an OndrelSessionManager for the link;
    // its meeting follows one sign-in step later. False while a session exists.
    bool signin(const QUrl& meetingUrl);

public slots:
    void cbActionSignout();
    // Signs out first when a session is open, then emits quit().
    void cbActionQuit();
    // Emits quit() only when no session is open.
    void maybeQuit();
    void updateTriggered();
    void updateRejected();
    void updateVersionSkipped();
    void versionUpdateDialogClosed();
    void disclaimerAccepted();
    // Emits closeApplication().
    void disclaimerRejected();
    // Password change answers; passwords are never logged.
    // The server answers one round trip later with passwordChangeResult.
    void sendCredentials(const QString& oldPassword, const QString& newPassword);
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();

signals:
    void sessionOpened(Zelq::Sessions::SessionManagerBase& session);
    void sessionClosed(Zelq::Sessions::SessionManagerBase& session);
    void sessionError(Zelq::Sessions::SessionManagerBase* session,
                      Zelq::Sessions::SessionManagerBase::State state,
                      Zelq::Sessions::SessionManagerBase::Error error);
    void sessionStateChange(Zelq::Sessions::SessionManagerBase* session,
                            Zelq::Sessions::SessionManagerBase::State state);
    void quit();
    void closeApplication();
    void proxyInitializerFinished();
    void newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                         bool triggeredByMenu, const QUrl& url, bool migrationUpdate);
    void noNewUpdate();
    void downloadInProgress(qint64 received, qint64 total);
    void updateDownloadError(bool mandatory);
    void updateDownloadStarted();
    void errorInStartingUpdater();
    void showDisclaimerDialog();
    void credentialsUpdateNeeded(int days, bool onlyNotify);
    void pwdUpdateNetworkError();
    void passwordChangeResult(bool succeeded, const Zelq::Qorx::QorxErrorInfo& error);
    void showConfigureUpdateDialog();
    // The current session's roster state changed (isXmppRosterReceived).
    void xmppRosterReceivedChanged();

public:
    // Ends the open session with an error: sessionStateChange, sessionError (when error is
    // not ErrNone), then sessionClosed. Another session than the open one is ignored.
    void stopSession(Sessions::SessionManagerBase* session, Sessions::SessionManagerBase::Error error);

private:
    friend class Simulation::SessionBuilder;
    // The simulated service's answers reach the client through these.
    void followService();
    // The login handler's signin: the simulation decides the outcome.
    void startSignIn();
    void openSession(Sessions::SessionManagerBase* session, Configuration::Config* config);
    void finishSession();
    void applyLoggingLevel();
    // The account's credential kinds and directory credentials as the session server has them.
    void applyServerCredentials();
    // The sign-in form of the last start: user names, address, flags and, when remembered,
    // the password.
    void restoreSignIn();
    // The sign-in form's switches when the user signed in.
    struct SignInOptions
    {
        bool remember = false;
        bool saveLogin = false;
        bool autoLogin = false;
    };
    // A password sign-in succeeded: keep what the next start needs.
    void rememberSignIn(const QString& user, const QString& password, const SignInOptions& options);
    // A changed password replaces the remembered one.
    void rememberChangedPassword(const QString& password);
    // The login handler's sign-in options follow application settings 27-29 wherever they
    // are written, and a password no longer to be saved is dropped from the store.
    void followSignInSettings();

    LoginHandler* m_LoginHandler;
    Utils::NativeEventObserver* m_NativeEventObserver;
    NetworkProxy::ProxyInitializer* m_ProxyInitializer = nullptr;
    Utils::Credentials::CredentialsManager* m_CredentialsManager = nullptr;
    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<Configuration::Config> m_Config;
    QStringList m_RememberedUsers;
    QString m_EncryptedDbPath;
    QString m_CredentialsFilePath;
    bool m_BasicLogging = false;
    bool m_AdvancedLogging = false;
    bool m_SigningOut = false;
    bool m_QuitAfterSignOut = false;
};

} // namespace Zelq
