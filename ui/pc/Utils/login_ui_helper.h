#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QAuthenticator;
class QNetworkProxy;

namespace Zelq {
class LoginHandler;
namespace NetworkProxy { class SessionProxyFactory; }
} // namespace Zelq

namespace Dialogs { class SimpleCredentialsDialog; }

namespace Utils {

// Turns the sign-in handler's failures and requests into message boxes and the proxy
// credentials dialog. One instance lives for the whole run.
class LoginUiHelper : public QObject
{
    Q_OBJECT
public:
    explicit LoginUiHelper(Zelq::LoginHandler* loginHandler, QObject* parent = nullptr);
    ~LoginUiHelper() override;

    void connectSessionProxyFactory(Zelq::NetworkProxy::SessionProxyFactory* proxyFactory);
    static QString getSessionExpiredText();
    // The open proxy credentials dialog, or null.
    Dialogs::SimpleCredentialsDialog* proxyCredentialsDialog() const;

signals:
    void proxyAuthenticationProvided(QString username, QString password, QString host);
    void sessionClosed();

public slots:
    void onRequestProxyCredentials(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void onBamDiscoverFailed(bool isCodeIncorrect);
    void onAuthorizationFailed();
    QString getIntendedPurposeString(QVariant intendedPurpose);
    void onSessionExpired();

private:
    Zelq::LoginHandler* m_LoginHandler;
    QPointer<Dialogs::SimpleCredentialsDialog> m_ProxyCredsDialog;
};

} // namespace Utils
