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
    {KLyncSetCallAction, "LyncSetCallAction"},
    {KCommunicationControlsPolicy, "CommunicationControlsPolicy"},
    {KAudioCallsEnabled, "AudioCallsEnabled"},
    {KVoicemailPage, "VoicemailPage"},
    {KChatEnabled, "ChatEnabled"},
    {KEmergencyCallsSupported, "EmergencyCallsSupported"},
    {KEmergencyCallsWarning, "EmergencyCallsWarning"},
    {KCallSettings, "CallSettings"},
    {KApiNeedsServer, "ApiNeedsServer"},
    {KContactListActions, "ContactListActions"},
    {KQorxProfilePath, "QorxProfilePath"},
    {KOtherDeviceCalls, "OtherDeviceCalls"},
    {KDisclaimerPolicy, "DisclaimerPolicy"},
    {KDisclaimerDeclinedUrl, "DisclaimerDeclinedUrl"},
    {KWebPortalLogin, "WebPortalLogin"},
    {KVerificationAtStart, "VerificationAtStart"},
    {KVerificationOnReconnect, "VerificationOnReconnect"},
    {KVerificationAddress, "VerificationAddress"},
    {KVerificationRequired, "VerificationRequired"},
    {KPasswordWarningDays, "PasswordWarningDays"},
    {KGroupMessaging, "GroupMessaging"},
    {KPersonalAssistantOptions, "PersonalAssistantOptions"},
    {KCertificateExpiryNotice, "CertificateExpiryNotice"},
    {KCertificateWarnBeforeDays, "CertificateWarnBeforeDays"},
    {KCertificateWarnFrequencyDays, "CertificateWarnFrequencyDays"},
    {KTokenExpiryNotice, "TokenExpiryNotice"},
    {KE911Service, "E911Service"},
    {KE911ReminderInterval, "E911ReminderInterval"},
    {KE911ReminderCount, "E911ReminderCount"},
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
