/*
 * Represents one call service whose active flag, number, ring count and remote-office number are
 * kept by the ServerObject base. Setters send a request and getters return confirmed values, so a
 * new value is not visible right after setting it. The account stores a remote-office number as a
 * plain number, while this class keeps it under a key of its own. The constructor and the two
 * server methods translate between the two.
 */
#include <Zelq/Services/CallSettingsObject.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {

namespace {
const QString kActive = QStringLiteral("active");
const QString kNumber = QStringLiteral("number");
const QString kRings = QStringLiteral("rings");
const QString kRemoteOffice = QStringLiteral("remoteOffice");
} // namespace

CallSettingsObject::CallSettingsObject(Type type, const QVariantMap& values, QObject* parent)
    : Simulation::ServerObject(QStringLiteral("callSettings%1").arg(int(type)), parent), m_Type(type)
{
    initialize(kActive, values.value(kActive).toBool());
    const QString number = values.value(kNumber).toString();
    // A RemoteOffice service with number "100" starts with "100" as its remote-office number and
    // an empty forwarding number; for other types it is the reverse.
    if (type == RemoteOffice) {
        initialize(kNumber, QString());
        initialize(kRemoteOffice, number);
    } else {
        initialize(kNumber, number);
        initialize(kRemoteOffice, QString());
    }
    // -1 stands for a service that has no ring count, which keeps it apart from a stored 0.
    initialize(kRings, values.contains(kRings) ? values.value(kRings).toInt() : -1);
}

bool CallSettingsObject::getActive() const { return confirmed(kActive).toBool(); }
QString CallSettingsObject::getForwardToPhoneNumber() const { return confirmed(kNumber).toString(); }
int CallSettingsObject::getNumberOfRings() const { return confirmed(kRings).toInt(); }
QString CallSettingsObject::getRemoteOfficeNumber() const { return confirmed(kRemoteOffice).toString(); }

// Applies a change made on the server side. Only keys present in the map are passed on, so the
// others keep their values, and unknown keys are dropped.
void CallSettingsObject::changeOnServer(const QVariantMap& values)
{
    QVariantMap changed;
    if (values.contains(kActive))
        changed.insert(kActive, values.value(kActive).toBool());
    if (values.contains(kNumber))
        changed.insert(m_Type == RemoteOffice ? kRemoteOffice : kNumber, values.value(kNumber).toString());
    if (values.contains(kRings))
        changed.insert(kRings, values.value(kRings).toInt());
    Simulation::ServerObject::changeOnServer(changed);
}

// Like the other setters, hands back the result of requestSet, which is false when the server
// already holds the value and no request is needed.
bool CallSettingsObject::setActive(bool active) { return requestSet(QStringLiteral("setActive"), kActive, active); }

bool CallSettingsObject::setForwardToPhoneNumber(const QString& number)
{
    return requestSet(QStringLiteral("setForwardToPhoneNumber"), kNumber, number);
}

bool CallSettingsObject::setNumberOfRings(int rings)
{
    return requestSet(QStringLiteral("setNumberOfRings"), kRings, rings);
}

bool CallSettingsObject::setRemoteOfficeNumber(const QString& number)
{
    return requestSet(QStringLiteral("setRemoteOfficeNumber"), kRemoteOffice, number);
}

// Stores the values in the base first and then in the account, so they are there when settings
// objects are next built from it. With no account or no values the second part is skipped.
void CallSettingsObject::storeOnServer(const QVariantMap& values)
{
    Simulation::ServerObject::storeOnServer(values);
    Simulation::AccountModel* model = Simulation::account();
    if (!model || values.isEmpty())
        return;
    // The account holds a remote-office number as the service's number.
    QVariantMap stored;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        stored.insert(it.key() == kRemoteOffice ? kNumber : it.key(), it.value());
    model->storeCallService(int(m_Type), stored);
}

// All four signals go out together whatever has changed, so a slot may receive a value it already
// knows.
void CallSettingsObject::emitValueSignals()
{
    emit activeChanged(getActive());
    emit forwardToPhoneNumberChanged(getForwardToPhoneNumber());
    emit numberOfRingsChanged(getNumberOfRings());
    emit remoteOfficeNumberChanged(getRemoteOfficeNumber());
}

// Adds the allowed range of rings, from 2 to 20 where the values name no limits of their own.
CallForwardingNoAnswerObject::CallForwardingNoAnswerObject(const QVariantMap& values, QObject* parent)
    : CallSettingsObject(ForwardNoAnswer, values, parent),
      m_RingsMin(values.value(QStringLiteral("ringsMin"), 2).toUInt()),
      m_RingsMax(values.value(QStringLiteral("ringsMax"), 20).toUInt())
{
}

} // namespace Services
} // namespace Zelq
