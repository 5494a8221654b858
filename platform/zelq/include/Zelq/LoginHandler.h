#pragma once

#include <QObject>
#include <QStringList>

class QAuthenticator;
class QNetworkProxy;

namespace Zelq {
namespace Models {
class IdPListModel;
class RegionsModel;
class CertificateDataModel;
}

class LoginHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LoginState loginState READ getLoginState WRITE setLoginState NOTIFY loginStateChanged)
    // Sign-in view bindings.
    Q_PROPERTY(bool accessCodeBranded READ accessCodeBranded CONSTANT)
    Q_PROPERTY(bool usePIVLogin MEMBER m_UsePIVLogin NOTIFY usePIVLoginChanged)
    Q_PROPERTY(bool useCustomerSSOContext MEMBER m_UseCustomerSSOContext NOTIFY useCustomerSSOContextChanged)
    Q_PROPERTY(QString customerSSOContext MEMBER m_CustomerSSOContext NOTIFY customerSSOContextChanged)
    Q_PROPERTY(QObject* idPListModel READ getIdPListModelObject CONSTANT)
    Q_PROPERTY(QString username READ getUsername WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QStringList usernames MEMBER m_Usernames NOTIFY usernamesChanged)
    Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool rememberPassword MEMBER m_RememberPassword NOTIFY rememberPasswordChanged)
    Q_PROPERTY(bool saveLogin MEMBER m_SaveLogin NOTIFY saveLoginChanged)
    Q_PROPERTY(bool autoLogin READ getAutoLogin WRITE setAutoLogin NOTIFY autoLoginChanged)
    Q_PROPERTY(bool authServiceAvailable MEMBER m_AuthServiceAvailable NOTIFY authServiceAvailableChanged)
    Q_PROPERTY(bool useSignInWithSystemBrowser MEMBER m_UseSignInWithSystemBrowser NOTIFY useSignInWithSystemBrowserChanged)
    Q_PROPERTY(bool hasLongLiveToken READ hasLongLiveToken NOTIFY hasLongLiveTokenChanged)
    Q_PROPERTY(QString accessCode MEMBER m_AccessCode NOTIFY accessCodeChanged)
    Q_PROPERTY(QString qorxAddress MEMBER m_QorxAddress NOTIFY qorxAddressChanged)
    Q_PROPERTY(QObject* regions READ getRegionsObject CONSTANT)
    Q_PROPERTY(int pivSmartCardState MEMBER m_PivSmartCardState NOTIFY pivSmartCardStateChanged)
    Q_PROPERTY(QObject* certificateDataModel READ getCertificateDataModelObject CONSTANT)
    Q_PROPERTY(QString certificateId MEMBER m_CertificateId NOTIFY certificateIdChanged)
