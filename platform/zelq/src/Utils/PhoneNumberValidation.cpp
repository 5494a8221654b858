/*
 * Accepts 3 to 20 digits, stars or hashes after an optional leading plus. The plus is not counted,
 * so "+12" is too short.
 */
#include <Zelq/Utils/PhoneNumberParser.h>

namespace Zelq {
namespace Utils {

bool PhoneNumberParser::isValidPhoneNumber(const QString& number)
{
    const QString digits = number.startsWith(QLatin1Char('+')) ? number.mid(1) : number;
    if (digits.size() < 3 || digits.size() > 20)
        return false;
    for (const QChar c : digits)
        if (!c.isDigit() && c != QLatin1Char('*') && c != QLatin1Char('#'))
            return false;
    return true;
}

} // namespace Utils
} // namespace Zelq
