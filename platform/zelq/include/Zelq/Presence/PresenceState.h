/*
 * Numbers the presence states, range-checks a raw number and turns a state into text. Q_GADGET
 * lets the enum's names be looked up at run time without making the class a QObject.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Presence {

// Holder of the presence states (0-33).
class PresenceState
{
    Q_GADGET
public:
    enum IMPState {
        // PresenceData::online() excludes just Unknown, Pending and Offline, so OfflineHidden (3)
        // counts as online.
        Unknown = 0,
        Pending = 1,
        Offline = 2,
        OfflineHidden = 3,
        AwayIdle = 4,
        Mobile = 5,
        OnThePhone = 6,
        Away = 7,
        BeRightBack = 8,
        AvailableIdle = 9,
        Deskphone = 10,
        MobileAvailable = 11,
        Available = 12,
        BusyIdle = 13,
        InMeeting = 14,
        InConference = 15,
        InCall = 16,
        InVideoCall = 17,
        BusyIdleCall = 18,
        Busy = 19,
        Unavailable = 20,
        DoNotDisturb = 21,
        Presenting = 22,
        CalendarMeeting = 23,
        NoPresence = 24,
        BusinessTrip = 25,
        GoneForTheDay = 26,
        Lunch = 27,
        MeetingAdvanced = 28,
        OutOfOffice = 29,
        TemporarilyOut = 30,
        Training = 31,
        Vacation = 32,
        // Upper bound of isValid(): 33 passes, 34 and -1 do not. A state numbered above it is
        // rejected until that check changes.
        Automatic = 33,
    };
    Q_ENUM(IMPState)

    static bool isValid(int state) { return state >= Unknown && state <= Automatic; }
    // The state's enumerator name ("Available"); the number for a state without one.
    static QString enumToString(IMPState state);
};

} // namespace Presence
} // namespace Zelq
