#pragma once

#include <QByteArray>
#include <QString>

namespace Utils {

// Invitation-link text: Base64 of key="value" attributes. Pure and Qt Core only, so the
// fuzzer can build it alone.
class InvitationLink
{
public:
    // Base64 (standard alphabet) read as one bit stream: every byte outside the alphabet
    // ("=", ":", blanks, "-", "_", ...) is skipped; trailing bits short of a byte are dropped.
    static QByteArray decodeBase64Leniently(const QByteArray& data);
    // The decoded bytes as UTF-8 text up to the first zero byte.
    static QString decode(const QByteArray& data);
    // The value of key="value": the first occurrence of the key at the start of the text or
    // behind a character that is not a letter, digit, "_" or "-"; only when there is none, the
    // first occurrence anywhere. Empty when the key is missing or the value has no closing
    // quote. Keys are case-sensitive; values cannot hold a double quote.
    static QString value(const QString& text, const QString& key);
};

} // namespace Utils
