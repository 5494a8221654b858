#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

// Holds the credential-store key (keystore.bin below the data path, mode 0600).
class KeyStorage : public QObject
{
    Q_OBJECT
public:
    // What was lost when a key had to be made anew.
    enum KeyType { ExtensionConfiguration = 1, ChatHistory = 2, SavedOptions = 3 };
    Q_ENUM(KeyType)

    // Wipes the in-memory copy of the key; it is read again on next use.
    static void ReleasePlatformResources();
    // The process-wide object that reports key-generation errors.
    static KeyStorage* notifier();

public slots:
    // A key had to be made anew (also reported by the simulated host).
    void reportKeyGenerationError(int keyType) { emit keyGenerationError(keyType); }

signals:
    void keyGenerationError(int keyType);

private:
    KeyStorage() = default;
};

} // namespace Utils
} // namespace Zelq
