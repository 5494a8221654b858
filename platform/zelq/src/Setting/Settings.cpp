#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

#include "Setting/SettingsStore.h"

#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <atomic>

namespace Zelq {
namespace Setting {

namespace {

struct KeyName
{
    int key;
    const char* name;
};

const KeyName kUserNames[] = {
    {0, "ShowOfflineContacts"}, {1, "ShowProfilePictures"}, {2, "PrimarySortField"},
    {7, "LastLeftPaneView"}, {8, "DoNotAskBeforePublishingLocation"},
    {9, "LocationPublishingAccepted"}, {10, "ManualTimeZone"}, {11, "LocationManual"},
    {12, "ManualLocationText"}, {13, "LastAutoLocationKey"}, {16, "MyRoomDialInNumber"},
    {17, "MyRoomPin1"}, {18, "MyRoomHostPin"}, {19, "MyRoomPin2"}, {21, "ShowTeamWindow"},
    {22, "LegacyTeamAlwaysOnTop"}, {23, "LegacyTeamMoveFocus"}, {24, "TeamBringToFront"},
    {25, "TeamAlwaysOnTop"}, {26, "TeamBringToFrontWhenLineRings"}, {27, "TeamMoveFocus"},
    {28, "TeamRingOn"}, {31, "AskBeforeClosingTeamWindow"}, {32, "DefaultCallAction"},
    {33, "AskBeforeDeletingRoom"}, {34, "AskBeforeRemovingGroup"},
    {35, "AskBeforeDeletingContact"}, {36, "AskBeforeHoldingCall"},
    {37, "AskBeforeDeletingHistory"}, {38, "AskBeforeEndingCommunication"},
    {39, "EnablePopupErrors"}, {40, "EnableTooltips"}, {41, "SingleClickMode"},
    {42, "MessagingPreview"}, {43, "DarkMode"}, {44, "FavoriteConversationsOnTop"},
    {45, "SpellChecker"}, {46, "AutoCapitalization"}, {47, "HeadsetOutputDevice"},
    {48, "HeadsetInputDevice"}, {49, "SpeakerOutputDevice"}, {50, "SpeakerInputDevice"},
    {51, "RingingDevice"}, {52, "OutputDeviceInUse"}, {55, "HeadsetInUse"},
    {57, "StartCallMuted"}, {58, "RecordingFolder"}, {63, "HighlightToCall"},
    {64, "HighlightToCallKeys"}, {65, "RoomInfoPaneOpen"}, {66, "PortalPaneVisible"},
    {67, "OutlookCalendar"}, {68, "OutlookContactSearch"}, {69, "LastNoticeDismissal"},
    {70, "RingFile"}, {71, "RingOn"}, {72, "TeamRingFile"}, {73, "ContactOnlineSound"},
    {75, "MessageTone"}, {76, "CameraProfileLevel"}, {77, "CameraName"},
    {78, "StartWithVideo"}, {79, "ShareControlPanelSize"}, {82, "WebPopUrl"},
    {83, "RecentNumbers"}, {84, "RecentSearches"}, {85, "SelfViewPosition"},
    {86, "E911Hotspot"}, {87, "E911OtherCountry"}, {91, "E911AddressAccepted"},
    {92, "E911ReminderCount"}, {93, "E911NextReminder"},
};

const KeyName kApplicationNames[] = {
    {0, "AgreementAccepted"}, {3, "AudioOption"}, {11, "RightPaneWidth"},
    {12, "ConfigurationUrl"}, {13, "CommsWindowX"}, {14, "CommsWindowY"},
    {15, "CommsWindowWidth"}, {16, "CommsWindowHeight"}, {17, "AgreementWindowX"},
    {18, "AgreementWindowY"}, {19, "LastCertExpiryWarning"}, {27, "AutoSignIn"},
    {28, "SaveLogin"}, {29, "RememberPassword"}, {31, "PluvoUserName"},
    {35, "SignInWindowX"}, {36, "SignInWindowY"}, {39, "GuestName"}, {40, "MainWindowX"},
    {41, "MainWindowY"}, {42, "MainWindowWidth"}, {43, "MainWindowHeight"},
    {44, "CommunicationAreaWidth"}, {46, "SystemVolume"}, {48, "LastWindowKind"},
    {52, "QmlLoggerShowOnStartup"}, {56, "BasicLogging"}, {57, "AdvancedLogging"},
    {60, "ConnectorsAllowed"}, {61, "api_provider_allow_connectors"}, {62, "UiLanguage"},
    {63, "QmlPopupMenus"}, {74, "ReviewBeforeDialing"}, {77, "ShowMediaDebugMessages"},
    {79, "WebPortalEnabled"}, {80, "AnalyticsOn"}, {83, "RegisterToCall"},
    {84, "FeaturePluginA"}, {85, "FeaturePluginB"}, {86, "enable_Windows_display_scaling"},
    {93, "AutomaticUpdate"}, {97, "InstalledVersion"}, {98, "InstalledFolder"},
    {99, "AlwaysOnTop"},
};

const KeyName kProxyNames[] = {
    {0, "Server"}, {1, "Port"}, {2, "SecureServer"}, {3, "SecurePort"}, {4, "Mode"},
};

const KeyName kInstallNames[] = {
    {2, "FeatureInstalledB"}, {3, "FeatureInstalledA"}, {5, "InstalledForAllUsers"},
};

// "CommsWindowX" -> "comms_window_x"; names that already hold '_' are INI names as they are.
QString snakeCase(const char* name)
{
    const QString in = QString::fromLatin1(name);
    if (in.contains(QLatin1Char('_')))
        return in;
    QString out;
    for (int i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        if (c.isUpper() && i > 0 && !in.at(i - 1).isUpper())
            out += QLatin1Char('_');
        out += c.toLower();
    }
    return out;
}

QString keyName(int kind, int key)
{
    const KeyName* begin = nullptr;
    const KeyName* end = nullptr;
    switch (kind) {
    case 0: begin = std::begin(kUserNames); end = std::end(kUserNames); break;
    case 1: begin = std::begin(kApplicationNames); end = std::end(kApplicationNames); break;
    case 2: begin = std::begin(kProxyNames); end = std::end(kProxyNames); break;
    case 3: begin = std::begin(kInstallNames); end = std::end(kInstallNames); break;
    default: break;
    }
    for (const KeyName* k = begin; k != end; ++k) {
        if (k->key == key)
            return snakeCase(k->name);
    }
    return QStringLiteral("key_%1").arg(key);
}

QMutex& pathMutex()
{
    static QMutex m;
    return m;
}

QHash<int, QString>& customFolders()
{
    static QHash<int, QString> folders;
    return folders;
}

std::atomic<int> g_RunMode{RunModeNormal};
std::atomic<bool> g_2dRenderer{false};
std::atomic<bool> g_Branding{false};

QString currentVariant()
{
    if (auto* service = Simulation::Service::instance())
        return service->variant();
    return QStringLiteral("desktop");
}

} // namespace

namespace Store {

QString filePath(int kind, const QString& userName)
{
    if (kind < 0 || kind > 3)
        return QString();
    QString folder;
    {
        QMutexLocker lock(&pathMutex());
        folder = customFolders().value(kind);
    }
    if (folder.isEmpty())
        folder = Utils::Path::writableDataPath();
    if (kind == 0) {
        if (userName.isEmpty())
            return QString();
        // Hashed so a user name can never form a path; a plain hash, as the folder must
        // stay the same across runs.
        const QByteArray hash =
            QCryptographicHash::hash(userName.toUtf8(), QCryptographicHash::Sha256).toHex();
        return folder + QStringLiteral("/users/") + QString::fromLatin1(hash)
               + QStringLiteral("/user_settings.ini");
    }
    return folder + QStringLiteral("/application_setting.ini");
}

QString iniKey(int kind, int key)
{
    static const char* const groups[] = {"user", "settings", "proxy", "install"};
    if (kind < 0 || kind > 3)
        return QString();
    return QString::fromLatin1(groups[kind]) + QLatin1Char('/') + keyName(kind, key);
}

QVariant read(int kind, const QString& userName, int key)
{
    const QString file = filePath(kind, userName);
    if (file.isEmpty())
        return QVariant();
    QSettings ini(file, QSettings::IniFormat);
    return ini.value(iniKey(kind, key));
}

} // namespace Store

SettingsNotifier::SettingsNotifier(QObject* parent) : QObject(parent) {}

Settings::Settings(int type, Databases::UserLocalData* userData, QObject* parent)
    : QObject(parent), m_Type(type), m_UserData(userData), m_HasUserData(userData != nullptr)
{
}

Settings::~Settings() = default;

QString Settings::storeFile() const
{
    return Store::filePath(m_Type, m_UserData ? m_UserData->getUserName() : QString());
}

bool Settings::usable(const SettingKey& key, const char* operation) const
{
    if (m_Type < 0 || m_Type > 3) {
        KWO_LOG(4) << "Zelq: Settings::" << operation << ": no store of type " << m_Type;
        return false;
    }
    if (key.getType() != m_Type) {
        KWO_LOG(4) << "Zelq: Settings::" << operation << ": key " << key.getKey()
                   << " of type " << key.getType() << " used with store type " << m_Type;
        return false;
    }
    if (m_Type == 0 && (!m_UserData || m_UserData->getUserName().isEmpty())) {
        KWO_LOG(4) << "Zelq: Settings::" << operation << ": user store without user data ("
                   << (m_HasUserData ? "gone" : "none") << "), key " << key.getKey();
        return false;
    }
    return true;
}

QVariant Settings::value(const SettingKey& key, const QVariant& defaultValue, bool) const
{
    if (!usable(key, "value"))
        return defaultValue;
    QSettings ini(storeFile(), QSettings::IniFormat);
    const QString name = Store::iniKey(m_Type, key.getKey());
    if (!ini.contains(name))
        return defaultValue;
    QVariant stored = ini.value(name);
    // INI keeps plain values as text; hand them back in the type the caller expects.
    if (defaultValue.isValid() && stored.userType() != defaultValue.userType()
        && stored.canConvert(defaultValue.userType())) {
        QVariant converted = stored;
        if (converted.convert(defaultValue.userType()))
            return converted;
    }
    return stored;
}

void Settings::setValue(const SettingKey& key, const QVariant& value)
{
    if (!usable(key, "setValue"))
        return;
    const QString file = storeFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(Store::iniKey(m_Type, key.getKey()), value);
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            KWO_LOG(4) << "Zelq: Settings::setValue: cannot write " << file;
            return;
        }
    }
    emit getNotifier()->settingsChanged(m_Type, key.getKey());
}

