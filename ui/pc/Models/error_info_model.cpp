/*
 * Keeps one row for each problem of a session that the user should know about. Rows change in two
 * ways: a slot adds or removes the single row its signal concerns, and updateSessionStatuses
 * compares all rows with a fresh list from getCurrentErrors. Either way a row enters through
 * addData, which refuses a second row with the same id, and leaves through removeDataAt, which
 * also closes its message box. Some checks run once at construction and just set a flag, so their
 * rows appear with the next comparison.
 */
#include "Models/error_info_model.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Enabler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/DotNetLookUp.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>

namespace Models {

using Zelq::Sessions::SessionManagerBase;
using Zelq::Sessions::SubSession;
namespace Key = Zelq::Configuration;

ErrorInfoModel::ErrorInfoModel(SessionManagerBase* session, QObject* parent)
    : QAbstractListModel(parent), m_Session(session), m_RedskyE911UserReminderTimer(new QTimer(this))
{
    m_RedskyE911UserReminderTimer->setSingleShot(true);
    if (!m_Session) {
        // Nothing to follow: an empty model that never fills.
        KWO_LOG(4) << "m_Session failed. Returning from failed assertion";
        return;
    }
    // Created before any signal is connected, so that the first row raised by a signal already
    // follows the pop-up setting.
    m_PopupErrors = new Zelq::Utils::SettingsValueBool(
        0, Zelq::Setting::SettingKey(Zelq::Setting::EnablePopupErrors), false, m_Session->userLocalData(), this);
    KWO_LOG(2) << "Error info model for the session created";

    connectSession();
    connectCredentials();
    connectUpdates();
    checkPluginDotNet();
    if (Zelq::Controllers::LyncController* lync = m_Session->lyncController())
        CHECKED_CONNECT(lync, &Zelq::Controllers::LyncController::lyncComExceptionChanged, this,
                        &ErrorInfoModel::onLyncComExceptionChanged);
    checkInternalCertificateExpired();
    setUpE911Reminder();

    // Without a widget as parent the model subscribes to language changes itself; event() then
    // renews the texts of its rows.
    if (!parent || !parent->isWidgetType())
        Utils::LanguageChangeHelper::Subscribe(this);
}

ErrorInfoModel::~ErrorInfoModel()
{
    KWO_LOG(2) << "Error info model destroyed";
    // The reminder box outlives the model; only the guard goes.
    m_RedskyE911ErrorDialog.clear();
}

void ErrorInfoModel::connectSession()
{
    SessionManagerBase* session = m_Session;
    // A change in one sub-session leads to a full comparison, because the rows are worked out from
    // the state of the whole session and not from the signal's arguments.
    CHECKED_CONNECT(session, &SessionManagerBase::subSessionStateChanged, this,
                    &ErrorInfoModel::updateSessionStatuses);
    CHECKED_CONNECT(session, &SessionManagerBase::reconnectionStateChanged, this,
                    &ErrorInfoModel::reconnectionStateChanged);
    CHECKED_CONNECT(session, &SessionManagerBase::longLiveTokenAboutToExpireChanged, this,
                    &ErrorInfoModel::onLongLiveTokenAboutToExpireChanged);
    if (Zelq::Controllers::QorxCallHistory* history = session->qorxCallHistoryController()) {
        CHECKED_CONNECT(history, &Zelq::Controllers::QorxCallHistory::qorxCallLogsReceived, this,
                        &ErrorInfoModel::qorxCallLogsReceived);
        CHECKED_CONNECT(history, &Zelq::Controllers::QorxCallHistory::qorxCallLogsRetrievalFailed, this,
                        &ErrorInfoModel::qorxCallLogsRetrievalFailed);
    }
    if (Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = session->contactsManager())
        CHECKED_CONNECT(contacts.Ptr(), &Zelq::Contacts::Contacts::readOnlyChanged, this,
                        &ErrorInfoModel::contactsReadOnlyChanged);
}

void ErrorInfoModel::connectCredentials()
{
    Zelq::Qorx::QorxCredentialsControl* control = m_Session->getQorxCredentialsControl();
    if (!control)
        return;
    using Control = Zelq::Qorx::QorxCredentialsControl;
    // Connected in both directions: the first two carry the user's choices from this model to the
    // control, the rest bring the control's notices back.
    CHECKED_CONNECT(this, &ErrorInfoModel::credentialUpdateSelected, control, &Control::credentialsUpdateNeeded);
    CHECKED_CONNECT(this, &ErrorInfoModel::pwdExpiryNotifyIgnored, control,
                    &Control::storeNotificationCancelledTimeStamp);
    CHECKED_CONNECT(control, &Control::notifyCredentialsExpiry, this, &ErrorInfoModel::notifyCredentialsExpiry);
    CHECKED_CONNECT(control, &Control::removeExpiryNotification, this,
                    [this] { removeCredentialsExpiryNotification(true); });
    // A failed password change passes false, which leaves the notice in place; the removal signal
    // above passes true and drops it unconditionally.
    CHECKED_CONNECT(control, &Control::passwordChangeResult, this,
                    [this](bool success) { removeCredentialsExpiryNotification(success); });
}

void ErrorInfoModel::connectUpdates()
{
    using Handler = Zelq::VersionUpdateControl::VersionUpdateHandler;
    if (Handler* handler = m_Session->getVersionUpdateHandler()) {
        CHECKED_CONNECT(handler, &Handler::downloadError, this, &ErrorInfoModel::automaticUpdateDownloadFailed);
        // One signal drives two slots, which Qt calls in the order of connection: the progress row
        // is raised first, then the row of an earlier failed download is removed.
        CHECKED_CONNECT(handler, &Handler::downloadStarted, this,
                        &ErrorInfoModel::automaticUpdateDownloadInProgress);
        CHECKED_CONNECT(handler, &Handler::downloadStarted, this,
                        &ErrorInfoModel::automaticUpdateDownloadTriggered);
        CHECKED_CONNECT(handler, &Handler::downloadComplete, this,
                        &ErrorInfoModel::automaticUpdateDownloadComplete);
    }
    CHECKED_CONNECT(m_Session.data(), &SessionManagerBase::autoReconfigureAvailable, this,
                    &ErrorInfoModel::onAutoReconfigureAvailable);
    CHECKED_CONNECT(this, &ErrorInfoModel::showConfigureUpdateDialog, m_Session.data(),
                    &SessionManagerBase::onShowConfigureUpdateDialog);
    if (Zelq::LoginHandler* login = m_Session->getLoginHandler())
        CHECKED_CONNECT(login, &Zelq::LoginHandler::LLTPermanentSaveFailed, this,
                        &ErrorInfoModel::onSaveLongLiveTokenPermanentlyFailed);
}

// List model

// A list: rows have no children, or views and testers would descend into them.
int ErrorInfoModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Data.size(); }

