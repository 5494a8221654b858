#include <Zelq/Presence/PresenceData.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Presence {

PresenceData::PresenceData(QObject* parent) : QObject(parent) {}

void PresenceData::publishInternalPresence(PresenceState::IMPState state, bool manual, int duration)
{
    m_State = state;
    Simulation::recordRequest(QStringLiteral("presence.publish"),
                               {{QStringLiteral("state"), int(state)},
                                {QStringLiteral("manual"), manual},
                                {QStringLiteral("duration"), duration}});
}

void PresenceData::setStatusText(const QString& text, bool manual)
{
    m_StatusText = text;
    Simulation::recordRequest(QStringLiteral("presence.statusText"),
                               {{QStringLiteral("text"), text}, {QStringLiteral("manual"), manual}});
}

} // namespace Presence
} // namespace Zelq
