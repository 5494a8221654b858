#include <Zelq/Sessions/OndrelSession.h>

namespace Zelq {
namespace Sessions {

OndrelSession::OndrelSession(QObject* parent) : QObject(parent) {}

} // namespace Sessions
} // namespace Zelq
