/*
 * Error codes that the emergency-address manager's error signal carries beside a text.
 */
#pragma once

#include <QMetaType>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

enum ErrorType : int {
    NoError = 0,
    InvalidAddress = 2,
    CountryNotSupported = 4,
    RequestFailed = 8,
    ServerErrorWithText = 11,
};

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq

// Must stay outside the namespaces, since the macro specialises Qt's global QMetaTypeId.
Q_DECLARE_METATYPE(Zelq::RedSkyEmergencyCallApi::ErrorType)
