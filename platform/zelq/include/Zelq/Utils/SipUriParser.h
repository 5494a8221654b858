#pragma once

#include <Kwo/Sip/Uri.h>

#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Utils {

// Reads SIP addresses as they come from the network ("Name" <sip:user@host;params>).
class SipUriParser
{
public:
    // The configuration changes nothing in how addresses are read.
    explicit SipUriParser(const Configuration::Config* config);

    // The form two addresses of one party share: a phone number's digits (with a leading
    // "+"), else "user@host" in lower case; empty when the text holds no address.
    QString matchableUri(const QString& uri) const;
    // The display name when the address has one, else its user part.
    QString displayNameFromUri(const QString& uri) const;
    // The same for a parsed address; empty for a null one.
    QString displayNameFromUri(const Kwo::Sip::UriPtr& uri) const;
};

} // namespace Utils
} // namespace Zelq
