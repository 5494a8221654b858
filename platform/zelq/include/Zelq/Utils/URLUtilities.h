#pragma once

#include <QRegularExpression>
#include <QUrl>

namespace Zelq {
namespace Utils {

class URLUtilities
{
public:
    // Web addresses in running text: with a scheme (http, https, ftp) or starting "www.".
    static const QRegularExpression& getUrlMatcher();
    static unsigned getURLMaxLength();
    static unsigned getPortMaxValue();
    // http or https with a host.
    static bool validateURL(const QUrl& url);
};

} // namespace Utils
} // namespace Zelq
