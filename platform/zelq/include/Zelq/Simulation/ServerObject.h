#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// Base of every server-backed object (call settings, voicemail settings ...). It keeps
// the values the server confirmed under names of the subclass's choosing and runs the
// round trips:
// - getters read confirmed(), never a pending value;
// - a set with the confirmed value while nothing is pending is refused (false, no signal);
// - a set or fetch: doneChanged(false) when the first request starts; after the server
//   round trip the values update, every value signal is re-emitted (emitValueSignals),
//   then errorChanged(0 or the scripted failure), then doneChanged(true);
// - a set while one is pending joins it: the last value wins;
//   the value already pending, set again, makes no new request;
// - failures come from Service::failNext(objectKind, op, ...); manual time holds the
//   completion until Service::completeNext().
// A subclass gives its getters, setters (returning requestSet) and value signals.
class ServerObject : public QObject
{
    Q_OBJECT
public:
    explicit ServerObject(const QString& objectKind, QObject* parent = nullptr);

    QString objectKind() const { return m_Kind; }
    // False while a request runs.
    bool getDone() const { return !m_InFlight; }
    // The result of the last completed request: 0 success, 7 server failure.
    int getError(int& code, QString& message) const;

public slots:
    // Reloads the values from the server.
    void fetch();

signals:
    void doneChanged(bool done);
    void errorChanged(int error, int code, const QString& message);

protected:
    QVariant confirmed(const QString& name) const { return m_Confirmed.value(name); }
    // A value known without a round trip (as the object is made).
    void initialize(const QString& name, const QVariant& value);
    // op names the operation in the request log ("<objectKind>.<op>") and for failNext.
    bool requestSet(const QString& op, const QString& name, const QVariant& value);
    void requestFetch(const QString& op);
    // Emits every value signal with the confirmed values.
    virtual void emitValueSignals() = 0;
    // What the server holds; a fetch loads it. By default the values of earlier sets.
    virtual QVariantMap serverValues() const { return m_Server; }
    // The server keeps the values of a successful set.
    virtual void storeOnServer(const QVariantMap& values);
    // The server changed the values on its own: they are confirmed at once and every value
    // signal is emitted, with no request and no change of done or error.
    void changeOnServer(const QVariantMap& values);

private:
    void start(const QString& op);
    void complete();

    QString m_Kind;
    QVariantMap m_Confirmed;
    QVariantMap m_Server;
    QVariantMap m_Pending;
    QStringList m_Ops;
    bool m_FetchPending = false;
    bool m_InFlight = false;
    int m_Error = 0;
    int m_ErrorCode = 0;
    QString m_ErrorMessage;
};

} // namespace Simulation
} // namespace Zelq
