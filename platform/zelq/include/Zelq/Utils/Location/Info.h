#pragma once

#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Utils {
namespace Location {

// A location as the server or the presence service reports it.
struct Info
{
    QString description;
    QString address;
    QString country;
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const Info& other) const
    {
        return description == other.description && address == other.address
            && country == other.country && latitude == other.latitude
            && longitude == other.longitude;
    }
};

} // namespace Location
} // namespace Utils
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Utils::Location::Info)
