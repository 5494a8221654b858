#pragma once

#include "Simulation/Part.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace Zelq {
namespace Simulation {

// The server side of the round trips of server-backed objects (ServerObject): the
// completions held back in manual time, and the failures scripted per object kind and
// operation.
class ServerCompletions : public Part
{
    Q_OBJECT
public:
    struct Failure
    {
        QString objectKind;
        QString op;
        int kind = 0;
        int code = 0;
        QString message;
    };
    struct Completion
    {
        QPointer<QObject> receiver;
        std::function<void()> fn;
    };
    struct Data
    {
        QList<Failure> failures;       // oldest first
        QList<Completion> held;        // manual time only, oldest first
    };

    explicit ServerCompletions(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;

    // Runs fn after the server round trip; in manual time it waits for completeNext().
    void enqueue(QObject* receiver, std::function<void()> fn);
    // The first failure scripted for that object kind and operation, removed; kind 0 if none.
    Failure takeFailure(const QString& objectKind, const QString& op);

public slots:
    // Server round trips of server-backed objects (scripts: "completions.<op>"). kind is 7
    // for a server failure; objectKind and op name the object and operation ("set",
    // "fetch" ...).
    void failNext(const QString& objectKind, const QString& op, int kind, int code,
                  const QString& message)
    {
        d.failures.append({objectKind, op, kind, code, message});
    }
    // Manual time: completions wait for these.
    void completeNext();
    void completeAll();
    // Completions waiting in manual time whose object still exists.
    int pendingCompletions() const;

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
