#include <Zelq/Models/Helper.h>

namespace Zelq {
namespace Models {

const QString Helper::FIRST_NAME = QStringLiteral("firstName");
const QString Helper::LAST_NAME = QStringLiteral("lastName");

bool Helper::furiganaSelected(const QString& language)
{
    return language == QLatin1String("ja") || language.startsWith(QLatin1String("ja_"));
}

} // namespace Models
} // namespace Zelq
