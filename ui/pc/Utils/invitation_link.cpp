/*
 * Works in two independent steps: decode() turns Base64 into text, and value() picks one attribute
 * out of text passed to it.
 */
#include "Utils/invitation_link.h"

namespace Utils {

namespace {
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}
} // namespace

QByteArray InvitationLink::decodeBase64Leniently(const QByteArray& data)
{
    QByteArray bytes;
    bytes.reserve(data.size() * 3 / 4 + 1);
    unsigned int bits = 0;
    int count = 0;
    for (const char c : data) {
        const int value = sextet(c);
        if (value < 0)
            continue;
        // At most 6 bits wait here before 6 more arrive, so the mask drops only bits already
        // written out. "TWE=" gives 19, 22 and 4: after two characters 12 bits yield "M", after
        // the third 10 bits yield "a", and the last 2 are dropped.
        bits = ((bits << 6) | unsigned(value)) & 0xFFFFFu;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.append(char((bits >> count) & 0xFFu));
        }
    }
    return bytes;
}

QString InvitationLink::decode(const QByteArray& data)
{
    const QByteArray bytes = decodeBase64Leniently(data);
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

QString InvitationLink::value(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return QString();
    const QString opening = key + QStringLiteral("=\"");
    int found = -1;
    for (int at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1)) {
        // Looking for id in guid="1" id="2" rejects the match inside guid and goes on to the
        // second, giving 2.
        if (at == 0 || !isNameCharacter(text.at(at - 1))) {
            found = at;
            break;
        }
    }
    if (found < 0)
        found = text.indexOf(opening);
    if (found < 0)
        return QString();
    const int from = found + opening.size();
    const int to = text.indexOf(QLatin1Char('"'), from);
    // An empty value, as in id="", can't be told from a missing key by isEmpty().
    return to < 0 ? QString() : text.mid(from, to - from);
}

} // namespace Utils
