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

public slots:
    void addCredentials(const Zelq::Utils::Credentials::UserCredentials& credentials);

signals:
    void credentialsAdded();

private:
    UserCredentials m_Current;
    bool m_HasCurrent = false;
};

} // namespace Credentials
} // namespace Utils
} // namespace Zelq