public:
    enum LoginState {
        None = 0,
        Initializing = 1,
        FetchingPreLoginInfo = 2,
        DetectingProxy = 3,
        FetchingIntraLoginInfo = 4,
        SignedOut = 5,
        SigningIn = 6,
        SignedIn = 7,
        SigningOut = 8,
    };
    Q_ENUM(LoginState)

    explicit LoginHandler(QObject* parent = nullptr);

    LoginState getLoginState() const;
    void setLoginState(LoginState state);
    Models::IdPListModel* getIdPListModel();
    Models::RegionsModel* getRegions();
    Models::CertificateDataModel* getCertificateDataModel();

    QString getUsername() const;
    void setUsername(const QString& username);
    QString getPassword() const;
    void setPassword(const QString& password);
    bool getAutoLogin() const;
    void setAutoLogin(bool autoLogin);
    bool hasLongLiveToken() const;
    // Stands in for the service handing out a long-lived token.
    void setHasLongLiveToken(bool has);

    Q_INVOKABLE bool hasDefaultDmUrl() const;
    Q_INVOKABLE void clearLongLiveToken();
    Q_INVOKABLE int indexOfLastSelectedCertificate() const;
    Q_INVOKABLE void beginSignin();
    Q_INVOKABLE void signout();
    Q_INVOKABLE void startBamDiscovery();
    Q_INVOKABLE void startFetchingIdPs();
    Q_INVOKABLE void cancelPreLoginDiscovery();
    Q_INVOKABLE void updateLoginData();

    // Sign-in helper's questions (see the simulation service for how tests drive them).
    bool accessCodeBranded() const;
    bool authenticatedByLongLivedToken() const;
    // The user signs in with user name and password (not single sign-on or a smart card).
    bool isUsernameLogin() const;
    bool usePIVLogin() const { return m_UsePIVLogin; }
    // True when the sign-in window may be shown at once; otherwise bamDiscoverFailed or the
    // branding parser's imageDownloadingFinished follows. At start-up (not after a sign-out),
    // with automatic sign-in on and a remembered password, the handler then begins the
    // sign-in itself, once, after the program has shown the window.
    bool initLoginUi(bool atStartup, bool onSessionClosed);
    // Sign-in will follow by itself: application settings 27 (sign in automatically) and
    // 29 (remember password) are both on.
    bool isAutoLoginEnabled() const;
    void startBamDiscovery(bool silent);
    // The configuration is fetched again at the next sign-in.
    void setReconfigure(bool reconfigure);
    bool isReconfigure() const;
    // Sign-out or quit begins: the sign-in view's fields go back to their stored state.
    void resetUiData();
    // Quit begins; the flag tells whether a sign-in window existed before.
    void onActionQuit(bool signInWindowExisted);
    bool isVRNKAuthEnabled() const;
    bool isCiAuthEnabled() const;
    bool getAuthServiceAvailable() const;
    // Saving the login token for good failed at sign-in.
    bool getLLTPermanentSaveFail() const { return false; }
    // Days until the client certificate used at sign-in expires.
    int getInternalCertExpiryDaysLeft() const;

public slots:
    // The proxy asks for credentials before a proxy initializer exists.
    void requestProxyAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator)
    {
        emit requestProxyCredentials(proxy, authenticator);
    }
    void exitClient();

signals:
    void loginStateChanged(Zelq::LoginHandler::LoginState state);
    void showLoginUI();
    void loginDataUpdated(bool showingOnSessionClosed);
    void signin();
    void usePIVLoginChanged();
    void useCustomerSSOContextChanged();
    void customerSSOContextChanged();
    void usernameChanged();
    void usernamesChanged();
    void passwordChanged();
    void rememberPasswordChanged();
    void saveLoginChanged();
    void autoLoginChanged();
    void authServiceAvailableChanged();
    void useSignInWithSystemBrowserChanged();
    void hasLongLiveTokenChanged();
    void accessCodeChanged();
    void qorxAddressChanged();
    void pivSmartCardStateChanged();
    void certificateIdChanged();
    void authRequestSucceeded();
    void LLTPermanentSaveFailed();
    void failedToFetchLoginToken(int errorCode);
    void bamDiscoverFailed(bool isCodeIncorrect);
    void requestProxyCredentials(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
    // Follows the simulated smart-card reader.
    void followSmartCardReader();
    void followSignInServer();
    void applySmartCard();
    // The sign-in window is up (or will be by the next step): sign in by itself, once.
    void queueAutoSignIn();

    LoginState m_State = Initializing;
    Models::IdPListModel* m_IdPListModel;
    QObject* getIdPListModelObject();
    QObject* getRegionsObject();
    QObject* getCertificateDataModelObject();

    Models::RegionsModel* m_Regions = nullptr;
    Models::CertificateDataModel* m_CertificateDataModel = nullptr;
    bool m_UsePIVLogin = false;
    bool m_UseCustomerSSOContext = false;
    QString m_CustomerSSOContext;
    QString m_Username;
    QStringList m_Usernames;
    QString m_Password;
    bool m_RememberPassword = false;
    bool m_SaveLogin = false;
    bool m_AutoLogin = false;
    bool m_AuthServiceAvailable = false;
    bool m_UseSignInWithSystemBrowser = false;
    bool m_HasLongLiveToken = false;
    QString m_AccessCode;
    QString m_QorxAddress;
    int m_PivSmartCardState = 0;
    QString m_CertificateId;
    bool m_Reconfigure = false;
    // initLoginUi has run and no sign-out or quit has reset the sign-in UI since.
    bool m_LoginUiInUse = false;
    // initLoginUi at start-up waits for the sign-in window before signing in by itself.
    bool m_AutoSignInPending = false;
};

} // namespace Zelq
