/*
 * Parses JSON but refuses documents in which one object names a member twice, which Qt's parser
 * would accept. A light scan for repeated names runs first, and only then does Qt parse the text.
 * The scan does not judge syntax beyond what it needs; broken text is left for Qt to report.
 */
#include <Zelq/Utils/JsonReader.h>

#include <QJsonArray>
#include <QJsonParseError>
#include <QSet>
#include <QVector>

namespace Zelq {
namespace Utils {

namespace {

// Reads the string starting at json[*at] (the opening quote) and leaves *at past its closing
// quote. A name with escapes is decoded by Qt's reader alone (a one-string array repeats no
// name), so that "a" and "\u0061" name the same member, as Qt sees them.
bool readString(const QByteArray& json, int* at, QString* text)
{
    const int start = *at;
    bool escaped = false;
    for (int i = start + 1; i < json.size(); ++i) {
        const char c = json.at(i);
        // Skips the escaped character too, so that \" does not end the string.
        if (c == '\\') {
            escaped = true;
            ++i;
            continue;
        }
        if (c != '"')
            continue;
        *at = i + 1;
        const QByteArray quoted = json.mid(start, i + 1 - start);
        if (!escaped) {
            *text = QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
            return true;
        }
        QJsonParseError error;
        const QJsonDocument one = QJsonDocument::fromJson('[' + quoted + ']', &error);
        if (error.error != QJsonParseError::NoError)
            return false;
        *text = one.array().at(0).toString();
        return true;
    }
    return false;
}

} // namespace

// Returns the byte offset of the opening quote of the first repeated name, or -1 if there is none
// or the scan gives up on malformed text. For {"a":1,"a":2} the result is 7.
int JsonReader::repeatedName(const QByteArray& json)
{
    // One open bracket. Each object has its own set of names, so {"a":{"a":1}} repeats nothing.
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
            // A closing bracket that does not fit the innermost open one ends the scan; the parser
            // then reports the error.
            if (levels.isEmpty() || levels.last().object != (c == '}'))
                return -1;
            levels.removeLast();
            ++i;
            break;
        // Only a comma directly inside an object announces a name. Inside an array the innermost
        // level is the array, so its strings are not taken for names.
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
            // String values arrive with expectName cleared by the colon and are passed over.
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

// On failure the document is null and the error, if asked for, holds a text and an offset. A
// caller passing no error cannot tell the causes apart.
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
