#include <Zelq/Services/CallCenterAgentHandler.h>

namespace Zelq {
namespace Services {

CallCenterAgentHandler::CallCenterAgentHandler(bool assigned, QObject* parent)
    : QObject(parent), m_Assigned(assigned)
{
}

bool CallCenterAgentHandler::isServiceAssigned() const { return m_Assigned; }

void CallCenterAgentHandler::setServiceAssigned(bool assigned)
{
    if (assigned == m_Assigned)
        return;
    m_Assigned = assigned;
    emit callCenterServiceAssigned(assigned);
}

} // namespace Services
} // namespace Zelq
