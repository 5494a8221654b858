/*
 * Holds an editable copy of one location's values, apart from the location itself. Apart from the
 * phone number's empty case, the setters here store and announce a value only when it differs,
 * which keeps two-way bindings from going round in circles. useDataFromLocation sends a location's
 * values through the same setters, so a refresh is announced just as an edit is.
 */
#include "Utils/Settings/varnholt_anywhere_location_item.h"

#include "Utils/connect_check.h"

#include <Zelq/Controllers/VHALocation.h>

namespace Utils {
namespace Settings {

// Only remembers the location; the fields keep their defaults until useDataFromLocation is called.
VarnholtAnywhereLocationItem::VarnholtAnywhereLocationItem(PageContentProvider* provider,
                                                           SettingsItemTextId::Value textId,
                                                           Zelq::Controllers::VHALocation* location, QObject* parent)
    : SettingsItem(SettingsItemType::VarnholtAnywhereLocation, provider, textId, parent), m_Location(location)
{
}

// Null for the empty row, and also after the location has been destroyed, since a QPointer holds
// it.
Zelq::Controllers::VHALocation* VarnholtAnywhereLocationItem::getLocation() const { return m_Location; }
QString VarnholtAnywhereLocationItem::getPhoneNumber() const { return m_PhoneNumber; }
QString VarnholtAnywhereLocationItem::getLocationDescription() const { return m_LocationDescription; }
bool VarnholtAnywhereLocationItem::getDontDivertCalls() const { return m_DontDivertCalls; }
bool VarnholtAnywhereLocationItem::getAnswerConfirmation() const { return m_AnswerConfirmation; }
bool VarnholtAnywhereLocationItem::getCallControl() const { return m_CallControl; }
bool VarnholtAnywhereLocationItem::getAllowExpansion() const { return m_AllowExpansion; }

void VarnholtAnywhereLocationItem::setPhoneNumber(const QString& phoneNumber)
{
    // Clearing an empty field is still a commit: it clears the empty row's error.
    if (phoneNumber == m_PhoneNumber && !phoneNumber.isEmpty())
        return;
    // An empty number set over an empty one gets this far and is announced, while "123" over "123"
    // has already returned.
    m_PhoneNumber = phoneNumber;
    emit phoneNumberChanged(m_PhoneNumber);
}

void VarnholtAnywhereLocationItem::setLocationDescription(const QString& description)
{
    if (description == m_LocationDescription)
        return;
    m_LocationDescription = description;
    emit locationDescriptionChanged(m_LocationDescription);
}

void VarnholtAnywhereLocationItem::setDontDivertCalls(bool dontDivertCalls)
{
    if (dontDivertCalls == m_DontDivertCalls)
        return;
    m_DontDivertCalls = dontDivertCalls;
    emit dontDivertCallsChanged(m_DontDivertCalls);
}

void VarnholtAnywhereLocationItem::setAnswerConfirmation(bool answerConfirmation)
{
    if (answerConfirmation == m_AnswerConfirmation)
        return;
    m_AnswerConfirmation = answerConfirmation;
    emit answerConfirmationChanged(m_AnswerConfirmation);
}

void VarnholtAnywhereLocationItem::setCallControl(bool callControl)
{
    if (callControl == m_CallControl)
        return;
    m_CallControl = callControl;
    emit callControlChanged(m_CallControl);
}

void VarnholtAnywhereLocationItem::setAllowExpansion(bool allowExpansion)
{
    if (allowExpansion == m_AllowExpansion)
        return;
    m_AllowExpansion = allowExpansion;
    emit allowExpansionChanged(m_AllowExpansion);
}

// Copies from the argument and leaves m_Location as it is; allowExpansion belongs to the row and
// is not touched.
void VarnholtAnywhereLocationItem::useDataFromLocation(Zelq::Controllers::VHALocation* location)
{
    GUARD_RETURN(location);
    setActive(location->getActive());
    // Compared here because the setter announces empty over empty; without this test, refreshing a
    // location that has no number would look like a commit by the user.
    if (location->getPhoneNumber() != m_PhoneNumber)
        setPhoneNumber(location->getPhoneNumber());
    setLocationDescription(location->getDescription());
    setDontDivertCalls(location->getUseDiversionInhibitor());
    setAnswerConfirmation(location->getAnswerConfirmationRequired());
    setCallControl(location->getVarnholtCallControl());
}

} // namespace Settings
} // namespace Utils
