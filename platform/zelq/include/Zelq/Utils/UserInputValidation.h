#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

// Checks of text the user typed before it goes to a server.
class UserInputValidation
{
public:
    // False for text with control characters or a directory query's own characters
    // ( ) \ and NUL; "*" is the wildcard and stays allowed.
    static bool validateInput(const QString& text);
};

} // namespace Utils
} // namespace Zelq
