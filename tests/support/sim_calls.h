#pragma once

#include "sim_session.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QTest>
#include <QVariantMap>
#include <sim_part.h>

namespace TestSupport {

// The conversation of an incoming call from `from`, its call brought to `state` (-1: left
// ringing); null when the call does not arrive.
inline Zelq::Controllers::CommunicationSession* incomingCallSession(Zelq::Sessions::SessionManagerBase* session,
                                                                    const QString& from, int state)
{
    Zelq::MediaEngine::CallControllerBase* calls = session->callController();
    const QString id = TestSupport::simCalls().incomingCall(from);
    if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
        return nullptr;
    Zelq::MediaEngine::CallBasePtr* call = calls->getUnansweredIncomingCall();
    if (state >= 0) {
        TestSupport::simCalls().setCallState(id, state);
        if (!QTest::qWaitFor([call, state] { return call->getCallState() == state; }))
            return nullptr;
    }
    return session->commsSessionController()->getSession(call);
}

inline Zelq::Controllers::CommunicationSession* incomingCallSession(const SignedIn& signedIn,
                                                                    const QString& from, int state)
{
    return incomingCallSession(signedIn.session(), from, state);
}

// The call of the conversation of incomingCallSession, by its id, brought to a new state.
inline bool setCallStateAndWait(Zelq::Controllers::CommunicationSession* session, const QString& id,
                                int state)
{
    TestSupport::simCalls().setCallState(id, state);
    return QTest::qWaitFor([session, state] {
        return session && session->getCall() && session->getCall()->getCallState() == state;
    });
}

// The conversation the simulated service makes for jid (Service::createConversation options);
// a call it has is brought to callState first (0 leaves it as it is). Null when it does not
// come or its call does not get there.
inline Zelq::Controllers::CommunicationSession* simulatedConversation(
    Zelq::Sessions::SessionManagerBase* session, const QString& jid, const QVariantMap& opts, int callState = 0)
{
    Zelq::Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    if (!comms || simConversations().createConversation(jid, opts).isEmpty())
        return nullptr;
    Zelq::Controllers::CommunicationSession* conversation = nullptr;
    const auto made = [comms, jid, &conversation] {
        for (Zelq::Controllers::CommunicationSession* candidate : comms->getSessions())
            if (candidate->jid() == jid)
                conversation = candidate;
        return conversation != nullptr;
    };
    if (!QTest::qWaitFor(made))
        return nullptr;
    if (callState > 0 && conversation->getCall()) {
        TestSupport::simCalls().setCallState(jid, callState);
        if (!QTest::qWaitFor([conversation, callState] {
                return conversation->getCall() && conversation->getCall()->getCallState() == callState;
            }))
            return nullptr;
    }
    return conversation;
}

} // namespace TestSupport
