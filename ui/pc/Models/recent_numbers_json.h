#pragma once

#include "Models/recent_number.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Models {

// The stored form of the recent numbers: {"version":1,"numbers":[{name,number,type}]}.
// Qt Core and the core library's JSON helpers only, so that the fuzzer can build it alone.
class RecentNumbersJson
{
public:
    static constexpr int kVersion = 1;

    // The stored numbers in order; empty for unreadable text or a newer version. version
    // receives the stored version (kVersion when the text names none).
    static QList<RecentNumber> read(const QByteArray& json, int* version = nullptr);
    static QString write(const QList<RecentNumber>& numbers);
};

} // namespace Models
