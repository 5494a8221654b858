/*
 * Loads a script and plays its steps against the simulated service, timed by the service's clock.
 * load() keeps the parsed steps and start() begins with the first; from there scheduleFrom() and
 * runStep() take turns through the clock until the steps run out and finished() is emitted. Named
 * results go into a map from which later steps fill their references. A called slot or a listener
 * may delete the runner or the service, so both are checked again before the run goes on.
 */
#include <Zelq/Simulation/ScriptRunner.h>

#include "Simulation/ScriptParser.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QFile>
#include <QMap>
#include <QMetaMethod>
#include <QPointer>
#include <QVector>

namespace Zelq {
namespace Simulation {

struct ScriptRunner::Private
{
    // Becomes null when the service is destroyed, which ends a run at its next step.
    QPointer<Service> service;
    QVector<ScriptParser::Step> steps;
    QMap<QString, QVariant> results;
    bool loaded = false;
    bool running = false;
    // A sign-in step held until the licence agreement is accepted.
    QMetaObject::Connection agreementWatch;
};

namespace {
bool agreementAccepted()
{
    return Setting::Settings(1).value(Setting::AgreementAccepted, false).toBool();
}
} // namespace

ScriptRunner::ScriptRunner(Service* service, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->service = service;
}

// Defined here because Private is a complete type only here.
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::load(const QByteArray& json, const QString& source)
{
    QString error;
    QMap<QString, const QMetaObject*> parts;
    // Without a service the map stays empty, and a script that names a part is refused.
    if (d->service) {
        for (const QString& name : Service::partNames())
            if (QObject* part = d->service->part(name))
                parts.insert(name, part->metaObject());
    }
    QVector<ScriptParser::Step> steps = ScriptParser::parse(json, Service::staticMetaObject, parts, &error);
    if (!error.isEmpty()) {
        KWO_LOG(4) << "Zelq: script " << source << ": " << error << "; the script does not run";
        // A failed load also drops the script loaded before, so start() cannot run an old one by
        // mistake.
        d->steps.clear();
        d->loaded = false;
        return false;
    }
    d->steps = steps;
    d->loaded = true;
    KWO_LOG(2) << "Zelq: script " << source << ": " << steps.size() << " steps";
    return true;
}

bool ScriptRunner::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        KWO_LOG(4) << "Zelq: script " << path << " cannot be read; the script does not run";
        d->steps.clear();
        d->loaded = false;
        return false;
    }
    return load(file.readAll(), path);
}

int ScriptRunner::stepCount() const { return d->steps.size(); }
bool ScriptRunner::isRunning() const { return d->running; }

void ScriptRunner::start()
{
    if (d->running) {
        KWO_LOG(4) << "Zelq: script already running";
        return;
    }
    // A flag of its own, because a sound script may have no steps; such a script still runs and
    // emits finished().
    if (!d->loaded) {
        KWO_LOG(4) << "Zelq: script: nothing loaded to run";
        return;
    }
    if (!d->service) {
        KWO_LOG(4) << "Zelq: script: no simulated service";
        return;
    }
    d->running = true;
    d->results.clear();
    scheduleFrom(0, 0);
}

// Each step is scheduled when the one before has run, so that what a step sets in motion at
// the same time comes before the next step.
void ScriptRunner::scheduleFrom(int index, int previousAt)
{
    if (!d->service) {
        d->running = false;
        return;
    }
    if (index >= d->steps.size()) {
        // The end is scheduled like a step, so that what the last step sets in motion at the same
        // time comes before finished().
        d->service->clock()->schedule(0, this, [this] {
            d->running = false;
            emit finished();
        });
        return;
    }
    // The clock gets the gap to the step before: steps at 100 and 250 wait 100 and then 150.
    d->service->clock()->schedule(d->steps.at(index).at - previousAt, this,
                                  [this, index] { runStep(index); });
}

