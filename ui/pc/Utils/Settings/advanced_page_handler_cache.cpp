/*
 * Finds the web cache folder of a session's user and deletes web cache folders from disk. A
 * deletion request is first turned into one clean absolute path, then matched against the
 * program's own data and cache roots, then checked for symbolic links, and the folder is touched
 * after all three steps have passed. The root found in the second step is what the link check
 * starts from, so the order matters.
 */
#include "Utils/Settings/advanced_page_handler_cache.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/Path.h>

#include <QCryptographicHash>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace Utils {
namespace Settings {

namespace {

QStringList ownWebCacheRoots()
{
    QStringList roots;
    for (const QString& root : {Zelq::Utils::Path::writableDataPath(),
                                QStandardPaths::writableLocation(QStandardPaths::CacheLocation)}) {
        // An undetermined location comes back empty and is skipped, since an empty root would
        // match any absolute path. Cleaning makes the text comparable with the cleaned folder.
        if (QDir::isAbsolutePath(root))
            roots << QDir::cleanPath(root);
    }
    return roots;
}

// The own folder that holds the path strictly below it, or an empty text.
QString webCacheRootHolding(const QString& path)
{
    for (const QString& root : ownWebCacheRoots())
        if (path.startsWith(root + QLatin1Char('/')))
            return root;
    return QString();
}

// Whether any step from the own folder down to the path is a symbolic link.
bool webCachePathHasLink(const QString& root, const QString& path)
{
    QString step = root;
    // With root "/data" and path "/data/a/b" this checks "/data/a", then "/data/a/b".
    for (const QString& part : path.mid(root.size() + 1).split(QLatin1Char('/'))) {
        step += QLatin1Char('/') + part;
        if (QFileInfo(step).isSymLink())
            return true;
    }
    return false;
}

} // namespace

QString userWebCachePath(const Zelq::Sessions::SessionManagerBase* session)
{
    return session ? session->getUserWebCachePath() : QString();
}

bool removeWebCacheFolder(const QString& base, const QString& tail)
{
    if (base.isEmpty()) {
        KWO_LOG(3) << "No web cache folder to remove";
        return false;
    }
    // Cleaned before the root test: "/data/u/Web" plus "/../TempCache" becomes
    // "/data/u/TempCache".
    const QString folder = QDir::cleanPath(base + tail);
    const QString root = QDir::isAbsolutePath(folder) ? webCacheRootHolding(folder) : QString();
    if (root.isEmpty()) {
        KWO_LOG(3) << "Web cache folder outside the program's folders left in place: " << folder;
        return false;
    }
    if (webCachePathHasLink(root, folder)) {
        KWO_LOG(3) << "Web cache folder behind a symbolic link left in place: " << folder;
        return false;
    }
    QDir dir(folder);
    return !dir.exists() || dir.removeRecursively();
}

} // namespace Settings
} // namespace Utils
