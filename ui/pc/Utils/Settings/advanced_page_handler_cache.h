#pragma once

#include <QString>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// The web cache of the session's user, below that user's data folder; empty without a user.
QString userWebCachePath(const Zelq::Sessions::SessionManagerBase* session);

// Removes a web cache folder, base + tail (tail may climb with ".."), recursively. Refuses an
// empty base, a folder that is not strictly inside the program's own data or cache folders and
// a path that passes through a symbolic link; a refusal is logged and leaves everything in
// place. True when the folder is gone afterwards.
bool removeWebCacheFolder(const QString& base, const QString& tail = QString());

} // namespace Settings
} // namespace Utils