QVariant ErrorInfoModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Data.size())
        return QVariant();
    const ErrorInfo& row = *m_Data.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case Qt::StatusTipRole:
        return row.description;
    case AllowIgnoreRole:
        return row.allowIgnore;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ErrorInfoModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(AllowIgnoreRole, "allowIgnore");
    return names;
}

// Returns a copy, so the caller can keep it after the row is gone. A row out of range gives a
// default ErrorInfo instead of an error.
ErrorInfoModel::ErrorInfo ErrorInfoModel::rowAt(int row) const
{
    return row >= 0 && row < m_Data.size() ? *m_Data.at(row) : ErrorInfo();
}

// Rows

QString ErrorInfoModel::idText(Id id)
{
    const QMetaEnum e = QMetaEnum::fromType<Id>();
    const char* key = e.valueToKey(id);
    // Gives, for example, Models::ErrorInfoModel::Id(SIP). A value the enum does not know has no
    // key, so its number stands in the brackets instead.
    return QStringLiteral("%1::%2(%3)")
        .arg(QStringLiteral("Models::ErrorInfoModel"), QString::fromLatin1(e.name()),
             key ? QString::fromLatin1(key) : QString::number(int(id)));
}

// The id is the key of a row: addData lets no second one in, so the first match is the only match.
// Callers must allow for -1 when the id has no row.
int ErrorInfoModel::rowOf(Id id) const
{
    for (int i = 0; i < m_Data.size(); ++i)
        if (m_Data.at(i)->id == id)
            return i;
    return -1;
}

