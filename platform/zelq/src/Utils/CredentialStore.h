#pragma once

#include <QString>
#include <QStringList>

namespace Zelq {
namespace Utils {

// What a sign-in leaves for the next start. The clear file (credentials.dat) holds user names
// and the server address only; a remembered password goes into the sealed record set.
class CredentialStore
{
public:
    struct Remembered
    {
        QStringList users; // last signed-in user last
        QString address;
        QString password; // empty unless remembered
    };

    CredentialStore(const QString& encryptedDbPath, const QString& credentialsFilePath);

    Remembered load() const;
    // An empty password removes any stored one.
    bool save(const QString& user, const QString& address, const QString& password) const;

private:
    QString m_EncryptedDbPath;
    QString m_CredentialsFilePath;
};

} // namespace Utils
} // namespace Zelq
