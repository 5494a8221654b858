#include <Zelq/Data/CommsSessionParticipant.h>

namespace Zelq {
namespace Data {

CommsSessionParticipant::CommsSessionParticipant(QObject* parent) : QObject(parent) {}

} // namespace Data
} // namespace Zelq
