#pragma once

#include <Zelq/Simulation/ServerObject.h>

#include <QVariantList>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Services {

// The presence rules as the server holds them for the session: a list of
// {"state", "action", "param"} maps. Every PresenceRulesHandler of the session reads and
// writes them here, so failNext("presenceRules", "fetch" or "store", ...) reaches them.
class PresenceRulesStore : public Simulation::ServerObject
{
    Q_OBJECT
public:
    // Made by the session builder as a child of the session.
    explicit PresenceRulesStore(const QVariantList& rules, Sessions::SessionManagerBase* session);

    // The session's store; null without a session.
    static PresenceRulesStore* ofSession(const Sessions::SessionManagerBase* session);

    QVariantList rules() const;
    // False (and no request) when the server already holds these rules.
    bool store(const QVariantList& rules);

signals:
    void rulesChanged(const QVariantList& rules);

protected:
    void emitValueSignals() override;
    // The account keeps the rules the server took, for the next session.
    void storeOnServer(const QVariantMap& values) override;
};

} // namespace Services
} // namespace Zelq
