// The enablers a provider's actions follow.
#include <Zelq/Actions/Provider.h>

#include <Zelq/Actions/Enabler.h>

namespace Zelq {
namespace Actions {

// Null and repeated enablers are ignored. The provider does not take ownership, so it also watches
// for the enabler's destruction.
void Provider::registerActionEnabler(Enabler* enabler)
{
    if (!enabler || m_Enablers.contains(enabler))
        return;
    m_Enablers.append(enabler);
    connect(enabler, &Enabler::enable, this, &Provider::applyEnablers);
    connect(enabler, &QObject::destroyed, this, [this] {
        // The guarded pointer is already null when destroyed() arrives, so clearing null entries
        // drops this enabler.
        m_Enablers.removeAll(nullptr);
        applyEnablers();
    });
    applyEnablers();
}

void Provider::unregisterActionEnabler(Enabler* enabler)
{
    if (!enabler || !m_Enablers.removeAll(enabler))
        return;
    disconnect(enabler, nullptr, this, nullptr);
    applyEnablers();
}

// An action stays enabled only if each enabler covering it agrees: one on and one off give off.
void Provider::applyEnablers()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        bool covered = false;
        bool enabled = true;
        for (const QPointer<Enabler>& enabler : m_Enablers) {
            if (enabler && enabler->covers(it.key())) {
                covered = true;
                enabled = enabled && enabler->isEnabled(it.key());
            }
        }
        // Uncovered actions keep whatever state they have, except those an enabler had disabled,
        // which are turned on again here.
        if (!covered && !m_DisabledByEnablers.contains(it.key()))
            continue;
        if (enabled)
            m_DisabledByEnablers.remove(it.key());
        else
            m_DisabledByEnablers.insert(it.key());
        it.value()->setEnabled(enabled);
    }
}

} // namespace Actions
} // namespace Zelq
