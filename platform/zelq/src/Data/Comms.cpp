#include <Zelq/Data/Comms.h>

namespace Zelq {
namespace Data {

Comms::Comms(QObject* parent) : QObject(parent) {}

} // namespace Data
} // namespace Zelq
