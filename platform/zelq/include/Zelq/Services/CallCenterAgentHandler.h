#pragma once

#include <QObject>

namespace Zelq {
namespace Services {

// The call-center agent service of a session; exists only when the account has it.
class CallCenterAgentHandler : public QObject
{
    Q_OBJECT
public:
    explicit CallCenterAgentHandler(bool assigned = false, QObject* parent = nullptr);

    bool isServiceAssigned() const;
    // Simulation: emits callCenterServiceAssigned when the answer changes.
    void setServiceAssigned(bool assigned);

signals:
    void callCenterServiceAssigned(bool assigned);

private:
    bool m_Assigned;
};

} // namespace Services
} // namespace Zelq
