#pragma once

#include <QString>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

// An address as the user typed it.
struct LocationInfo
{
    QString description;
    QString address;
    QString addressLine2;
    QString city;
    QString state;
    QString zip;
    QString country; // "US", "CA" or "Other"
};

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq
