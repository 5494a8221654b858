/*
 * Simulates an emergency-call location service that accepts, corrects or rejects a device address.
 * The manager keeps the current location, the last known ones, a location state and an error type,
 * all first filled from the status server. They change when that server reports a new state, when
 * the delayed answer to setDeviceLocation arrives, or when clearLocation is called. Callers learn
 * each outcome by signal.
 */
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

#include <Zelq/Simulation/Timing.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

namespace {
// Accepts exactly five digits for US, so "12345" passes and "12345-6789" does not, and the
// letter-digit pattern for CA with or without the space, as in "K1A 0B1" or "K1A0B1". Other
// countries have no rule and fail, which turns an unscripted answer for them into an error.
bool isValidPostalCode(const QString& country, const QString& zip)
{
    if (country == QLatin1String("US"))
        return QRegularExpression(QStringLiteral("^\\d{5}$")).match(zip.trimmed()).hasMatch();
    if (country == QLatin1String("CA"))
        return QRegularExpression(QStringLiteral("^[A-Za-z]\\d[A-Za-z] ?\\d[A-Za-z]\\d$"))
            .match(zip.trimmed())
            .hasMatch();
    return false;
}

LocationResponse responseFromSeed(const QJsonObject& location)
{
    LocationResponse response;
    response.description = location.value(QStringLiteral("description")).toString();
    response.addressLine2 = location.value(QStringLiteral("addressLine2")).toString();
    response.status = QStringLiteral("VALID");
    response.address = location.value(QStringLiteral("address")).toString();
    response.city = location.value(QStringLiteral("city")).toString();
    response.state = location.value(QStringLiteral("state")).toString();
    response.zip = location.value(QStringLiteral("zip")).toString();
    response.country = location.value(QStringLiteral("country")).toString();
    return response;
}

LocationResponse responseFromInfo(const LocationInfo& info, const QString& status)
{
    LocationResponse response;
    response.description = info.description;
    response.addressLine2 = info.addressLine2;
    response.status = status;
    response.address = info.address;
    response.city = info.city;
    response.state = info.state;
    response.zip = info.zip;
    response.country = info.country;
    return response;
}

// A candidate given as its 24 texts, or as a location: the street's first word as the house
// number (2nd), the words between as the street name (8th), the last word as its suffix (5th),
// line 2 as the 6th; 9th postal code, 10th city, 12th state.
Address candidateFrom(const QVariant& value)
{
    Address address;
    // A list is copied by position: a short one leaves the remaining fields as they were built,
    // and texts beyond the last field are dropped.
    if (value.type() == QVariant::List || value.type() == QVariant::StringList) {
        const QVariantList texts = value.toList();
        for (int i = 0; i < texts.size() && i < address.fields.size(); ++i)
            address.fields[i] = texts.at(i).toString();
        return address;
    }
    const QVariantMap location = value.toMap();
    // For example "12 North Main St" gives "12" in fields[1], "St" in fields[4] and "North Main"
    // in fields[7]. The house number is taken first, so a single word ends up there, and two words
    // leave the street name empty.
    QStringList words = location.value(QStringLiteral("address")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        address.fields[1] = words.takeFirst();
    if (!words.isEmpty())
        address.fields[4] = words.takeLast();
    address.fields[7] = words.join(QLatin1Char(' '));
    address.fields[5] = location.value(QStringLiteral("addressLine2")).toString();
    address.fields[8] = location.value(QStringLiteral("zip")).toString();
    address.fields[9] = location.value(QStringLiteral("city")).toString();
    address.fields[11] = location.value(QStringLiteral("state")).toString();
    return address;
}
} // namespace

RedSkyE911Manager::RedSkyE911Manager(QObject* parent) : QObject(parent)
{
    // Without a status server the members keep their defaults, and only setDeviceLocation and
    // clearLocation change them.
    Simulation::StatusServer* status = Simulation::statusServer();
    if (!status)
        return;
    // The session brings the service's registration with it.
    m_LocationKnown = true;
    m_LocationState = status->data().e911LocationState;
    m_ErrorType = status->data().e911ErrorType;
    if (!status->data().e911Current.isEmpty())
        m_Current = responseFromSeed(status->data().e911Current);
    for (const QJsonValue& location : status->data().e911LastKnown)
        m_LastKnown << responseFromSeed(location.toObject());
    connect(status, &Simulation::StatusServer::e911StateChanged, this, &RedSkyE911Manager::applyState);
}

void RedSkyE911Manager::applyState(int locationState, int errorType)
{
    m_LocationKnown = true;
    m_LocationState = locationState;
    m_ErrorType = errorType;
    // An error outranks the location state, so only one signal goes out per change. States 1 and 3
    // announce the current location, 3 being also the state an accepted address sets below; other
    // states count as cleared.
    if (errorType != NoError)
        emit error(ErrorType(errorType), QString());
    else if (locationState == 1 || locationState == 3)
        emit locationUpdated(QStringLiteral("token"), m_Current);
    else
        emit locationCleared(QString());
}

void RedSkyE911Manager::setDeviceLocation(const LocationInfo& info)
{
    Simulation::recordRequest(QStringLiteral("redSky.setDeviceLocation"),
                              {{QStringLiteral("description"), info.description},
                               {QStringLiteral("address"), info.address},
                               {QStringLiteral("addressLine2"), info.addressLine2},
                               {QStringLiteral("city"), info.city},
                               {QStringLiteral("state"), info.state},
                               {QStringLiteral("zip"), info.zip},
                               {QStringLiteral("country"), info.country}});
    Simulation::StatusServer* status = Simulation::statusServer();
    // The scripted answer is fetched when the request is made, not when the reply falls due, so
    // overlapping requests each carry their own.
    const QVariantMap scripted = status ? status->takeE911Answer() : QVariantMap();
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, info, scripted] {
        QString answer = scripted.value(QStringLiteral("answer")).toString();
        // Without a script the postal code decides: US with "12345" becomes VALID, US with "1234"
        // or the country "Other" becomes ERROR.
        if (answer.isEmpty())
            answer = isValidPostalCode(info.country, info.zip) ? QStringLiteral("VALID") : QStringLiteral("ERROR");
        const QString kind = answer.toUpper();
        // NONE plays a server that stays silent: no signal is sent and the stored state does not
        // change.
        if (kind == QLatin1String("NONE"))
            return;
        if (kind == QLatin1String("MULTIPLE")) {
            QVector<Address> candidates;
            // Candidates in the script win, even as an empty list. Otherwise the status server's
            // list is used, and the server is looked up again because this code runs later than
            // the request.
            if (scripted.contains(QStringLiteral("candidates"))) {
                for (const QVariant& candidate : scripted.value(QStringLiteral("candidates")).toList())
                    candidates << candidateFrom(candidate);
            } else if (Simulation::StatusServer* server = Simulation::statusServer()) {
                for (const QJsonValue& candidate : server->data().e911Candidates)
                    candidates << candidateFrom(candidate.toObject().toVariantMap());
            }
            // Several matches are a question to the caller, not an accepted address, so only the
            // error is reset while the current location and its state stay.
            m_ErrorType = NoError;
            emit multipleAddressFound(candidates);
            return;
        }
        if (kind == QLatin1String("ERROR")) {
            int type = scripted.value(QStringLiteral("errorType"), 0).toInt();
            // An errorType in the script is used as given, even 0. Only when the key is absent is
            // the type derived from the country.
            if (!scripted.contains(QStringLiteral("errorType")))
                type = info.country == QLatin1String("Other") ? CountryNotSupported : InvalidAddress;
            m_LocationKnown = true;
            m_ErrorType = type;
            emit error(ErrorType(type), scripted.value(QStringLiteral("text")).toString());
            return;
        }
        // "VALID" or "CORRECTED", in the letter case the script gave.
        const LocationResponse response = responseFromInfo(info, answer);
        // Both results keep the address as it was submitted; only the status text differs. The
        // members are updated before the signal, so slots that query the manager find the new
        // location.
        m_Current = response;
        // The newest location comes first, and setting the same address twice gives two entries.
        m_LastKnown.prepend(response);
        m_LocationKnown = true;
        m_LocationState = 3;
        m_ErrorType = NoError;
        emit locationUpdated(QStringLiteral("token"), response);
    });
}

// Takes effect at once, without the round trip that setDeviceLocation waits for. The last known
// locations and the error type are kept.
void RedSkyE911Manager::clearLocation()
{
    Simulation::recordRequest(QStringLiteral("redSky.clearLocation"));
    m_Current = LocationResponse();
    m_LocationState = 0;
    emit locationCleared(QString());
}

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq
