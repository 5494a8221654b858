#pragma once

#include <QString>

class QUrl;

namespace Utils {

// Links, meeting addresses, JIDs and chat ids may carry access codes or name people, so the
// log gets only their scheme and length.
namespace LogRedaction {

QString link(const QString& text);
QString link(const QUrl& url);

} // namespace LogRedaction
} // namespace Utils
