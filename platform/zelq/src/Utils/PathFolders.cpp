#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QStandardPaths>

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

} // namespace Utils
} // namespace Zelq
