/*
 * Keeps a session's presence rules as one list under a single key of a ServerObject. The
 * constructor fills in the starting list, rules reads the confirmed one, and store asks for a
 * replacement. When a new list reaches storeOnServer, it is written to the account model as well.
 */
#include <Zelq/Services/PresenceRulesStore.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

#include <QJsonArray>

namespace Zelq {
namespace Services {

namespace {
const QString kRules = QStringLiteral("rules");
} // namespace

PresenceRulesStore::PresenceRulesStore(const QVariantList& rules, Sessions::SessionManagerBase* session)
    : Simulation::ServerObject(QStringLiteral("presenceRules"), session)
{
    // Every rule carries its number, empty when the seed gives none, as a store sends it.
    QVariantList complete;
    // An entry holding only state 7 becomes state 7, action 0 and an empty param.
    for (const QVariant& entry : rules) {
        const QVariantMap rule = entry.toMap();
        complete << QVariantMap{{QStringLiteral("state"), rule.value(QStringLiteral("state")).toInt()},
                                {QStringLiteral("action"), rule.value(QStringLiteral("action")).toInt()},
                                {QStringLiteral("param"), rule.value(QStringLiteral("param")).toString()}};
    }
    initialize(kRules, complete);
}

PresenceRulesStore* PresenceRulesStore::ofSession(const Sessions::SessionManagerBase* session)
{
    // Only direct children are searched, so the store must have the session itself as its parent;
    // a null session gives null.
    return session ? session->findChild<PresenceRulesStore*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QVariantList PresenceRulesStore::rules() const { return confirmed(kRules).toList(); }

bool PresenceRulesStore::store(const QVariantList& rules)
{
    return requestSet(QStringLiteral("store"), kRules, rules);
}

void PresenceRulesStore::storeOnServer(const QVariantMap& values)
{
    // The base class takes the values first; the account model is optional and is touched only
    // when the rules are among them.
    Simulation::ServerObject::storeOnServer(values);
    Simulation::AccountModel* model = Simulation::account();
    if (model && values.contains(kRules))
        model->storeSection(QStringLiteral("presenceRules"), QJsonArray::fromVariantList(values.value(kRules).toList()));
}

void PresenceRulesStore::emitValueSignals() { emit rulesChanged(rules()); }

} // namespace Services
} // namespace Zelq
