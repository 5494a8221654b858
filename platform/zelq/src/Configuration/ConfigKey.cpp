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
    {KStartMinimized, "StartMinimized"},
    {KPresenceEnabled, "PresenceEnabled"},
    {KOutlookContactSearch, "OutlookContactSearch"},
    {KOutlookCalendar, "OutlookCalendar"},
    {KLyncSetCallAction, "LyncSetCallAction"},
    {KCommunicationControlsPolicy, "CommunicationControlsPolicy"},
    {KAudioCallsEnabled, "AudioCallsEnabled"},
    {KVoicemailPage, "VoicemailPage"},
    {KChatEnabled, "ChatEnabled"},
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
    {KPersonalAssistantOptions, "PersonalAssistantOptions"},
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
