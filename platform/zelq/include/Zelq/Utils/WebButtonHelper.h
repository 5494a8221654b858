#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Utils {

// Expands the tokens of web-button addresses.
class WebButtonHelper
{
public:
    // "{lang}" becomes the language, "{user}" and "{jid}" the own contact's name and address
    // (percent-encoded); without a session the contact tokens become empty. "{vhtoken}"
    // becomes token, percent-encoded except for the "%" of a token encoded already.
    static void resolveUrl(const SharedPointer<Contacts::Contacts>& contacts,
                           const Configuration::Config* config, QString& url,
                           const QString& language, const QString& token);
    static bool containsContactToken(const QString& url);
    // The address wants the server-side services' login token ("{vhtoken}").
    static bool containsVHToken(const QString& url);
};

} // namespace Utils
} // namespace Zelq
