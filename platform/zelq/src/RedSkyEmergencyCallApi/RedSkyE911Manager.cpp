#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

#include <Zelq/Simulation/Timing.h>

#include <QRegularExpression>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

namespace {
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
} // namespace

RedSkyE911Manager::RedSkyE911Manager(QObject* parent) : QObject(parent)
{
    Simulation::StatusServer* status = Simulation::statusServer();
    if (!status)
        return;
    m_LocationState = status->data().e911LocationState;
    m_ErrorType = status->data().e911ErrorType;
    connect(status, &Simulation::StatusServer::e911StateChanged, this, &RedSkyE911Manager::applyState);
}

void RedSkyE911Manager::applyState(int locationState, int errorType)
{
    m_LocationState = locationState;
    m_ErrorType = errorType;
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
                              {{QStringLiteral("country"), info.country}});
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this, info] {
        if (!isValidPostalCode(info.country, info.zip)) {
            m_ErrorType = info.country == QLatin1String("Other") ? CountryNotSupported : InvalidAddress;
            emit error(ErrorType(m_ErrorType), QString());
            return;
        }
        LocationResponse response;
        response.description = info.description;
        response.addressLine2 = info.addressLine2;
        response.status = QStringLiteral("VALID");
        response.address = info.address;
        response.city = info.city;
        response.state = info.state;
        response.zip = info.zip;
        response.country = info.country;
        m_Current = response;
        m_LastKnown.prepend(response);
        m_LocationState = 3;
        m_ErrorType = NoError;
        emit locationUpdated(QStringLiteral("token"), response);
    });
}

void RedSkyE911Manager::clearLocation()
{
    Simulation::recordRequest(QStringLiteral("redSky.clearLocation"));
    m_Current = LocationResponse();
    m_LocationState = 0;
    emit locationCleared(QString());
}

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq
