#pragma once

#include <Zelq/Simulation/ServerObject.h>

namespace Zelq {
namespace Services {

// One server-held call service of the account (forwarding, do not disturb ...).
class CallSettingsObject : public Simulation::ServerObject
{
    Q_OBJECT
public:
    enum Type {
        DoNotDisturb = 1,
        ForwardAlways = 2,
        ForwardBusy = 3,
        ForwardNotReachable = 4,
        ForwardNoAnswer = 5,
        RemoteOffice = 6,
        Anywhere = 7,
        SimultaneousRing = 8,
        HideNumber = 9,
        CallWaiting = 10,
        AnonymousCallRejection = 11,
        AutomaticCallback = 12,
    };
    Q_ENUM(Type)

    // values: "active", "number" (forward-to or remote-office number), "rings".
    CallSettingsObject(Type type, const QVariantMap& values, QObject* parent = nullptr);

    Type getType() const { return m_Type; }
    bool getActive() const;
    QString getForwardToPhoneNumber() const;
    // Negative when the service has no number of rings.
    int getNumberOfRings() const;
    QString getRemoteOfficeNumber() const;

    // A change made on the server side (same keys as the constructor's values).
    void changeOnServer(const QVariantMap& values);

public slots:
    bool setActive(bool active);
    bool setForwardToPhoneNumber(const QString& number);
    bool setNumberOfRings(int rings);
    bool setRemoteOfficeNumber(const QString& number);

signals:
    void activeChanged(bool active);
    void forwardToPhoneNumberChanged(const QString& number);
    void numberOfRingsChanged(int rings);
    void remoteOfficeNumberChanged(const QString& number);

protected:
    void emitValueSignals() override;
    // The account keeps what the server took, for the sessions opened later.
    void storeOnServer(const QVariantMap& values) override;

private:
    Type m_Type;
};

// Forwarding when a call is not answered: the number of rings has a range.
class CallForwardingNoAnswerObject : public CallSettingsObject
{
    Q_OBJECT
public:
    // values may also hold "ringsMin" and "ringsMax" (2 and 20 when absent).
    explicit CallForwardingNoAnswerObject(const QVariantMap& values, QObject* parent = nullptr);

    unsigned getNumberOfRingsRangeMin() const { return m_RingsMin; }
    unsigned getNumberOfRingsRangeMax() const { return m_RingsMax; }

private:
    unsigned m_RingsMin;
    unsigned m_RingsMax;
};

} // namespace Services
} // namespace Zelq
