#pragma once

#include <QChar>
#include <QString>

namespace Utils {

// Filters for pasted text (dial pad, contact card, call fields). Pure and Qt Core only, so
// the fuzzer can build it alone. acceptedChars is the body of a regular-expression
// character class, e.g. "0-9#*+,".
class ClipboardTextFilter
{
public:
    // False when "[acceptedChars]" is not a usable character class (empty or malformed).
    static bool isValidCharacterSet(const QString& acceptedChars);

    // With toneKey among the accepted characters, each run of words becomes "," (no leading
    // one); then only accepted characters stay and only a leading "+" survives.
    // An unusable character set gives an empty text.
    static QString dialpadText(const QString& text, const QString& acceptedChars,
                               QChar toneKey = QLatin1Char('#'));
    // Only accepted characters, trimmed. An unusable character set gives an empty text.
    static QString contactCardNumber(const QString& text, const QString& acceptedChars);
    // "sip:", "sips:" or "tel:" addresses keep letters, digits and "@.+;=:-"; anything else is
    // reduced to a phone number of "1234567890+#*-" with only a leading "+".
    static QString phoneNumberOrTelUri(const QString& text);

private:
    static QString keepOnly(const QString& text, const QString& acceptedChars);
    static QString keepLeadingPlusOnly(const QString& text);
};

} // namespace Utils
