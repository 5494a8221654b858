#pragma once

#include <QMetaType>

// Screen-share client library; its classes live in this namespace.
namespace BrixClient {

// Error codes of the share library; 409 means the share was taken over by another sharer.
enum BrixLIBERROR {
    BrixLibOk = 0,
    BrixLibGeneric = 1,
    BrixLibNetwork = 2,
    BrixLibNotAuthorized = 401,
    BrixLibConflict = 409,
};

// The phase of the share the error stopped.
enum ErrorType { Start = 0, Connect = 1, Initiate = 2 };

} // namespace BrixClient

Q_DECLARE_METATYPE(BrixClient::BrixLIBERROR)
Q_DECLARE_METATYPE(BrixClient::ErrorType)
