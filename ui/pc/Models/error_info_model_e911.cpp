// The emergency-address reminder of the banner model.
#include "Models/error_info_model.h"

#include "Dialogs/message_window.h"
#include "Dialogs/redsky_e911_address_dialog.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Utils.h>

#include <QCoreApplication>
#include <QPushButton>

namespace Models {

namespace Key = Zelq::Configuration;
using Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager;
using Zelq::Setting::SettingKey;

namespace {
// Used both to write and to read the stored due time, so the two sides must share it. 5 March
// 2024, 14:07:09.250 is stored as 05.03.2024.14:07:09.250. A value in another format fails to
// parse and counts as no due time.
const char kDueTimeFormat[] = "dd.MM.yyyy.hh:mm:ss.zzz";
} // namespace

Dialogs::MessageWindow* ErrorInfoModel::e911ReminderBox() const { return m_RedskyE911ErrorDialog.data(); }

// A value that was never stored counts as not accepted, which leads to the "Add Address" wording.
bool ErrorInfoModel::isE911AddressAccepted() const
{
    return Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .value(SettingKey(Zelq::Setting::E911AddressAccepted), false, false)
        .toBool();
}

// Needs a live session and an existing timer, as both are used without a test.
void ErrorInfoModel::setUpE911Reminder()
{
    Zelq::Setting::Settings user(0, m_Session->userLocalData());
    // Each setup refills the number of allowed cancellations from the configuration;
    // onE911ReminderAnswered() then takes them away one at a time.
    user.setValue(SettingKey(Zelq::Setting::E911ReminderCount), configInt(Key::KE911ReminderCount));
    m_RedskyE911Manager = m_Session->redSkyManager();
    CHECKED_CONNECT(m_RedskyE911UserReminderTimer, &QTimer::timeout, this,
                    &ErrorInfoModel::showRedskyE911ErrorDialogIfNeeded);
    // Without the emergency-address service the session has no manager: nothing to check.
    if (m_RedskyE911Manager)
        checkRedskyE911ServiceError();
    connectRedSkySignals();

    const QDateTime due = QDateTime::fromString(
        user.value(SettingKey(Zelq::Setting::E911NextReminder), QString(), false).toString(),
        QLatin1String(kDueTimeFormat));
    // Nothing stored, or text that does not parse, means there is no earlier pause to resume.
    if (!due.isValid())
        return;
    // Negative when the due time has already passed.
    const qint64 ms = Zelq::Utils::now().msecsTo(due);
    KWO_LOG(2) << QStringLiteral("Next E911 user reminder timer in %1 millisecs ").arg(ms);
    // Resumes the rest of a pause begun in an earlier run. With 90000 ms left the timer starts;
    // with 60000 or less it stays idle. QTimer takes an int, so longer waits are capped at
    // 2147483647 ms, about 24.8 days.
    if (ms > 60000)
        m_RedskyE911UserReminderTimer->start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
}

// The flag and the manager are tested first, so the manager is not queried when the service is off
// or absent.
bool ErrorInfoModel::isE911ErrorPresent() const
{
    if (!configFlag(m_Session, Key::KE911Service) || !m_RedskyE911Manager)
        return false;
    const int status = m_RedskyE911Manager->getLocationState();
    // An error type alone is not enough: in location states 1 and 3 it is disregarded.
    return status != 1 && status != 3 && m_RedskyE911Manager->getErrorType() != 0;
}

void ErrorInfoModel::checkRedskyE911ServiceError()
{
    if (!(m_Session && m_RedskyE911Manager)) {
        KWO_LOG(4) << "m_Session && m_RedskyE911Manager" << " " << "failed. Returning from failed assertion";
        return;
    }
    m_RedskyE911ServiceError = isE911ErrorPresent();
    if (m_RedskyE911ServiceError)
        showRedskyE911ErrorDialogIfNeeded();
}

// Starts from an empty button row because the box is reused, and both the label and the need for
// Cancel can change between showings.
void ErrorInfoModel::replaceE911Buttons(Dialogs::MessageWindow* box, bool withCancel) const
{
    box->clearButtons();
    box->addButton(isE911AddressAccepted() ? tr("Edit Address") : tr("Add Address"), QDialogButtonBox::AcceptRole,
                   false);
    if (withCancel)
        box->addButton(tr("Cancel"), QDialogButtonBox::RejectRole, false);
}

// Reached from the timer and from each service check, so the tests at the top decide whether a
// reminder is due at all.
void ErrorInfoModel::showRedskyE911ErrorDialogIfNeeded()
{
    if (m_RedskyE911UserReminderTimer->isActive()) {
        KWO_LOG(2) << "E911 User Reminder Timer is active, hence not showing E911 Error popup";
        return;
    }
    if (!isE911ErrorPresent() || Dialogs::RedskyE911AddressDialog::isDialogOpen() || m_E911InfoShown)
        return;

    const QString title = tr("E911 Service Error");
    const QString text = e911Text(isE911AddressAccepted());
    // Title and text are renewed even if the box is on screen, so the wording follows a change of
    // the accepted state.
    if (m_RedskyE911ErrorDialog) {
        m_RedskyE911ErrorDialog->setPopupTitle(title);
        m_RedskyE911ErrorDialog->setText(text);
    } else {
        m_RedskyE911ErrorDialog = createMessageWindow(title, text, false);
    }
    Dialogs::MessageWindow* box = m_RedskyE911ErrorDialog;
    // Buttons, flags and the connection are renewed just for a hidden box. In Qt, setWindowFlags()
    // hides a visible window, so doing this on screen would make the box vanish.
    if (!box->isVisible()) {
        const int cancelsLeft = Zelq::Setting::Settings(0, m_Session->userLocalData())
                                    .value(SettingKey(Zelq::Setting::E911ReminderCount), 0, false)
                                    .toInt();
        replaceE911Buttons(box, cancelsLeft != 0);
        // Once the cancellations are used up the box has no close button either.
        box->setWindowFlags(cancelsLeft != 0 ? Qt::Window | Qt::WindowStaysOnTopHint
                                             : Qt::Window | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
        box->enableRichText();
        // A reused box still carries the connection of its last showing. Without this, one refusal
        // at the second showing would be handled twice and use up two cancellations.
        QObject::disconnect(box, nullptr, this, nullptr);
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::accepted, this,
                        [this](bool accepted, bool) { onE911ReminderAnswered(accepted); });
        box->showAndActivate();
    }

    // The configured value is in minutes: 30 gives 1800000 ms. Zero stores no due time and leaves
    // the timer idle.
    const int interval = configInt(Key::KE911ReminderInterval) * 60000;
    if (interval == 0)
        return;
    const QString due = Zelq::Utils::now().addMSecs(interval).toString(QLatin1String(kDueTimeFormat));
    KWO_LOG(2) << "Next E911 User Reminder shall be at " << due;
    // Stored per user so that setUpE911Reminder() can resume the pause after a restart.
    Zelq::Setting::Settings(0, m_Session->userLocalData()).setValue(SettingKey(Zelq::Setting::E911NextReminder), due);
    m_RedskyE911UserReminderTimer->start(interval);
}

// With 2 cancellations left, the first refusal stores 1 and the second 0; from then on the box is
// built without Cancel. The count does not go below zero.
void ErrorInfoModel::onE911ReminderAnswered(bool accepted)
{
    if (accepted) {
        openE911AddressDialog(true);
        return;
    }
    Zelq::Setting::Settings user(0, m_Session ? m_Session->userLocalData() : nullptr);
    const SettingKey key(Zelq::Setting::E911ReminderCount);
    const int left = user.value(key, 0, false).toInt();
    if (left > 0)
        user.setValue(key, left - 1);
}

void ErrorInfoModel::openE911AddressDialog(bool accepted)
{
    if (accepted && m_Session) {
        // Manager signals are cut off while the dialog is brought up. One explicit check and
        // status update below take the place of what they would have triggered.
        disconnectRedSkySignals();
        auto* dialog = new Dialogs::RedskyE911AddressDialog(m_Session->userLocalData(), m_RedskyE911Manager, false);
        dialog->showAndActivate();
        // As long as the address dialog counts as open, this updates the flag without raising the
        // reminder box.
        checkRedskyE911ServiceError();
        updateSessionStatuses();
        connectRedSkySignals();
    }
    m_E911InfoShown = false;
}

void ErrorInfoModel::onRedSkyChanged()
{
    checkRedskyE911ServiceError();
    updateSessionStatuses();
}

// Has to alternate with disconnectRedSkySignals(): a second call in a row would connect each
// signal twice and run the handler twice per change.
void ErrorInfoModel::connectRedSkySignals()
{
    RedSkyE911Manager* manager = m_RedskyE911Manager;
    if (!manager)
        return;
    m_RedSkyConnections << CHECKED_CONNECT(manager, &RedSkyE911Manager::locationUpdated, this,
                                           [this] { onRedSkyChanged(); });
    m_RedSkyConnections << CHECKED_CONNECT(manager, &RedSkyE911Manager::multipleAddressFound, this,
                                           [this] { onRedSkyChanged(); });
    m_RedSkyConnections << CHECKED_CONNECT(manager, &RedSkyE911Manager::error, this, [this] { onRedSkyChanged(); });
    m_RedSkyConnections << CHECKED_CONNECT(manager, &RedSkyE911Manager::locationCleared, this,
                                           [this] { onRedSkyChanged(); });
}

void ErrorInfoModel::disconnectRedSkySignals()
{
    for (const QMetaObject::Connection& c : qAsConst(m_RedSkyConnections))
        QObject::disconnect(c);
    // The handles are dead after the loop; emptying the list lets the next connect start afresh.
    m_RedSkyConnections.clear();
}

} // namespace Models
