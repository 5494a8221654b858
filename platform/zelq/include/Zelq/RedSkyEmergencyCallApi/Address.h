#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

// One candidate address the service offers; 24 text fields (2, 5, 6, 8 the street, 9 the
// postal code, 10 the city, 12 the state).
struct Address
{
    Address() : fields(24) {}
    QVector<QString> fields;
};

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq

Q_DECLARE_METATYPE(QVector<Zelq::RedSkyEmergencyCallApi::Address>)
