#include <Zelq/Utils/JsonReader.h>

#include <QJsonParseError>
#include <QSet>
#include <QVector>

namespace Zelq {
namespace Utils {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the string starting at json[*at] (the opening quote) and leaves *at past its closing
// quote. Escapes are decoded so that "a" and "\u0061" name the same member, as Qt sees them.
bool readString(const QByteArray& json, int* at, QString* text)
{
    QByteArray plain;
    QString decoded;
    int i = *at + 1;
    const int size = json.size();
    auto flush = [&] {
        decoded += QString::fromUtf8(plain);
        plain.clear();
    };
    while (i < size) {
        const char c = json.at(i);
        if (c == '"') {
            flush();
            *text = decoded;
            *at = i + 1;
            return true;
        }
        if (c != '\\') {
            plain += c;
            ++i;
            continue;
        }
        if (i + 1 >= size)
            return false;
        const char e = json.at(i + 1);
        if (e == 'u') {
            if (i + 6 > size)
                return false;
            int code = 0;
            for (int k = 2; k < 6; ++k) {
                const int d = hexDigit(json.at(i + k));
                if (d < 0)
                    return false;
                code = code * 16 + d;
            }
            flush();
            decoded += QChar(ushort(code));
            i += 6;
            continue;
        }
        switch (e) {
        case '"': plain += '"'; break;
        case '\\': plain += '\\'; break;
        case '/': plain += '/'; break;
        case 'b': plain += '\b'; break;
        case 'f': plain += '\f'; break;
        case 'n': plain += '\n'; break;
        case 'r': plain += '\r'; break;
        case 't': plain += '\t'; break;
        default: return false;
        }
        i += 2;
    }
    return false;
}

} // namespace

int JsonReader::repeatedName(const QByteArray& json)
{
    struct Level
    {
        bool object = false;
        bool expectName = false;
        QSet<QString> names;
    };
    QVector<Level> levels;
    const int size = json.size();
    int i = 0;
    while (i < size) {
        const char c = json.at(i);
        switch (c) {
        case '{':
            levels.append(Level{true, true, {}});
            ++i;
            break;
        case '[':
            levels.append(Level{false, false, {}});
            ++i;
            break;
        case '}':
        case ']':
            if (levels.isEmpty() || levels.last().object != (c == '}'))
                return -1;
            levels.removeLast();
            ++i;
            break;
        case ',':
            if (!levels.isEmpty() && levels.last().object)
                levels.last().expectName = true;
            ++i;
            break;
        case ':':
            if (!levels.isEmpty())
                levels.last().expectName = false;
            ++i;
            break;
        case '"': {
            const int start = i;
            QString text;
            if (!readString(json, &i, &text))
                return -1;
            if (!levels.isEmpty() && levels.last().object && levels.last().expectName) {
                if (levels.last().names.contains(text))
                    return start;
                levels.last().names.insert(text);
                levels.last().expectName = false;
            }
            break;
        }
        default:
            ++i;
            break;
        }
    }
    return -1;
}

QJsonDocument JsonReader::read(const QByteArray& json, Error* error)
{
    if (error)
        *error = Error();
    const int repeated = repeatedName(json);
    if (repeated >= 0) {
        if (error)
            *error = Error{QStringLiteral("repeated member name"), repeated};
        return QJsonDocument();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = Error{parseError.errorString(), parseError.offset};
        return QJsonDocument();
    }
    return document;
}

} // namespace Utils
} // namespace Zelq
