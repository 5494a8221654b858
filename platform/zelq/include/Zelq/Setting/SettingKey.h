/*
 * Gives a stored setting an identity made of two numbers, the store it belongs to and its key
 * within that store. Four row tables are expanded through a row macro into four plain
 * enumerations, and SettingKey turns an enumerator of one of them into the pair. Callers can
 * therefore pass a bare enumerator such as DarkMode where a SettingKey is expected, and its
 * enumeration picks the store. Because the enumerations are unscoped in one namespace, a name used
 * in two tables does not compile, while a number used twice in one table compiles and makes two
 * names mean the same key.
 */
#pragma once

// One table per store: each key's number and name, from which both the enumeration and
// the store's INI names are made.
#define ZELQ_USER_KEYS(X) \
    X(ShowOfflineContacts, 0) \
    X(ShowProfilePictures, 1) \
    X(PrimarySortField, 2) \
    X(LastLeftPaneView, 7) \
    X(DoNotAskBeforePublishingLocation, 8) \
    X(LocationPublishingAccepted, 9) \
    X(ManualTimeZone, 10) \
    X(LocationManual, 11) \
    X(ManualLocationText, 12) \
    X(LastAutoLocationKey, 13) \
    X(MyRoomDialInNumber, 16) \
    X(MyRoomPin1, 17) \
    X(MyRoomHostPin, 18) \
    X(MyRoomPin2, 19) \
    X(ShowTeamWindow, 21) \
    X(LegacyTeamAlwaysOnTop, 22) \
    X(LegacyTeamMoveFocus, 23) \
    X(TeamBringToFront, 24) \
    X(TeamAlwaysOnTop, 25) \
    X(TeamBringToFrontWhenLineRings, 26) \
    X(TeamMoveFocus, 27) \
    X(TeamRingOn, 28) \
    X(AskBeforeClosingTeamWindow, 31) \
    X(DefaultCallAction, 32) \
    X(AskBeforeDeletingRoom, 33) \
    X(AskBeforeRemovingGroup, 34) \
    X(AskBeforeDeletingContact, 35) \
    X(AskBeforeHoldingCall, 36) \
    X(AskBeforeDeletingHistory, 37) \
    X(AskBeforeEndingCommunication, 38) \
    X(EnablePopupErrors, 39) \
    X(EnableTooltips, 40) \
    X(SingleClickMode, 41) \
    X(MessagingPreview, 42) \
    X(DarkMode, 43) \
    X(FavoriteConversationsOnTop, 44) \
    X(SpellChecker, 45) \
    X(AutoCapitalization, 46) \
    X(HeadsetOutputDevice, 47) \
    X(HeadsetInputDevice, 48) \
    X(SpeakerOutputDevice, 49) \
    X(SpeakerInputDevice, 50) \
    X(RingingDevice, 51) \
    X(OutputDeviceInUse, 52) \
    X(HeadsetInUse, 55) \
    X(StartCallMuted, 57) \
    X(RecordingFolder, 58) \
    X(HighlightToCall, 63) \
    X(HighlightToCallKeys, 64) \
    X(RoomInfoPaneOpen, 65) \
    X(PortalPaneVisible, 66) \
    X(OutlookCalendar, 67) \
    X(OutlookContactSearch, 68) \
    X(LastNoticeDismissal, 69) \
    X(RingFile, 70) \
    X(RingOn, 71) \
    X(TeamRingFile, 72) \
    X(ContactOnlineSound, 73) \
    X(MessageTone, 75) \
    X(CameraProfileLevel, 76) \
    X(CameraName, 77) \
    X(StartWithVideo, 78) \
    X(ShareControlPanelSize, 79) \
    X(WebPopUrl, 82) \
    X(RecentNumbers, 83) \
    X(RecentSearches, 84) \
    X(SelfViewPosition, 85) \
    X(E911Hotspot, 86) \
    X(E911OtherCountry, 87) \
    X(E911AddressAccepted, 91) \
    X(E911ReminderCount, 92) \
    X(E911NextReminder, 93)

