/*
 * Refuses text that holds a parenthesis, a backslash or a control character, which includes tabs
 * and line breaks; empty text passes.
 */
#include <Zelq/Utils/UserInputValidation.h>

namespace Zelq {
namespace Utils {

bool UserInputValidation::validateInput(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('(') || c == QLatin1Char(')')
            || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

} // namespace Utils
} // namespace Zelq
