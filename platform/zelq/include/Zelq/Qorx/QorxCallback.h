#pragma once

#include <QObject>

namespace Zelq {
namespace Qorx {

// The services interface's error numbers, as the server sends them.
class QorxCallback
{
    Q_GADGET
public:
    enum Error {
        ErrNone = 0,
        ErrCredentials = 1,
        ErrAuthentication = 2,
        ErrNetwork = 3,
        ErrServer = 7,
        ErrEmptyField = 8,
        ErrMaxActiveCalls = 100019,
        ErrParticipantNotFound = 101002,
        ErrMaxParticipants = 110649,
    };
    Q_ENUM(Error)
};

} // namespace Qorx
} // namespace Zelq
