#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Models {
class PresenceRules;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Services {

class PresenceRulesStore;

// Reads and writes the server's presence rules of the signed-in user through its model.
// Transaction states: 0 nothing asked yet, 1 a fetch or store runs, 2 it failed (fetch
// again), 4 the rules in the model are the server's.
class PresenceRulesHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int transactionState READ transactionState NOTIFY transactionStateChanged)
public:
    enum TransactionState { Idle = 0, Running = 1, FetchAgain = 2, Finished = 4 };
    Q_ENUM(TransactionState)

    explicit PresenceRulesHandler(Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    // One rule per availability state (12, 7, 19, 2), without action, until fetched.
    void resetModel();
    Models::PresenceRules* getModel() const;
    // Stores the model's rules on the server.
    void setPresenceRules();
    int transactionState() const;

public slots:
    void requestPresenceRules();

signals:
    void transactionStateChanged();

private:
    void setTransactionState(int state);
    void storeAnswered();
    void applyServerRules();

    Sessions::SessionManagerBase* m_Session;
    QPointer<PresenceRulesStore> m_Store;
    Models::PresenceRules* m_Model;
    int m_TransactionState = Idle;
    bool m_Asked = false;
    int m_LastError = 0;
};

} // namespace Services
} // namespace Zelq
