/*
 * Seals and unseals data with AES-256-GCM under a random key kept in keystore.bin in the writable
 * data folder. Both seal and unseal first call loadKey, which reads the key or makes a new one and
 * then caches it in process-wide state. The same file also provides the private file reading and
 * writing that the key file relies on. Releasing the platform resources wipes the cached key, and
 * the next use loads it again from disk.
 */
#include <Zelq/Utils/KeyStorage.h>

#include "Utils/CredentialFiles.h"

#include <Zelq/Utils/Path.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace Zelq {
namespace Utils {

namespace {

// Sizes in bytes. The key size must fit AES-256 and the other two fix the layout of sealed data,
// so changing them makes existing data unreadable.
constexpr int kKeySize = 32;
constexpr int kIvSize = 12;
constexpr int kTagSize = 16;
const QByteArray kMagic = QByteArrayLiteral("ZQE1");

struct Key
{
    std::array<unsigned char, kKeySize> bytes{};
    QString file; // where it was read from; a changed data path reloads it
    bool loaded = false;
};

Key& key()
{
    static Key k;
    return k;
}

// Uses OPENSSL_cleanse because a plain memset on memory that is not read again may be optimized
// away.
void wipe()
{
    Key& k = key();
    OPENSSL_cleanse(k.bytes.data(), k.bytes.size());
    k.loaded = false;
    k.file.clear();
}

// Reads keystore.bin, or makes a new random key when it is missing or not a key.
bool loadKey()
{
    Key& k = key();
    const QString file = Path::writableDataPath() + QStringLiteral("/keystore.bin");
    if (k.loaded && k.file == file)
        return true;
    // The cached key belongs to another data path or was never loaded, so it is cleared before the
    // new one is filled in.
    wipe();
    QByteArray stored;
    if (QFileInfo::exists(file) && CredentialFiles::readExistingPrivate(file, &stored)
        && stored.size() == kKeySize) {
        std::copy(stored.constBegin(), stored.constEnd(), k.bytes.begin());
        OPENSSL_cleanse(stored.data(), stored.size());
    } else {
        if (QFileInfo::exists(file)) {
            KWO_LOG(4) << "Zelq: KeyStorage: key file unusable, making a new key";
            // What the old key protected cannot be read any more.
            QMetaObject::invokeMethod(KeyStorage::notifier(), "keyGenerationError",
                                      Qt::QueuedConnection,
                                      Q_ARG(int, KeyStorage::SavedOptions));
        }
        if (RAND_bytes(k.bytes.data(), kKeySize) != 1) {
            KWO_LOG(4) << "Zelq: KeyStorage: no random source";
            return false;
        }
        QByteArray raw(reinterpret_cast<const char*>(k.bytes.data()), kKeySize);
        const bool written = CredentialFiles::writePrivate(file, raw);
        OPENSSL_cleanse(raw.data(), raw.size());
        // A key that could not be stored must not be used: data sealed with it would be unreadable
        // after a restart.
        if (!written) {
            KWO_LOG(4) << "Zelq: KeyStorage: cannot write the key file";
            wipe();
            return false;
        }
    }
    // Set only once the key is both in memory and on disk, so a failed attempt is tried again on
    // the next call.
    k.file = file;
    k.loaded = true;
    return true;
}

struct CipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

} // namespace

void KeyStorage::ReleasePlatformResources() { wipe(); }

// Created on first use and never deleted, so it stays valid for queued calls until the process
// ends.
KeyStorage* KeyStorage::notifier()
{
    static KeyStorage* instance = new KeyStorage;
    return instance;
}

namespace CredentialFiles {

bool writePrivate(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // previous content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before any byte is written, so the content is never readable by others.
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The path must already exist, because QFile creates a missing file when opened with ReadWrite;
// loadKey tests for it first. Permissions are narrowed to the owner before the content is read.
bool readExistingPrivate(const QString& path, QByteArray* data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    *data = file.readAll();
    return true;
}

// The result is magic, IV, tag and ciphertext in that order. GCM adds no padding, so 10 plain
// bytes become 4 + 12 + 16 + 10 = 42. The output is assigned only on success.
bool seal(const QByteArray& plain, QByteArray* sealed)
{
    if (!loadKey())
        return false;
    unsigned char iv[kIvSize];
    // A fresh IV for each call: using one twice with the same key breaks GCM.
    if (RAND_bytes(iv, kIvSize) != 1)
        return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return false;
    QByteArray cipher(plain.size() + kTagSize, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    unsigned char tag[kTagSize];
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // The cipher is chosen first, then the IV length, and only then are key and IV given, since
    // the length must be known when the IV is read. The update without an output buffer feeds the
    // magic in as authenticated data: it is not encrypted, but the tag covers it.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key().bytes.data(), iv) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                             reinterpret_cast<const unsigned char*>(kMagic.constData()),
                             kMagic.size()) != 1
        || EVP_EncryptUpdate(ctx.get(), out, &len,
                             reinterpret_cast<const unsigned char*>(plain.constData()),
                             plain.size()) != 1)
        return false;
    // The second update has overwritten the count for the magic, so only payload bytes are added
    // up.
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), out + total, &len) != 1)
        return false;
    total += len;
    // The tag exists only after the final step.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        return false;
    cipher.resize(total);
    *sealed = kMagic + QByteArray(reinterpret_cast<const char*>(iv), kIvSize)
              + QByteArray(reinterpret_cast<const char*>(tag), kTagSize) + cipher;
    return true;
}

// Reverses seal. Input shorter than the 32 header bytes or without the magic is rejected before
// the key is touched, so foreign data does not cause a key file to be created.
bool unseal(const QByteArray& sealed, QByteArray* plain)
{
    const int header = kMagic.size() + kIvSize + kTagSize;
    if (sealed.size() < header || !sealed.startsWith(kMagic))
        return false;
    if (!loadKey())
        return false;
    const auto* iv = reinterpret_cast<const unsigned char*>(sealed.constData()) + kMagic.size();
    QByteArray tag = sealed.mid(kMagic.size() + kIvSize, kTagSize);
    const QByteArray cipher = sealed.mid(header);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return false;
    QByteArray out(cipher.size() + kTagSize, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key().bytes.data(), iv) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                             reinterpret_cast<const unsigned char*>(kMagic.constData()),
                             kMagic.size()) != 1
        || EVP_DecryptUpdate(ctx.get(), o, &len,
                             reinterpret_cast<const unsigned char*>(cipher.constData()),
                             cipher.size()) != 1)
        return false;
    total = len;
    // The expected tag has to be set before the final step, which compares it. A wrong key or any
    // changed byte fails here, and the bytes decrypted so far are wiped instead of being returned.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), o + total, &len) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    total += len;
    out.resize(total);
    *plain = out;
    return true;
}

} // namespace CredentialFiles

} // namespace Utils
} // namespace Zelq
