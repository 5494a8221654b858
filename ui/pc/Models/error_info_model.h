/*
 * Keeps the banner rows in one list and builds their wording from a row's id plus the session's
 * present configuration. setTexts() does that work in place and hands directory rows on to
 * setLdapTexts(), which also looks at the row's variant. Beside the list runs a reminder with its
 * own box and timer: a check of the emergency service shows the box, showing it starts the timer,
 * and the timeout tries to show it again. setUpE911Reminder() has to run first, because it fetches
 * the service manager and connects the timeout. Session, manager and box are held weakly and read
 * as null once destroyed.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <memory>

namespace Dialogs {
class MessageWindow;
}

namespace Zelq {
namespace Qorx {
class QorxErrorInfo;
}
namespace RedSkyEmergencyCallApi {
class RedSkyE911Manager;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Utils {
class SettingsValueBool;
}
} // namespace Zelq

namespace Models {

// The banner strip of the main window: one row per unavailable service or per action the
// user should take, derived from the session's state and raised by core signals. Also
// reminds the user of a missing emergency address.
class ErrorInfoModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Follow-up offered by a row. setTexts() assigns it for LDAP, LyncComException and
    // RedskyE911ServiceError; for other ids the value already in the row stays.
    enum ExtendedAction { None = 0, OpenLdapPreferences = 1, DisableLyncIntegration = 2, EditE911Address = 3 };
    Q_ENUM(ExtendedAction)

    enum Id {
        // Being zero, this is also the id of a default-built ErrorInfo, so an empty row is
        // recognised by its empty texts and not by its id. The id selects the case in setTexts(),
        // and a new value needs a case there.
        SIP = 0,
        XMPP = 1,
        Pluvo = 2,
        XMPPAndSIP = 3,
        Qorx = 4,
        QorxCallLogs = 5,
        DNDActive = 6,
        CallForwardActive = 7,
        LDAP = 8,
        Outlook = 9,
        EmergencyCalls = 10,
        ReadOnlyContacts = 11,
        CommsSessionLimit = 12,
        QorxCredentials = 13,
        AutomaticUpdateDownloadError = 14,
        AutomaticUpdateDownloadInProgress = 15,
        OutlookPlugin = 16,
        LyncComException = 17,
        ApiNotAvailable = 18,
        AutoReconfigureAvailable = 19,
        PluginRequiredDotNetMismatchError = 20,
        LongLiveTokenExpiring = 21,
        LongLiveTokenPermanentSaveFailed = 22,
        InternalCertificateExpiring = 23,
        RedskyE911ServiceError = 24,
    };
    Q_ENUM(Id)

    enum Roles { AllowIgnoreRole = 367 };

    // Which LDAP texts a row carries, so that a language change keeps them.
    enum class LdapVariant { ById, Credentials, Network };

    // A plain value that can be copied and filled in steps: set the id, and for LDAP the variant,
    // then let setTexts() write the wording.
    struct ErrorInfo
    {
        Id id = SIP;
        QString title;
        QString description;
        // Copies of a row refer to the same window and none of them owns it.
        QPointer<Dialogs::MessageWindow> messageWindow;
        ExtendedAction action = None;
        bool allowIgnore = false;
        // Set for the row whose description contains an anchor tag. setTexts() turns it on but
        // does not turn it off for other ids.
        bool enableLinks = false;
        // Set for the emergency-address row, whose description is HTML. Like enableLinks, it is
        // not reset when texts are rewritten.
        bool richText = false;
        // Read for LDAP rows alone. The default suits a row made from its id without further
        // detail.
        LdapVariant ldapVariant = LdapVariant::ById;
    };

    ErrorInfoModel(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);
    ~ErrorInfoModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Can be called again on the same row, since id and variant survive the call. Fields that a
    // case does not assign keep their old value.
    virtual void setTexts(ErrorInfo& row);
    virtual void addData(const ErrorInfo& row);

    void addDataById(Id id, bool allowIgnore);
    void appendDataById(QList<ErrorInfo>& list, Id id, bool allowIgnore);
    void toggleData(Id id, bool on);
    void removeData(Id id);
    void removeDataAt(int row);

    ErrorInfo ldapCredentialsErrorInfo();
    ErrorInfo ldapNetworkErrorInfo();
    QString qorxErrorTitle() const;
    QString qorxErrorDescription() const;

    // The rows the present state calls for, in display order.
    QList<ErrorInfo> getCurrentErrors();
    // The row at that position (a copy); an empty row outside the list.
    ErrorInfo rowAt(int row) const;

    // The emergency-address reminder box while it lives.
    Dialogs::MessageWindow* e911ReminderBox() const;
    // Reads through the timer pointer without a null test, so the timer has to exist before this
    // or e911ReminderInterval() is called.
    bool isE911ReminderTimerActive() const { return m_RedskyE911UserReminderTimer->isActive(); }
    int e911ReminderInterval() const { return m_RedskyE911UserReminderTimer->interval(); }

    Q_INVOKABLE void showExtendedInfo(int row);
    Q_INVOKABLE void infoIgnored(int row);

signals:
    void settingsActivated(Utils::Settings::SettingsPageType::Value page);
    void settingsActivated(Utils::Settings::SettingsPageType::Value page,
                           Utils::Settings::SettingsSectionType::Value section);
    void settingsActivated(Utils::Settings::SettingsPageType::Value page,
                           Utils::Settings::SettingsSectionType::Value section,
                           Utils::Settings::SettingsItemTextId::Value item);
    void credentialUpdateSelected(int days, bool onlyNotify);
    void pwdExpiryNotifyIgnored();
    void showConfigureUpdateDialog();

public slots:
    void contactsReadOnlyChanged(bool readOnly);
    void allowedToStartNewCommsSessionChanged();
    void automaticUpdateDownloadFailed(bool isMandatory);
    void automaticUpdateDownloadTriggered();
    void automaticUpdateDownloadInProgress();
    void automaticUpdateDownloadComplete();
    void onAutoReconfigureAvailable();
    void onLongLiveTokenAboutToExpireChanged(bool aboutToExpire);
    void onSaveLongLiveTokenPermanentlyFailed();
    void onLyncComExceptionChanged(bool exception);
    void onLyncComExceptionAccepted();
    void ldapQueryAuthenticationFailed(bool networkError);
    void ldapQueryAuthenticationFixed();
    void outlookFeatureChanged();
    void notifyCredentialsExpiry();
    void removeCredentialsExpiryNotification(bool remove);
    void qorxCallLogsReceived();
    void qorxCallLogsRetrievalFailed(int error, const Zelq::Qorx::QorxErrorInfo& errorInfo);
    void reconnectionStateChanged(Zelq::Sessions::SessionManagerBase* session, bool reconnecting);
    void openPreferencesLDAP();
    void updateSessionStatuses();
    // Passing false opens nothing and just clears m_E911InfoShown.
    void openE911AddressDialog(bool accepted);
    void showRedskyE911ErrorDialogIfNeeded();

protected:
    bool event(QEvent* event) override;

private:
    static QString idText(Id id);
    void connectSession();
    void connectCredentials();
    void connectUpdates();
    void checkPluginDotNet();
    void checkInternalCertificateExpired();
    bool isSessionAvailable(const Zelq::Sessions::SubSession* subSession) const;
    bool isQorxServiceAvailable() const;
    bool isPasswordExpiryNotificationDue() const;
    void addMissingLDAPServicesIfNeeded(QList<ErrorInfo>& list);
    void clearAllNetworkRelatedData();
    int rowOf(Id id) const;
    int configInt(int key) const;
    QString ldapSuffix() const;
    void setLdapTexts(ErrorInfo& row) const;
    Dialogs::MessageWindow* createMessageWindow(const QString& title, const QString& text,
                                                bool withCancel) const;

    // Emergency-address reminder.
    void setUpE911Reminder();
    void checkRedskyE911ServiceError();
    bool isE911ErrorPresent() const;
    void connectRedSkySignals();
    void disconnectRedSkySignals();
    void onRedSkyChanged();
    void onE911ReminderAnswered(bool accepted);
    void replaceE911Buttons(Dialogs::MessageWindow* box, bool withCancel) const;
    bool isE911AddressAccepted() const;
    QString e911Text(bool addressAccepted) const;

    // Not owned, and it may become null while the model lives, which is why the text code tests it
    // before calling through it.
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QList<std::shared_ptr<ErrorInfo>> m_Data;
    bool m_Reconnecting = false;
    bool m_DotNetAvailable = true;
    bool m_InternalCertExpiring = false;
    // Result of the latest checkRedskyE911ServiceError(), overwritten by each completed check.
    bool m_RedskyE911ServiceError = false;
    // While true, the reminder box is held back.
    bool m_E911InfoShown = false;
    Zelq::Utils::SettingsValueBool* m_PopupErrors = nullptr;
    QPointer<Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager> m_RedskyE911Manager;
    // Reused for later reminders while it lives; after its destruction the next reminder creates a
    // new box.
    QPointer<Dialogs::MessageWindow> m_RedskyE911ErrorDialog;
    // A running timer means the pause after the last reminder is not over, and no box is shown
    // until it is.
    QTimer* m_RedskyE911UserReminderTimer = nullptr;
    // Handles of the manager's signals, kept so that these can be dropped around the address
    // dialog while the timer's connection stays.
    QList<QMetaObject::Connection> m_RedSkyConnections;
};

} // namespace Models

// Lets a whole row travel inside a QVariant, which needs ErrorInfo to stay default-constructible
// and copyable.
Q_DECLARE_METATYPE(Models::ErrorInfoModel::ErrorInfo)
