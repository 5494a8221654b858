/*
 * Carries presence rules between an editable model and the session's PresenceRulesStore. A fetch
 * or store marks the request as open and reports Running; when the store signals done, the rules
 * it holds are copied into the model and Finished is reported, or FetchAgain after an error.
 * Without a store, both requests only log a line and the transaction state stays as it was.
 */
#include <Zelq/Services/PresenceRulesHandler.h>

#include <Zelq/Models/PresenceRules.h>
#include <Zelq/Services/PresenceRulesData.h>
#include <Zelq/Services/PresenceRulesStore.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Services {

namespace {
// The reset model lists its rows in this order; server entries are matched by number, so their
// order does not matter.
const int kRuleStates[] = {12, 7, 19, 2};
} // namespace

PresenceRulesHandler::PresenceRulesHandler(Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session), m_Model(new Models::PresenceRules(this))
{
    m_Store = PresenceRulesStore::ofSession(session);
    if (!m_Store)
        return;
    // The store belongs to the session, so its signals count only while a request from here is
    // open. An error must arrive before done, since storeAnswered looks at it then.
    connect(m_Store.data(), &PresenceRulesStore::errorChanged, this, [this](int error) {
        if (m_Asked)
            m_LastError = error;
    });
    connect(m_Store.data(), &PresenceRulesStore::doneChanged, this, [this](bool done) {
        if (done && m_Asked)
            storeAnswered();
    });
}

void PresenceRulesHandler::resetModel()
{
    QList<PresenceRulesData*> rules;
    for (int state : kRuleStates)
        rules << new PresenceRulesData(state, PresenceRulesData::NoAction, QString());
    m_Model->reset(rules);
}

Models::PresenceRules* PresenceRulesHandler::getModel() const { return m_Model; }

int PresenceRulesHandler::transactionState() const { return m_TransactionState; }

void PresenceRulesHandler::requestPresenceRules()
{
    if (!m_Store) {
        KWO_LOG(4) << "Zelq: presence rules asked without a session";
        return;
    }
    // Set before fetch runs, or an answer arriving during that call would be ignored.
    m_Asked = true;
    m_LastError = 0;
    setTransactionState(Running);
    m_Store->fetch();
}

void PresenceRulesHandler::setPresenceRules()
{
    if (!m_Store) {
        KWO_LOG(4) << "Zelq: presence rules stored without a session";
        return;
    }
    QVariantList rules;
    for (const PresenceRulesData* rule : m_Model->list())
        rules << QVariantMap{{QStringLiteral("state"), rule->state()},
                             {QStringLiteral("action"), rule->action()},
                             {QStringLiteral("param"), rule->param()}};
    m_Asked = true;
    m_LastError = 0;
    setTransactionState(Running);
    // The server holds these already: nothing travels, the rules are current.
    if (!m_Store->store(rules)) {
        // No answer is awaited now, so a later done must not be taken for one.
        m_Asked = false;
        setTransactionState(Finished);
    }
}

void PresenceRulesHandler::storeAnswered()
{
    // Cleared before any state is reported: a slot may start a new request at once, and clearing
    // afterwards would drop its answer.
    m_Asked = false;
    if (m_LastError != 0) {
        setTransactionState(FetchAgain);
        return;
    }
    applyServerRules();
    setTransactionState(Finished);
}

void PresenceRulesHandler::applyServerRules()
{
    const QVariantList server = m_Store ? m_Store->rules() : QVariantList();
    // Rows are updated, not added. With a single server entry of state 7 and action 3, only the
    // row for 7 changes and the others keep their values; of two entries for one state, the first
    // wins.
    for (PresenceRulesData* rule : m_Model->list()) {
        for (const QVariant& entry : server) {
            const QVariantMap values = entry.toMap();
            if (values.value(QStringLiteral("state")).toInt() != rule->state())
                continue;
            rule->setAction(values.value(QStringLiteral("action")).toInt());
            rule->setParam(values.value(QStringLiteral("param")).toString());
            break;
        }
    }
}

void PresenceRulesHandler::setTransactionState(int state)
{
    // Every step is reported, a second fetch after a first one too.
    m_TransactionState = state;
    emit transactionStateChanged();
}

} // namespace Services
} // namespace Zelq
