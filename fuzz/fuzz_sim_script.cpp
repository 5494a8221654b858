// Scripts for the simulated service, read and checked (never run) against a stand-in set of
// operations with the parameter kinds the service's operations have.
#include "Simulation/ScriptParser.h"

#include <QDateTime>
#include <QMap>
#include <QMetaMethod>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <cstdlib>

// Outside an anonymous namespace: moc's members of it would count as unused.
namespace FuzzSimScript {

// Only the signatures count: the parser is handed the meta-object, no instance is made and no body
// runs. requestSeen is a signal, so a step that resolved to it would fail the slot check below.
class StandInOperations : public QObject
{
    Q_OBJECT
public slots:
    void signIn(const QString& user, const QString& password) {}
    QString incomingCall(const QString& from, const QVariantMap& opts) { return from; }
    void remoteHangUp(const QString& id) {}
    void incomingChat(const QString& from, const QString& text) {}
    void setPresence(const QString& contact, int state, const QString& text) {}
    void announceVersion(const QVariantMap& version) {}
    // moc lists a slot with a default argument twice, here with two parameters and with one, so a
    // step's argument count is checked against the form its method index picks.
    void setSignInOutcome(const QString& outcome, int errorKind = 0) {}
    void setSmartCard(int state) {}
    void setSmartCard(int state, const QVariantList& certificates) {}
    void setNow(const QDateTime& now) {}
    void setTimeScale(double scale) {}
    void clickNonClientArea(qint64 wid) {}
    void setConfigValue(int key, const QVariant& value) {}
    void setBrandingColors(const QMap<QString, QString>& colors) {}
    void openUrl(const QUrl& url) {}
    void setTags(const QStringList& tags) {}
    void setLimit(uint limit) {}
    QVariantList requests() const { return {}; }

signals:
    void requestSeen(const QString& what, const QVariantMap& args);
};

} // namespace FuzzSimScript

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Zelq::Simulation::ScriptParser;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QMetaObject& ops = FuzzSimScript::StandInOperations::staticMetaObject;
    QString error;
    const QVector<ScriptParser::Step> steps = ScriptParser::parse(bytes, ops, &error);
    if (!error.isEmpty()) {
        // A faulty script keeps nothing and says where.
        check(steps.isEmpty());
        check(error.startsWith(QLatin1String("step ")) || error.startsWith(QLatin1String("not JSON"))
              || error == QLatin1String("no \"steps\" array"));
        return 0;
    }
    // Starting at 0 also rules out negative times. Equal times pass: 0, 100, 100 is accepted,
    // while 100 followed by 50 aborts.
    int previousAt = 0;
    QSet<QString> results;
    for (const ScriptParser::Step& step : steps) {
        check(step.at >= previousAt);
        previousAt = step.at;
        // Only the class's own public slots, called with a value of each parameter's type.
        check(step.method >= ops.methodOffset() && step.method < ops.methodCount());
        // The range check above is what keeps out QObject's own deleteLater(), a public slot that
        // the kind and access test below would let through.
        const QMetaMethod m = ops.method(step.method);
        check(m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public);
        check(QString::fromUtf8(m.name()) == step.op);
        check(step.args.size() == m.parameterCount() && step.references.size() == step.args.size());
        for (int i = 0; i < step.args.size(); ++i) {
            // An empty reference marks a literal argument, whose type must match exactly unless
            // the parameter is a QVariant, which takes any type.
            if (step.references.at(i).isEmpty()) {
                check(m.parameterType(i) == QMetaType::QVariant
                      || step.args.at(i).userType() == m.parameterType(i));
            } else {
                // A step's result is added only after its arguments are checked, so it can refer
                // to an earlier step's result but not to its own.
                check(results.contains(step.references.at(i)));
                check(step.args.at(i).isNull());
            }
        }
        // Only a slot that returns something can have its result named, and a name is used once,
        // so a reference has one meaning.
        if (!step.resultName.isEmpty()) {
            check(m.returnType() != QMetaType::Void);
            check(!results.contains(step.resultName));
            results.insert(step.resultName);
        }
    }
    return 0;
}

#include "fuzz_sim_script.moc"
