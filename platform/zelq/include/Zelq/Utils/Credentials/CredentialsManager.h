#pragma once

#include <Zelq/Utils/Credentials/UserCredentials.h>

#include <QObject>

namespace Zelq {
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

public slots:
    void addCredentials(const Zelq::Utils::Credentials::UserCredentials& credentials);

signals:
    void credentialsAdded();
    void savePasswordChanged(bool save);

private:
    UserCredentials m_Current;
    bool m_HasCurrent = false;
    bool m_SavePassword = false;
};

} // namespace Credentials
} // namespace Utils
} // namespace Zelq
