#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

// Asks the user where to save a file, suggesting the name in the documents folder (the host
// part answers instead while its save dialogs are scripted); the chosen path, empty when
// cancelled. The system's dialog asks before replacing a file.
QString chooseSaveFile(const QString& suggestedName);

} // namespace Utils
} // namespace Zelq
