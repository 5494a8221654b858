/*
 * Keeps one hash of votes per kind, keyed by voter, and reduces each to a single state that is
 * signalled when it changes. A vote arrives through a setter that names its sender, or through a
 * slot that takes the signal's sender as voter. It overwrites that voter's earlier vote of the
 * same kind and leads to recalculate(). Bound actions, menus and other enablers receive the
 * current state at once and later changes through the signals.
 */
#include "Utils/aggregation_enabler.h"

#include "Utils/connect_check.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace Utils {

AggregationEnabler::AggregationEnabler(QObject* target, bool allVotesRequired)
    : QObject(target), m_AllVotesRequired(allVotesRequired)
{
    if (auto* action = qobject_cast<QAction*>(target))
        aggregate(action);
    else if (auto* menu = qobject_cast<QMenu*>(target))
        aggregate(menu);
}

AggregationEnabler::~AggregationEnabler() = default;

bool AggregationEnabler::isEnabled() const
{
    return m_Enabled;
}

bool AggregationEnabler::isVisible() const
{
    return m_Visible;
}

bool AggregationEnabler::allVotesRequired() const
{
    return m_AllVotesRequired;
}

void AggregationEnabler::setEnabledBySender(bool value, QObject* sender)
{
    GUARD_RETURN(sender);
    // Has to come before the insert: watchVoter() takes a voter found in either hash as already
    // connected, so the other order would never watch a new one.
    watchVoter(sender);
    m_EnabledVotes.insert(sender, value);
    recalculate();
}

void AggregationEnabler::setVisibleBySender(bool value, QObject* sender)
{
    GUARD_RETURN(sender);
    watchVoter(sender);
    m_VisibleVotes.insert(sender, value);
    recalculate();
}

void AggregationEnabler::removeVoter(QObject* voter)
{
    // The sum evaluates both removals. A short-circuiting || would leave the second vote in place
    // whenever the first was found.
    const bool removed = m_VisibleVotes.remove(voter) + m_EnabledVotes.remove(voter) > 0;
    if (!removed)
        return;
    // A voter that votes again is watched again; one connection per voter is enough.
    disconnect(voter, &QObject::destroyed, this, &AggregationEnabler::onVoterDestroyed);
    recalculate();
}

void AggregationEnabler::aggregate(QAction* action)
{
    GUARD_RETURN(action);
    CHECKED_CONNECT(this, &AggregationEnabler::visible, action, &QAction::setVisible);
    action->setVisible(m_Visible);
    CHECKED_CONNECT(this, &AggregationEnabler::enabled, action, &QAction::setEnabled);
    action->setEnabled(m_Enabled);
}

void AggregationEnabler::aggregate(QMenu* menu)
{
    GUARD_RETURN(menu);
    aggregate(menu->menuAction());
}

void AggregationEnabler::aggregate(AggregationEnabler* ae)
{
    GUARD_RETURN(this != ae && ae);
    CHECKED_CONNECT(this, &AggregationEnabler::visible, ae, &AggregationEnabler::setVisible);
    // Passes this as voter because later changes reach ae through its slots, which use the sender
    // as key. Both ways then update the same entry.
    ae->setVisibleBySender(m_Visible, this);
    CHECKED_CONNECT(this, &AggregationEnabler::enabled, ae, &AggregationEnabler::setEnabled);
    ae->setEnabledBySender(m_Enabled, this);
}

void AggregationEnabler::setEnabled(bool enabled)
{
    setEnabledBySender(enabled, sender());
}

void AggregationEnabler::setDisabled(bool disabled)
{
    setEnabledBySender(!disabled, sender());
}

void AggregationEnabler::setVisible(bool visible)
{
    setVisibleBySender(visible, sender());
}

void AggregationEnabler::setHidden(bool hidden)
{
    setVisibleBySender(!hidden, sender());
}

// While destroyed() is emitted only the QObject part of the voter is left, so the pointer serves
// just as a hash key and for the disconnect.
void AggregationEnabler::onVoterDestroyed()
{
    removeVoter(sender());
}

void AggregationEnabler::watchVoter(QObject* voter)
{
    if (m_EnabledVotes.contains(voter) || m_VisibleVotes.contains(voter))
        return;
    CHECKED_CONNECT(voter, &QObject::destroyed, this, &AggregationEnabler::onVoterDestroyed);
}

// No votes of a kind means true. With the enabled votes true and false, the result is false if all
// votes are required and true otherwise. Visibility ignores that setting: one false vote hides.
void AggregationEnabler::recalculate()
{
    bool enabledResult = true;
    if (!m_EnabledVotes.isEmpty()) {
        if (m_AllVotesRequired) {
            enabledResult = !std::any_of(m_EnabledVotes.cbegin(), m_EnabledVotes.cend(),
                                         [](bool vote) { return !vote; });
        } else {
            enabledResult = std::any_of(m_EnabledVotes.cbegin(), m_EnabledVotes.cend(),
                                        [](bool vote) { return vote; });
        }
    }
    if (enabledResult != m_Enabled) {
        // Stored before the signals, so a slot that reads isEnabled() or votes again in response
        // works with the new state.
        m_Enabled = enabledResult;
        emit enabled(enabledResult);
        emit disabled(!enabledResult);
    }

    // Worked out after the enabled signals, so visibility votes cast by their slots are already
    // counted.
    const bool visibleResult = !std::any_of(m_VisibleVotes.cbegin(), m_VisibleVotes.cend(),
                                            [](bool vote) { return !vote; });
    if (visibleResult != m_Visible) {
        m_Visible = visibleResult;
        emit visible(visibleResult);
        emit hidden(!visibleResult);
    }
}

} // namespace Utils
