#pragma once

#include <QString>

namespace Zelq {
namespace Configuration {

// The configuration values the service delivers, by number. Every use names the key from
// here; configKeyName() gives its name for logs and the simulation's seeds.
enum Key : int {
    KSettingsOnlySession = 0,
    KStartMinimized = 4,
    KPresenceEnabled = 12,
    KLyncSetCallAction = 8,
    KCommunicationControlsPolicy = 121,
    KAudioCallsEnabled = 125,
    KOutlookContactSearch = 229,
    KVoicemailPage = 156,
    KChatEnabled = 158,
    KApiNeedsServer = 370,
    KContactListActions = 390,
    KQorxProfilePath = 407,
    KOtherDeviceCalls = 418,
    KOutlookCalendar = 422,
    KDisclaimerPolicy = 430,
    KDisclaimerDeclinedUrl = 431,
    KWebPortalLogin = 465,
    KVerificationAtStart = 481,
    KVerificationOnReconnect = 482,
    KVerificationAddress = 483,
    KVerificationRequired = 484,
    KPersonalAssistantOptions = 504,
    KE911ReminderCount = 519,
};

// "SettingsOnlySession", …; empty for a number not in the table.
QString configKeyName(int key);

} // namespace Configuration
} // namespace Zelq
