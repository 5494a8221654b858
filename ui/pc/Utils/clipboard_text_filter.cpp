/*
 * Cleans strings by deleting what a negated character class matches. The public filters share that
 * deletion and differ in what they do around it: one first turns words into commas, one trims, one
 * picks its class by URI scheme. Nothing is remembered between calls except compiled constant
 * patterns.
 */
#include "Utils/clipboard_text_filter.h"

#include <QRegularExpression>

namespace Utils {

namespace {

QRegularExpression rejectedCharacters(const QString& acceptedChars)
{
    return QRegularExpression(QStringLiteral("[^") + acceptedChars + QStringLiteral("]"));
}

} // namespace

bool ClipboardTextFilter::isValidCharacterSet(const QString& acceptedChars)
{
    return !acceptedChars.isEmpty() && rejectedCharacters(acceptedChars).isValid();
}

QString ClipboardTextFilter::keepOnly(const QString& text, const QString& acceptedChars)
{
    // A broken pattern would replace nothing and let the whole text through.
    if (!isValidCharacterSet(acceptedChars))
        return QString();
    QString result = text;
    result.remove(rejectedCharacters(acceptedChars));
    return result;
}

QString ClipboardTextFilter::keepLeadingPlusOnly(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The first character is set aside, whatever it is, so "+1+2" gives "+12" and "1+2" gives
    // "12".
    QString rest = text.mid(1);
    rest.remove(QLatin1Char('+'));
    return text.at(0) + rest;
}

QString ClipboardTextFilter::dialpadText(const QString& text, const QString& acceptedChars,
                                         QChar toneKey)
{
    if (!isValidCharacterSet(acceptedChars))
        return QString();
    QString result = text;
    // This looks for the literal character, so a range that merely covers toneKey does not count.
    if (acceptedChars.contains(toneKey)) {
        static const QRegularExpression words(QStringLiteral("[a-zA-Z][a-zA-Z :]*"));
        static const QRegularExpression leadingCommas(QStringLiteral("^,+"));
        // With "0-9#*+," accepted, "Call 555 ext 12" becomes ",555 ,12" here, loses its leading
        // comma next, and ends as "555,12".
        result.replace(words, QStringLiteral(","));
        result.remove(leadingCommas);
    }
    return keepLeadingPlusOnly(keepOnly(result, acceptedChars));
}

QString ClipboardTextFilter::contactCardNumber(const QString& text, const QString& acceptedChars)
{
    return keepOnly(text, acceptedChars).trimmed();
}

QString ClipboardTextFilter::phoneNumberOrTelUri(const QString& text)
{
    static const QRegularExpression uriScheme(QStringLiteral("^(sip|sips|tel):"));
    const QString trimmed = text.trimmed();
    if (uriScheme.match(trimmed).hasMatch())
        return keepOnly(trimmed, QStringLiteral("a-zA-Z0-9@.+;=:-"));
    return keepLeadingPlusOnly(keepOnly(trimmed, QStringLiteral("1234567890+#*-")));
}

} // namespace Utils
