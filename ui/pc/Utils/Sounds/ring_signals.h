#pragma once

#include <Kwo/Xml/Element.h>

#include <QString>

namespace Zelq {
namespace Setting {
class Settings;
}
} // namespace Zelq

namespace Utils {
namespace Sounds {

// The root of ":/sounds/ring_signals.xml"; null when it cannot be read or parsed.
Kwo::Xml::Element loadRingSignals();
// The file of the ringer marked default="true", written to user setting 70 of the store;
// empty (and nothing written) when there is none.
QString getDefaultRinger(Zelq::Setting::Settings& settings);
// The same for defaultTeamTelephony="true" and user setting 72.
QString getDefaultTeamTelephonyRinger(Zelq::Setting::Settings& settings);

} // namespace Sounds
} // namespace Utils
