#pragma once

#include <Zelq/Utils/Credentials/UserCredentials.h>

#include <QList>
#include <QObject>

namespace Zelq {
class Client;
namespace Utils {
namespace Credentials {

// Holds the signed-in user's credentials for the run.
class CredentialsManager : public QObject
{
    Q_OBJECT
public:
    explicit CredentialsManager(QObject* parent = nullptr);

    bool getCurrentCredentials(UserCredentials& credentials) const;
    void updateCredentials(const UserCredentials& credentials);
    // The current credentials of one kind; false when there are none of that kind.
    bool getCurrentCredentials(Type type, CredentialsData& data) const;
    // The user name of the services account (kind 2) the session signed in with.
    QString getLoginUsername() const;
    // The credentials held for that user; false for any other user.
    bool getCredentials(const QString& username, UserCredentials& credentials) const;
    // Whether the sign-in password is kept for the next start.
    void setSavePassword(bool save);
    bool getSavePassword() const { return m_SavePassword; }
    // The kinds of credentials the account uses, in the server's order.
    QList<Type> availableTypes() const { return m_AvailableTypes; }
    // Whether the directory (LDAP) password is kept for the next start.
    void setSaveLdapPassword(bool save);
    bool getSaveLdapPassword() const { return m_SaveLdapPassword; }

public slots:
    void addCredentials(const Zelq::Utils::Credentials::UserCredentials& credentials);

signals:
    void credentialsAdded();
    void savePasswordChanged(bool save);

private:
    UserCredentials m_Current;
    bool m_HasCurrent = false;
    bool m_SavePassword = false;
    QList<Type> m_AvailableTypes;
    bool m_SaveLdapPassword = false;

    // The simulated service sets the account's kinds and its directory credentials.
    friend class Zelq::Client;
    void setAvailableTypes(const QList<Type>& types) { m_AvailableTypes = types; }
    void setLdapCredentials(const CredentialsData& data);
    void removeLdapCredentials() { m_Current.removeCredentials(Ldap); }
};

} // namespace Credentials
} // namespace Utils
} // namespace Zelq
