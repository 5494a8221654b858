#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class QWebEngineCookieStore;

namespace Zelq {
namespace Sessions {

class VestoLogin : public QObject
{
    Q_OBJECT
public:
    // The program's web profile cookie store; not owned.
    static void setCookieStore(QWebEngineCookieStore* store);
    static QWebEngineCookieStore* cookieStore();

    explicit VestoLogin(QObject* parent = nullptr);

    void setBrandingData(const QString& fontFamily, const QVariantMap& colors);
    QString brandingFontFamily() const { return m_FontFamily; }
    QVariantMap brandingColors() const { return m_Colors; }
    bool isAvancedAuthenticationSet() const { return m_AdvancedAuthenticationSet; }
    bool useAdvancedAuthentication() const { return m_UseAdvancedAuthentication; }
    // Simulation: the server's advanced-authentication switch.
    void setAdvancedAuthentication(bool set, bool use);

    // The portal's sign-in token (empty when the server gave none) and whether the portal
    // address carries it as a query item.
    QString getVestoToken() const;
    bool useTokenInQuery() const;

signals:
    void advancedAuthenticationChanged(bool enabled);

private:
    QString m_FontFamily;
    QVariantMap m_Colors;
    bool m_AdvancedAuthenticationSet = false;
    bool m_UseAdvancedAuthentication = false;
};

} // namespace Sessions
} // namespace Zelq
