#pragma once

#include <QString>
#include <QVariant>

namespace Zelq {
namespace Setting {
namespace Store {

// File of a store kind; for kind 0 the user's own file. Empty when it has none.
QString filePath(int kind, const QString& userName);
// INI key "<group>/<name>" of a key number in a store kind.
QString iniKey(int kind, int key);
// Reads without logging (safe inside the log sink).
QVariant read(int kind, const QString& userName, int key);

} // namespace Store
} // namespace Setting
} // namespace Zelq
