#pragma once

#include <Zelq/Actions/Action.h>

#include <QMetaType>

namespace Zelq {
namespace Actions {

// What a source offers of one core action.
class ActionData
{
public:
    explicit ActionData(Action::Id id = Action::None);

    Action::Id getId() const;

private:
    Action::Id m_Id;
};

} // namespace Actions
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Actions::ActionData)