void ErrorInfoModel::addData(const ErrorInfo& row)
{
    // The row already there wins and keeps its texts, its ignore setting and its open box. To
    // refresh a row, remove it first, as notifyCredentialsExpiry does.
    if (rowOf(row.id) >= 0)
        return;
    KWO_LOG(2) << "Error info raised: " << idText(row.id) << " text: " << row.title;
    beginInsertRows(QModelIndex(), m_Data.size(), m_Data.size());
    m_Data.append(std::make_shared<ErrorInfo>(row));
    endInsertRows();
    // Runs after endInsertRows, so that whatever the box or its signals set off finds the new row
    // in place.
    if (m_PopupErrors && m_PopupErrors->value())
        showExtendedInfo(m_Data.size() - 1);
}

void ErrorInfoModel::addDataById(Id id, bool allowIgnore)
{
    ErrorInfo row;
    row.id = id;
    row.allowIgnore = allowIgnore;
    setTexts(row);
    // setTexts decides by id, and an id left without a title raises no row. Callers that look the
    // row up afterwards must therefore expect -1.
    if (!row.title.isEmpty())
        addData(row);
}

// The counterpart of addDataById for a list that is still being put together: the model is not
// touched, no view is told and duplicates are not checked. addData does that when the list is
// applied.
void ErrorInfoModel::appendDataById(QList<ErrorInfo>& list, Id id, bool allowIgnore)
{
    ErrorInfo row;
    row.id = id;
    row.allowIgnore = allowIgnore;
    setTexts(row);
    if (!row.title.isEmpty())
        list.append(row);
}

void ErrorInfoModel::removeData(Id id)
{
    KWO_LOG(2) << "Removing data: " << int(id);
    const int row = rowOf(id);
    // An id without a row is no error, so slots can call this without knowing whether the problem
    // was ever raised.
    if (row < 0)
        return;
    KWO_LOG(2) << "Found data at " << row;
    removeDataAt(row);
}

// The row must be in range, since nothing is checked here; callers pass a row from rowOf, from a
// loop over m_Data or after a check of their own.
void ErrorInfoModel::removeDataAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // Holds on to the entry after it has left the list, because the log line and the closing of
    // its box still need it.
    const std::shared_ptr<ErrorInfo> info = m_Data.takeAt(row);
    KWO_LOG(2) << "Removing error info: " << idText(info->id) << ", text: " << info->title;
    if (info->messageWindow)
        info->messageWindow->close();
    endRemoveRows();
}

void ErrorInfoModel::toggleData(Id id, bool on)
{
    if (on)
        addDataById(id, false);
    else
        removeData(id);
}

// Reconciliation

int ErrorInfoModel::configInt(int key) const
{
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    // A missing session or configuration reads as 0, and so does a value that is not a number.
    return config ? config->value(key).toInt() : 0;
}

bool ErrorInfoModel::isSessionAvailable(const SubSession* subSession) const
{
    // A sub-session that was not started is no failure. Once started, an active reconnection
    // counts as unavailable whatever the state says, so it is tested first; a plain Connecting
    // still counts as available and raises no row.
    if (!subSession->isStarted())
        return true;
    if (subSession->reconnectionActive())
        return false;
    const SubSession::State state = subSession->getState();
    return state == SubSession::Connecting || state == SubSession::Connected;
}

