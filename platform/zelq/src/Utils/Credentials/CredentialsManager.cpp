/*
 * Holds one set of credentials in memory and hands out copies by kind or by user name. The flag
 * m_HasCurrent guards the getters: until one of the setters has stored something they return false
 * or an empty name and leave the caller's output untouched. Adding a set also records which kinds
 * it contains and signals listeners, while updating stores it silently.
 */
#include <Zelq/Utils/Credentials/CredentialsManager.h>

#include "Simulation/Parts.h"

#include <QVariantList>

namespace Zelq {
namespace Utils {
namespace Credentials {

CredentialsManager::CredentialsManager(QObject* parent) : QObject(parent) {}

bool CredentialsManager::getCurrentCredentials(UserCredentials& credentials) const
{
    if (!m_HasCurrent)
        return false;
    credentials = m_Current;
    return true;
}

bool CredentialsManager::getCurrentCredentials(Type type, CredentialsData& data) const
{
    if (!m_HasCurrent || !m_Current.hasCredentials(type))
        return false;
    data = m_Current.getCredentials(type);
    return true;
}

QString CredentialsManager::getLoginUsername() const
{
    return m_HasCurrent ? m_Current.getCredentials(Qorx).username : QString();
}

// An empty name is refused up front, because it would otherwise match an empty login name. The
// comparison ignores case, so "Anna" finds the set stored for "anna".
bool CredentialsManager::getCredentials(const QString& username, UserCredentials& credentials) const
{
    if (!m_HasCurrent || username.isEmpty()
        || username.compare(getLoginUsername(), Qt::CaseInsensitive) != 0)
        return false;
    credentials = m_Current;
    return true;
}

void CredentialsManager::setSavePassword(bool save)
{
    m_SavePassword = save;
    emit savePasswordChanged(save);
}

void CredentialsManager::setSaveLdapPassword(bool save)
{
    m_SaveLdapPassword = save;
    // Only the decision is recorded, never the password.
    Simulation::recordRequest(QStringLiteral("credentials.saveLdapPassword"), {{QStringLiteral("save"), save}});
}

// Replaces the Ldap entry and leaves the other kinds as they were. The set then counts as current
// even if no sign-in came before.
void CredentialsManager::setLdapCredentials(const CredentialsData& data)
{
    m_Current.setCredentials(Ldap, data);
    m_HasCurrent = true;
}

void CredentialsManager::updateCredentials(const UserCredentials& credentials)
{
    m_Current = credentials;
    m_HasCurrent = true;
}

void CredentialsManager::addCredentials(const UserCredentials& credentials)
{
    // Stored before the signal goes out, so a slot on credentialsAdded reads the new set.
    updateCredentials(credentials);
    QVariantList kinds;
    for (int type : {Sip, Xmpp, Qorx, Ldap})
        if (credentials.hasCredentials(Type(type)))
            kinds << type;
    // The user names of the kinds are enough to check; passwords stay out of the log.
    Simulation::recordRequest(QStringLiteral("credentials.add"),
                              {{QStringLiteral("kinds"), kinds},
                               {QStringLiteral("ldapUser"), credentials.getCredentials(Ldap).username},
                               {QStringLiteral("ldapPasswordSet"), !credentials.getCredentials(Ldap).password.isEmpty()}});
    emit credentialsAdded();
}

} // namespace Credentials
} // namespace Utils
} // namespace Zelq
