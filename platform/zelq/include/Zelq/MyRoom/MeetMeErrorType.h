#pragma once

#include <QMetaType>

namespace Zelq {
namespace MyRoom {

// A conference command that the conference server refused.
enum MeetMeErrorType {
    DismissParticipantFailed = 0,
    LockConferenceFailed = 1,
    UnlockConferenceFailed = 2,
    MuteParticipantFailed = 3,
    UnmuteParticipantFailed = 4,
    UnknownConferenceError = 5,
};

} // namespace MyRoom
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::MyRoom::MeetMeErrorType)
