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
    // Hands a web page, a folder or a document the program itself chose to the computer's
    // opener; when no program takes it, logs it and tells the user which address it was.
    // True when it was opened.
    static bool openOrTell(const QUrl& url);
};

} // namespace Utils
