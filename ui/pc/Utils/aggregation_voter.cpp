/*
 * Holds an enabled and a visible vote and casts them into the registered enablers that take that
 * kind. Registering casts the current votes at once; after that the setters pass on real changes
 * only. Enablers are held through QPointer, so a deleted one reads as null and is purged at the
 * next registration, removal or vote.
 */
#include "Utils/aggregation_voter.h"

#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <algorithm>

namespace Utils {

AggregationVoter::AggregationVoter(QObject* parent)
    : QObject(parent)
{
}

AggregationVoter::AggregationVoter(AggregationEnabler* parent)
    : QObject(parent)
{
    // The members already have their defaults here, so parent receives a true vote of both kinds.
    addAggregator(parent, {true, true});
}

AggregationVoter::~AggregationVoter() = default;

bool AggregationVoter::isEnabled() const
{
    return m_Enabled;
}

void AggregationVoter::setEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    vote(true, enabled);
}

bool AggregationVoter::isVisible() const
{
    return m_Visible;
}

void AggregationVoter::setVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    vote(false, visible);
}

void AggregationVoter::addAggregator(AggregationEnabler* ae, Flags flags)
{
    GUARD_RETURN(ae);
    dropDeadRegistrations();
    m_Registrations.append({ae, flags});
    if (flags.enabled)
        ae->setEnabledBySender(m_Enabled, this);
    if (flags.visible)
        ae->setVisibleBySender(m_Visible, this);
}

void AggregationVoter::removeAggregator(AggregationEnabler* ae)
{
    GUARD_RETURN(ae);
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [ae](const Registration& r) {
                                             return r.enabler.isNull() || r.enabler == ae;
                                         }),
                          m_Registrations.end());
    // Withdraws both votes whatever the flags were. If this voter has no vote in ae, nothing
    // changes there.
    ae->removeVoter(this);
}

// enabledKind picks the vote: true for enabled, false for visible. An enabler registered twice is
// called twice, and the second call just overwrites the same entry.
void AggregationVoter::vote(bool enabledKind, bool value)
{
    // A vote may make an enabler's owner change the registrations or delete enablers.
    const QVector<Registration> registrations = m_Registrations;
    for (const Registration& r : registrations) {
        // The copied QPointers also turn null when an enabler dies during the loop, so this test
        // has to be made at each step.
        if (r.enabler.isNull())
            continue;
        if (enabledKind && r.flags.enabled)
            r.enabler->setEnabledBySender(value, this);
        else if (!enabledKind && r.flags.visible)
            r.enabler->setVisibleBySender(value, this);
    }
    dropDeadRegistrations();
}

void AggregationVoter::dropDeadRegistrations()
{
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [](const Registration& r) { return r.enabler.isNull(); }),
                          m_Registrations.end());
}

} // namespace Utils