bool Settings::contains(const SettingKey& key) const
{
    if (!usable(key, "contains"))
        return false;
    QSettings ini(storeFile(), QSettings::IniFormat);
    return ini.contains(Store::iniKey(m_Type, key.getKey()));
}

void Settings::remove(const SettingKey& key)
{
    if (!usable(key, "remove"))
        return;
    const QString file = storeFile();
    {
        QSettings ini(file, QSettings::IniFormat);
        const QString name = Store::iniKey(m_Type, key.getKey());
        if (!ini.contains(name))
            return;
        ini.remove(name);
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            KWO_LOG(4) << "Zelq: Settings::remove: cannot write " << file;
            return;
        }
    }
    emit getNotifier()->settingsChanged(m_Type, key.getKey());
}

namespace {
std::atomic<bool> g_UseUserLocalDb{true};
}
void Settings::setUseUserLocalDb(bool use) { g_UseUserLocalDb = use; }
bool Settings::useUserLocalDb() { return g_UseUserLocalDb; }
void Settings::setRunMode(RunMode mode) { g_RunMode = mode; }
RunMode Settings::getRunMode() { return RunMode(g_RunMode.load()); }
void Settings::setIs2dRendererEnabled(bool enabled) { g_2dRenderer = enabled; }
bool Settings::is2dRendererEnabled() { return g_2dRenderer; }
void Settings::setOnTheFlyBrandingEnabled(bool enabled) { g_Branding = enabled; }
bool Settings::isOnTheFlyBrandingEnabled() { return g_Branding; }

