#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Services {

// One call-center queue of the agent, as the server reported it. Changing the availability
// changes only this object; the agent handler sends it.
class CallCenterAgentQueue : public QObject
{
    Q_OBJECT
public:
    CallCenterAgentQueue(const QString& serviceUserId, const QString& name, const QString& phoneNumber,
                         bool available, bool logOffAllowed, QObject* parent = nullptr);

    QString getQueueName() const;
    void setQueueName(const QString& name);
    QString getServiceUserId() const;
    QString getPhoneNumber() const;
    bool getAvailable() const;
    void setAvailable(bool available);
    bool getIsLogOffAllowed() const;

private:
    const QString m_ServiceUserId;
    QString m_Name;
    const QString m_PhoneNumber;
    bool m_Available;
    const bool m_LogOffAllowed;
};

} // namespace Services
} // namespace Zelq
