#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

class PhoneNumberParser
{
public:
    // Without blanks, "-", "(", ")" and "."; a leading "+" is kept.
    static QString normalizePhoneNumber(const QString& number);
};

} // namespace Utils
} // namespace Zelq
