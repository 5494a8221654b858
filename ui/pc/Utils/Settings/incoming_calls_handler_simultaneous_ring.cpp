/*
 * Builds the Simultaneous Ring block of the incoming-calls settings and keeps it in step with its
 * controller. An empty column goes into the section first; once a controller exists, wiring
 * connects its signals and fills the column with the drop-down, checkbox, switch and number rows.
 * From then on user edits go to the controller, and its success or failure reports rebuild the
 * number rows and set the error and active state. The steps share the column, drop-down and
 * numbers column as members, so populating has to come before wiring.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/simultaneous_ring_detail_item.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/SimultaneousRingDetail.h>
#include <Zelq/Controllers/SimultaneousRingDetailList.h>
#include <Zelq/Services/CallSettingsHandler.h>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

using Zelq::Controllers::SimultaneousRingController;
using Zelq::Services::CallSettingsObject;

void IncomingCallsHandler::populateSimultaneousRingSettings(SettingsSection* section, QObject* parent)
{
    CallSettingsObject* simRingObject =
        m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::SimultaneousRing)
                              : nullptr;
    // Without a handler or its settings object the section gets no row, and wireSimultaneousRing()
    // then finds no column to fill.
    if (!simRingObject)
        return;
    m_SimultaneousRingColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
    // Ties the column's life to the settings object: when that object is destroyed, the column is
    // deleted from the event loop.
    CHECKED_CONNECT(simRingObject, &CallSettingsObject::destroyed, m_SimultaneousRingColumn.data(),
                    &SettingsItem::deleteLater);
    bindToSession(m_SimultaneousRingColumn);
    section->addItem(m_SimultaneousRingColumn);
}

// Needs both the controller and the column, and does nothing while either is absent. The first
// complete call connects and builds; later calls only read the rows again. Connecting a second
// time would run each handler twice per signal.
void IncomingCallsHandler::wireSimultaneousRing()
{
    if (!m_SimultaneousRingController || !m_SimultaneousRingColumn)
        return;
    // A repeated servicesReady finds the block built: only its rows are read again.
    if (m_SimultaneousRingDropDown) {
        addSimultaneousRingDetails();
        return;
    }
    // The lambda captures this plain pointer. The column is also the receiver of the connection,
    // so Qt drops the connection before the pointer can dangle.
    SettingsItem* column = m_SimultaneousRingColumn;
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::doneChanged, column,
                    [column](bool done) { column->setWaiting(!done); });
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::serviceStatusReady, this,
                    &IncomingCallsHandler::simultaneousRingOperationSucceeded);
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::operationFailed, this,
                    &IncomingCallsHandler::simultaneousRingOperationFailed);
    addSimultaneuosRingItems();
}

void IncomingCallsHandler::addSimultaneuosRingItems()
{
    GUARD_RETURN(m_SimultaneousRingColumn && m_SimultaneousRingController);
    // Once this member is set, wireSimultaneousRing() takes its short path.
    m_SimultaneousRingDropDown = new SettingsItem(SettingsItemType::DropDownWithColumn, this,
                                                  SettingsItemTextId::SimultaneousRing, m_SimultaneousRingColumn);
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::activeChanged, this,
                    &IncomingCallsHandler::simultaneousRingNumberActiveChanged);

    m_SimultaneousRingDropDown->addChildItem(new SettingsItem(
        SettingsItemType::Label, this, SettingsItemTextId::SimultaneousRingHelpText, m_SimultaneousRingDropDown));

    auto* dontRingWhenOnACallCheckbox =
        new SettingsItem(SettingsItemType::Checkbox, this, SettingsItemTextId::SimultaneousRingDontRingWhenOnACall,
                         m_SimultaneousRingDropDown);
    // Set before onChanged is connected, so showing the controller's value does not send it back
    // as a user edit.
    dontRingWhenOnACallCheckbox->setOn(m_SimultaneousRingController->getDoNotRing());
    CHECKED_CONNECT(dontRingWhenOnACallCheckbox, &SettingsItem::onChanged, m_SimultaneousRingController.data(),
                    &SimultaneousRingController::setDoNotRing);
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::doNotRingChanged,
                    dontRingWhenOnACallCheckbox, &SettingsItem::setOn);
    m_SimultaneousRingDropDown->addChildItem(dontRingWhenOnACallCheckbox);

    // Starts off and follows what the controller reports.
    auto* ringNumbersSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                               SettingsItemTextId::SimultaneousRingNumbers, m_SimultaneousRingDropDown);
    CHECKED_CONNECT(ringNumbersSwitch, &SettingsItem::onChanged, m_SimultaneousRingController.data(),
                    &SimultaneousRingController::setActive);
    CHECKED_CONNECT(m_SimultaneousRingController.data(), &SimultaneousRingController::activeChanged,
                    ringNumbersSwitch, &SettingsItem::setOn);
    m_SimultaneousRingDropDown->addChildItem(ringNumbersSwitch);

    // The number rows get a column of their own, so they can be cleared and rebuilt without
    // touching the help text, checkbox and switch.
    m_SimultaneousRingNumbersColumn =
        new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, m_SimultaneousRingDropDown);
    m_SimultaneousRingDropDown->addChildItem(m_SimultaneousRingNumbersColumn);
    // Needs the numbers column created just above. The drop-down joins the outer column last, when
    // its rows are already in place.
    addSimultaneousRingDetails();
    m_SimultaneousRingColumn->addChildItem(m_SimultaneousRingDropDown);
}

// Rebuilds the number rows from the controller's list, so it can run after each report. Example:
// three locations, one without a number, give two filled rows, and with no add pending one empty
// row follows for a new number.
void IncomingCallsHandler::addSimultaneousRingDetails()
{
    GUARD_RETURN(m_SimultaneousRingController && m_SimultaneousRingNumbersColumn);
    m_SimultaneousRingNumbersColumn->removeAllChildItems();
    const bool showAnswerConfirmation = configFlag(m_Session, Zelq::Configuration::KSimultaneousRingAnswerConfirmation);
    // The cast gives null for a list of another type or no list; then there are no filled rows,
    // but the error check and the empty row still follow.
    if (auto* list = qobject_cast<Zelq::Controllers::SimultaneousRingDetailList*>(
            m_SimultaneousRingController->getLocations())) {
        for (Zelq::Controllers::SimultaneousRingDetail* detail : list->getDetailList()) {
            // A skipped location also does not count towards MaxNumbers below.
            if (detail->getPhoneNumber().isEmpty())
                continue;
            m_SimultaneousRingNumbersColumn->addChildItem(
                new SimultaneousRingDetailItem(detail, showAnswerConfirmation, this,
                                               SettingsItemTextId::SimultaneousRingDetail,
                                               m_SimultaneousRingNumbersColumn));
        }
    }
    // Has to come before the early return, so the missing-number error is also refreshed when no
    // empty row is added.
    updateSimultaneousRingNumberError();
    // A number on its way to the server gets no second empty row; ten numbers get none.
    if (m_SimultaneousRingAddPending
        || m_SimultaneousRingNumbersColumn->getChildItemsCount() >= SimultaneousRingController::MaxNumbers)
        return;
    // The null detail marks the row for a new number. Only this row is connected to
    // addNewSimultaneousRingDetail().
    auto* simultaneousRingDetail =
        new SimultaneousRingDetailItem(nullptr, showAnswerConfirmation, this,
                                       SettingsItemTextId::SimultaneousRingDetail, m_SimultaneousRingNumbersColumn);
    CHECKED_CONNECT(simultaneousRingDetail, &SimultaneousRingDetailItem::phoneNumberChanged, this,
                    &IncomingCallsHandler::addNewSimultaneousRingDetail);
    m_SimultaneousRingNumbersColumn->addChildItem(simultaneousRingDetail);
}

// This error sits on the drop-down, while a failed operation is shown on the outer column, so
// neither overwrites the other.
void IncomingCallsHandler::updateSimultaneousRingNumberError()
{
    if (!m_SimultaneousRingDropDown || !m_SimultaneousRingController)
        return;
    m_SimultaneousRingDropDown->setErrorTextId(m_SimultaneousRingController->isAnyPhoneNumberPresent()
                                                   ? SettingsItemTextId::NoError
                                                   : SettingsItemTextId::SimultaneousRingNoNumberError);
}

void IncomingCallsHandler::addNewSimultaneousRingDetail(const QString& phoneNumber)
{
    if (phoneNumber.isEmpty() || !m_SimultaneousRingController)
        return;
    // Set before the controller is called, so rows rebuilt during that call already see the
    // pending add.
    m_SimultaneousRingAddPending = true;
    m_SimultaneousRingController->addNewLocation(phoneNumber, true);
    // The row keeps the typed number until the rows are read again.
    if (auto* row = qobject_cast<SimultaneousRingDetailItem*>(sender()))
        disconnect(row, &SimultaneousRingDetailItem::phoneNumberChanged, this,
                   &IncomingCallsHandler::addNewSimultaneousRingDetail);
}

void IncomingCallsHandler::simultaneousRingOperationSucceeded()
{
    // Cleared before the rebuild, which would otherwise leave out the empty row.
    m_SimultaneousRingAddPending = false;
    addSimultaneousRingDetails();
    if (m_SimultaneousRingColumn)
        m_SimultaneousRingColumn->setErrorTextId(SettingsItemTextId::NoError);
    // Being switched on is not enough: with no number present the drop-down still shows as
    // inactive.
    if (m_SimultaneousRingDropDown && m_SimultaneousRingController)
        m_SimultaneousRingDropDown->setActive(m_SimultaneousRingController->getActive()
                                              && m_SimultaneousRingController->isAnyPhoneNumberPresent());
}

void IncomingCallsHandler::simultaneousRingOperationFailed(Zelq::Qorx::QorxCallback::Error error,
                                                           Zelq::Qorx::QorxErrorInfo info)
{
    // The three values are stored before the error id is set, because getErrorText() builds the
    // message from them.
    m_SimultaneousRingErrorType = error;
    m_SimultaneousRingErrorCode = info.getCode();
    m_SimultaneousRingErrorMessage = info.getMessage();
    addSimultaneousRingDetails();
    if (m_SimultaneousRingColumn)
        m_SimultaneousRingColumn->setErrorTextId(SettingsItemTextId::SimultaneousRingError);
    // After a failure the block shows as inactive, whatever the controller's own active state is.
    if (m_SimultaneousRingDropDown)
        m_SimultaneousRingDropDown->setActive(false);
}

void IncomingCallsHandler::simultaneousRingNumberActiveChanged(bool isActive)
{
    // Going off shows only after the next status report.
    if (isActive && m_SimultaneousRingDropDown)
        m_SimultaneousRingDropDown->setActive(true);
}

} // namespace Settings
} // namespace Utils
