/*
 * Strips or adds international prefixes and country codes on phone numbers. Both methods compare
 * normalized forms of the number, the prefix and the country code, so differences in notation do
 * not matter.
 */
#include <Zelq/Utils/PhoneNumberParser.h>

namespace Zelq {
namespace Utils {

// With prefix 00 and country code 49, both +4930123 and 004930123 become 30123, or 4930123 if the
// country code is kept. A plain 4930123 stays as it is, because its leading 49 may belong to the
// local number.
QString PhoneNumberParser::normalizePhoneNumberAndRemovePrefixes(const QString& number,
                                                                 const QString& internationalPrefix,
                                                                 const QString& countryCode, bool keepCountryCode)
{
    QString normalized = normalizePhoneNumber(number);
    const QString international = normalizePhoneNumber(internationalPrefix);
    bool hadPrefix = false;
    if (normalized.startsWith(QLatin1Char('+'))) {
        normalized.remove(0, 1);
        hadPrefix = true;
    } else if (!international.isEmpty() && normalized.startsWith(international)) {
        normalized.remove(0, international.size());
        hadPrefix = true;
    }
    const QString country = normalizePhoneNumber(countryCode);
    // Only a number written internationally carries the country code in front.
    if (hadPrefix && !keepCountryCode && !country.isEmpty() && normalized.startsWith(country))
        normalized.remove(0, country.size());
    return normalized;
}

QString PhoneNumberParser::verifyNumberHasCountryCode(const QString& number, const QString& internationalPrefix,
                                                      const QString& countryCode)
{
    const QString normalized = normalizePhoneNumber(number);
    const QString international = normalizePhoneNumber(internationalPrefix);
    if (normalized.isEmpty() || normalized.startsWith(QLatin1Char('+')) ||
        (!international.isEmpty() && normalized.startsWith(international)))
        return number;
    const QString country = normalizePhoneNumber(countryCode);
    if (country.isEmpty())
        return number;
    // The prefix goes before the number as given, not its normalized form: 30123 with code 49
    // becomes +4930123.
    return QLatin1Char('+') + country + number;
}

} // namespace Utils
} // namespace Zelq
