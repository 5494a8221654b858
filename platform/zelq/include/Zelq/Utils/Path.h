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
    // writableDataPath() + "/temp", made 0700 when missing; files left there are the caller's.
    // Empty (and logged) when the folder is not a folder owned by this user.
    static QString tempPath();
    // The user's downloads and documents folders (made when missing).
    static QString writableDownloadsPath();
    static QString writableDocumentsPath();
    // Opens the folder holding the file (a folder itself when path names one) through the
    // URL opener; false when there is nothing to open or the opener fails.
    static bool showInFolder(const QString& path);
};

} // namespace Utils
} // namespace Zelq
