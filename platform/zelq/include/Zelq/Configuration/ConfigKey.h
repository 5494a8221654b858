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
    KPresenceEnabled = 12,
    KLyncSetCallAction = 8,
    KRoomsUseYrv = 96,
    KMyRoomEnabled = 97,
    KProjectRoomsEnabled = 98,
    KConferenceBridgeAutoDetect = 106,
    KConferenceModeratorControls = 108,
    KCallTransferType = 114,
    KCommunicationControlsPolicy = 121,
    KAudioCallsEnabled = 125,
    KPlayingFileIntoCall = 126,
    KDefaultCallTypeChoice = 132,
    KVisualVoiceMail = 154,
    KOutlookContactSearch = 229,
    KVoicemailPage = 156,
    KChatEnabled = 158,
    KOfflineMessageIndicator = 161,
    KChatImSync = 173,
    KMessageRetentionDays = 176,
    KPluvoOnlyChat = 177,
    KContactNameReplaceKeywords = 195,
    KTransferButton = 196,
    KConferenceButton = 197,
    KCallParkButton = 198,
    KEmergencyCallsSupported = 199,
    KEmergencyCallsWarning = 200,
    KCallSettings = 240,
    KCallSettingsIncoming = 241,
    KCallService1 = 242,
    KCallService2 = 243,
    KCallService3 = 244,
    KCallService4 = 245,
    KCallService5 = 246,
    KCallService6 = 247,
    KCallService7 = 248,
    KCallService8 = 249,
    KCallService9 = 250,
    KNumberOfRingsMax = 258,
    KNumberOfRingsMin = 259,
    KShareEnabled = 363,
    KApiNeedsServer = 370,
    KContactListActions = 390,
    KCallSettingsOutgoing = 401,
    KQorxProfilePath = 407,
    KOtherDeviceCalls = 418,
    KOutlookCalendar = 422,
    KPlainBanner = 424,
    KPlainBannerUrl = 425,
    KPlainBannerHeight = 426,
    KLocationEnabled = 427,
    KDisclaimerPolicy = 430,
    KDisclaimerDeclinedUrl = 431,
    KWebPortalLogin = 465,
    KPortalBanner = 468,
    KPortalBannerUrl = 470,
    KPortalBannerHeight = 471,
    KVerificationAtStart = 481,
    KVerificationOnReconnect = 482,
    KVerificationAddress = 483,
    KVerificationRequired = 484,
    KPasswordWarningDays = 495,
    KGroupMessaging = 499,
    KTessaroParticipantManagement = 500,
    KPersonalAssistantOptions = 504,
    KCrossLaunchRoom = 506,
    KCertificateExpiryNotice = 508,
    KCertificateWarnBeforeDays = 509,
    KCertificateWarnFrequencyDays = 510,
    KTokenExpiryNotice = 511,
    KE911Service = 513,
    KE911ReminderInterval = 518,
    KE911ReminderCount = 519,
    // Web button i (0 to 3): its address at KWebButtonUrl + i, where it opens at
    // KWebButtonTarget + i (0 the browser, 1 the main window, 2 a tab).
    KWebButtonUrl = 452,
    KWebButtonTarget = 456,
    KEnhancedCallLogs = 530,
};

// "SettingsOnlySession", …; empty for a number not in the table.
QString configKeyName(int key);

} // namespace Configuration
} // namespace Zelq
