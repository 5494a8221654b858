/*
 * Holds one presence rule: a state number set at construction, plus an action and a text param
 * that can change. Each setter updates its field before emitting changed and stays silent for an
 * equal value, so slots read the new value and writing it back cannot loop.
 */
#include <Zelq/Services/PresenceRulesData.h>

namespace Zelq {
namespace Services {

PresenceRulesData::PresenceRulesData(int state, int action, const QString& param, QObject* parent)
    : QObject(parent), m_State(state), m_Action(action), m_Param(param)
{
}

int PresenceRulesData::state() const { return m_State; }
int PresenceRulesData::action() const { return m_Action; }
QString PresenceRulesData::param() const { return m_Param; }
bool PresenceRulesData::hasParam() const { return true; }

void PresenceRulesData::setAction(int action)
{
    if (action == m_Action)
        return;
    m_Action = action;
    emit changed();
}

void PresenceRulesData::setParam(const QString& param)
{
    if (param == m_Param)
        return;
    m_Param = param;
    emit changed();
}

} // namespace Services
} // namespace Zelq
