#pragma once

#include <Zelq/Simulation/ServerObject.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Services {

class CallCenterAgentQueue;

// The call-center agent service of a session; exists only when the account has it. The
// agent's state and queues live on the server (seed "callCenter"); fetches and publishes run
// the server round trips, so failNext("callCenter", "fetch" or "publish", ...) refuses them.
class CallCenterAgentHandler : public Simulation::ServerObject
{
    Q_OBJECT
public:
    static const QString sACDStateSignIn;
    static const QString sACDStateAvailable;
    static const QString sACDStateUnavailable;
    static const QString sACDStateWrapUp;
    static const QString sACDStateSignOut;

    // agent: the seed's "callCenter" block.
    explicit CallCenterAgentHandler(bool assigned = false, const QVariantMap& agent = {}, QObject* parent = nullptr);

    bool isServiceAssigned() const;
    // Simulation: emits callCenterServiceAssigned when the answer changes.
    void setServiceAssigned(bool assigned);

    // Answered by callCenterQueuesParsed, a callCenterAgentQueueNameReceived per queue, then
    // allQueueNamesReceived.
    void fetchCallCenterAgentDetails();
    // Sends the state, the reason code and the queues' availability; answered by
    // callCenterAgentDataPublished.
    void putCallCenterAgentDetails(const QString& state, const QString& reason,
                                   const QList<CallCenterAgentQueue*>& queues);

    bool getIsOnlyBasicAgent() const;
    QString getCurrentACDStatus() const;
    QString getCurrentACDUnavailableCode() const;
    // Code -> name.
    QMap<QString, QString> getACDUnavailableCodes() const;
    bool getAgentUnavailableCodesRequired() const;
    QString getDefaultUnavailableReason() const;

signals:
    void callCenterServiceAssigned(bool assigned);
    // The queue objects belong to the receiver.
    void callCenterQueuesParsed(const QList<Zelq::Services::CallCenterAgentQueue*>& queues);
    void callCenterAgentQueueNameReceived(const QString& serviceUserId, const QString& name);
    void allQueueNamesReceived();
    void callCenterAgentDataPublished(bool success);

protected:
    void emitValueSignals() override {}

private:
    void answered();

    bool m_Assigned;
    QVariantMap m_Agent;
    bool m_Fetching = false;
    bool m_Publishing = false;
    int m_LastError = 0;
};

} // namespace Services
} // namespace Zelq
