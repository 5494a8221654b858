#include <Zelq/Sessions/SipSession.h>

namespace Zelq {
namespace Sessions {

SipSession::SipSession(QObject* parent) : SubSession(SIP, parent) {}

} // namespace Sessions
} // namespace Zelq
