/*
 * Tells whether a text holds an opening share tag with a closing one after it, in any letter case.
 */
#include <Zelq/Share/ShareControllerBrix.h>

namespace Zelq {
namespace Share {

bool ShareControllerBrix::containsShareTags(const QString& text)
{
    const int open = text.indexOf(QLatin1String("<share>"), 0, Qt::CaseInsensitive);
    return open >= 0 && text.indexOf(QLatin1String("</share>"), open, Qt::CaseInsensitive) > open;
}

} // namespace Share
} // namespace Zelq