// Renaming a row also changes the INI key made from its name, so a value saved under the old name
// is no longer found and callers get their default.
#define ZELQ_APPLICATION_KEYS(X) \
    X(AgreementAccepted, 0) \
    X(AudioOption, 3) \
    X(RightPaneWidth, 11) \
    X(ConfigurationUrl, 12) \
    X(CommsWindowX, 13) \
    X(CommsWindowY, 14) \
    X(CommsWindowWidth, 15) \
    X(CommsWindowHeight, 16) \
    X(AgreementWindowX, 17) \
    X(AgreementWindowY, 18) \
    X(LastCertExpiryWarning, 19) \
    X(AutoSignIn, 27) \
    X(SaveLogin, 28) \
    X(RememberPassword, 29) \
    X(PluvoUserName, 31) \
    X(SignInWindowX, 35) \
    X(SignInWindowY, 36) \
    X(GuestName, 39) \
    X(MainWindowX, 40) \
    X(MainWindowY, 41) \
    X(MainWindowWidth, 42) \
    X(MainWindowHeight, 43) \
    X(CommunicationAreaWidth, 44) \
    X(SystemVolume, 46) \
    X(LastWindowKind, 48) \
    X(QmlLoggerShowOnStartup, 52) \
    X(BasicLogging, 56) \
    X(AdvancedLogging, 57) \
    X(ConnectorsAllowed, 60) \
    X(api_provider_allow_connectors, 61) \
    X(UiLanguage, 62) \
    X(QmlPopupMenus, 63) \
    X(ReviewBeforeDialing, 74) \
    X(ShowMediaDebugMessages, 77) \
    X(WebPortalEnabled, 79) \
    X(AnalyticsOn, 80) \
    X(RegisterToCall, 83) \
    X(FeaturePluginA, 84) \
    X(FeaturePluginB, 85) \
    X(enable_Windows_display_scaling, 86) \
    X(AutomaticUpdate, 93) \
    X(InstalledVersion, 97) \
    X(InstalledFolder, 98) \
    X(AlwaysOnTop, 99) \
    X(SipForceIPv4, 100) \
    X(SipForceIPv6, 101)

// These numbers overlap those of the other tables: 1 is Port here but ShowProfilePictures in the
// user table. A number means nothing without its store type.
#define ZELQ_PROXY_KEYS(X) \
    X(Server, 0) \
    X(Port, 1) \
    X(SecureServer, 2) \
    X(SecurePort, 3) \
    X(Mode, 4)

// Numbers are written out and may leave gaps, so removing a row does not shift the rest. Code that
// walks a store has to expand the table rather than count up from 0, which is no key here.
#define ZELQ_INSTALL_KEYS(X) \
    X(FeatureInstalledB, 2) \
    X(FeatureInstalledA, 3) \
    X(InstalledForAllUsers, 5)

// Turns the row X(DarkMode, 43) into "DarkMode = 43,"; the comma left after the last row is legal
// in an enumeration. Another two-argument macro passed to the same table yields a list that stays
// in step with it.
#define ZELQ_KEY_ENUMERATOR(name, number) name = number,

namespace Zelq {
namespace Setting {

// Store type 0: per signed-in user.
enum UserKey : int { ZELQ_USER_KEYS(ZELQ_KEY_ENUMERATOR) };

// Store type 1: application_setting.ini, group "settings". The INI key is the
// snake-case form of the name (names that already contain '_' are used as they are).
enum ApplicationKey : int { ZELQ_APPLICATION_KEYS(ZELQ_KEY_ENUMERATOR) };

// Store type 2: group "proxy".
enum ProxyKey : int { ZELQ_PROXY_KEYS(ZELQ_KEY_ENUMERATOR) };

// Store type 3: group "install".
enum InstallKey : int { ZELQ_INSTALL_KEYS(ZELQ_KEY_ENUMERATOR) };

class SettingKey
{
public:
    // These four constructors are deliberately not explicit, as the implicit conversion is what
    // lets an enumerator stand for a key: Port becomes type 2, key 1.
    SettingKey(UserKey key) : m_Type(0), m_Key(key) {}
    SettingKey(ApplicationKey key) : m_Type(1), m_Key(key) {}
    SettingKey(ProxyKey key) : m_Type(2), m_Key(key) {}
    SettingKey(InstallKey key) : m_Type(3), m_Key(key) {}
    // Takes the raw pair, for instance the two numbers settingsChanged carries. Nothing is
    // checked, so a pair that no table lists is accepted as it is.
    SettingKey(int type, int key) : m_Type(type), m_Key(key) {}

    // Same numbering as the type a Settings view is created with.
    int getType() const { return m_Type; }
    int getKey() const { return m_Key; }

    // Both halves must match: ShowOfflineContacts (0, 0) and AgreementAccepted (1, 0) share key 0
    // yet differ.
    bool operator==(const SettingKey& other) const
    {
        return m_Type == other.m_Type && m_Key == other.m_Key;
    }
    bool operator!=(const SettingKey& other) const { return !(*this == other); }

private:
    int m_Type;
    int m_Key;
};

} // namespace Setting
} // namespace Zelq
