#pragma once

#include <Zelq/Sessions/SubSession.h>

namespace Zelq {
namespace Sessions {

// The SIP connection of the signed-in session.
class SipSession : public SubSession
{
    Q_OBJECT
public:
    explicit SipSession(QObject* parent = nullptr);
};

} // namespace Sessions
} // namespace Zelq
