#pragma once

#include <QString>

namespace Zelq {
namespace RegistryHandling {

class RegistryReader
{
public:
    // The value name below HKEY_LOCAL_MACHINE\keyPath as text; byte values as lower-case hex.
    // False, with out untouched, when the value is absent.
    static bool lookupLocalMachineValue(const QString& keyPath, const QString& name, QString& out);
};

} // namespace RegistryHandling
} // namespace Zelq
