#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

// Lower-case hex SHA-256 of the UTF-8 text; used to log URLs without revealing them.
QString toHashedHex(const QString& text);
// "KestrovConnect/<version> (Linux)"
QString userAgent();

namespace ErrorHelpers {
// The system's text for an error code (strerror here).
QString SystemErrorToString(int code);
} // namespace ErrorHelpers

} // namespace Utils
} // namespace Zelq
