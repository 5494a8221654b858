// The core's small text and address helpers.
#include <Zelq/Utils/PhoneNumberParser.h>
#include <Zelq/Utils/StringUtils.h>
#include <Zelq/Utils/URLUtilities.h>
#include <Zelq/Utils/UnicodeHelper.h>

namespace Zelq {
namespace Utils {

bool StringUtils::isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return pattern.match(text).hasMatch();
}

const QRegularExpression& URLUtilities::getUrlMatcher()
{
    static const QRegularExpression matcher(
        QStringLiteral("\\b(?:(?:https?|ftp)://|www\\.)[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    return matcher;
}

unsigned URLUtilities::getURLMaxLength() { return 2000; }

unsigned URLUtilities::getPortMaxValue() { return 65535; }

// Stricter than getUrlMatcher(): ftp addresses and those without a scheme are refused.
bool URLUtilities::validateURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString PhoneNumberParser::normalizePhoneNumber(const QString& number)
{
    QString result;
    result.reserve(number.size());
    const QString trimmed = number.trimmed();
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('(')
            || c == QLatin1Char(')') || c == QLatin1Char('.'))
            continue;
        // A '+' counts only before anything else has been kept: "(+49) 30-1" gives "+49301",
        // "49+30" gives "4930". Characters other than the separators above pass through, letters
        // included.
        if (c == QLatin1Char('+') && !result.isEmpty())
            continue;
        result.append(c);
    }
    return result;
}

namespace {
bool isEmoji(uint code)
{
    return (code >= 0x1F300 && code <= 0x1FAFF) || (code >= 0x2600 && code <= 0x27BF);
}
} // namespace

void UnicodeHelper::applyFontIfMsgHasUnicodeEmojis(QString& text)
{
    // Code points, not QChars: emoji above U+FFFF take two UTF-16 units and would be split.
    const QVector<uint> codes = text.toUcs4();
    QString result;
    bool inRun = false;
    bool any = false;
    for (uint code : codes) {
        const bool emoji = isEmoji(code);
        if (emoji && !inRun)
            result += QStringLiteral("<span style=\"font-family:'Noto Color Emoji'\">");
        if (!emoji && inRun)
            result += QStringLiteral("</span>");
        inRun = emoji;
        any = any || emoji;
        result += QString::fromUcs4(&code, 1);
    }
    // A run that reaches the end of the text has no later character to close its span.
    if (inRun)
        result += QStringLiteral("</span>");
    if (any)
        text = result;
}

} // namespace Utils
} // namespace Zelq