bool ErrorInfoModel::isQorxServiceAvailable() const
{
    const SubSession* qorx = m_Session ? m_Session->qorxSession() : nullptr;
    // The service counts as available when nothing depends on it: there is no enabled sub-session,
    // or neither other-device calls nor call settings are configured.
    if (!qorx || !qorx->isEnabled()
        || !(configFlag(m_Session, Key::KOtherDeviceCalls) || configFlag(m_Session, Key::KCallSettings)))
        return true;
    return !(m_Reconnecting || !isSessionAvailable(qorx));
}

bool ErrorInfoModel::isPasswordExpiryNotificationDue() const
{
    Zelq::Qorx::QorxCredentialsControl* control = m_Session ? m_Session->getQorxCredentialsControl() : nullptr;
    if (!control)
        return false;
    const int days = control->getDaysToPasswordExpiry();
    // With a warning period of 14 days, 15 days left is not due, while 14 is. Negative values pass
    // whatever the period is.
    if (!(days < 0 || days <= configInt(Key::KPasswordWarningDays)))
        return false;
    const qint64 dismissed =
        Zelq::Setting::Settings(0, m_Session->userLocalData())
            .value(Zelq::Setting::SettingKey(Zelq::Setting::LastNoticeDismissal), qint64(0), false)
            .toLongLong();
    // Compares calendar days, not 24-hour spans. A notice dismissed at 23:50 is due again at
    // 00:10, one day later by date, while one dismissed at 08:00 stays away at 20:00. With nothing
    // stored the value is 0, a date in 1970, so the notice is due. qAbs also lets a dismissal
    // dated in the future count.
    const QDateTime now = Zelq::Utils::now();
    const QDate today = now.date();
    const QDate dismissedDay = QDateTime::fromMSecsSinceEpoch(dismissed, now.timeSpec()).date();
    return qAbs(dismissedDay.daysTo(today)) >= 1;
}

void ErrorInfoModel::addMissingLDAPServicesIfNeeded(QList<ErrorInfo>& list)
{
    // Chooses between two rows when the directory is not authenticated: false gives the one built
    // from the LDAP id, true the one about credentials.
    bool flag = false;
    if (m_Session->isLdapAuthenticated(flag))
        return;
    if (!flag) {
        KWO_LOG(2) << "Creating.";
        appendDataById(list, LDAP, false);
    } else {
        KWO_LOG(2) << "Appending.";
        list.append(ldapCredentialsErrorInfo());
    }
}

