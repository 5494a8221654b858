#include <Zelq/Actions/Action.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Actions {

Action::Action(Id id, QObject* parent) : QObject(parent), m_Id(id) {}

Action::Id Action::getId() const { return m_Id; }

void Action::trigger()
{
    Simulation::recordRequest(QStringLiteral("action.trigger"),
                               {{QStringLiteral("id"), int(m_Id)}});
    emit triggered();
}

} // namespace Actions
} // namespace Zelq
