/*
 * Puts compile-time names on the bare numbers under which Config::value() looks up its entries,
 * and reads such entries as yes/no flags. The table takes a macro as its argument and applies it
 * to each row, so one list can expand into different code, here the enumerators of Key. Readers
 * pass an enumerator to Config::value() for texts and numbers, or to configFlag() for switches,
 * starting from a session or from a configuration at hand. The values themselves stay in Config,
 * which takes new ones when the session fetches again, so a flag read earlier can go stale.
 */
#pragma once

#include <QString>

// The configuration values the service delivers: one row per key, its name and number, from
// which both the enumeration (K<name>) and configKeyName() are made. Every reader names its
// key from here. Seeds name keys by number.
#define ZELQ_CONFIG_KEYS(X) \
    X(SettingsOnlySession, 0) \
    X(StartMinimized, 4) \
    X(WindowPolicy, 5) \
    X(HideNotification, 6) \
    X(MuteAlert, 7) \
    X(LyncSetCallAction, 8) \
    X(PresenceEnabled, 12) \
    X(PresenceAutomatic, 13) \
    X(PresenceRules, 16) \
    X(AssistantPresenceOptions, 17) \
    X(AssistantSilentAlert, 18) \
    X(PluvoPresence, 19) \
    X(PresenceOffline, 21) \
    X(LeftPaneDefaultButton, 22) \
    X(HomeButtonPosition, 23) \
    X(ContactsButtonPosition, 24) \
    X(CallHistoryButtonPosition, 26) \
    X(ChatHistoryButtonPosition, 27) \
    X(DialpadButtonPosition, 28) \
    X(DirectoryButtonPosition, 29) \
    X(VestoButtonPosition, 34) \
    X(DirectorySync, 35) \
    X(CardShowDisplayName, 36) \
    X(CardShowFirstName, 37) \
    X(CardShowLastName, 38) \
    X(CardShowMobilePhone, 39) \
    X(CardShowWorkPhone, 40) \
    X(CardShowPersonalPhone, 41) \
    X(CardShowExtension, 42) \
    X(CardShowStreet, 43) \
    X(CardShowCity, 44) \
    X(CardShowPostalCode, 45) \
    X(CardShowCountry, 46) \
    X(CardShowJid, 47) \
    X(CardShowEmail, 48) \
    X(CardShowConferencePhone, 49) \
    X(CardShowConferenceId, 50) \
    X(CardShowConferencePin, 51) \
    X(CardShowWebUrl, 52) \
    X(CardShowTitle, 53) \
    X(CardShowDepartment, 54) \
    X(CardShowHiraganaFirstName, 55) \
    X(CardShowHiraganaLastName, 56) \
    X(CardShowRegion, 57) \
    X(CardShowLocation, 58) \
    X(CardShowYahooId, 59) \
    X(CardShowPager, 60) \
    X(CardShowVhUserId, 61) \
    X(CardShowGroupId, 62) \
    X(CardEditDisplayName, 65) \
    X(CardEditFirstName, 66) \
    X(CardEditLastName, 67) \
    X(CardEditMobilePhone, 68) \
    X(CardEditWorkPhone, 69) \
    X(CardEditPersonalPhone, 70) \
    X(CardEditExtension, 71) \
    X(CardEditStreet, 72) \
    X(CardEditCity, 73) \
    X(CardEditPostalCode, 74) \
    X(CardEditCountry, 75) \
    X(CardEditJid, 76) \
    X(CardEditEmail, 77) \
    X(CardEditConferencePhone, 78) \
    X(CardEditConferenceId, 79) \
    X(CardEditConferencePin, 80) \
    X(CardEditWebUrl, 81) \
    X(CardEditTitle, 83) \
    X(CardEditDepartment, 84) \
    X(CardEditHiraganaFirstName, 85) \
    X(CardEditHiraganaLastName, 86) \
    X(CardEditRegion, 87) \
    X(CardEditLocation, 88) \
    X(CardEditYahooId, 89) \
    X(CardEditPager, 90) \
    X(CardEditGroupId, 92) \
    X(RoomsUseYrv, 96) \
    X(MyRoomEnabled, 97) \
    X(ProjectRoomsEnabled, 98) \
    X(ProjectRoomCreationEnabled, 99) \
    X(RoomHistoryLength, 100) \
    X(RoomInvitationsEnabled, 101) \
    X(RoomInvitationsOnClipboard, 102) \
    X(GuestInvitationEmail, 103) \
    X(ConferenceBridgeAutoDetect, 106) \
    X(ConferenceModeratorControls, 108) \
    X(TestCall, 110) \
    X(TestCallNumbers, 111) \
    X(TransferToMenu, 113) \
    X(CallTransferType, 114) \
    X(CallRecording, 116) \
    X(CallPull, 118) \
    X(CallPark, 119) \
    X(OpenUiForAudioCall, 120) \
    X(CommunicationControlsPolicy, 121) \
    X(AudioCallsEnabled, 125) \
    X(PlayingFileIntoCall, 126) \
    X(DefaultCallTypeChoice, 132) \
    X(VisualVoiceMail, 154) \
    X(VisualVoiceMailSecondType, 155) \
    X(VoicemailPage, 156) \
    X(VoicemailMenuNumber, 157) \
    X(ChatEnabled, 158) \
    X(ChatServiceKind, 160) \
    X(OfflineMessageIndicator, 161) \
    X(ChatHistoryOff, 169) \
    X(ChatImSync, 173) \
    X(MessageRetentionDays, 176) \
    X(PluvoOnlyChat, 177) \
    X(EnterpriseDirectory, 188) \
    X(TeamTelephony, 190) \
    X(BlfCallerNames, 191) \
    X(BlfPickup, 192) \
    X(BlfSortOption, 193) \
    X(CardDisplayNameRule, 194) \
    X(ContactNameReplaceKeywords, 195) \
    X(TransferButton, 196) \
    X(ConferenceButton, 197) \
    X(CallParkButton, 198) \
    X(EmergencyCallsSupported, 199) \
    X(EmergencyCallsWarning, 200) \
    X(FileTransfer, 206) \
    X(ForbiddenFileTypes, 212) \
    X(SoftwareUpdateMenu, 213) \
    X(UpdatesAllowed, 216) \
    X(UpdatesNeedAdmin, 220) \
    X(UpdatesManagedElsewhere, 221) \
    X(SearchSources, 227) \
    X(OutlookContactSearch, 229) \
    X(SearchMinimumLength, 234) \
    X(CallSettings, 240) \
    X(CallSettingsIncoming, 241) \
    X(CallService1, 242) \
    X(CallService2, 243) \
    X(CallService3, 244) \
    X(CallService4, 245) \
    X(CallService5, 246) \
    X(CallService6, 247) \
    X(CallService7, 248) \
    X(CallService8, 249) \
    X(CallService9, 250) \
    X(SimultaneousRingAnswerConfirmation, 251) \
    X(VoicemailOffered, 257) \
    X(NumberOfRingsMax, 258) \
    X(NumberOfRingsMin, 259) \
    X(CallHistoryMenu, 260) \
    X(PrivateNames, 262) \
    X(UnavailableNames, 263) \
    X(AnonymousNames, 264) \
    X(RecentsTabPosition, 265) \
    X(VoicemailTabPosition, 266) \
    X(ShareEnabled, 363) \
    X(ShareServiceKind, 364) \
    X(ParticipantShareControl, 368) \
    X(ApiNeedsServer, 370) \
    X(ApiAllowedConnectors, 371) \
    X(ContactListActions, 390) \
    X(CallSettingsOutgoing, 401) \
    X(LoginTokenArgument1, 402) \
    X(LoginTokenArgument2, 403) \
    X(QorxProfilePath, 407) \
    X(OtherDeviceCalls, 418) \
    X(ParticipantMenuIgnoresState, 420) \
    X(OutlookCalendar, 422) \
    X(PlainBanner, 424) \
    X(PlainBannerUrl, 425) \
    X(PlainBannerHeight, 426) \
    X(LocationEnabled, 427) \
    X(DisclaimerPolicy, 430) \
    X(DisclaimerDeclinedUrl, 431) \
    X(CallSettingsMenu, 432) \
    X(CallSettingsPageEntries, 433) \
    X(CallSettingsMenuAnywhere, 434) \
    X(CallSettingsMenuSimultaneousRing, 435) \
    X(CallSettingsMenuRemoteOffice, 436) \
    X(CallSettingsMenuForwarding, 437) \
    X(CallSettingsMenuForwardAlways, 438) \
    X(CallSettingsMenuForwardBusy, 439) \
    X(CallSettingsMenuForwardNoAnswer, 440) \
    X(CallSettingsMenuForwardNotReachable, 441) \
    X(CallSettingsMenuDoNotDisturb, 442) \
    X(CallSettingsMenuHideNumber, 443) \
    X(WebLinks1, 444) \
    X(WebLinks2, 445) \
    X(WebLinks3, 446) \
    X(WebLinks4, 447) \
    X(WebButtonUrl, 452) \
    X(WebButtonTarget, 456) \
    X(WebPortalLogin, 465) \
    X(WebPortalLoginUrl, 467) \
    X(PortalBanner, 468) \
    X(PortalBannerUrl, 470) \
    X(PortalBannerHeight, 471) \
    X(WebPortalOffered, 472) \
    X(WebPortalAddress, 474) \
    X(AnalyticsOffered, 475) \
    X(ServiceProviderId, 476) \
    X(ResellerId, 477) \
    X(CompanyId, 478) \
    X(VerificationAtStart, 481) \
    X(VerificationOnReconnect, 482) \
    X(VerificationAddress, 483) \
    X(VerificationRequired, 484) \
    X(RoomInvitationsByMail, 485) \
    X(ExecutiveAssistant, 489) \
    X(Queues, 490) \
    X(DirectoryPresenceLimit, 493) \
    X(PasswordChangeOffered, 494) \
    X(PasswordWarningDays, 495) \
    X(WebPopUrl, 496) \
    X(WebPopUrlEditable, 497) \
    X(GroupMessaging, 499) \
    X(TessaroParticipantManagement, 500) \
    X(AnalyticsService, 501) \
    X(SpellCheckingAllowed, 502) \
    X(PersonalAssistantOptions, 504) \
    X(CrossLaunchRoom, 506) \
    X(CertificateExpiryNotice, 508) \
    X(CertificateWarnBeforeDays, 509) \
    X(CertificateWarnFrequencyDays, 510) \
    X(TokenExpiryNotice, 511) \
    X(E911Service, 513) \
    X(E911ReminderInterval, 518) \
    X(E911ReminderCount, 519) \
    X(EnhancedCallLogs, 530)

