#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

class UnicodeHelper
{
public:
    // Wraps each run of emoji in a span of the emoji font family, in place.
    static void applyFontIfMsgHasUnicodeEmojis(QString& text);
};

} // namespace Utils
} // namespace Zelq
