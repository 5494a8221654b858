#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

// Texts the core needs from the program (its translations).
class StringProvider
{
public:
    virtual ~StringProvider() = default;
    virtual QString text(bool variant) = 0;
};

} // namespace Utils
} // namespace Zelq
