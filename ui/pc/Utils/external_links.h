#pragma once

#include <QString>
#include <QUrl>

namespace Utils {

// Links from chat texts, information lines and portal content are handed to the desktop
// only when they are web or mail links: any other scheme could start a local program or
// open a local file.
class ExternalLinks
{
public:
    // http, https and mailto, in any case.
    static bool isAllowed(const QUrl& url);
    // Opens an allowed link with the system's handler; logs and drops any other. True when
    // the link was handed over and the handler took it.
    static bool open(const QUrl& url);
};

} // namespace Utils
