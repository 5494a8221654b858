#include <Zelq/Utils/Path.h>

#include <Zelq/Utils/Utils.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace Zelq {
namespace Utils {

namespace {
QString madeFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}
} // namespace

QString Path::writableDownloadsPath() { return madeFolder(QStandardPaths::DownloadLocation); }

QString Path::writableDocumentsPath() { return madeFolder(QStandardPaths::DocumentsLocation); }

bool Path::showInFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Only the folder is opened: a file handed to the opener would be run or shown by
    // whatever handles its type.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return openUrl(QUrl::fromLocalFile(folder));
}

} // namespace Utils
} // namespace Zelq