// Works out from the session's present state and the stored flags which problems hold now. The
// order of the checks is the order in which new rows reach the view. It is not a pure query,
// because the password check below may remove a row from the model.
QList<ErrorInfoModel::ErrorInfo> ErrorInfoModel::getCurrentErrors()
{
    QList<ErrorInfo> list;
    if (!m_Session)
        return list;

    // Offline mode counts as available, so working offline on purpose raises no chat error. A
    // disabled chat session is fine too, but a missing one is reported.
    bool chatAvailable;
    Zelq::Controllers::IPresenceController* presence = m_Session->presenceController();
    if (presence && presence->isOfflineMode())
        chatAvailable = true;
    else if (const SubSession* xmpp = m_Session->xmppSession())
        chatAvailable = !xmpp->isEnabled() || isSessionAvailable(xmpp);
    else
        chatAvailable = false;

    // Starts as false, so a missing call session is reported, while one that is present but
    // disabled is not.
    bool callsAvailable = false;
    if (const SubSession* sip = m_Session->sipSession())
        callsAvailable = !sip->isEnabled() || isSessionAvailable(sip);

    const bool emergencyUnsupported =
        configFlag(m_Session, Key::KEmergencyCallsWarning) && !configFlag(m_Session, Key::KEmergencyCallsSupported);

    // During a reconnection these rows are left out, so that one lost connection does not fill the
    // list with an error for each service. The emergency call row is left out with them.
    if (!m_Reconnecting) {
        if (!isQorxServiceAvailable())
            appendDataById(list, Qorx, false);
        if (!chatAvailable)
            appendDataById(list, XMPP, false);
        if (!callsAvailable)
            appendDataById(list, SIP, false);
        if (emergencyUnsupported)
            appendDataById(list, EmergencyCalls, false);
        KWO_LOG(2) << "Checking the directory's authentication";
        addMissingLDAPServicesIfNeeded(list);
    }

    // The configuration flag comes first, so the timer function is not called at all when the
    // notice is switched off.
    if (configFlag(m_Session, Key::KTokenExpiryNotice) && m_Session->resetTokenExpiringTimer())
        appendDataById(list, LongLiveTokenExpiring, false);
    if (Zelq::LoginHandler* login = m_Session->getLoginHandler())
        if (login->getLLTPermanentSaveFail())
            appendDataById(list, LongLiveTokenPermanentSaveFailed, true);
    // During a reconnection a password notice that is already shown may stay, but no new one is
    // raised. When it is no longer due it is missing from the list, and updateSessionStatuses then
    // drops its row.
    if ((!m_Reconnecting || rowOf(QorxCredentials) >= 0) && isPasswordExpiryNotificationDue()) {
        // Replaced, so that it moves to the end with fresh texts.
        removeData(QorxCredentials);
        appendDataById(list, QorxCredentials, true);
    }
    if (!m_Session->isOutlookAvailable())
        appendDataById(list, Outlook, false);
    if (Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_Session->contactsManager())
        if (contacts->isReadOnly())
            appendDataById(list, ReadOnlyContacts, false);
    if (m_Session->isAutoReconfigureAvailable())
        appendDataById(list, AutoReconfigureAvailable, false);
    if (Zelq::Controllers::LyncController* lync = m_Session->lyncController())
        if (lync->getComException())
            appendDataById(list, LyncComException, false);
    if (AppContext* app = AppContext::instance())
        if (app->isApiProviderServerMissing())
            appendDataById(list, ApiNotAvailable, false);
    // This flag and the certificate flag are set while the model is constructed; this is where
    // they become rows.
    if (!m_DotNetAvailable)
        appendDataById(list, PluginRequiredDotNetMismatchError, false);
    if (m_InternalCertExpiring)
        appendDataById(list, InternalCertificateExpiring, false);
    if (m_RedskyE911ServiceError)
        appendDataById(list, RedskyE911ServiceError, false);
    return list;
}

// Brings the rows in line with getCurrentErrors. With rows SIP and Outlook and a current list of
// XMPP and Outlook, SIP is removed, Outlook stays untouched and XMPP is appended. A row whose id
// is not in the current list goes, whichever slot raised it.
void ErrorInfoModel::updateSessionStatuses()
{
    if (!m_Session)
        return;
    // Outside the Operating state the rows are left as they are, neither cleared nor added to.
    if (m_Session->getState() != SessionManagerBase::Operating) {
        KWO_LOG(2) << "Not operating. Returning.";
        return;
    }
    // Must come before the loops over m_Data, since building the list can itself remove the
    // password row.
    const QList<ErrorInfo> current = getCurrentErrors();
    if (current.isEmpty() && m_Data.isEmpty())
        return;
    // Runs from the end, because a removal shifts just the rows behind it, and those have been
    // looked at already.
    for (int row = m_Data.size() - 1; row >= 0; --row) {
        bool found = false;
        for (const ErrorInfo& entry : current) {
            KWO_LOG(1) << "Looking for data: " << int(entry.id) << " text: " << entry.title;
            if (entry.id == m_Data.at(row)->id) {
                KWO_LOG(1) << "Found.";
                found = true;
                break;
            }
        }
        if (!found) {
            KWO_LOG(2) << "Did not find. Removing at " << row;
            removeDataAt(row);
        }
    }
    // Entries that already have a row are turned away by addData, so surviving rows keep their
    // place and their message box.
    for (const ErrorInfo& entry : current) {
        KWO_LOG(2) << "Adding data: " << int(entry.id) << " text: " << entry.title;
        addData(entry);
    }
}

