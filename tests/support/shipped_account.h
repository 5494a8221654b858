#pragma once
// The shipped demo account for a test on the running application.

#include "env_guard.h"
#include "message_boxes.h"
#include "sim_part.h"

#include <Zelq/Simulation/Service.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <optional>

#ifndef KC_SOURCE_DIR
#error "shipped_account.h needs KC_SOURCE_DIR, the source tree, defined by the test target"
#endif

namespace TestSupport {

// The shipped demo account loaded while it lives; the tests' own account again after, with
// the session closed and its boxes gone.
class ShippedAccount
{
public:
    ShippedAccount()
        : m_Seed(std::in_place, "ZELQ_SIM_SEED",
                 QByteArray(KC_SOURCE_DIR "/platform/zelq/resources/simulation/seed.json"))
    {
        Zelq::Simulation::Service::instance()->reset();
    }
    ~ShippedAccount()
    {
        deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Seed.reset();
        Zelq::Simulation::Service::instance()->reset();
    }
    ShippedAccount(const ShippedAccount&) = delete;
    ShippedAccount& operator=(const ShippedAccount&) = delete;

private:
    std::optional<EnvGuard> m_Seed;
};

} // namespace TestSupport
