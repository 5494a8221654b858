// The "Emergency Services" section of the Outgoing Calls page.
#include "Utils/Settings/outgoing_calls_handler.h"

#include "Dialogs/redsky_e911_address_dialog.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Settings {

using Zelq::RedSkyEmergencyCallApi::RedSkyE911Manager;

// Adds the emergency rows only if the session's configuration enables the service and the session
// has a manager; otherwise the section is left as it was. The manager's four signals are connected
// before the rows are made, and the rows refresh through redskyE911StatusChanged.
void OutgoingCallsHandler::populateRedskyE911ServiceSettings(SettingsSection* section, const SettingsConfig& config,
                                                             QObject* parent)
{
    // Kept as a member because the dialog, the reminder count and the button caption need the
    // session's user data later.
    m_Session = config.getSession();
    const Zelq::Configuration::Config* values = m_Session ? m_Session->config() : nullptr;
    // A missing session and a missing configuration both end up here as a null pointer, and are
    // treated like a disabled service.
    if (!values || !values->value(Zelq::Configuration::KE911Service).toBool())
        return;
    m_RedskyE911Manager = m_Session->redSkyManager();
    if (!m_RedskyE911Manager)
        return;
    CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::locationUpdated, this,
                    &OutgoingCallsHandler::onRedskyE911LocationUpdated);
    CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::locationCleared, this,
                    &OutgoingCallsHandler::onRedSkyE911LocationCleared);
    CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::multipleAddressFound, this,
                    &OutgoingCallsHandler::onRedskyE911MultipleAddressFound);
    CHECKED_CONNECT(m_RedskyE911Manager.data(), &RedSkyE911Manager::error, this,
                    &OutgoingCallsHandler::onRedskyE911Error);

    // The column has no text of its own, hence the None id, for which getDescriptionText returns
    // an empty string. It groups the rows so that one setWaiting call covers the whole section.
    m_RedskyE911Column = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
    // Busy only while the service's answer is still to come: a manager that already knows
    // its state may report nothing more, and the section would stay blocked.
    m_RedskyE911Column->setWaiting(!m_RedskyE911Manager->isLocationKnown());
    SettingsItem* column = m_RedskyE911Column;
    // The heading and the help text are fixed, so unlike the three rows below they are not
    // connected to redskyE911StatusChanged.
    column->addChildItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RedskyE911Service, column));
    column->addChildItem(
        new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RedskyE911ServiceHelpText, column));
    auto* e911AddressVerificationStatus =
        new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RedskyE911AddressVerificationStatus, column);
    column->addChildItem(e911AddressVerificationStatus);
    // The signal only says that something changed. The slots emit it with an empty string, and the
    // row's new text comes from redskyE911Text, which asks the manager for its current state.
    CHECKED_CONNECT(this, &OutgoingCallsHandler::redskyE911StatusChanged, e911AddressVerificationStatus,
                    &SettingsItem::descriptionChanged);
    auto* e911Address = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::RedskyE911Address, column);
    column->addChildItem(e911Address);
    CHECKED_CONNECT(this, &OutgoingCallsHandler::redskyE911StatusChanged, e911Address,
                    &SettingsItem::descriptionChanged);
    auto* e911AddressButton =
        new SettingsItem(SettingsItemType::Button, this, SettingsItemTextId::RedskyE911AddressButton, column);
    column->addChildItem(e911AddressButton);
    // The button listens too, because its caption switches between Add Address and Edit Address
    // with the manager's state.
    CHECKED_CONNECT(this, &OutgoingCallsHandler::redskyE911StatusChanged, e911AddressButton,
                    &SettingsItem::descriptionChanged);
    UNIQUE_CONNECT(e911AddressButton, &SettingsItem::clicked, this, &OutgoingCallsHandler::openRedskyE911AddressDialog);
    section->addItem(column);
}

void OutgoingCallsHandler::openRedskyE911AddressDialog()
{
    // The session can be gone by the time of the click, and the dialog is built from its user
    // data.
    if (!m_Session)
        return;
    // Modal and blocking: the button cannot open a second one meanwhile.
    auto* dialog = new Dialogs::RedskyE911AddressDialog(m_Session->userLocalData(), m_RedskyE911Manager, false);
    dialog->exec();
}

// The response itself is ignored, since redskyE911Text fetches the current one from the manager.
// Besides refreshing the rows, this sets the user's reminder count back to the configured value.
void OutgoingCallsHandler::onRedskyE911LocationUpdated(const QString&,
                                                       const Zelq::RedSkyEmergencyCallApi::LocationResponse&)
{
    if (m_Session) {
        const Zelq::Configuration::Config* values = m_Session->config();
        // With a configured count of 3, the stored count becomes 3 again whatever it was before;
        // without a configuration it becomes 0.
        Zelq::Setting::Settings(0, m_Session->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::E911ReminderCount),
                      values ? values->value(Zelq::Configuration::KE911ReminderCount).toInt() : 0);
    }
    // The manager's signals go to this handler and not to the column, so one can arrive when the
    // column no longer exists.
    if (m_RedskyE911Column)
        m_RedskyE911Column->setWaiting(false);
    emit redskyE911StatusChanged(QString());
}