// Removes the rows tied to a connection without asking whether the problems persist; those that do
// come back with the next updateSessionStatuses.
void ErrorInfoModel::clearAllNetworkRelatedData()
{
    for (Id id : {Qorx, XMPP, Pluvo, SIP, LDAP}) {
        KWO_LOG(2) << "Clearing: " << int(id);
        removeData(id);
    }
}

void ErrorInfoModel::checkPluginDotNet()
{
    using namespace Zelq::Setting;
    // The .NET lookup is made just when one of the two plugin features is enabled. Nothing sets
    // the flag back to true here, so the result holds for the life of the model.
    if ((m_Session->checkIfFeatureEnabled(FeaturePluginA, FeatureInstalledA)
         || m_Session->checkIfFeatureEnabled(FeaturePluginB, FeatureInstalledB))
        && !Zelq::Utils::DotNetLookUp::pluginRequiredDotNetAvailable())
        m_DotNetAvailable = false;
}

void ErrorInfoModel::checkInternalCertificateExpired()
{
    GUARD_RETURN(m_Session);
    const bool enabled = configFlag(m_Session, Key::KCertificateExpiryNotice);
    const int warnBeforeDays = configInt(Key::KCertificateWarnBeforeDays);
    const int frequencyOfDays = configInt(Key::KCertificateWarnFrequencyDays);
    Zelq::LoginHandler* login = m_Session->getLoginHandler();
    const int daysLeft = login ? login->getInternalCertExpiryDaysLeft() : 0;

    Zelq::Setting::Settings settings(1);
    const Zelq::Setting::SettingKey lastWarningKey(Zelq::Setting::LastCertExpiryWarning);
    const QDateTime lastWarning = settings.value(lastWarningKey, QVariant(), false).toDateTime();
    // A 0 covers two cases, no warning stored yet and one given today, and both pass the interval
    // test below.
    const qint32 daysSinceLastWarning =
        lastWarning.isValid() ? qint32(qAbs(Zelq::Utils::now().date().daysTo(lastWarning.date()))) : 0;

    KWO_LOG(2) << "Internal certificate going to expire in " << daysLeft << " day[s]";
    KWO_LOG(2) << "Certificate expiry notification enabled " << enabled << "\twarnBeforeDays "
               << warnBeforeDays << "\tfrequencyOfDays " << frequencyOfDays << "\tdaysSinceLastWarning "
               << daysSinceLastWarning;
    // With a limit of 30 days and an interval of 7, a certificate with 20 days left is not
    // reported if the last warning was 3 days ago, but is if it was 7. With 31 days left it is not
    // reported at all.
    if (!enabled || daysLeft > warnBeforeDays
        || (daysSinceLastWarning != 0 && daysSinceLastWarning < frequencyOfDays))
        return;
    KWO_LOG(2) << "Showing Internal Certificate Expiry Warning....";
    m_InternalCertExpiring = true;
    // Storing the present time restarts the interval, so the next start of the model measures from
    // this warning.
    settings.setValue(lastWarningKey, Zelq::Utils::now());
}

// Slots

void ErrorInfoModel::contactsReadOnlyChanged(bool readOnly) { toggleData(ReadOnlyContacts, readOnly); }

void ErrorInfoModel::allowedToStartNewCommsSessionChanged()
{
    // sender() is set just while a signal is being delivered, so this slot works when connected to
    // an Enabler's signal and does nothing when called directly.
    auto* enabler = qobject_cast<Zelq::Actions::Enabler*>(sender());
    if (!enabler)
        return;
    if (enabler->isEnabled(Zelq::Actions::Action::Id(4)))
        removeData(CommsSessionLimit);
    else
        addDataById(CommsSessionLimit, false);
}

void ErrorInfoModel::automaticUpdateDownloadFailed(bool isMandatory)
{
    // A failed mandatory update raises no row here.
    if (!isMandatory)
        addDataById(AutomaticUpdateDownloadError, false);
}

void ErrorInfoModel::automaticUpdateDownloadTriggered() { removeData(AutomaticUpdateDownloadError); }

