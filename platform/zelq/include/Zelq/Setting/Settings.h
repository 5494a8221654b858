#pragma once

#include <Zelq/Setting/RunMode.h>
#include <Zelq/Setting/SettingKey.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Setting {

class SettingsNotifier;

// A view on one store (type 0 user, 1 application, 2 proxy, 3 install). Cheap to create;
// writes reach the file at once and every other view and live value sees them.
// The store has no defaults of its own: the caller's default is returned when a key is absent.
class Settings : public QObject
{
    Q_OBJECT
public:
    explicit Settings(int type, Zelq::Databases::UserLocalData* userData = nullptr,
                      QObject* parent = nullptr);
    ~Settings() override;

    QVariant value(const SettingKey& key, const QVariant& defaultValue = QVariant(),
                   bool unused = false) const;
    void setValue(const SettingKey& key, const QVariant& value);
    bool contains(const SettingKey& key) const;
    void remove(const SettingKey& key);

    static void setRunMode(RunMode mode);
    static RunMode getRunMode();
    static void setIs2dRendererEnabled(bool enabled);
    static bool is2dRendererEnabled();
    static void setOnTheFlyBrandingEnabled(bool enabled);
    static bool isOnTheFlyBrandingEnabled();

    // Constant for the run; chosen by the simulation's variant.
    static bool isDesktopUCaaSMode();
    static bool isUCaaSVariant();
    static bool isOndrelVariant();
    static bool isPluvoVariant();
    static bool isDesktopVariant();
    static bool isDesktopTessaroMode();
    // The cloud variant signs in the old way, with a user name of its own.
    static bool usePluvoLegacyLogin();
    static void setUsePluvoLegacyLogin(bool use);
    // The access code of the last sign-in; empty when there is none.
    static QString getAccessCode();
    static void setAccessCode(const QString& code);

    // Folder of the store file of a kind (0-3); empty restores the data path.
    static void setPath(int kind, const QString& folder);
    // The meeting-only edition keeps no per-user database: its user store lives in the
    // folder given to setPath(0, ...).
    static void setUseUserLocalDb(bool use);
    static bool useUserLocalDb();
    static SettingsNotifier* getNotifier();

    // Address of the on-line help; the service configuration may replace it, empty means none.
    static QString KHelpFileUrl;
    // Password-help page; empty hides the link.
    static QString KForgotPasswordUrl;
    // Preset server address; empty lets the user type one.
    static QString KDefaultDmUrl;
    // Characters a chat message may hold.
    static const int KChatMaxMessageLength = 10000;

private:
    QString storeFile() const;
    bool usable(const SettingKey& key, const char* operation) const;

    int m_Type;
    QPointer<Zelq::Databases::UserLocalData> m_UserData;
    bool m_HasUserData;
};

} // namespace Setting
} // namespace Zelq
