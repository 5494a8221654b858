#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace Utils {

// The help topic of a window; the Help action asks the focused window for it.
class HelpInterface
{
public:
    virtual QString getHelpContext() const;
    virtual ~HelpInterface();

    // Opens the configured on-line help with the context and the user's language.
    static void openHelp(const QString& helpContext);

    // Tests only: replaces the desktop's URL handler; an empty opener restores it.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void setUrlOpener(UrlOpener opener);
};

} // namespace Utils
