/*
 * Builds the text logged for a refused connection, using a regular expression to split a trailing
 * Qt connection type from the slot.
 */
#include "Utils/connect_check.h"

#include <QRegularExpression>

namespace Utils {

QString connectText(const char* head, const char* slotAndType)
{
    // A trailing connection type stays outside the slot's parentheses.
    static const QRegularExpression typeAtEnd(
        QStringLiteral("^(.*\\S)\\s*,\\s*(Qt::\\w+(?:\\s*\\|\\s*Qt::\\w+)*)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString rest = QString::fromUtf8(slotAndType).trimmed();
    const QRegularExpressionMatch match = typeAtEnd.match(rest);
    // "&A::b, Qt::QueuedConnection" becomes "(&A::b), Qt::QueuedConnection"; without a type the
    // whole text is parenthesised.
    const QString tail = match.hasMatch()
        ? QStringLiteral("(%1), %2").arg(match.captured(1), match.captured(2))
        : QStringLiteral("(%1)").arg(rest);
    return QString::fromUtf8(head) + tail + QStringLiteral(" )");
}

} // namespace Utils
