#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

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
    // The part's state as plain values, under the part's name in Service::snapshot().
    virtual QVariantMap snapshot() const { return {}; }
};

// What a part was told by one-off control operations (failures, requests of the server):
// per operation the number of times and the last arguments, as {"count", "args"}. Lives in
// the part's Data, so reset() clears it.
inline void noteEvent(QVariantMap& events, const QString& op, const QVariantList& args)
{
    QVariantMap entry = events.value(op).toMap();
    entry.insert(QStringLiteral("count"), entry.value(QStringLiteral("count")).toInt() + 1);
    entry.insert(QStringLiteral("args"), args);
    events.insert(op, entry);
}

} // namespace Simulation
} // namespace Zelq
