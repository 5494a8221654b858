/*
 * Holds the data of one call-centre queue. The id, phone number and log-off permission are fixed
 * at construction, while the name and availability can be set later without any signal.
 * CallCenterAgentHandler creates these objects with an empty name and sends the name afterwards.
 */
#include <Zelq/Services/CallCenterAgentQueue.h>

namespace Zelq {
namespace Services {

CallCenterAgentQueue::CallCenterAgentQueue(const QString& serviceUserId, const QString& name,
                                           const QString& phoneNumber, bool available, bool logOffAllowed,
                                           QObject* parent)
    : QObject(parent), m_ServiceUserId(serviceUserId), m_Name(name), m_PhoneNumber(phoneNumber),
      m_Available(available), m_LogOffAllowed(logOffAllowed)
{
}

QString CallCenterAgentQueue::getQueueName() const { return m_Name; }
void CallCenterAgentQueue::setQueueName(const QString& name) { m_Name = name; }
QString CallCenterAgentQueue::getServiceUserId() const { return m_ServiceUserId; }
QString CallCenterAgentQueue::getPhoneNumber() const { return m_PhoneNumber; }
bool CallCenterAgentQueue::getAvailable() const { return m_Available; }
// Changes this object only; the new value reaches the server when the queue is passed to
// putCallCenterAgentDetails.
void CallCenterAgentQueue::setAvailable(bool available) { m_Available = available; }
bool CallCenterAgentQueue::getIsLogOffAllowed() const { return m_LogOffAllowed; }

} // namespace Services
} // namespace Zelq