// Pastes K onto the first column and assigns the second: X(StartMinimized, 4) becomes
// "KStartMinimized = 4,". The comma belongs to the macro because rows have no separator, and C++
// accepts the one left after the last row. A name used twice fails to compile, but a number used
// twice does not: both enumerators would silently mean the same value. In the table, a row without
// its trailing backslash ends the list early, and a // comment would swallow the rows after it,
// since lines are joined before comments are removed.
#define ZELQ_CONFIG_KEY_ENUMERATOR(name, number) K##name = number,

namespace Zelq {
namespace Sessions {
// A forward declaration is enough because configFlag() only takes a pointer, so code that merely
// needs key names doesn't pull in the session headers. It has to stay in Zelq::Sessions: declared
// inside Configuration it would name a different, unrelated class, and callers' session pointers
// would no longer convert. Code that has only this declaration can pass a session on but can't
// call its methods.
class SessionManagerBase;
}
namespace Configuration {

// Config::value() takes a plain int, and Key is an unscoped enumeration, so an enumerator converts
// by itself and Config needs no knowledge of this table. The other direction needs a cast:
// KWebButtonUrl + 1 is the int 453, which value() accepts but a Key parameter does not. The
// offsets also reserve numbers without rows of their own: addresses use 452 to 455 and targets 456
// to 459, so a new key must not take 453 to 455 or 457 to 459.
class Config;

// Web button i (0 to 3): its address at KWebButtonUrl + i, where it opens at
// KWebButtonTarget + i (0 the browser, 1 the main window, 2 a tab).
enum Key : int { ZELQ_CONFIG_KEYS(ZELQ_CONFIG_KEY_ENUMERATOR) };

// "SettingsOnlySession", …; empty for a number not in the table.
QString configKeyName(int key);
// The number of a name in the table (exact case); -1 for any other name.
int configKeyFromName(const QString& name);

// A configuration value read as a flag: false without a session or a configuration, or when
// the service did not send the key.
bool configFlag(const Sessions::SessionManagerBase* session, Key key);
// For callers that hold a configuration but no session. A null pointer must have a type: a bare
// nullptr fits both overloads equally well and does not compile, while a null Config* variable
// selects this one and gives false. A false result therefore doesn't tell a switch that is off
// from one that was never sent; where that matters, ask Config::value() and test whether the
// QVariant is valid.
bool configFlag(const Config* config, Key key);

} // namespace Configuration
} // namespace Zelq
