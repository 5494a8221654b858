#pragma once

#include <QString>

namespace Zelq {
namespace Configuration {

// The configuration values the service delivers, by number. Every use names the key from
// here; configKeyName() gives its name for logs and the simulation's seeds.
enum Key : int {
    KSettingsOnlySession = 0,
    KDirectorySync = 35,
    KStartMinimized = 4,
    KLyncSetCallAction = 8,
    KCommunicationControlsPolicy = 121,
    KAudioCallsEnabled = 125,
    KVoicemailPage = 156,
    KChatEnabled = 158,
    KEmergencyCallsSupported = 199,
    KEmergencyCallsWarning = 200,
    KCallSettings = 240,
    KApiNeedsServer = 370,
    KContactListActions = 390,
    KQorxProfilePath = 407,
    KOtherDeviceCalls = 418,
    KDisclaimerPolicy = 430,
    KDisclaimerDeclinedUrl = 431,
    KWebPortalLogin = 465,
    KVerificationAtStart = 481,
    KVerificationOnReconnect = 482,
    KVerificationAddress = 483,
    KVerificationRequired = 484,
    KPasswordWarningDays = 495,
    KGroupMessaging = 499,
    KPersonalAssistantOptions = 504,
    KCertificateExpiryNotice = 508,
    KCertificateWarnBeforeDays = 509,
    KCertificateWarnFrequencyDays = 510,
    KTokenExpiryNotice = 511,
    KE911Service = 513,
    KE911ReminderInterval = 518,
    KE911ReminderCount = 519,
};

// "SettingsOnlySession", …; empty for a number not in the table.
QString configKeyName(int key);

} // namespace Configuration
} // namespace Zelq
