#pragma once

#include <QHashFunctions>
#include <QString>

namespace Zelq {
namespace Simulation {

// Optional objects of a session; the names are what enableFeature() takes.
enum class Feature {
    CallCenter,
    Guest,
    Vesto,
    Lync,
    Outlook,
    CallProtocol,
    Presence,
    OtherPresence,
    SuperPresence,
    Location,
    Media,
    ModeratedRoom,
    // The personal room is hosted by another program: a cross-launch handler, no controller.
    CrossLaunchRoom,
    Count
};

inline uint qHash(Feature feature, uint seed = 0) { return ::qHash(int(feature), seed); }

// "callCenter", "guest", …; empty for Count.
QString featureName(Feature feature);
// false when the name is unknown.
bool featureFromName(const QString& name, Feature* feature);

} // namespace Simulation
} // namespace Zelq
