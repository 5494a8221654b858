#pragma once

#include <QStringList>

namespace Windows {

// argv decoded as local 8-bit, program path first; no re-quoting or splitting.
QStringList commandLineArguments(int argc, char** argv);

} // namespace Windows
