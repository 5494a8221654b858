#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

class StringUtils
{
public:
    // One "@", a non-empty local part and a dotted domain, no blanks.
    static bool isValidEmail(const QString& text);
};

} // namespace Utils
} // namespace Zelq