void ErrorInfoModel::automaticUpdateDownloadInProgress()
{
    addDataById(AutomaticUpdateDownloadInProgress, false);
    // Opens the box without regard to the pop-up setting. If no row was raised, rowOf gives -1,
    // which showExtendedInfo ignores.
    showExtendedInfo(rowOf(AutomaticUpdateDownloadInProgress));
}

void ErrorInfoModel::automaticUpdateDownloadComplete() { removeData(AutomaticUpdateDownloadInProgress); }

void ErrorInfoModel::onAutoReconfigureAvailable()
{
    addDataById(AutoReconfigureAvailable, false);
    // For this id showExtendedInfo opens no box but emits showConfigureUpdateDialog, which
    // connectUpdates has tied to the session.
    showExtendedInfo(rowOf(AutoReconfigureAvailable));
}

void ErrorInfoModel::onLongLiveTokenAboutToExpireChanged(bool aboutToExpire)
{
    KWO_LOG(2) << "Login token about to expire: " << aboutToExpire;
    // With the notice switched off the signal has no effect in either direction.
    if (configFlag(m_Session, Key::KTokenExpiryNotice))
        toggleData(LongLiveTokenExpiring, aboutToExpire);
}

void ErrorInfoModel::onSaveLongLiveTokenPermanentlyFailed() { addDataById(LongLiveTokenPermanentSaveFailed, true); }

void ErrorInfoModel::onLyncComExceptionChanged(bool exception)
{
    if (exception)
        addDataById(LyncComException, false);
    else
        removeData(LyncComException);
}

void ErrorInfoModel::onLyncComExceptionAccepted()
{
    // Accepting the box switches the setting off but leaves the row, which goes when
    // onLyncComExceptionChanged reports false.
    if (Zelq::Controllers::LyncController* lync = m_Session ? m_Session->lyncController() : nullptr)
        lync->enableLyncUISetting(false);
}

void ErrorInfoModel::ldapQueryAuthenticationFailed(bool networkError)
{
    KWO_LOG(2) << "Directory authentication failed, network error " << networkError;
    addData(networkError ? ldapNetworkErrorInfo() : ldapCredentialsErrorInfo());
}

void ErrorInfoModel::ldapQueryAuthenticationFixed()
{
    KWO_LOG(2) << "Directory authentication fixed";
    removeData(LDAP);
}

void ErrorInfoModel::outlookFeatureChanged()
{
    if (m_Session && !m_Session->isOutlookAvailable()) {
        QList<ErrorInfo> rows;
        appendDataById(rows, Outlook, false);
        if (!rows.isEmpty())
            addData(rows.first());
    } else {
        removeData(Outlook);
    }
}

void ErrorInfoModel::notifyCredentialsExpiry()
{
    // Removed before the check, so a notice still due returns at the end with fresh texts, and one
    // no longer due is gone.
    removeData(QorxCredentials);
    if (isPasswordExpiryNotificationDue())
        addDataById(QorxCredentials, true);
}

void ErrorInfoModel::removeCredentialsExpiryNotification(bool remove)
{
    if (remove)
        removeData(QorxCredentials);
}

void ErrorInfoModel::qorxCallLogsReceived() { removeData(QorxCallLogs); }

