#pragma once

#include "Simulation/Part.h"

#include <QList>
#include <QMap>
#include <QNetworkProxy>

class QAuthenticator;

namespace Zelq {
namespace Simulation {

// The sign-in server: it checks what the user typed against the account, can be told to
// fail the next sign-in, and sends the prompts that come with signing in.
class SignInServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        QString outcome = QStringLiteral("success");
        int errorKind = 0;
        bool usernameLogin = true;
        bool accessCodeBranded = false;
        bool longLivedToken = false;
        bool loginUiWaiting = false;
        QMap<QString, QString> brandingColors;
        // What the sign-in handler reports of the authentication service and the
        // certificate-based sign-ins.
        bool authServiceAvailable = false;
        bool vrnkAuth = false;
        bool ciAuth = false;
    };

    explicit SignInServer(QObject* parent = nullptr);
    ~SignInServer() override;
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // Whether the sign-in succeeds; if not, errorKind is the SessionManagerBase::Error kind.
    // A password sign-in must name the account's user and password (the user without case).
    bool answerSignIn(const QString& user, const QString& password, bool passwordSignIn,
                      int* errorKind) const;
    QList<QAuthenticator*> proxyAuthenticators() const { return m_ProxyAuthenticators; }

public slots:
    // The control operations of the sign-in server (scripts: "signIn.<op>"); reset() puts
    // each back.
    // Decides the next sign-in: "success" checks the typed user and password against the
    // account and opens a session; "error" reports sessionError with errorKind.
    void setSignInOutcome(const QString& outcome, int errorKind = 0);
    void setUsernameLogin(bool usernameLogin) { d.usernameLogin = usernameLogin; }
    void setAccessCodeBranded(bool branded) { d.accessCodeBranded = branded; }
    void setLongLivedToken(bool token) { d.longLivedToken = token; }
    void setLoginUiWaiting(bool waiting) { d.loginUiWaiting = waiting; }
    // Branding colours (identifier -> colour text) handed out at sign-in; seed "branding.colors".
    void setBrandingColors(const QMap<QString, QString>& colors) { d.brandingColors = colors; }
    void setPivLogin(bool piv) { emit pivLoginChanged(piv); }
    // The login handler emits bamDiscoverFailed / failedToFetchLoginToken.
    void failBamDiscovery(bool codeIncorrect) { emit bamDiscoveryFailed(codeIncorrect); }
    void failLoginToken(int errorCode) { emit loginTokenFailed(errorCode); }
    // The proxy asks for credentials: through the proxy initializer's factory when it exists,
    // else through the login handler. The authenticator stays owned here until the service goes.
    void requireProxyAuth(const QString& host, int port);
    // The client emits showDisclaimerDialog / showConfigureUpdateDialog.
    void requireDisclaimer() { emit disclaimerRequired(); }
    void offerConfigurationUpdate() { emit configurationUpdateOffered(); }
    // Stores the days to expiry with the credentials of kind 2 and emits credentialsUpdateNeeded.
    void passwordExpiresIn(int days, bool onlyNotify) { emit passwordExpiring(days, onlyNotify); }
    // The sign-in handler's authentication service and certificate-based sign-ins.
    void setLoginHandlerFlags(bool authService, bool vrnk, bool ci)
    {
        d.authServiceAvailable = authService;
        d.vrnkAuth = vrnk;
        d.ciAuth = ci;
        emit loginHandlerFlagsChanged();
    }

signals:
    void pivLoginChanged(bool piv);
    void bamDiscoveryFailed(bool codeIncorrect);
    void loginTokenFailed(int errorCode);
    void proxyAuthRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void disclaimerRequired();
    void configurationUpdateOffered();
    void passwordExpiring(int days, bool onlyNotify);
    void loginHandlerFlagsChanged();

private:
    Data d;
    QList<QAuthenticator*> m_ProxyAuthenticators;
};

} // namespace Simulation
} // namespace Zelq
