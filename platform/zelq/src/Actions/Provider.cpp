#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/Source.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>

namespace Zelq {
namespace Actions {

Provider::Provider(QObject* parent) : QObject(parent) {}
Provider::~Provider() = default;

void Provider::setActionSource(Source* source) { m_Source = source; }
Source* Provider::getActionSource() const { return m_Source; }

void Provider::setAcceptedActions(const QList<Action::Id>& ids, bool)
{
    m_Accepted = ids;
    for (Action::Id id : ids)
        getCreateAction(id);
}

QList<Action::Id> Provider::getAcceptedActions() const { return m_Accepted; }

Action* Provider::getActionById(Action::Id id) const { return m_Actions.value(id, nullptr); }

Action* Provider::getCreateAction(Action::Id id)
{
    Action*& action = m_Actions[id];
    if (!action)
        action = new Action(id, this);
    return action;
}

void Provider::linkQAction(QAction* action, Action::Id id)
{
    if (!action) {
        KWO_LOG(4) << "Zelq: Provider::linkQAction: no QAction for action " << int(id);
        return;
    }
    connect(action, &QAction::triggered, getCreateAction(id), &Action::trigger,
            Qt::UniqueConnection);
}

} // namespace Actions
} // namespace Zelq
