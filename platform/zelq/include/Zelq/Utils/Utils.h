#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace Zelq {
namespace Utils {

// Lower-case hex HMAC-SHA-256 of the UTF-8 text under a key drawn once per process: equal
// texts match within a run, nothing can be guessed from the log. Not stable across runs.
QString toHashedHex(const QString& text);
// "KestrovConnect/<version> (Linux)"
QString userAgent();

// The program-wide "now" for dates: the simulated service's clock while one runs (tests pin
// it there), else the system time.
QDateTime now();

// Hands the address to the system's opener (the simulation's, when a test set one);
// recorded as "url.open".
bool openUrl(const QUrl& url);

namespace ErrorHelpers {
// The system's text for an error code (strerror here).
QString SystemErrorToString(int code);
} // namespace ErrorHelpers

} // namespace Utils
} // namespace Zelq