void ScriptRunner::runStep(int index)
{
    // A copy, so it stays intact if the slot called below changes d->steps.
    const ScriptParser::Step step = d->steps.at(index);
    Service* service = d->service;
    if (!service) {
        d->running = false;
        return;
    }
    // Holds only the service's own signIn; a part's slot of the same name runs at once.
    if (step.part.isEmpty() && step.op == QLatin1String("signIn") && !agreementAccepted()) {
        awaitAgreement(index);
        return;
    }
    KWO_LOG(2) << "Zelq: script step " << index + 1 << " " << step.op;

    QObject* target = step.part.isEmpty() ? service : service->part(step.part);
    if (!target) {
        d->running = false;
        return;
    }
    const QMetaMethod method = target->metaObject()->method(step.method);
    const QList<QByteArray> types = method.parameterTypes();
    QVariantList args = step.args;
    bool ready = true;
    for (int i = 0; i < args.size(); ++i) {
        if (step.references.value(i).isEmpty())
            continue;
        // If the step that should have given the result was skipped, there is no entry. The null
        // value then fails to convert and this step is skipped too, unless the parameter is a
        // QVariant.
        args[i] = d->results.value(step.references.at(i));
        const int type = method.parameterType(i);
        if (type != QMetaType::QVariant && !args[i].convert(type)) {
            KWO_LOG(4) << "Zelq: script step " << index + 1 << " " << step.op << ": $"
                       << step.references.at(i) << " holds no usable value; step skipped";
            ready = false;
        }
    }

    if (ready) {
        // QMetaMethod::invoke() takes at most ten arguments and ignores those left empty.
        QGenericArgument a[10];
        for (int i = 0; i < args.size() && i < 10; ++i) {
            // A QVariant parameter gets the variant itself, another type the value inside it,
            // which must already have exactly that type. The arguments point into args, so args
            // must not change before the call.
            a[i] = method.parameterType(i) == QMetaType::QVariant
                       ? QGenericArgument("QVariant", &args[i])
                       : QGenericArgument(types.at(i).constData(), args[i].data());
        }
        QVariant result;
        QGenericReturnArgument ret;
        if (!step.resultName.isEmpty()) {
            // The call writes its result straight into this variant, which therefore needs a value
            // of the return type beforehand.
            result = QVariant(method.returnType(), nullptr);
            ret = QGenericReturnArgument(method.typeName(), result.data());
        }
        QPointer<ScriptRunner> self(this);
        const bool invoked = method.invoke(target, Qt::DirectConnection, ret, a[0], a[1], a[2],
                                           a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        // The slot has run at this point and may have deleted the runner, and d with it.
        if (!self)
            return;
        if (!invoked)
            KWO_LOG(4) << "Zelq: script step " << index + 1 << " " << step.op << " could not be called";
        else if (!step.resultName.isEmpty())
            d->results.insert(step.resultName, result);
    }

    // Checked again, because a listener may delete the runner as well. A step that was skipped or
    // could not be called is also announced, and the script goes on after it.
    QPointer<ScriptRunner> self(this);
    emit stepRan(index, step.op);
    if (self)
        scheduleFrom(index + 1, step.at);
}

// The sign-in window of a fresh profile comes up only once the user has accepted the licence
// agreement; a script signing in before would leave the agreement behind the main window.
void ScriptRunner::awaitAgreement(int index)
{
    KWO_LOG(2) << "Zelq: script step " << index + 1 << " signIn waits for the licence agreement to be accepted";
    // Ends a watch left from an earlier wait, so that one acceptance does not run the step twice.
    disconnect(d->agreementWatch);
    d->agreementWatch = connect(Setting::Settings::getNotifier(), &Setting::SettingsNotifier::settingsChanged, this,
                                [this, index](int type, int key) {
                                    // The setting is read again because the signal tells only
                                    // which key changed, not that it is now true.
                                    if (type != 1 || key != Setting::AgreementAccepted || !agreementAccepted())
                                        return;
                                    // Disconnected first, so a further change of the key schedules
                                    // nothing more. Later steps are timed from when signIn really
                                    // runs, so the wait moves them all back.
                                    disconnect(d->agreementWatch);
                                    // After the sign-in window the acceptance brings up.
                                    if (d->service)
                                        d->service->clock()->schedule(d->service->timing().signInStep, this,
                                                                      [this, index] { runStep(index); });
                                });
}

// The runner is a child of the service and is found again by its object name, so a second call
// returns the same one without restarting it. A script that fails to load still gives a runner,
// which stays idle.
ScriptRunner* ScriptRunner::startFromEnvironment(Service* service)
{
    const QString path = qEnvironmentVariable("ZELQ_SIM_SCRIPT");
    if (path.isEmpty() || !service)
        return nullptr;
    const QString name = QStringLiteral("environmentScript");
    if (auto* existing = service->findChild<ScriptRunner*>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto* runner = new ScriptRunner(service, service);
    runner->setObjectName(name);
    if (runner->loadFile(path))
        runner->start();
    return runner;
}

} // namespace Simulation
} // namespace Zelq
