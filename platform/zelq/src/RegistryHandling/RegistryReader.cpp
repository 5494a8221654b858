/*
 * Reads one value below HKEY_LOCAL_MACHINE as text. Binary data becomes lowercase hex, so the
 * bytes 01 AB give "01ab". If the value is absent, the result is false and the output string stays
 * untouched.
 */
#include <Zelq/RegistryHandling/RegistryReader.h>

#include <Windows/Registry.h>

#include <QByteArray>
#include <QVariant>

namespace Zelq {
namespace RegistryHandling {

bool RegistryReader::lookupLocalMachineValue(const QString& keyPath, const QString& name, QString& out)
{
    const auto key = Windows::Registry::open(QStringLiteral("HKEY_LOCAL_MACHINE\\") + keyPath);
    if (!key->contains(name))
        return false;
    const QVariant value = key->value(name);
    if (value.type() == QVariant::ByteArray)
        out = QString::fromLatin1(value.toByteArray().toHex());
    else
        out = value.toString();
    return true;
}

} // namespace RegistryHandling
} // namespace Zelq