bool Settings::isDesktopUCaaSMode() { return currentVariant() == QLatin1String("ucaas"); }
bool Settings::isUCaaSVariant() { return isDesktopUCaaSMode(); }
bool Settings::isOndrelVariant() { return currentVariant() == QLatin1String("ondrel"); }
bool Settings::isPluvoVariant() { return currentVariant() == QLatin1String("pluvo"); }
bool Settings::isDesktopTessaroMode() { return currentVariant() == QLatin1String("tessaro"); }
bool Settings::isDesktopVariant()
{
    // UCaaS and Tessaro are modes of the desktop client.
    const QString v = currentVariant();
    return v == QLatin1String("desktop") || v == QLatin1String("ucaas")
           || v == QLatin1String("tessaro");
}

void Settings::setPath(int kind, const QString& folder)
{
    if (kind < 0 || kind > 3) {
        KWO_LOG(4) << "Zelq: Settings::setPath: no store kind " << kind;
        return;
    }
    QMutexLocker lock(&pathMutex());
    if (folder.isEmpty())
        customFolders().remove(kind);
    else
        customFolders().insert(kind, QDir::cleanPath(folder));
}

QString Settings::KHelpFileUrl = QStringLiteral("https://help.invalid/client");
QString Settings::KForgotPasswordUrl = QStringLiteral("https://portal.invalid/forgot");
QString Settings::KDefaultDmUrl;

SettingsNotifier* Settings::getNotifier()
{
    // Process-wide and never deleted: live values may outlive any other owner.
    static SettingsNotifier* notifier = new SettingsNotifier;
    return notifier;
}

} // namespace Setting
} // namespace Zelq
