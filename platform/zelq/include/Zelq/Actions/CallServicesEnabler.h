#pragma once

#include <Zelq/Actions/Enabler.h>

#include <QString>

namespace Zelq {
namespace Actions {

// Votes on the call-service actions and knows the service's feature codes.
class CallServicesEnabler : public Enabler
{
    Q_OBJECT
public:
    explicit CallServicesEnabler(QObject* parent = nullptr);

    // The code dialled to take a parked call back; empty when the account has none.
    QString getRetrieveCallParkCode() const;
    // The code dialled to pull a call from another device of the user; empty when none.
    QString getCallPullCode() const;
};

} // namespace Actions
} // namespace Zelq
