/*
 * Ranks the actions that could run by default and triggers the first. For a single contact with a
 * number the default call action leads, then comes the default action, then the rest in row order.
 * Actions that are absent or disabled are passed over, so the default can change whenever an
 * enabler does.
 */
#include <Zelq/Actions/Provider.h>

#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Actions {

namespace {
// A source standing for one contact with a number to call.
bool isCallableContact(Source* source)
{
    auto* contact = qobject_cast<Contacts::IContact*>(source);
    if (!contact) {
        auto* composite = qobject_cast<SourceComposite*>(source);
        if (composite && composite->getSources().size() == 1)
            contact = qobject_cast<Contacts::IContact*>(composite->getSources().first());
    }
    return contact && !contact->getPhoneEntries().isEmpty();
}
} // namespace

QList<Action*> Provider::getDefaultActions() const
{
    QList<Action*> ordered;
    // Adds an action once: a default that turns up again among the rows keeps its earlier place.
    const auto take = [this, &ordered](Action::Id id) {
        Action* action = m_Actions.value(id, nullptr);
        if (action && action->isEnabled() && !ordered.contains(action))
            ordered.append(action);
    };
    if (isCallableContact(m_Source))
        take(m_DefaultCallAction);
    take(m_DefaultAction);
    for (Action::Id id : m_Rows)
        take(id);
    return ordered;
}

Action* Provider::getDefaultAction() const
{
    const QList<Action*> actions = getDefaultActions();
    return actions.isEmpty() ? nullptr : actions.first();
}

void Provider::setDefaultAction(Action::Id id) { m_DefaultAction = id; }
void Provider::setDefaultCallAction(Action::Id id) { m_DefaultCallAction = id; }

void Provider::triggerDefaultAction()
{
    // With no enabled action there is no default, and nothing happens.
    if (Action* action = getDefaultAction())
        action->trigger();
}

} // namespace Actions
} // namespace Zelq
