#pragma once

#include "sim_session.h"
#include "test_sandbox.h"

#include <QByteArray>

namespace TestSupport {

// A simulated client whose settings and runtime files live in folders of the test program's
// own; make one in initTestCase and drop it in cleanupTestCase.
class SandboxedSim
{
public:
    explicit SandboxedSim(const QByteArray& seedPath = {}) : m_Client(seedPath) {}
    Zelq::Client* client() const { return m_Client.client(); }

private:
    Sandbox m_Sandbox;
    SimClient m_Client;
};

} // namespace TestSupport
