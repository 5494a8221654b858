#pragma once

#include <QString>

namespace Models {

// One number the user chose as a call-transfer target.
struct RecentNumber
{
    // Kinds of number.
    enum Type { None = 0, Work = 1, Mobile = 2, Home = 3, Extension = 4 };

    QString name;
    QString number;
    int type = None;

    bool operator==(const RecentNumber& other) const
    {
        return name == other.name && number == other.number && type == other.type;
    }
    bool operator!=(const RecentNumber& other) const { return !(*this == other); }
};

} // namespace Models
