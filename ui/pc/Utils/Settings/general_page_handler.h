/*
 * Builds the rows of one settings page and acts as their provider of texts, values and edits.
 * populateSection creates the rows of a section, and the get and set methods then tell the rows
 * apart by text id. Names offered, names chosen and passwords typed are kept in the handler, not
 * in the rows, while single rows are reached through guarded pointers that turn null when a row is
 * destroyed. Session results, switch changes and channel updates arrive through the slots.
 */
#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

#include <QList>
#include <QMap>
#include <QPointer>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Utils {
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
} // namespace Zelq

namespace Utils {

class SessionStateWatcherEnabler;

namespace Settings {

class SettingsItem;

// Rows of the General page: language, sign-in and the server password, notifications,
// appearance, accessibility and software updates.
class GeneralPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    using UpdateChannel = Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel;

    explicit GeneralPageHandler(QObject* parent);

    void setActive(bool active) override;
    // The session is taken from config, and parent becomes the owner of the new rows. A null
    // section is refused before anything is wired.
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    // The result tells whether the text was taken; for a password field, false also means that the
    // same non-empty text was already there.
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;
    // Expects a display name as listed by getValues, not a code.
    QString getLanguageCode(const QString& languageName) const override;

    bool event(QEvent* event) override;

signals:
    // Connected to the session's sendCredentials in initSection, so it reaches nobody until a
    // section has been populated with a session.
    void updatePassword(const QString& currentPassword, const QString& newPassword);
    void updateChannelsChanged(const QStringList& channels);
    // Sent by setText only when the chosen channel differs from the current one.
    void updateChannelChanged(Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel channel);

public slots:
    // The user picked a language by its display name: store it and apply it at once.
    void languageChanged(const QString& language);
    void savePassword(bool on);
    void passwordUpdateSwitchChanged(bool on);
    void checkAndUpdatePassword();
    void forgotPasswordClicked();
    // Takes the session's answer to a password change, through the connection made in initSection.
    void passwordChangeResult(bool success, const Zelq::Qorx::QorxErrorInfo& errorInfo);
    void checkPassword();
    // Meant for changes by the user; setRunOnStartupSwitch disconnects it while the program itself
    // moves the switch.
    void runOnStartUpChanged(bool on);
    // Also called by event() with the channels already known, just to renew their names, so a call
    // does not imply that the set of channels changed.
    void onUpdateChannelsChanged(
        const QList<Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel>& channels);
    void onUpdateChannelChangedOnAvailability(
        Zelq::VersionUpdateControl::VersionUpdateData::UpdateChannel channel);
    void onAutomaticUpdateEnabledChanged(bool enabled);

private:
    // Runs for every populated section and must therefore stay harmless when repeated with the
    // same session.
    void initSection(const SettingsConfig& config);
    // A SwitchWithColumn row whose on follows the setting both ways; written at once.
    SettingsItem* makeBoundSwitch(SettingsItemTextId::Value textId, const Zelq::Setting::SettingKey& key,
                                  bool defaultValue, Zelq::Databases::UserLocalData* userData,
                                  QObject* parent);
    // dependent is enabled only while master is on; master off also switches it off.
    void makeDependent(SettingsItem* master, SettingsItem* dependent);

    void populateLanguageSettings(SettingsSection* section, QObject* parent);
    void populateLoginSettings(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    SettingsItem* populateRememberPasswordSettings(SettingsSection* section, bool authService,
                                                   QObject* parent);
    void populateSigninAutomaticallySettings(SettingsSection* section, SettingsItem* rememberPassword,
                                             QObject* parent);
    void populateRunOnStartupSettings(SettingsSection* section, QObject* parent);
    // Brings the switch in line with the system's start-up state and clears its error. Does
    // nothing while the row does not exist.
    void initRunOnStartup();
    // Moves the switch without triggering runOnStartUpChanged. The row must exist, as it is not
    // checked here.
    void setRunOnStartupSwitch(bool on);
    void connectRunOnStartupSwitch();

    void populateUpdatePasswordSettings(SettingsSection* section, const SettingsConfig& config,
                                        QObject* parent);
    SettingsItem* addUpdatePasswordInputField(SettingsItemTextId::Value textId, QObject* parent);

    void populateNotificationsSettings(SettingsSection* section, const SettingsConfig& config,
                                       QObject* parent);
    void addNotificationsSettingsItem(SettingsItemTextId::Value textId, Zelq::Setting::UserKey key,
                                      SettingsSection* section, const SettingsConfig& config,
                                      QObject* parent);
    void populateAppearanceSettings(SettingsSection* section, const SettingsConfig& config,
                                    QObject* parent);
    void populateAccessibilitySettings(SettingsSection* section, const SettingsConfig& config,
                                       QObject* parent);
    void populateSoftwareUpdateSettings(SettingsSection* section, const SettingsConfig& config,
                                        QObject* parent);
    // Called on each setActive, so it has to cope with being run repeatedly.
    void populateUpdateChannelDropDown();
    QString updateChannelName(UpdateChannel channel) const;

    // Created in initSection together with the session's connections and owned by this handler.
    QPointer<SessionStateWatcherEnabler> m_NetworkEnabler;
    // Display name -> language code, sorted by name.
    QMap<QString, QString> m_Languages;
    // A display name, that is a key of m_Languages, not a code. It can be empty or missing from
    // the map when the stored language is not offered.
    QString m_CurrentLanguage;
    // Doubles as the mark of the session already wired: initSection compares against it.
    QPointer<Zelq::Utils::Credentials::CredentialsManager> m_CredentialsManager;
    QPointer<SettingsItem> m_UpdatePasswordItem;
    // The three typed passwords are held here, so a rebuilt row gets its text back through
    // getText.
    QString m_CurrentPassword;
    QPointer<SettingsItem> m_CurrentPasswordItem;
    QString m_NewPassword;
    QPointer<SettingsItem> m_NewPasswordItem;
    QString m_VerifyNewPassword;
    QPointer<SettingsItem> m_VerifyNewPasswordItem;
    // Null before the row is populated and after it is destroyed; users of this pointer check it
    // or rely on a caller that did.
    QPointer<SettingsItem> m_RunOnStartupItem;
    QPointer<SettingsItem> m_SaveLoginItem;
    // Code and text belong together: getErrorText joins them for PasswordUpdateFailed, so set both
    // before giving a row that error.
    int m_PasswordErrorCode = 0;
    QString m_PasswordErrorText;
    // In channel order.
    QMap<UpdateChannel, QString> m_UpdateChannels;
    // The start value NoChannel shows as an empty text unless the map has a name for it.
    UpdateChannel m_CurrentUpdateChannel = Zelq::VersionUpdateControl::VersionUpdateData::NoChannel;
    QPointer<SettingsItem> m_AutomaticUpdateSwitch;
    QPointer<SettingsItem> m_AutomaticUpdateColumn;
    QPointer<SettingsItem> m_UpdateChannelsDropdown;
};

} // namespace Settings
} // namespace Utils
