/*
 * Turns a click or a direct trigger() call into the work of one action. Each trigger first checks
 * that the owning Provider still offers this object, then whether the user must consent. After
 * that it records the request, announces it through the provider, runs the communication effect
 * and emits triggered. An action whose parent is no Provider has no source, so it only records and
 * emits triggered. Linked QActions enter the same path through onLinkedTriggered.
 */
#include <Zelq/Actions/Action.h>

#include "Actions/ActionEffects.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/Source.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QMetaEnum>
#include <QPointer>

namespace Zelq {
namespace Actions {

Action::Action(Id id, QObject* parent) : QObject(parent), m_Id(id), m_Data(id) {}

Action::Id Action::getId() const { return m_Id; }

QString Action::enumToString(Id id)
{
    // valueToKey gives null for a number outside the enum; the number itself is then returned as
    // text.
    const char* key = QMetaEnum::fromType<Id>().valueToKey(id);
    return key ? QString::fromLatin1(key) : QString::number(int(id));
}

bool Action::isCommunicationAction(Id id)
{
    switch (id) {
    case AnswerCall:
    case AnswerCallFromOtherDevice:
    case Chat:
    case AudioCall:
    case VideoCall:
    case QorxCall:
    case StartSharing:
    case JoinRoom:
    case InviteToMyRoom:
    case JoinHangout:
    case SendFile:
    case Email:
    case ChatPluvo:
    case ChatXmpp:
        return true;
    default:
        return false;
    }
}

bool Action::isContactCardAction(Id id)
{
    return id == ViewVesto || id == HideVesto || id == ViewProfile || id == EditProfile
           || id == OpenWebAddress;
}

bool Action::isEnabled() const { return m_Enabled; }

void Action::setEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Stored before the signals go out, so a slot that calls isEnabled() sees the new state.
    m_Enabled = enabled;
    // The parameter hides the signal of the same name, hence the this->.
    emit this->enabled(enabled);
    emit enabledChanged();
}

ActionData Action::getData() const { return m_Data; }
void Action::setData(const ActionData& data) { m_Data = data; }

void Action::linkQAction(QAction* action, bool followEnabled)
{
    if (!action) {
        KWO_LOG(4) << "Zelq: Action::linkQAction: no QAction for action " << int(m_Id);
        return;
    }
    // The lambda can't keep a plain pointer, as the QAction may be deleted by its owner;
    // onLinkedTriggered accepts null.
    QPointer<QAction> guarded = action;
    connect(action, &QAction::triggered, this, [this, guarded] { onLinkedTriggered(guarded); });
    if (followEnabled) {
        // The signal reports changes only, so the present state is copied once by hand.
        action->setEnabled(m_Enabled);
        connect(this, &Action::enabled, action, &QAction::setEnabled);
    }
}

void Action::onLinkedTriggered(QAction* action)
{
    const QVariant index = action ? action->property("SUBMENU_ACTION") : QVariant();
    const QList<ActionData> subActions = m_Data.getSubActions();
    // With three sub-actions, indexes 0 to 2 pick one; 3, -1 or a missing property run the
    // action's own data.
    if (index.isValid() && index.toInt() >= 0 && index.toInt() < subActions.size()) {
        trigger(subActions.at(index.toInt()));
        return;
    }
    trigger();
}

void Action::trigger() { trigger(m_Data); }

void Action::trigger(const ActionData& data)
{
    auto* provider = qobject_cast<Provider*>(parent());
    // One that its provider no longer offers is on its way out and does nothing.
    if (provider && provider->getActionById(m_Id) != this)
        return;
    Source* source = provider ? provider->getActionSource() : nullptr;
    // Data still marked as waiting comes back with the user's consent and runs.
    if (source && data.getConfirmState() != 1 && needsConsent(m_Id, *source, provider->getSession())) {
        // The mark goes on a copy; passing that copy to trigger() after consent skips the
        // question.
        ActionData waiting = data;
        waiting.setConfirmState(1);
        Simulation::recordRequest(QStringLiteral("action.confirmationRequired"), {{QStringLiteral("id"), int(m_Id)}});
        emit provider->actionConfirmationRequired(*this, waiting, *source);
        return;
    }
    Simulation::recordRequest(QStringLiteral("action.trigger"),
                              {{QStringLiteral("id"), int(m_Id)},
                               {QStringLiteral("propertyType"), data.getContactPropertyType()}});
    if (source) {
        ActionData copy = data;
        // Cleared for the receivers, so data they keep and trigger again is checked for consent
        // anew.
        copy.setConfirmState(0);
        emit provider->actionTriggered(copy);
        emit provider->actionTriggered(copy, *source);
        // Runs after the announcement, so directly connected slots act first. Its result is not
        // used: triggered follows even when the effect was refused.
        runCommunicationEffect(m_Id, data, *source, provider->getSession());
    }
    emit triggered();
}

} // namespace Actions
} // namespace Zelq
