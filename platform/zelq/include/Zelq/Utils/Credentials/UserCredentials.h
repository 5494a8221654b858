#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Utils {
namespace Credentials {

// Kind 2 is the server-services account, kind 3 the corporate directory (LDAP).
enum Type { Sip = 0, Xmpp = 1, Qorx = 2, Ldap = 3 };

struct CredentialsData
{
    QString username;
    QString password;
    // Negative once expired; 0 when unknown or today.
    int daysToExpiry = 0;
};

// The user's credentials by kind. Passwords stay in memory and are never logged.
class UserCredentials
{
public:
    CredentialsData getCredentials(Type type) const { return m_Data.value(type); }
    void setCredentials(Type type, const CredentialsData& data) { m_Data.insert(type, data); }
    bool hasCredentials(Type type) const { return m_Data.contains(type); }
    void removeCredentials(Type type) { m_Data.remove(type); }

private:
    QMap<int, CredentialsData> m_Data;
};

} // namespace Credentials
} // namespace Utils
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Utils::Credentials::UserCredentials)
Q_DECLARE_METATYPE(Zelq::Utils::Credentials::CredentialsData)
Q_DECLARE_METATYPE(Zelq::Utils::Credentials::Type)
