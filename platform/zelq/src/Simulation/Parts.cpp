/*
 * Gives the simulation's code access to the parts of the running Service without passing pointers
 * around. Each accessor asks for the current instance on every call and keeps nothing, so a
 * service that starts or stops is noticed at the next call, and callers must check for null each
 * time. The delayed-call helper builds on the clock accessor and still works without a service.
 */
#include "Simulation/Parts.h"
#include "Simulation/RequestLog.h"
#include "Simulation/VerificationServer.h"

#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QMetaObject>

namespace Zelq {
namespace Simulation {

Clock* clock()
{
    Service* s = Service::instance();
    return s ? s->clock() : nullptr;
}

const Timing& timing()
{
    // A local static outlives the call, so the returned reference stays valid and callers such as
    // PeopleServer can read an interval without a null check.
    static const Timing defaults;
    Service* s = Service::instance();
    return s ? s->timing() : defaults;
}

AccountModel* account()
{
    Service* s = Service::instance();
    return s ? s->account() : nullptr;
}

RequestLog* requestLog()
{
    Service* s = Service::instance();
    return s ? s->requestLog() : nullptr;
}

Host* host()
{
    Service* s = Service::instance();
    return s ? s->host() : nullptr;
}

SignInServer* signInServer()
{
    Service* s = Service::instance();
    return s ? s->signInServer() : nullptr;
}

UpdateServer* updateServer()
{
    Service* s = Service::instance();
    return s ? s->updateServer() : nullptr;
}

SessionServer* sessionServer()
{
    Service* s = Service::instance();
    return s ? s->sessionServer() : nullptr;
}

CallServer* callServer()
{
    Service* s = Service::instance();
    return s ? s->callServer() : nullptr;
}

PeopleServer* people()
{
    Service* s = Service::instance();
    return s ? s->people() : nullptr;
}

ChatServer* chatServer()
{
    Service* s = Service::instance();
    return s ? s->chatServer() : nullptr;
}

ConversationServer* conversationServer()
{
    Service* s = Service::instance();
    return s ? s->conversationServer() : nullptr;
}

ShareServer* shareServer()
{
    Service* s = Service::instance();
    return s ? s->shareServer() : nullptr;
}

ServerCompletions* serverCompletions()
{
    Service* s = Service::instance();
    return s ? s->serverCompletions() : nullptr;
}

SearchBackend* searchBackend()
{
    Service* s = Service::instance();
    return s ? s->searchBackend() : nullptr;
}

StatusServer* statusServer()
{
    Service* s = Service::instance();
    return s ? s->statusServer() : nullptr;
}

PortalServer* portal()
{
    Service* s = Service::instance();
    return s ? s->portalServer() : nullptr;
}

VerificationServer* verification()
{
    Service* s = Service::instance();
    return s ? s->verificationServer() : nullptr;
}

MeetingServer* meetingServer()
{
    Service* s = Service::instance();
    return s ? s->meetingServer() : nullptr;
}

void later(int ms, QObject* receiver, std::function<void()> fn)
{
    // A delay of 0 passes this check; only negative delays drop the function.
    if (ms < 0 || !receiver)
        return;
    // Without a clock the delay is ignored: a call with 500 ms runs as soon as the receiver's
    // event loop gets to it. It still never runs inside the caller, and Qt discards it if the
    // receiver is destroyed first.
    if (Clock* c = clock())
        c->schedule(ms, receiver, std::move(fn));
    else
        QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

} // namespace Simulation
} // namespace Zelq
