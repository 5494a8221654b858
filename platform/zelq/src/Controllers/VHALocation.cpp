/*
 * Holds the editable settings of one location and tells listeners when they change. Each setter
 * ignores a value equal to the current one and otherwise stores it before emitting, so a handler
 * that reads back sees the new value. Only setActive also saves; the other settings stay local
 * until the controller's saveLocationDetails is called.
 */
#include <Zelq/Controllers/VHALocation.h>

#include <Zelq/Controllers/VHALocationList.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>

namespace Zelq {
namespace Controllers {

VHALocation::VHALocation(QObject* parent) : QObject(parent) {}

bool VHALocation::getActive() const { return m_Active; }

void VHALocation::setActive(bool active)
{
    // setOnlyActive repeats this test, but this one keeps an unchanged value from emitting
    // locationChanged and starting a save.
    if (active == m_Active)
        return;
    setOnlyActive(active);
    emit locationChanged(this);
    // A listed location is saved at once; setOnlyActive leaves saving to the caller.
    auto* list = qobject_cast<VHALocationList*>(parent());
    // Saving needs the parent chain location, list, controller. A location not yet appended has
    // the controller itself as parent, so the first cast gives null and nothing is sent.
    if (auto* controller = list ? qobject_cast<VarnholtAnywhereController*>(list->parent()) : nullptr)
        controller->saveLocationDetails(this, false, false);
}

// Puts back a value the server already holds: it signals like setActive but sends no save, so the
// controller's restore can call it without starting a new request.
void VHALocation::restoreActive(bool active)
{
    if (active == m_Active)
        return;
    setOnlyActive(active);
    emit locationChanged(this);
}

void VHALocation::setOnlyActive(bool active)
{
    if (active == m_Active)
        return;
    m_Active = active;
    emit activeChanged(active);
}

QString VHALocation::getPhoneNumber() const { return m_PhoneNumber; }

void VHALocation::setPhoneNumber(const QString& number)
{
    if (number == m_PhoneNumber)
        return;
    m_PhoneNumber = number;
    emit locationChanged(this);
}

QString VHALocation::getDescription() const { return m_Description; }

void VHALocation::setDescription(const QString& description)
{
    if (description == m_Description)
        return;
    m_Description = description;
    emit locationChanged(this);
}

bool VHALocation::getUseDiversionInhibitor() const { return m_UseDiversionInhibitor; }

void VHALocation::setUseDiversionInhibitor(bool use)
{
    if (use == m_UseDiversionInhibitor)
        return;
    m_UseDiversionInhibitor = use;
    emit locationChanged(this);
}

bool VHALocation::getAnswerConfirmationRequired() const { return m_AnswerConfirmationRequired; }

void VHALocation::setAnswerConfirmationRequired(bool required)
{
    if (required == m_AnswerConfirmationRequired)
        return;
    m_AnswerConfirmationRequired = required;
    emit locationChanged(this);
}

bool VHALocation::getVarnholtCallControl() const { return m_VarnholtCallControl; }

void VHALocation::setVarnholtCallControl(bool enabled)
{
    if (enabled == m_VarnholtCallControl)
        return;
    m_VarnholtCallControl = enabled;
    emit locationChanged(this);
}

} // namespace Controllers
} // namespace Zelq
