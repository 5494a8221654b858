/*
 * Remembers sign-in data in two files: a clear JSON file with the user names and the address, and
 * a sealed one with the password record. The order of the names carries meaning, as the last one
 * is the most recently saved user and the only one whose password load() looks up. save() reads
 * the existing names through load() before it rewrites both files.
 */
#include "Utils/CredentialStore.h"
#include <Zelq/Utils/JsonReader.h>

#include "Utils/CredentialFiles.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Zelq {
namespace Utils {

namespace {

// A file that cannot be opened or unsealed gives an empty object, so callers cannot tell a failure
// from a store with nothing in it.
QJsonObject readJson(const QString& path, bool sealed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (sealed) {
        QByteArray plain;
        if (!CredentialFiles::unseal(bytes, &plain))
            return {};
        bytes = plain;
    }
    return JsonReader::read(bytes).object();
}

} // namespace

CredentialStore::CredentialStore(const QString& encryptedDbPath, const QString& credentialsFilePath)
    : m_EncryptedDbPath(encryptedDbPath), m_CredentialsFilePath(credentialsFilePath)
{
}

CredentialStore::Remembered CredentialStore::load() const
{
    Remembered remembered;
    const QJsonObject doc = readJson(m_CredentialsFilePath, false);
    for (const QJsonValue& user : doc.value(QStringLiteral("users")).toArray()) {
        const QString name = user.toObject().value(QStringLiteral("user")).toString();
        if (!name.isEmpty())
            remembered.users.append(name);
    }
    remembered.address = doc.value(QStringLiteral("address")).toString();
    // Without a user there is nothing to match a record against, so the sealed file is not even
    // opened.
    if (remembered.users.isEmpty())
        return remembered;
    const QJsonObject records = readJson(m_EncryptedDbPath, true);
    for (const QJsonValue& value : records.value(QStringLiteral("records")).toArray()) {
        const QJsonObject record = value.toObject();
        // Records of other users are passed over; should several match, the last one counts.
        if (record.value(QStringLiteral("user")).toString() == remembered.users.last())
            remembered.password = record.value(QStringLiteral("password")).toString();
    }
    return remembered;
}

bool CredentialStore::save(const QString& user, const QString& address, const QString& password) const
{
    QStringList users = load().users;
    // Removing before appending keeps names unique and moves this one to the end: "a", "b" becomes
    // "b", "a" after saving "a".
    users.removeAll(user);
    users.append(user);
    QJsonArray userArray;
    for (const QString& name : qAsConst(users))
        userArray.append(QJsonObject{{QStringLiteral("user"), name}});
    const QByteArray clear = QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                       {QStringLiteral("users"), userArray},
                                                       {QStringLiteral("address"), address}})
                                 .toJson(QJsonDocument::Compact);

    // Only the last user's password is kept; another user's goes with the switch.
    QJsonArray records;
    // An empty password still writes a sealed file, with no records, which erases the password
    // stored before.
    if (!password.isEmpty())
        records.append(QJsonObject{{QStringLiteral("user"), user}, {QStringLiteral("password"), password}});
    QByteArray sealed;
    // The chain stops at the first failure. If sealing fails, the name list is already new while
    // the old sealed file remains; load() compares the record's user, so a password left from
    // another user is not returned.
    const bool ok = CredentialFiles::writePrivate(m_CredentialsFilePath, clear)
                    && CredentialFiles::seal(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                                       {QStringLiteral("records"), records}})
                                                 .toJson(QJsonDocument::Compact),
                                             &sealed)
                    && CredentialFiles::writePrivate(m_EncryptedDbPath, sealed);
    if (!ok)
        KWO_LOG(4) << "Zelq: cannot store the sign-in data";
    return ok;
}

} // namespace Utils
} // namespace Zelq
