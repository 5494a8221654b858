#pragma once

namespace Zelq {
namespace Utils {

// Holds the credential-store key (keystore.bin below the data path, mode 0600).
class KeyStorage
{
public:
    // Wipes the in-memory copy of the key; it is read again on next use.
    static void ReleasePlatformResources();
};

} // namespace Utils
} // namespace Zelq
