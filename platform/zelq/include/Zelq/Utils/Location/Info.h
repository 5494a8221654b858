#pragma once

#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Utils {
namespace Location {

// A location as the location service or the presence service reports it: two words, then
// seven texts. The words and the first text are carried along unread.
struct Info
{
    int kind = 0;
    int flags = 0;
    QString id;
    // An offset from UTC: a sign, then "hh:mm"; "-" for none.
    QString timeZone;
    QString manualLocation;
    QString city;
    QString country;
    QString state;
    QString addressPart;

    // Nothing that the user could read is set.
    bool isEmpty() const
    {
        return timeZone.isEmpty() && manualLocation.isEmpty() && city.isEmpty()
            && country.isEmpty() && state.isEmpty();
    }
    // Identifies an automatic location between sessions.
    QString addressKey() const { return city + QLatin1Char(',') + addressPart; }

    bool operator==(const Info& other) const
    {
        return kind == other.kind && flags == other.flags && id == other.id
            && timeZone == other.timeZone && manualLocation == other.manualLocation
            && city == other.city && country == other.country && state == other.state
            && addressPart == other.addressPart;
    }
    bool operator!=(const Info& other) const { return !(*this == other); }
};

} // namespace Location
} // namespace Utils
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Utils::Location::Info)
