#include <Zelq/Sessions/SubSession.h>

namespace Zelq {
namespace Sessions {

SubSession::SubSession(QObject* parent) : QObject(parent) {}

} // namespace Sessions
} // namespace Zelq
