#include <Zelq/Presence/PresenceData.h>

namespace Zelq {
namespace Presence {

PresenceData::PresenceData(QObject* parent) : QObject(parent) {}

} // namespace Presence
} // namespace Zelq
