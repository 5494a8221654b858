#pragma once

#include <QObject>

namespace Zelq {
namespace Simulation {

class AccountModel;

// One part of the simulated service. Its state lives in one plain value that reset()
// replaces whole, so a member added later cannot be left out of a reset.
class Part : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Back to the state after start-up, with the freshly loaded account.
    virtual void reset(const AccountModel& account) = 0;
};

} // namespace Simulation
} // namespace Zelq
