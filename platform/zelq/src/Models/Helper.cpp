/*
 * Small lookups for showing names: whether a language calls for furigana, and whether names sort
 * by first or last name.
 */
#include <Zelq/Models/Helper.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Zelq {
namespace Models {

const QString Helper::FIRST_NAME = QStringLiteral("firstName");
const QString Helper::LAST_NAME = QStringLiteral("lastName");

bool Helper::furiganaSelected(const QString& language)
{
    // The underscore is part of the prefix, so "ja" and "ja_JP" match but "jam" does not.
    return language == QLatin1String("ja") || language.startsWith(QLatin1String("ja_"));
}

Helper::PrimarySortField Helper::getPrimarySortField(const Sessions::SessionManagerBase* session)
{
    if (!session)
        return LastName;
    Setting::Settings settings(0, session->userLocalData());
    return primarySortFieldOf(settings.value(Setting::PrimarySortField, QString()).toString());
}

Helper::PrimarySortField Helper::primarySortFieldOf(const QString& settingText)
{
    // Any text other than the exact first-name key, the empty default included, means last name.
    return settingText == FIRST_NAME ? FirstName : LastName;
}

} // namespace Models
} // namespace Zelq
