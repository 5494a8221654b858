/*
 * Builds the Varnholt Anywhere block and keeps its rows in step with the controller's location
 * list. Populating puts a column into the section, wiring connects the controller and fills that
 * column, and later wiring calls only refill the rows. A user edit goes from a row to the
 * controller, whose signals bring back added, changed, removed or failed locations. A changed
 * number takes two steps: a copy of the row waits in the pending members while the new location is
 * added, and the old location is removed after the new one is listed.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/varnholt_anywhere_location_item.h"
#include "Utils/connect_check.h"

#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VHALocationList.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Services/CallSettingsHandler.h>

namespace Utils {
namespace Settings {

using Zelq::Controllers::VarnholtAnywhereController;
using Zelq::Controllers::VHALocation;
using Zelq::Controllers::VHALocationList;
using Zelq::Services::CallSettingsObject;

void IncomingCallsHandler::populateVarnholtAnywhereSettings(SettingsSection* section, QObject* parent)
{
    CallSettingsObject* vhaObject =
        m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(CallSettingsObject::Anywhere) : nullptr;
    if (!vhaObject)
        return;
    // A later populate finds the column and adds it again with its rows. If the column was
    // destroyed in between, the QPointer is null and a new one is made.
    if (!m_VarnholtAnywhereColumn) {
        m_VarnholtAnywhereColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, parent);
        // The column must not outlive the service it stands for. Its deletion waits for the event
        // loop, so slots already running can still use it.
        CHECKED_CONNECT(vhaObject, &CallSettingsObject::destroyed, m_VarnholtAnywhereColumn.data(),
                        &SettingsItem::deleteLater);
        bindToSession(m_VarnholtAnywhereColumn);
    }
    section->addItem(m_VarnholtAnywhereColumn);
}

// Does nothing until both the controller and the column exist, so it may be called whichever of
// them comes first.
void IncomingCallsHandler::wireVarnholtAnywhere()
{
    if (!m_VarnholtAnywhereController || !m_VarnholtAnywhereColumn)
        return;
    // A repeated servicesReady finds the block built: only its rows are read again.
    if (m_VarnholtAnywhereDropDown) {
        addVarnholtAnywhereLocations();
        return;
    }
    VarnholtAnywhereController* controller = m_VarnholtAnywhereController;
    SettingsItem* column = m_VarnholtAnywhereColumn;
    // The column is also the context object, so the connection ends with it and the lambda never
    // uses a dangling pointer.
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::doneChanged, column,
                    [column](bool done) { column->setWaiting(!done); });
    // The connections from here on rely on the early return above: without it a repeated call
    // would connect each slot again and list every new location twice.
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::serviceStatusReady, this,
                    &IncomingCallsHandler::addVarnholtAnywhereLocations);
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::newLocationAdded, this,
                    &IncomingCallsHandler::newVarnholtAnywhereLocationAdded);
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::locationDeleted, this,
                    &IncomingCallsHandler::varnholtAnywhereLocationRemoved);
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::detailsReady, this,
                    &IncomingCallsHandler::varnholtAnywhereLocationDetailsChanged);
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::operationSucceeded, this,
                    &IncomingCallsHandler::varnholtAnywhereOperationSucceeded);
    CHECKED_CONNECT(controller, &VarnholtAnywhereController::operationFailed, this,
                    &IncomingCallsHandler::varnholtAnywhereOperationFailed);
    addVarnholtAnywhereItems();
}

// The order matters: the locations column and the empty row have to exist before the rows are
// filled, because filling adds to the first and blanks the second. The finished drop-down goes
// into the column last.
void IncomingCallsHandler::addVarnholtAnywhereItems()
{
    GUARD_RETURN(m_VarnholtAnywhereColumn && m_VarnholtAnywhereController);
    m_VarnholtAnywhereDropDown = new SettingsItem(SettingsItemType::DropDownWithColumn, this,
                                                  SettingsItemTextId::VarnholtAnywhere, m_VarnholtAnywhereColumn);
    CHECKED_CONNECT(m_VarnholtAnywhereDropDown.data(), &SettingsItem::onChanged, this,
                    &IncomingCallsHandler::varnholtAnywhereSwitchChanged);
    m_VarnholtAnywhereDropDown->addChildItem(new SettingsItem(
        SettingsItemType::Label, this, SettingsItemTextId::VarnholtAnywhereHelpText, m_VarnholtAnywhereDropDown));

    auto* vhaAlertAllLocations =
        new SettingsItem(SettingsItemType::Checkbox, this,
                         SettingsItemTextId::VarnholtAnywhereAlertAllLocationsClickToDial, m_VarnholtAnywhereDropDown);
    // Set before the box is connected, so that the starting value is not sent back to the
    // controller as a user change.
    vhaAlertAllLocations->setOn(m_VarnholtAnywhereController->alertAll());
    CHECKED_CONNECT(vhaAlertAllLocations, &SettingsItem::onChanged, m_VarnholtAnywhereController.data(),
                    &VarnholtAnywhereController::setAlertAll);
    // The box and the controller now drive each other. If both setters signalled unchanged values
    // too, one click would go round for ever.
    CHECKED_CONNECT(m_VarnholtAnywhereController.data(), &VarnholtAnywhereController::alertAllChanged,
                    vhaAlertAllLocations, &SettingsItem::setOn);
    m_VarnholtAnywhereDropDown->addChildItem(vhaAlertAllLocations);

    m_VarnholtAnywhereLocationsColumn = new SettingsItem(SettingsItemType::Column, this,
                                                         SettingsItemTextId::VarnholtAnywhereLocation,
                                                         m_VarnholtAnywhereDropDown);
    m_VarnholtAnywhereDropDown->addChildItem(m_VarnholtAnywhereLocationsColumn);

    // The null location marks this as the entry row. It is a child of the drop-down and not of the
    // locations column, so emptying that column on a rebuild leaves it in place.
    m_VarnholtAnywhereNewLocationItem = new VarnholtAnywhereLocationItem(
        this, SettingsItemTextId::VarnholtAnywhereLocation, nullptr, m_VarnholtAnywhereDropDown);
    // Runs before the next connection: listing a location blanks the empty row, and that change is
    // no number typed by the user.
    addVarnholtAnywhereLocations();
    CHECKED_CONNECT(m_VarnholtAnywhereNewLocationItem.data(), &VarnholtAnywhereLocationItem::phoneNumberChanged, this,
                    &IncomingCallsHandler::addNewVarnholtAnywhereLocation);
    // The empty row has neither the enabled box nor the details.
    m_VarnholtAnywhereNewLocationItem->setAllowExpansion(false);
    m_VarnholtAnywhereDropDown->addChildItem(m_VarnholtAnywhereNewLocationItem);
    m_VarnholtAnywhereColumn->addChildItem(m_VarnholtAnywhereDropDown);
}

void IncomingCallsHandler::addVarnholtAnywhereLocations()
{
    GUARD_RETURN(m_VarnholtAnywhereController && m_VarnholtAnywhereLocationsColumn);
    // The rows are made anew from the list, so a repeated status signal cannot show a location
    // twice.
    m_VarnholtAnywhereLocationsColumn->removeAllChildItems();
    auto* list = qobject_cast<VHALocationList*>(m_VarnholtAnywhereController->getLocations());
    if (!list)
        return;
    for (VHALocation* location : list->getLocations()) {
        // A rebuild never hands a pending copy to whatever location comes first.
        addVarnholtAnywhereLocationRow(location, false);
        // The row shows what the location holds now. The fetched details come back through
        // detailsReady, which refills it.
        m_VarnholtAnywhereController->fetchLocationDetails(location);
    }
    // Needed for an empty list, where the loop never reaches the same call in
    // addVarnholtAnywhereLocationRow().
    varnholtAnywhereLocationActiveChanged();
}

void IncomingCallsHandler::newVarnholtAnywhereLocationAdded(VHALocation* location)
{
    // Only a location reported as new can be the answer to a pending number change, so only this
    // call lets it take the copy.
    addVarnholtAnywhereLocationRow(location, true);
}

// Lists one location, either at the end or in place of a row whose number was changed. Example:
// the row at index 2 holds 100 and the user types 200. The copy then holds 200 and the index is 2;
// when a location with number 200 is added, its row goes to index 2 and the location with 100 is
// removed.
void IncomingCallsHandler::addVarnholtAnywhereLocationRow(VHALocation* location, bool takeCopy)
{
    if (!location || !m_VarnholtAnywhereController || !m_VarnholtAnywhereLocationsColumn)
        return;
    // Only the location that carries the changed number replaces the old one.
    const bool replacing =
        takeCopy && m_PendingLocation && location->getPhoneNumber() == m_PendingLocation->getPhoneNumber();
    // The add carried only the number and the active state, so the row's other values are moved
    // from the copy to the new location and saved here.
    if (replacing) {
        location->setOnlyActive(m_PendingLocation->getActive());
        location->setPhoneNumber(m_PendingLocation->getPhoneNumber());
        location->setDescription(m_PendingLocation->getDescription());
        location->setUseDiversionInhibitor(m_PendingLocation->getUseDiversionInhibitor());
        location->setAnswerConfirmationRequired(m_PendingLocation->getAnswerConfirmationRequired());
        location->setVarnholtCallControl(m_PendingLocation->getVarnholtCallControl());
        m_VarnholtAnywhereController->saveLocationDetails(location, false, false);
    } else if (m_VarnholtAnywhereNewLocationItem) {
        // The entry row is blanked for the next number. During a replacement it is left alone,
        // since the number came from another row.
        m_VarnholtAnywhereNewLocationItem->setActive(false);
        m_VarnholtAnywhereNewLocationItem->setPhoneNumber(QString());
    }
    // Made again on every rebuild: never twice.
    disconnect(location, &VHALocation::activeChanged, this, &IncomingCallsHandler::varnholtAnywhereLocationActiveChanged);
    CHECKED_CONNECT(location, &VHALocation::activeChanged, this,
                    &IncomingCallsHandler::varnholtAnywhereLocationActiveChanged);
    auto* item = new VarnholtAnywhereLocationItem(this, SettingsItemTextId::VarnholtAnywhereLocation, location,
                                                  m_VarnholtAnywhereColumn);
    item->useDataFromLocation(location);
    disconnect(location, &VHALocation::locationChanged, this,
               &IncomingCallsHandler::varnholtAnywhereLocationDetailsChanged);
    CHECKED_CONNECT(location, &VHALocation::locationChanged, this,
                    &IncomingCallsHandler::varnholtAnywhereLocationDetailsChanged);
    // Connected after useDataFromLocation(), so that filling the row is not taken for a user edit
    // and saved back.
    connectVarnholtAnywhereLocationItemSignals(item);
    if (replacing) {
        // The copy's values are in the new location by now. Deleting the copy also turns the
        // QPointer null, so the next added location is not taken for a replacement.
        delete m_PendingLocation.data();
        m_VarnholtAnywhereLocationsColumn->addChildItemAt(item, m_PendingLocationIndex);
        m_PendingLocationIndex = 0;
        // The replacement is listed: only now may the old location go.
        VHALocation* replaced = m_PendingReplacedLocation;
        // Cleared before the removal, so that a signal raised inside removeLocation() finds no
        // replacement pending.
        m_PendingReplacedLocation = nullptr;
        if (replaced)
            m_VarnholtAnywhereController->removeLocation(replaced);
    } else {
        m_VarnholtAnywhereLocationsColumn->addChildItem(item);
    }
    varnholtAnywhereLocationActiveChanged();
}

// One slot serves all six signals, because it reads the whole row and saves the location as a
// whole.
void IncomingCallsHandler::connectVarnholtAnywhereLocationItemSignals(VarnholtAnywhereLocationItem* item)
{
    using Item = VarnholtAnywhereLocationItem;
    const auto changed = &IncomingCallsHandler::varnholtAnywhereLocationItemChanged;
    CHECKED_CONNECT(item, &Item::activeChanged, this, changed);
    CHECKED_CONNECT(item, &Item::phoneNumberChanged, this, changed);
    CHECKED_CONNECT(item, &Item::locationDescriptionChanged, this, changed);
    CHECKED_CONNECT(item, &Item::dontDivertCallsChanged, this, changed);
    CHECKED_CONNECT(item, &Item::answerConfirmationChanged, this, changed);
    CHECKED_CONNECT(item, &Item::callControlChanged, this, changed);
}

void IncomingCallsHandler::varnholtAnywhereLocationItemChanged()
{
    // The edited row is known only as the sender, so a direct call finds none and returns.
    auto* item = qobject_cast<VarnholtAnywhereLocationItem*>(sender());
    if (!item || !item->getLocation() || !m_VarnholtAnywhereController)
        return;
    VHALocation* location = item->getLocation();
    // Clearing the number is how a location is deleted.
    if (item->getPhoneNumber().isEmpty()) {
        // The row is not deleted here. That waits for locationDeleted, so a refused removal leaves
        // it listed.
        m_VarnholtAnywhereController->removeLocation(location);
        return;
    }
    if (item->getPhoneNumber() == location->getPhoneNumber()) {
        location->setOnlyActive(item->isActive());
        location->setPhoneNumber(item->getPhoneNumber());
        location->setDescription(item->getLocationDescription());
        location->setUseDiversionInhibitor(item->getDontDivertCalls());
        location->setAnswerConfirmationRequired(item->getAnswerConfirmation());
        location->setVarnholtCallControl(item->getCallControl());
        m_VarnholtAnywhereController->saveLocationDetails(location, false, false);
        return;
    }
    // A new number is a new location with the row's other values; the old one is removed
    // only once the new one is listed, so that a refused add loses nothing.
    auto* copy = new VHALocation();
    copy->setActive(item->isActive());
    copy->setPhoneNumber(item->getPhoneNumber());
    copy->setDescription(item->getLocationDescription());
    copy->setUseDiversionInhibitor(item->getDontDivertCalls());
    copy->setAnswerConfirmationRequired(item->getAnswerConfirmation());
    copy->setVarnholtCallControl(item->getCallControl());
    // A second number change before the first is answered takes over the pending place, and the
    // earlier copy would leak without this. Deleting null does nothing.
    delete m_PendingLocation.data();
    m_PendingLocation = copy;
    m_PendingReplacedLocation = location;
    const int index = m_VarnholtAnywhereLocationsColumn ? m_VarnholtAnywhereLocationsColumn->getChildItems().indexOf(item)
                                                        : -1;
    // The third row gives 2. If the row is not found, indexOf gives -1 and the replacement goes to
    // the top, at 0.
    m_PendingLocationIndex = index < 0 ? 0 : index;
    // Comes after the pending members are set, because an answer raised inside this call already
    // needs them.
    m_VarnholtAnywhereController->addLocation(item->getPhoneNumber(), item->isActive());
}

void IncomingCallsHandler::addNewVarnholtAnywhereLocation()
{
    auto* item = qobject_cast<VarnholtAnywhereLocationItem*>(sender());
    if (!item)
        return;
    // An emptied entry row asks for nothing, so an error left from an earlier number is dropped
    // and no location is added.
    if (item->getPhoneNumber().isEmpty()) {
        item->setErrorTextId(SettingsItemTextId::NoError);
        return;
    }
    // The number stays in the row until the location is listed. If the add fails,
    // varnholtAnywhereOperationFailed() recognises this row by the number still in it.
    if (m_VarnholtAnywhereController)
        m_VarnholtAnywhereController->addLocation(item->getPhoneNumber(), item->isActive());
}

// Matches rows by location pointer, not by number, and goes from the last row to the first. A null
// location gives an empty list, so the entry row's null is never matched.
QList<VarnholtAnywhereLocationItem*> IncomingCallsHandler::varnholtAnywhereRows(VHALocation* location) const
{
    QList<VarnholtAnywhereLocationItem*> rows;
    if (!m_VarnholtAnywhereLocationsColumn || !location)
        return rows;
    const QList<SettingsItem*> children = m_VarnholtAnywhereLocationsColumn->getChildItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* row = qobject_cast<VarnholtAnywhereLocationItem*>(*it);
        if (row && row->getLocation() == location)
            rows << row;
    }
    return rows;
}

void IncomingCallsHandler::varnholtAnywhereLocationRemoved(VHALocation* location)
{
    // The loop runs over its own list of pointers, so deleting a row does not disturb it even
    // though the column's children change.
    for (VarnholtAnywhereLocationItem* row : varnholtAnywhereRows(location))
        delete row;
    // The removed location may have been the last active one.
    varnholtAnywhereLocationActiveChanged();
}

void IncomingCallsHandler::varnholtAnywhereLocationDetailsChanged(VHALocation* location)
{
    // The refill is no user edit: the row is cut off from the page meanwhile.
    for (VarnholtAnywhereLocationItem* row : varnholtAnywhereRows(location)) {
        // Cuts all signals from the row to this object, not just the six. A connection made
        // anywhere but in connectVarnholtAnywhereLocationItemSignals() would be lost at the first
        // refill.
        disconnect(row, nullptr, this, nullptr);
        row->useDataFromLocation(location);
        connectVarnholtAnywhereLocationItemSignals(row);
    }
}

// Brings the drop-down in line with the locations. With the switch on and the only active location
// turned off, the drop-down gets the error text and becomes inactive; turning a location on again
// clears both. While the switch is off, the error text is left as it is.
void IncomingCallsHandler::varnholtAnywhereLocationActiveChanged()
{
    if (!m_VarnholtAnywhereDropDown)
        return;
    const bool anyActive = isAnyVarnholtAnywhereLocationActive();
    if (m_VarnholtAnywhereDropDown->isOn())
        m_VarnholtAnywhereDropDown->setErrorTextId(anyActive ? SettingsItemTextId::NoError
                                                             : SettingsItemTextId::VarnholtAnywhereNoActiveLocationError);
    m_VarnholtAnywhereDropDown->setActive(anyActive);
}

// Flipping the switch changes no location, so varnholtAnywhereLocationActiveChanged() need not run
// and the check is made here too.
void IncomingCallsHandler::varnholtAnywhereSwitchChanged(bool on)
{
    if (on && m_VarnholtAnywhereDropDown && !isAnyVarnholtAnywhereLocationActive())
        m_VarnholtAnywhereDropDown->setErrorTextId(SettingsItemTextId::VarnholtAnywhereNoActiveLocationError);
}

void IncomingCallsHandler::varnholtAnywhereOperationSucceeded(VHALocation* location)
{
    // With a null location this clears the error of the column alone.
    setVarnholtAnywhereLocationError(location, SettingsItemTextId::NoError);
}

// Chooses where the error is shown: at the row being replaced, at the entry row, or at the rows of
// the location that failed. The error members are filled first, so that they are current when an
// error text is set.
void IncomingCallsHandler::varnholtAnywhereOperationFailed(VHALocation* location,
                                                           Zelq::Qorx::QorxCallback::Error error,
                                                           Zelq::Qorx::QorxErrorInfo info)
{
    m_VarnholtAnywhereErrorType = error;
    m_VarnholtAnywhereErrorCode = info.getCode();
    m_VarnholtAnywhereErrorMessage = info.getMessage();
    VHALocation* replaced = m_PendingReplacedLocation;
    if (m_PendingLocation && !location && replaced) {
        // The new number was refused: the old location stays, shown as the server holds it.
        varnholtAnywhereLocationDetailsChanged(replaced);
        setVarnholtAnywhereLocationError(replaced, SettingsItemTextId::VarnholtAnywhereError);
    } else if (m_VarnholtAnywhereNewLocationItem && !m_VarnholtAnywhereNewLocationItem->getPhoneNumber().isEmpty()) {
        // A number still in the entry row points to an add from there, since listing a new
        // location blanks it.
        m_VarnholtAnywhereNewLocationItem->setErrorTextId(SettingsItemTextId::VarnholtAnywhereError);
    } else {
        setVarnholtAnywhereLocationError(location, SettingsItemTextId::VarnholtAnywhereError);
    }
    // The old location was never removed, so forgetting the copy, the pointer and the index is all
    // it takes to give up the replacement.
    delete m_PendingLocation.data();
    m_PendingReplacedLocation = nullptr;
    m_PendingLocationIndex = 0;
}

// Asks the controller's list and not the rows, so the answer does not depend on how far a rebuild
// of the rows has come. No controller or no list counts as none active.
bool IncomingCallsHandler::isAnyVarnholtAnywhereLocationActive() const
{
    const auto* list =
        m_VarnholtAnywhereController ? qobject_cast<VHALocationList*>(m_VarnholtAnywhereController->getLocations())
                                     : nullptr;
    if (!list)
        return false;
    for (const VHALocation* location : list->getLocations())
        if (location->getActive())
            return true;
    return false;
}

int IncomingCallsHandler::varnholtAnywhereLocationItemIndex(VHALocation* location) const
{
    if (!m_VarnholtAnywhereLocationsColumn)
        return -1;
    const QList<SettingsItem*> children = m_VarnholtAnywhereLocationsColumn->getChildItems();
    for (int i = children.size() - 1; i >= 0; --i) {
        auto* row = qobject_cast<VarnholtAnywhereLocationItem*>(children.at(i));
        if (row && row->getLocation() == location)
            return i;
    }
    return -1;
}

void IncomingCallsHandler::setVarnholtAnywhereLocationError(VHALocation* location, SettingsItemTextId::Value id)
{
    const QList<VarnholtAnywhereLocationItem*> rows = varnholtAnywhereRows(location);
    for (VarnholtAnywhereLocationItem* row : rows)
        row->setErrorTextId(id);
    // An error shown at a row is not repeated on the column. NoError goes on, because an earlier
    // error without a matching row was put on the column.
    if (!rows.isEmpty() && id != SettingsItemTextId::NoError)
        return;
    if (m_VarnholtAnywhereColumn)
        m_VarnholtAnywhereColumn->setErrorTextId(id);
}

} // namespace Settings
} // namespace Utils
