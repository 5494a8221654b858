#include <Zelq/Actions/ActionData.h>

namespace Zelq {
namespace Actions {

ActionData::ActionData(Action::Id id) : m_Id(id) {}

Action::Id ActionData::getId() const { return m_Id; }

} // namespace Actions
} // namespace Zelq
