/*
 * Reads and writes settings in INI files, and keeps some process-wide switches beside them. In
 * Settings a key passes usable() first, then filePath() picks the file and iniKey() the group and
 * name. Kind 0 has a file per user, while kinds 1 to 3 share a file name and differ by group. Each
 * operation opens its own QSettings, and a successful write or removal is announced through the
 * shared notifier. The variant tests compare the text the session server gives.
 */
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

#include "Setting/SettingsStore.h"

#include <Zelq/Databases/UserLocalData.h>
#include "ModuleState.h"
#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"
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

// Turns each key list into number and name pairs. The INI name follows from the spelling in the
// list, so renaming a key makes values stored under the old name unreachable.
#define ZELQ_KEY_NAME(name, number) {number, #name},

const KeyName kUserNames[] = {ZELQ_USER_KEYS(ZELQ_KEY_NAME)};

const KeyName kApplicationNames[] = {ZELQ_APPLICATION_KEYS(ZELQ_KEY_NAME)};

const KeyName kProxyNames[] = {ZELQ_PROXY_KEYS(ZELQ_KEY_NAME)};

const KeyName kInstallNames[] = {ZELQ_INSTALL_KEYS(ZELQ_KEY_NAME)};

// "CommsWindowX" -> "comms_window_x"; names that already hold '_' are INI names as they are.
QString snakeCase(const char* name)
{
    const QString in = QString::fromLatin1(name);
    if (in.contains(QLatin1Char('_')))
        return in;
    QString out;
    for (int i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        // An underscore goes only before a capital that follows a non-capital, so a run of
        // capitals stays together: SipForceIPv4 gives sip_force_ipv4, and URLPath would give
        // urlpath.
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
    // An unknown kind leaves both pointers null, so the loop is skipped and the number is used, as
    // in key_7.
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

// Callers must hold pathMutex() while they use the returned reference, as filePath() and setPath()
// do.
QHash<int, QString>& customFolders()
{
    static QHash<int, QString> folders;
    return folders;
}


QString currentVariant()
{
    Simulation::SessionServer* server = Simulation::sessionServer();
    // With no session server the plain desktop client is assumed.
    return server ? server->data().variant : QStringLiteral("desktop");
}

} // namespace

namespace Store {

// Returns an empty string for an unknown kind or a user store without a name; read() relies on
// that to stop early.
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
    // The group keeps kinds apart in a shared file: an application key SipForceIPv4 becomes
    // settings/sip_force_ipv4, while an install key goes under install/.
    return QString::fromLatin1(groups[kind]) + QLatin1Char('/') + keyName(kind, key);
}

// Gives the value as QSettings returns it, without the type conversion of Settings::value(), and
// an invalid variant when the key is absent.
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

// Whether user data was given is remembered apart from the pointer, so the log in usable() can
// tell data that has gone from data not supplied.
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
    // Names are looked up in the table of the store's kind, so a key of another kind would be read
    // or written under a wrong name.
    if (key.getType() != m_Type) {
        KWO_LOG(4) << "Zelq: Settings::" << operation << ": key " << key.getKey()
                   << " of type " << key.getType() << " used with store type " << m_Type;
        return false;
    }
    // Without a user name filePath() has no file to give, so the operation has to stop here.
    if (m_Type == 0 && (!m_UserData || m_UserData->getUserName().isEmpty())) {
        KWO_LOG(4) << "Zelq: Settings::" << operation << ": user store without user data ("
                   << (m_HasUserData ? "gone" : "none") << "), key " << key.getKey();
        return false;
    }
    return true;
}

// The unnamed last argument has no effect. With an invalid default the caller can see whether a
// value is stored, and gets it unconverted.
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
        // The text true with a bool default comes back as a bool. The work is done on a copy,
        // because a failed convert() spoils the variant: the text abc with an int default is
        // returned as it was stored.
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
        // Written out now, so that status() can report a failed write before listeners are told.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            KWO_LOG(4) << "Zelq: Settings::setValue: cannot write " << file;
            return;
        }
    }
    // Sent once the write has succeeded and the QSettings is closed, so a listener that reads at
    // once finds the new value. Writing the same value again is announced too.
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
        // Removing an absent key is not a change, so listeners hear nothing.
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
}
// These switches live in module state, not in a store: they apply to the whole process and send no
// settingsChanged.
void Settings::setUseUserLocalDb(bool use) { Internal::moduleState().useUserLocalDb = use; }
bool Settings::useUserLocalDb() { return Internal::moduleState().useUserLocalDb; }
void Settings::setRunMode(RunMode mode) { Internal::moduleState().runMode = mode; }
RunMode Settings::getRunMode() { return RunMode(Internal::moduleState().runMode.load()); }
void Settings::setIs2dRendererEnabled(bool enabled) { Internal::moduleState().renderer2d = enabled; }
bool Settings::is2dRendererEnabled() { return Internal::moduleState().renderer2d; }
void Settings::setOnTheFlyBrandingEnabled(bool enabled) { Internal::moduleState().onTheFlyBranding = enabled; }
bool Settings::isOnTheFlyBrandingEnabled() { return Internal::moduleState().onTheFlyBranding; }

bool Settings::isDesktopUCaaSMode() { return currentVariant() == QLatin1String("ucaas"); }
bool Settings::isUCaaSVariant() { return isDesktopUCaaSMode(); }
bool Settings::isOndrelVariant() { return currentVariant() == QLatin1String("ondrel"); }
bool Settings::isPluvoVariant() { return currentVariant() == QLatin1String("pluvo"); }
QString Settings::getAccessCode() { return Internal::moduleState().accessCode; }
void Settings::setAccessCode(const QString& code) { Internal::moduleState().accessCode = code; }

bool Settings::usePluvoLegacyLogin() { return Internal::moduleState().pluvoLegacyLogin; }
void Settings::setUsePluvoLegacyLogin(bool use) { Internal::moduleState().pluvoLegacyLogin = use; }
bool Settings::isDesktopTessaroMode() { return currentVariant() == QLatin1String("tessaro"); }
// Overlaps with the tests above: for ucaas both this and isUCaaSVariant() are true, while ondrel
// and pluvo give false here.
bool Settings::isDesktopVariant()
{
    // UCaaS and Tessaro are modes of the desktop client.
    const QString v = currentVariant();
    return v == QLatin1String("desktop") || v == QLatin1String("ucaas")
           || v == QLatin1String("tessaro");
}

// An empty folder restores the default one. Paths are worked out at each operation, so the change
// applies from the next read or write, and files already written stay where they were.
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

// Made on the first call, so the notifier belongs to the thread that makes that call.
SettingsNotifier* Settings::getNotifier()
{
    // Process-wide and never deleted: live values may outlive any other owner.
    static SettingsNotifier* notifier = new SettingsNotifier;
    return notifier;
}

} // namespace Setting
} // namespace Zelq
