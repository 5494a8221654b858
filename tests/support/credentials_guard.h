/*
 * Copies the client's credentials when constructed and writes that copy back when destroyed, so a
 * test can sign in with a password of its own in between.
 */
#pragma once

// The client's current credentials put back at the end.

#include <Zelq/Client.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>

namespace TestSupport {

class CredentialsGuard
{
public:
    // With a null client nothing is saved, and the destructor restores nothing.
    explicit CredentialsGuard(Zelq::Client* client)
        : m_Manager(client ? client->getCredentialsManager() : nullptr)
    {
        if (m_Manager)
            m_Manager->getCurrentCredentials(m_Saved);
    }
    ~CredentialsGuard()
    {
        if (m_Manager)
            m_Manager->updateCredentials(m_Saved);
    }
    CredentialsGuard(const CredentialsGuard&) = delete;
    CredentialsGuard& operator=(const CredentialsGuard&) = delete;

    // The services account (kind 2) signs in with this password.
    void setServicesPassword(const QString& password)
    {
        // Filled from scratch, not from m_Saved, which must stay as read for the destructor.
        Zelq::Utils::Credentials::UserCredentials credentials;
        Zelq::Utils::Credentials::CredentialsData data;
        data.username = QStringLiteral("user@example.invalid");
        data.password = password;
        credentials.setCredentials(Zelq::Utils::Credentials::Qorx, data);
        m_Manager->updateCredentials(credentials);
    }

private:
    // Not owned; the destructor still uses it, so it must outlive the guard.
    Zelq::Utils::Credentials::CredentialsManager* m_Manager;
    Zelq::Utils::Credentials::UserCredentials m_Saved;
};

} // namespace TestSupport
