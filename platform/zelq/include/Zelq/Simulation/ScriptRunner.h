#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace Zelq {
namespace Simulation {

class Service;

// Runs a script of control operations on the service's clock:
//   {"steps": [{"at": ms, "op": name, "args": [...] or {...}, "as": name}]}
// "op" is a public slot of Service, or "part.op" a public slot of one of its parts
// (Service::part(), e.g. "calls.failVideoStart"); "args" are its arguments in order, or by
// parameter name;
// "at" counts from start() and never goes back; "as" keeps the step's result, which a later
// step passes as the text argument "$name". A script with a fault does not run at all.
// Each step is logged by number (from 1) and operation only: arguments can hold passwords.
// A "signIn" step waits (one log line) until the licence agreement is accepted and runs one
// sign-in step's time after that; the steps after it wait with it.
class ScriptRunner : public QObject
{
    Q_OBJECT
public:
    explicit ScriptRunner(Service* service, QObject* parent = nullptr);
    ~ScriptRunner() override;

    // Reads and checks a script. On a fault: one log line naming the step, nothing kept.
    bool load(const QByteArray& json, const QString& source = QStringLiteral("script"));
    bool loadFile(const QString& path);
    int stepCount() const;

    // Schedules the loaded steps; stepRan for each, then finished.
    void start();
    bool isRunning() const;

    // The script named by ZELQ_SIM_SCRIPT, started once per service (a child of it);
    // null when the variable is empty.
    static ScriptRunner* startFromEnvironment(Service* service);

signals:
    void stepRan(int index, const QString& op);
    void finished();

private:
    struct Private;
    void scheduleFrom(int index, int previousAt);
    void runStep(int index);
    void awaitAgreement(int index);

    std::unique_ptr<Private> d;
};

} // namespace Simulation
} // namespace Zelq
