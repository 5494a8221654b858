#pragma once

#include <Zelq/RedSkyEmergencyCallApi/Address.h>

#include <QMetaType>
#include <QString>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

// The service's answer to an address.
struct LocationResponse
{
    QString description;
    QString addressLine2;
    QString status; // "VALID" or "CORRECTED" when accepted (any letter case)
    int resultCode = 0;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString country;
    QVector<Address> candidates;
};

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::RedSkyEmergencyCallApi::LocationResponse)
