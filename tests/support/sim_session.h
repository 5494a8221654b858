#pragma once

// The simulated service with a client, a bare signed-in session and manual time, each
// undone by its guard.

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include "env_guard.h"
#include "manual_time.h"
#include "sim_part.h"

#include <memory>

namespace TestSupport {

inline Zelq::Simulation::Service* simService() { return Zelq::Simulation::Service::instance(); }

// The service (through KwoProvider) and one client, for a whole test program; a seed
// file may replace the tests' account.
class SimClient
{
public:
    explicit SimClient(const QByteArray& seedPath = {})
        : m_Scale("ZELQ_SIM_TIMESCALE", "0"),
          m_Seed("ZELQ_SIM_SEED", seedPath.isEmpty() ? qgetenv("ZELQ_SIM_SEED") : seedPath),
          m_Provider(std::make_unique<Zelq::KwoProvider>()),
          m_Client(std::make_unique<Zelq::Client>(nullptr, nullptr))
    {
    }
    ~SimClient()
    {
        m_Client.reset();
        m_Provider.reset();
    }
    Zelq::Client* client() const { return m_Client.get(); }

private:
    EnvGuard m_Scale;
    EnvGuard m_Seed;
    std::unique_ptr<Zelq::KwoProvider> m_Provider;
    std::unique_ptr<Zelq::Client> m_Client;
};

// A freshly loaded account and a bare signed-in session; closed and reset at the end.
class SignedIn
{
public:
    SignedIn()
    {
        simService()->reset();
        simService()->openTestSession();
    }
    ~SignedIn()
    {
        if (session())
            TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simService()->reset();
    }
    SignedIn(const SignedIn&) = delete;
    SignedIn& operator=(const SignedIn&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const
    {
        Zelq::Client* client = simService()->client();
        return client ? client->currentSession() : nullptr;
    }
    // Signs out and in again; the account stays as it is.
    void reopen()
    {
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        simService()->openTestSession();
    }
};

} // namespace TestSupport
