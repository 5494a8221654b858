#pragma once

#include <QByteArray>
#include <QString>

namespace Zelq {
namespace Utils {
namespace CredentialFiles {

// Replaces the file atomically with owner-only (0600) permissions.
bool writePrivate(const QString& path, const QByteArray& data);
// Opens an existing file for writing, sets it to 0600 and returns its content.
bool readExistingPrivate(const QString& path, QByteArray* data);

// AES-256-GCM under the key of KeyStorage (keystore.bin below the data path).
bool seal(const QByteArray& plain, QByteArray* sealed);
// False for a wrong key, a damaged file or a foreign format.
bool unseal(const QByteArray& sealed, QByteArray* plain);

} // namespace CredentialFiles
} // namespace Utils
} // namespace Zelq
