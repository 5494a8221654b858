#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace QML {

// The colour file: UTF-8 lines "key,value"; no header, quoting or escaping.
// Kept free of the style so the parser can be exercised on its own.
class ColorCsv
{
public:
    // Lines end at CR, LF or CR LF; empty lines are dropped; a line that does not split into
    // exactly two parts at "," is skipped. Keys and values are kept as they stand (no
    // trimming); a later value replaces an earlier one.
    static QVariantMap parse(const QByteArray& bytes);

    // "key,value\r\n" per entry in key order. An entry that could not be read back as the same
    // single line (a comma or a line break in it) is left out.
    static QByteArray generate(const QMap<QString, QString>& entries);
};

} // namespace QML
