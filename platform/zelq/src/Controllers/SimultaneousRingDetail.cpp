/*
 * Represents one simultaneous ring number with its flag. The setters change nothing themselves:
 * they pass the wanted state to the controller's saveDetail, and the new values show once the
 * controller calls confirm. Without a controller the setters do nothing.
 */
#include <Zelq/Controllers/SimultaneousRingDetail.h>

#include <Zelq/Controllers/SimultaneousRingController.h>

namespace Zelq {
namespace Controllers {

SimultaneousRingDetail::SimultaneousRingDetail(const QString& phoneNumber, bool active,
                                               SimultaneousRingController* controller, QObject* parent)
    : QObject(parent), m_PhoneNumber(phoneNumber), m_Active(active), m_Controller(controller)
{
}

QString SimultaneousRingDetail::getPhoneNumber() const { return m_PhoneNumber; }
bool SimultaneousRingDetail::getActive() const { return m_Active; }

void SimultaneousRingDetail::setPhoneNumber(const QString& phoneNumber)
{
    // The request carries both values, so the flag is sent along as it currently stands; setActive
    // does the same with the number.
    if (m_Controller)
        m_Controller->saveDetail(this, phoneNumber, m_Active);
}

void SimultaneousRingDetail::setActive(bool active)
{
    if (m_Controller)
        m_Controller->saveDetail(this, m_PhoneNumber, active);
}

void SimultaneousRingDetail::confirm(const QString& phoneNumber, bool active)
{
    // Changes are worked out before the members are overwritten, and both members are set before
    // either signal. A slot on phoneNumberChanged therefore already sees the new flag.
    const bool numberChanged = phoneNumber != m_PhoneNumber;
    const bool activeChanged_ = active != m_Active;
    m_PhoneNumber = phoneNumber;
    m_Active = active;
    if (numberChanged)
        emit phoneNumberChanged(m_PhoneNumber);
    if (activeChanged_)
        emit activeChanged(m_Active);
}

} // namespace Controllers
} // namespace Zelq
