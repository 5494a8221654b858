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
};

} // namespace Utils
} // namespace Zelq
