#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

class PhoneNumberParser
{
public:
    // Without blanks, "-", "(", ")" and "."; a leading "+" is kept.
    static QString normalizePhoneNumber(const QString& number);
    // 3 to 20 digits, "*" or "#", after an optional leading "+".
    static bool isValidPhoneNumber(const QString& number);
    // Normalised, then without a leading "+" or international prefix and, behind it, the
    // country code (unless keepCountryCode), so that local and international forms of one
    // number compare equal.
    static QString normalizePhoneNumberAndRemovePrefixes(const QString& number,
                                                         const QString& internationalPrefix,
                                                         const QString& countryCode, bool keepCountryCode);
    // The number as given when it starts with "+" or the international prefix; otherwise
    // "+", the country code and the number (unchanged without a country code).
    static QString verifyNumberHasCountryCode(const QString& number, const QString& internationalPrefix,
                                              const QString& countryCode);
};

} // namespace Utils
} // namespace Zelq
