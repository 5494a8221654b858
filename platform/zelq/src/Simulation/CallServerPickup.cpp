// Directed pick-up: the user's call takes over the call ringing at a monitored line.
#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"
#include "Simulation/PeopleServer.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Utils.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

namespace {
// A line's state and caller as the server last reported them, else as the account lists them.
QVariantMap pickupLineReport(const QString& jid, const QJsonObject& line)
{
    const PeopleServer* lines = people();
    const QVariantMap reported = lines ? lines->data().blfLines.value(jid.toLower()).toMap() : QVariantMap();
    if (!reported.isEmpty())
        return reported;
    return {{QStringLiteral("state"), line.value(QStringLiteral("state")).toInt()},
            {QStringLiteral("remoteCaller"), line.value(QStringLiteral("remoteCaller")).toString()}};
}

constexpr int kPickupLineRinging = 3;
constexpr int kPickupLineAvailable = 2;
constexpr int kPickupLineExtension = 23;
} // namespace

CallServer::RingingLine CallServer::ringingLineFor(const QString& dialString) const
{
    const AccountModel* model = account();
    if (!model)
        return {};
    const QJsonObject blf = model->section(QStringLiteral("blf")).toObject();
    const QString code = blf.value(QStringLiteral("pickupCode")).toString();
    if (code.isEmpty() || !dialString.startsWith(code))
        return {};
    const QString number = dialString.mid(code.size());
    const QJsonArray lines = blf.value(QStringLiteral("lines")).toArray();
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const ContactRecord* contact = model->contact(line.value(QStringLiteral("contact")).toString());
        if (!contact)
            continue;
        // The line is the contact's extension unless the account names its number.
        QString lineNumber = line.value(QStringLiteral("number")).toString();
        if (lineNumber.isEmpty())
            lineNumber = contact->properties.value(kPickupLineExtension).toString();
        if (lineNumber.isEmpty() || lineNumber != number)
            continue;
        const QVariantMap report = pickupLineReport(contact->jid, line);
        if (report.value(QStringLiteral("state")).toInt() == kPickupLineRinging)
            return {contact->jid, report.value(QStringLiteral("remoteCaller")).toString()};
    }
    return {};
}

QString CallServer::pickUp(const QString& dialString, const RingingLine& line)
{
    const QString id = newCall(line.caller.isEmpty() ? dialString : line.caller, false);
    d.calls[id].pickedUpFrom = line.jid;
    // The server connects the caller to the user; the monitored line stops ringing.
    schedule(id, timing().serverRoundTrip, [this, id, jid = line.jid] {
        if (PeopleServer* lines = people())
            lines->setBlfState(jid, kPickupLineAvailable, QString());
        ServerCall& call = d.calls[id];
        call.answered = true;
        call.answeredAt = Utils::now();
        emit callPickedUp(id, call.remote);
        emit callEvent(id, RemoteAnswered, 0);
    });
    return id;
}

} // namespace Simulation
} // namespace Zelq
