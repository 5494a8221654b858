#pragma once

namespace Zelq {
namespace Setting {

// Store type 0: per signed-in user.
enum UserKey : int {
    ShowOfflineContacts = 0,
    ShowProfilePictures = 1,
    PrimarySortField = 2,
    LastLeftPaneView = 7,
    DoNotAskBeforePublishingLocation = 8,
    LocationPublishingAccepted = 9,
    ManualTimeZone = 10,
    LocationManual = 11,
    ManualLocationText = 12,
    LastAutoLocationKey = 13,
    MyRoomDialInNumber = 16,
    MyRoomPin1 = 17,
    MyRoomHostPin = 18,
    MyRoomPin2 = 19,
    ShowTeamWindow = 21,
    LegacyTeamAlwaysOnTop = 22,
    LegacyTeamMoveFocus = 23,
    TeamBringToFront = 24,
    TeamAlwaysOnTop = 25,
    TeamBringToFrontWhenLineRings = 26,
    TeamMoveFocus = 27,
    TeamRingOn = 28,
    AskBeforeClosingTeamWindow = 31,
    DefaultCallAction = 32,
    AskBeforeDeletingRoom = 33,
    AskBeforeRemovingGroup = 34,
    AskBeforeDeletingContact = 35,
    AskBeforeHoldingCall = 36,
    AskBeforeDeletingHistory = 37,
    AskBeforeEndingCommunication = 38,
    EnablePopupErrors = 39,
    EnableTooltips = 40,
    SingleClickMode = 41,
    MessagingPreview = 42,
    DarkMode = 43,
    FavoriteConversationsOnTop = 44,
    SpellChecker = 45,
    AutoCapitalization = 46,
    HeadsetOutputDevice = 47,
    HeadsetInputDevice = 48,
    SpeakerOutputDevice = 49,
    SpeakerInputDevice = 50,
    RingingDevice = 51,
    OutputDeviceInUse = 52,
    HeadsetInUse = 55,
    StartCallMuted = 57,
    RecordingFolder = 58,
    HighlightToCall = 63,
    HighlightToCallKeys = 64,
    RoomInfoPaneOpen = 65,
    PortalPaneVisible = 66,
    OutlookCalendar = 67,
    OutlookContactSearch = 68,
    LastNoticeDismissal = 69,
    RingFile = 70,
    RingOn = 71,
    TeamRingFile = 72,
    ContactOnlineSound = 73,
    MessageTone = 75,
    CameraProfileLevel = 76,
    CameraName = 77,
    StartWithVideo = 78,
    ShareControlPanelSize = 79,
    WebPopUrl = 82,
    RecentNumbers = 83,
    RecentSearches = 84,
    SelfViewPosition = 85,
    E911Hotspot = 86,
    E911OtherCountry = 87,
    E911AddressAccepted = 91,
    E911ReminderCount = 92,
    E911NextReminder = 93,
};

// Store type 1: application_setting.ini, group "settings". The INI key is the
// snake-case form of the name (names that already contain '_' are used as they are).
enum ApplicationKey : int {
    AgreementAccepted = 0,
    AudioOption = 3,
    RightPaneWidth = 11,
    ConfigurationUrl = 12,
    CommsWindowX = 13,
    CommsWindowY = 14,
    CommsWindowWidth = 15,
    CommsWindowHeight = 16,
    AgreementWindowX = 17,
    AgreementWindowY = 18,
    LastCertExpiryWarning = 19,
    AutoSignIn = 27,
    SaveLogin = 28,
    RememberPassword = 29,
    PluvoUserName = 31,
    SignInWindowX = 35,
    SignInWindowY = 36,
    GuestName = 39,
    MainWindowX = 40,
    MainWindowY = 41,
    MainWindowWidth = 42,
    MainWindowHeight = 43,
    CommunicationAreaWidth = 44,
    SystemVolume = 46,
    LastWindowKind = 48,
    QmlLoggerShowOnStartup = 52,
    BasicLogging = 56,
    AdvancedLogging = 57,
    ConnectorsAllowed = 60,
    api_provider_allow_connectors = 61,
    UiLanguage = 62,
    QmlPopupMenus = 63,
    ReviewBeforeDialing = 74,
    ShowMediaDebugMessages = 77,
    WebPortalEnabled = 79,
    AnalyticsOn = 80,
    RegisterToCall = 83,
    FeaturePluginA = 84,
    FeaturePluginB = 85,
    enable_Windows_display_scaling = 86,
    AutomaticUpdate = 93,
    InstalledVersion = 97,
    InstalledFolder = 98,
    AlwaysOnTop = 99,
};

// Store type 2: group "proxy".
enum ProxyKey : int {
    Server = 0,
    Port = 1,
    SecureServer = 2,
    SecurePort = 3,
    Mode = 4,
};

// Store type 3: group "install".
enum InstallKey : int {
    FeatureInstalledB = 2,
    FeatureInstalledA = 3,
    InstalledForAllUsers = 5,
};

class SettingKey
{
public:
    SettingKey(UserKey key) : m_Type(0), m_Key(key) {}
    SettingKey(ApplicationKey key) : m_Type(1), m_Key(key) {}
    SettingKey(ProxyKey key) : m_Type(2), m_Key(key) {}
    SettingKey(InstallKey key) : m_Type(3), m_Key(key) {}
    SettingKey(int type, int key) : m_Type(type), m_Key(key) {}

    int getType() const { return m_Type; }
    int getKey() const { return m_Key; }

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
