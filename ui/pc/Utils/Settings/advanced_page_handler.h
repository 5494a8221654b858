/*
 * Declares the provider behind a settings page, which both builds the rows and answers for their
 * texts. populateSection() is the way in: it remembers the session and hands the section to one of
 * the private builders. Actions on logs leave as signals instead of direct calls, so the rows stay
 * independent of the application object. Rows and outside objects that may be destroyed before the
 * handler are held in QPointer members.
 */
#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <Zelq/Utils/Credentials/UserCredentials.h>

#include <QPointer>

namespace QML {
// A forward declaration is enough for the QPointer member below; code that calls into the window
// needs the full type.
class MainWindow;
}
namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class SettingsItem;
class SettingsCredentialItem;

// Rows of the Advanced page: logging and analytics switches, log folder and log deletion,
// proxy, web cache.
class AdvancedPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    // Connects its signals to the application's logging slots when the application exists.
    explicit AdvancedPageHandler(QObject* parent);

    // Call it once for each section; types without a builder are logged and left empty.
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    // The text getters pass afterLanguageChange on to the assertion for unknown text ids; it does
    // not alter the text found.
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

signals:
    // The logging signals have a receiver only if the application existed when this handler was
    // constructed.
    void enableBasicLogging(bool on);
    void enableAdvancedLogging(bool on);
    // Emitted once the user has accepted the question from clearAllLogsConfirmation(), not by the
    // button click itself.
    void clearAllLogs();
    void openLogsFolder();
    void myRoomDialInNumberChanged(QString number);
    void myRoomHostPinChanged(QString pin);
    void myRoomPin1Changed(QString pin);
    void myRoomPin2Changed(QString pin);
    void credentialsChanged(Zelq::Utils::Credentials::UserCredentials newCredentials,
                            Zelq::Utils::Credentials::CredentialsData oldCredentials,
                            Zelq::Utils::Credentials::Type type);

public slots:
    // Returns without waiting for the user's answer.
    void clearAllLogsConfirmation();
    void clearWebCacheConfirmation();
    void clearWebCache();
    void saveLdapCredentials();
    void saveLdapPassword(bool remember);
    void onMyRoomDataChanged(QString bridgeId, QString dialinNumber, QString conferenceId,
                             QString moderatorCode, QString securityPin);
    // The single-sign-on window opened (false) or closed (true).
    void onSsoLoginWindowStatusChanged(bool closed);

private:
    void populateTroubleshootSettings(SettingsSection* section, const SettingsConfig& config,
                                      QObject* parent);
    // May add no row at all, depending on the configuration flags.
    void addAnalyticsSwitch(SettingsSection* section, const SettingsConfig& config,
                            QObject* parent);
    void populateProxySettings(SettingsSection* section, QObject* parent);
    void populateWebSettings(SettingsSection* section, QObject* parent);
    void populateCredentialsSettings(SettingsSection* section, const SettingsConfig& config,
                                     QObject* parent);
    void addMyRoomRows(SettingsSection* section, const SettingsConfig& config, QObject* parent);
    void addCredentialRows(SettingsSection* section, const SettingsConfig& config, bool showServices,
                           QObject* parent);
    void addLdapRows(SettingsSection* section, QObject* parent);
    void addPluvoUserNameRows(SettingsSection* section, QObject* parent);
    // Hands one kind's credentials from the row to the credentials manager.
    void updateCredentials(Zelq::Utils::Credentials::Type type, const SettingsCredentialItem* row,
                           bool silent);
    QString credentialsText(const SettingsItem* item, bool afterLanguageChange) const;
    bool setCredentialsText(const SettingsItem* item, const QString& text);
    void takeMainWindowToTemporaryCache();
    void returnMainWindowToUserCache();
    // The key is looked up in the application settings; defaultOn is the state used when nothing
    // is stored.
    SettingsItem* makeLoggingSwitch(SettingsItemTextId::Value textId, int key, bool defaultOn,
                                    QObject* parent);
    static bool focusWindowAlwaysOnTop();

    // Replaced by each populateSection() call and null once the session is destroyed, so test it
    // before use.
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<QML::MainWindow> m_MainWindow;
    QString m_MyRoomDialInNumber;
    QString m_MyRoomHostPin;
    QString m_MyRoomPin1;
    QString m_MyRoomPin2;
    QPointer<SettingsCredentialItem> m_LdapCredentialsItem;
    // Null until the web section has been filled, and again after its row is destroyed.
    QPointer<SettingsItem> m_ClearWebCacheItem;
    // Process-wide, so that a page rebuilt while the single-sign-on window is open starts disabled.
    static bool s_SsoWindowOpen;
};

} // namespace Settings
} // namespace Utils