void OutgoingCallsHandler::onRedSkyE911LocationCleared(const QString&)
{
    // A cleared location is an answer as well, so the waiting state ends here. The reminder count
    // is left alone.
    if (m_RedskyE911Column)
        m_RedskyE911Column->setWaiting(false);
    emit redskyE911StatusChanged(QString());
}

void OutgoingCallsHandler::onRedskyE911MultipleAddressFound(const QVector<Zelq::RedSkyEmergencyCallApi::Address>&)
{
    // A location update follows the dialog's resend; the texts wait for it.
    if (m_RedskyE911Column)
        m_RedskyE911Column->setWaiting(false);
}

void OutgoingCallsHandler::onRedskyE911Error(Zelq::RedSkyEmergencyCallApi::ErrorType, const QString&)
{
    // An error must also end the waiting state, or the section would stay blocked after a failed
    // request.
    if (m_RedskyE911Column)
        m_RedskyE911Column->setWaiting(false);
    // Both arguments are dropped because the status row reads the error type from the manager when
    // it asks for its text.
    emit redskyE911StatusChanged(QString());
}

// Builds the text of the five emergency rows from the manager's state and error at the moment of
// the call. Nothing is cached, so a row is only as current as its last read, and each change has
// to be followed by redskyE911StatusChanged.
QString OutgoingCallsHandler::redskyE911Text(SettingsItemTextId::Value textId) const
{
    // Without a manager both values are 0, and the branches below test the pointer as well, so
    // that this 0 is not mistaken for a reported state.
    const int state = m_RedskyE911Manager ? m_RedskyE911Manager->getLocationState() : 0;
    const int error = m_RedskyE911Manager ? m_RedskyE911Manager->getErrorType() : 0;
    // States 1 and 3 suppress the red status line, whatever the error type says.
    const bool fine = state == 1 || state == 3;
    switch (textId) {
    case SettingsItemTextId::RedskyE911Service: return tr("<b>E911 service</b>");
    case SettingsItemTextId::RedskyE911ServiceHelpText:
        return tr("The E911 service provides your location information to the emergency services in the event you "
                  "make an emergency call");
    case SettingsItemTextId::RedskyE911AddressVerificationStatus: {
        // An empty text means there is nothing to report. For example, state 1 gives no status,
        // while state 2 with InvalidAddress gives the red Invalid address line.
        if (!m_RedskyE911Manager || fine)
            return QString();
        QString status;
        if (error == Zelq::RedSkyEmergencyCallApi::InvalidAddress)
            status = tr("Invalid address");
        else if (error == Zelq::RedSkyEmergencyCallApi::CountryNotSupported)
            status = tr("The address provided is for a country not supported.");
        else
            status = tr("Address not found, please provide the address ?");
        return QStringLiteral("<font color=\"red\">") + status + QStringLiteral("</font>");
    }
    case SettingsItemTextId::RedskyE911AddressButton: {
        // Counts as not accepted when there is no session or the user has no stored value.
        const bool accepted = m_Session
                              && Zelq::Setting::Settings(0, m_Session->userLocalData())
                                     .value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::E911AddressAccepted),
                                            false)
                                     .toBool();
        // Add Address needs all four conditions: not accepted, a manager, a state other than 3 and
        // a nonzero error. State 2 with a nonzero error reads Add Address, but turns to Edit
        // Address once the stored acceptance is true.
        return !accepted && m_RedskyE911Manager && state != 3 && error != 0 ? tr("Add Address") : tr("Edit Address");
    }
    case SettingsItemTextId::RedskyE911Address: {
        // State 3 shows the address even if an error is set; the other states show it only when
        // the error is 0.
        if (!m_RedskyE911Manager || (state != 3 && error != 0))
            return QString();
        const Zelq::RedSkyEmergencyCallApi::LocationResponse current = m_RedskyE911Manager->getCurrentLocationResponse();
        QString address = tr("<b>Your E911 address</b><br>");
        // Only the address field decides this: if it is empty, the city and the other fields are
        // not shown either. With 1 Main St, Springfield, IL, US and the description Home, the line
        // below the heading reads 1 Main St, Springfield, IL, US (Home).
        if (current.address.isEmpty())
            return address + tr("Unknown Location");
        // The service's texts are shown as text, never as markup.
        return address + current.address.toHtmlEscaped() + QStringLiteral(", ") + current.city.toHtmlEscaped()
               + QStringLiteral(", ") + current.state.toHtmlEscaped() + QStringLiteral(", ")
               + current.country.toHtmlEscaped() + QStringLiteral(" (") + current.description.toHtmlEscaped()
               + QStringLiteral(")");
    }
    // Not logged here, because getDescriptionText passes on just the five ids handled above and
    // logs unknown ones itself.
    default: return QString();
    }
}

} // namespace Settings
} // namespace Utils