void ErrorInfoModel::qorxCallLogsRetrievalFailed(int, const Zelq::Qorx::QorxErrorInfo&)
{
    // Without a network the failed retrieval is no news of its own, so no row is raised. A later
    // successful retrieval removes the row.
    if (Zelq::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        addDataById(QorxCallLogs, false);
}

void ErrorInfoModel::reconnectionStateChanged(SessionManagerBase*, bool reconnecting)
{
    // Both the start and the end of a reconnection clear the network rows. The new flag then
    // decides whether the next comparison may raise them again.
    m_Reconnecting = reconnecting;
    clearAllNetworkRelatedData();
}

void ErrorInfoModel::openPreferencesLDAP()
{
    emit settingsActivated(Utils::Settings::SettingsPageType::Advanced,
                           Utils::Settings::SettingsSectionType::Credentials,
                           Utils::Settings::SettingsItemTextId::LDAPCredentials);
}

// "More" and "Close"

Dialogs::MessageWindow* ErrorInfoModel::createMessageWindow(const QString& title, const QString& text,
                                                            bool withCancel) const
{
    // Cancel is offered where OK sets off an action the user may decline; a purely informative box
    // gets OK alone.
    const QDialogButtonBox::StandardButtons buttons =
        withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
    return new Dialogs::MessageWindow(nullptr, title, text, false, QStyle::SP_MessageBoxInformation, buttons,
                                      false, false, false, true);
}

void ErrorInfoModel::showExtendedInfo(int row)
{
    if (row < 0 || row >= m_Data.size())
        return;
    ErrorInfo info = *m_Data.at(row);
    KWO_LOG(2) << "extended info clicked for: " << int(info.id);

    // The password notice has no box of its own: the signal hands the remaining days to the
    // credentials control, which takes over from there.
    if (info.id == QorxCredentials) {
        if (Zelq::Qorx::QorxCredentialsControl* control = m_Session ? m_Session->getQorxCredentialsControl() : nullptr) {
            const int days = control->getDaysToPasswordExpiry();
            KWO_LOG(2) << "daysToExpiry: " << days;
            emit credentialUpdateSelected(days, true);
        }
        return;
    }
    if (info.id == AutoReconfigureAvailable) {
        emit showConfigureUpdateDialog();
        return;
    }

    // The box is made on first use and remembered in the row, since info is just a copy. Asking
    // again shows the same box, and removeDataAt finds it there to close it.
    if (!info.messageWindow) {
        info.messageWindow = createMessageWindow(info.title, info.description, info.action != None);
        m_Data.at(row)->messageWindow = info.messageWindow;
    }
    Dialogs::MessageWindow* box = info.messageWindow;
    if (!box)
        return;
    if (info.action == EditE911Address) {
        replaceE911Buttons(box, true);
        m_E911InfoShown = true;
    }
    if (info.richText)
        box->enableRichText();
    if (info.enableLinks)
        box->enableHyperlinks();
    box->showAndActivate();
    // Only this model's connections go: the box's own wiring and the window manager's stay.
    QObject::disconnect(box, nullptr, this, nullptr);
    // Connected afresh each time the box is shown. As the earlier connections were dropped,
    // opening the same box three times still runs the action once on OK. This happens after
    // showAndActivate, so that call must return without waiting for the answer.
    switch (info.action) {
    case EditE911Address:
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::accepted, this,
                        [this](bool accepted, bool) { openE911AddressDialog(accepted); });
        break;
    case OpenLdapPreferences:
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this, &ErrorInfoModel::openPreferencesLDAP);
        break;
    case DisableLyncIntegration:
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                        &ErrorInfoModel::onLyncComExceptionAccepted);
        break;
    case None:
        break;
    }
}

void ErrorInfoModel::infoIgnored(int row)
{
    if (row < 0 || row >= m_Data.size())
        return;
    // Read before the removal, after which the row number would point at another entry or past the
    // end.
    const Id id = m_Data.at(row)->id;
    removeDataAt(row);
    // Lets the credentials control store the time of the dismissal; other ignored rows leave no
    // trace.
    if (id == QorxCredentials)
        emit pwdExpiryNotifyIgnored();
}

bool ErrorInfoModel::event(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange)
        return QObject::event(event);
    // Texts are rebuilt from the id on a copy and written back, so rows keep their order and no
    // row is removed or inserted. The empty role list tells views that any role may have changed.
    for (int row = 0; row < m_Data.size(); ++row) {
        ErrorInfo copy = *m_Data.at(row);
        setTexts(copy);
        *m_Data[row] = copy;
        emit dataChanged(index(row), index(row), {});
    }
    return true;
}

} // namespace Models
