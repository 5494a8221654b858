#pragma once

#include "sim_session.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QTest>

namespace TestSupport {

// The conversation of an incoming call from `from`, its call brought to `state` (-1: left
// ringing); null when the call does not arrive.
inline Zelq::Controllers::CommunicationSession* incomingCallSession(const SignedIn& signedIn,
                                                                    const QString& from, int state)
{
    Zelq::MediaEngine::CallControllerBase* calls = signedIn.session()->callController();
    const QString id = simService()->incomingCall(from);
    if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
        return nullptr;
    Zelq::MediaEngine::CallBasePtr* call = calls->getUnansweredIncomingCall();
    if (state >= 0) {
        simService()->setCallState(id, state);
        if (!QTest::qWaitFor([call, state] { return call->getCallState() == state; }))
            return nullptr;
    }
    return signedIn.session()->commsSessionController()->getSession(call);
}

// The call of the conversation of incomingCallSession, by its id, brought to a new state.
inline bool setCallStateAndWait(Zelq::Controllers::CommunicationSession* session, const QString& id,
                                int state)
{
    simService()->setCallState(id, state);
    return QTest::qWaitFor([session, state] {
        return session && session->getCall() && session->getCall()->getCallState() == state;
    });
}

} // namespace TestSupport
