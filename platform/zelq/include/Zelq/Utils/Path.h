#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

class Path
{
public:
    // GenericDataLocation + "/Kestrov Connect/Kestrov Connect" (no trailing slash);
    // independent of the application names, so usable before they are set.
    static QString writableDataPath();
    // writableDataPath() + "/logs"
    static QString logFolder();
};

} // namespace Utils
} // namespace Zelq
