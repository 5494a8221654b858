#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

class QAuthenticator;
class QNetworkProxy;

namespace Zelq {
namespace NetworkProxy {

class SessionProxyFactory : public QObject
{
    Q_OBJECT
public:
    explicit SessionProxyFactory(QObject* parent = nullptr);

    // 1 = system proxy.
    int proxyType() const { return m_ProxyType; }
    void setProxyType(int type) { m_ProxyType = type; }
    // The user name given for a proxy host; credentials are kept in memory only.
    QString userFor(const QString& host) const { return m_Credentials.value(host).first; }

public slots:
    // The proxy asks for credentials.
    void requestAuthentication(const QNetworkProxy& proxy, QAuthenticator* authenticator)
    {
        emit proxyAuthenticationRequired(proxy, authenticator);
    }
    void setCredentials(const QString& username, const QString& password, const QString& host);

signals:
    void proxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);

private:
    QHash<QString, QPair<QString, QString>> m_Credentials;
    int m_ProxyType = 0;
};

} // namespace NetworkProxy
} // namespace Zelq
