#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace Zelq {
namespace Utils {

// Reads JSON text from outside (replies, scripts, stored files) as QJsonDocument::fromJson
// does, but refuses an object that repeats a member name: Qt 5's reader leaks the value it
// replaces, so text with a repeated name never reaches it.
class JsonReader
{
public:
    struct Error
    {
        QString text;    // empty when the text was read
        int offset = -1; // where in the text
    };

    static QJsonDocument read(const QByteArray& json, Error* error = nullptr);
    // Offset of the first member name that repeats one of its object's, or -1. Stops at the
    // first broken place: Qt's reader stops there too.
    static int repeatedName(const QByteArray& json);
};

} // namespace Utils
} // namespace Zelq
