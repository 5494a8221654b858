#pragma once

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QTest>
#include <QVariantMap>
#include <sim_part.h>

namespace TestSupport {

// The conversation of an incoming call from `from` (invitation options opts), answered and
// connected; null when the call does not arrive or does not connect.
inline Zelq::Controllers::CommunicationSession* answeredCallSession(Zelq::Sessions::SessionManagerBase* session,
                                                                    const QString& from, const QVariantMap& opts = {})
{
    using Zelq::MediaEngine::CallBasePtr;
    Zelq::MediaEngine::CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!calls)
        return nullptr;
    TestSupport::simCalls().incomingCall(from, opts);
    if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
        return nullptr;
    CallBasePtr* call = calls->getUnansweredIncomingCall();
    call->accept();
    if (!QTest::qWaitFor([call] { return call->getCallState() == CallBasePtr::Connected; }))
        return nullptr;
    return session->commsSessionController()->getSession(call);
}

} // namespace TestSupport
