#include <Zelq/Configuration/ConfigKey.h>

namespace Zelq {
namespace Configuration {

namespace {
struct Entry
{
    Key key;
    const char* name;
};
const Entry kTable[] = {
    {KSettingsOnlySession, "SettingsOnlySession"},
    {KDirectorySync, "DirectorySync"},
    {KStartMinimized, "StartMinimized"},
    {KPresenceEnabled, "PresenceEnabled"},
    {KOutlookContactSearch, "OutlookContactSearch"},
    {KOutlookCalendar, "OutlookCalendar"},
    {KLyncSetCallAction, "LyncSetCallAction"},
    {KRoomsUseYrv, "RoomsUseYrv"},
    {KMyRoomEnabled, "MyRoomEnabled"},
    {KProjectRoomsEnabled, "ProjectRoomsEnabled"},
    {KConferenceBridgeAutoDetect, "ConferenceBridgeAutoDetect"},
    {KConferenceModeratorControls, "ConferenceModeratorControls"},
    {KCallTransferType, "CallTransferType"},
    {KCommunicationControlsPolicy, "CommunicationControlsPolicy"},
    {KAudioCallsEnabled, "AudioCallsEnabled"},
    {KPlayingFileIntoCall, "PlayingFileIntoCall"},
    {KDefaultCallTypeChoice, "DefaultCallTypeChoice"},
    {KVisualVoiceMail, "VisualVoiceMail"},
    {KVoicemailPage, "VoicemailPage"},
    {KChatEnabled, "ChatEnabled"},
    {KOfflineMessageIndicator, "OfflineMessageIndicator"},
    {KChatImSync, "ChatImSync"},
    {KWebButtonUrl, "WebButtonUrl"},
    {KWebButtonTarget, "WebButtonTarget"},
    {KEnhancedCallLogs, "EnhancedCallLogs"},
    {KMessageRetentionDays, "MessageRetentionDays"},
    {KPluvoOnlyChat, "PluvoOnlyChat"},
    {KContactNameReplaceKeywords, "ContactNameReplaceKeywords"},
    {KTransferButton, "TransferButton"},
    {KConferenceButton, "ConferenceButton"},
    {KCallParkButton, "CallParkButton"},
    {KEmergencyCallsSupported, "EmergencyCallsSupported"},
    {KEmergencyCallsWarning, "EmergencyCallsWarning"},
    {KCallSettings, "CallSettings"},
    {KCallSettingsIncoming, "CallSettingsIncoming"},
    {KCallService1, "CallService1"},
    {KCallService2, "CallService2"},
    {KCallService3, "CallService3"},
    {KCallService4, "CallService4"},
    {KCallService5, "CallService5"},
    {KCallService6, "CallService6"},
    {KCallService7, "CallService7"},
    {KCallService8, "CallService8"},
    {KCallService9, "CallService9"},
    {KNumberOfRingsMax, "NumberOfRingsMax"},
    {KNumberOfRingsMin, "NumberOfRingsMin"},
    {KShareEnabled, "ShareEnabled"},
    {KApiNeedsServer, "ApiNeedsServer"},
    {KContactListActions, "ContactListActions"},
    {KCallSettingsOutgoing, "CallSettingsOutgoing"},
    {KQorxProfilePath, "QorxProfilePath"},
    {KOtherDeviceCalls, "OtherDeviceCalls"},
    {KPlainBanner, "PlainBanner"},
    {KPlainBannerUrl, "PlainBannerUrl"},
    {KPlainBannerHeight, "PlainBannerHeight"},
    {KLocationEnabled, "LocationEnabled"},
    {KDisclaimerPolicy, "DisclaimerPolicy"},
    {KDisclaimerDeclinedUrl, "DisclaimerDeclinedUrl"},
    {KWebPortalLogin, "WebPortalLogin"},
    {KPortalBanner, "PortalBanner"},
    {KPortalBannerUrl, "PortalBannerUrl"},
    {KPortalBannerHeight, "PortalBannerHeight"},
    {KVerificationAtStart, "VerificationAtStart"},
    {KVerificationOnReconnect, "VerificationOnReconnect"},
    {KVerificationAddress, "VerificationAddress"},
    {KVerificationRequired, "VerificationRequired"},
    {KPasswordWarningDays, "PasswordWarningDays"},
    {KGroupMessaging, "GroupMessaging"},
    {KTessaroParticipantManagement, "TessaroParticipantManagement"},
    {KPersonalAssistantOptions, "PersonalAssistantOptions"},
    {KCrossLaunchRoom, "CrossLaunchRoom"},
    {KCertificateExpiryNotice, "CertificateExpiryNotice"},
    {KCertificateWarnBeforeDays, "CertificateWarnBeforeDays"},
    {KCertificateWarnFrequencyDays, "CertificateWarnFrequencyDays"},
    {KTokenExpiryNotice, "TokenExpiryNotice"},
    {KE911Service, "E911Service"},
    {KE911ReminderInterval, "E911ReminderInterval"},
    {KE911ReminderCount, "E911ReminderCount"},
    {KRoomInvitationsEnabled, "RoomInvitationsEnabled"},
    {KGuestInvitationEmail, "GuestInvitationEmail"},
    {KTransferToMenu, "TransferToMenu"},
    {KCallRecording, "CallRecording"},
    {KVoicemailMenuNumber, "VoicemailMenuNumber"},
    {KEnterpriseDirectory, "EnterpriseDirectory"},
    {KTeamTelephony, "TeamTelephony"},
    {KFileTransfer, "FileTransfer"},
    {KCallHistoryMenu, "CallHistoryMenu"},
    {KShareServiceKind, "ShareServiceKind"},
    {KParticipantShareControl, "ParticipantShareControl"},
    {KCallSettingsMenu, "CallSettingsMenu"},
    {KCallSettingsPageEntries, "CallSettingsPageEntries"},
    {KWebLinks1, "WebLinks1"},
    {KWebLinks2, "WebLinks2"},
    {KWebLinks3, "WebLinks3"},
    {KWebLinks4, "WebLinks4"},
    {KRoomInvitationsByMail, "RoomInvitationsByMail"},
    {KExecutiveAssistant, "ExecutiveAssistant"},
};
} // namespace

QString configKeyName(int key)
{
    for (const Entry& e : kTable)
        if (e.key == key)
            return QString::fromLatin1(e.name);
    return {};
}

} // namespace Configuration
} // namespace Zelq
