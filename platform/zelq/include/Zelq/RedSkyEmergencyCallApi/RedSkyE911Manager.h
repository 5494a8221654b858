#pragma once

#include <Zelq/RedSkyEmergencyCallApi/Address.h>
#include <Zelq/RedSkyEmergencyCallApi/ErrorType.h>
#include <Zelq/RedSkyEmergencyCallApi/LocationInfo.h>
#include <Zelq/RedSkyEmergencyCallApi/LocationResponse.h>

#include <QObject>
#include <QString>
#include <QVector>

namespace Zelq {
namespace RedSkyEmergencyCallApi {

// The emergency-address service of the session. Location state 1 and 3 (an address in
// place) and error 0 mean nothing is missing; both are updated before the matching signal.
class RedSkyE911Manager : public QObject
{
    Q_OBJECT
public:
    explicit RedSkyE911Manager(QObject* parent = nullptr);

    // Whether the service's location state and error are known yet; until then both read 0.
    bool isLocationKnown() const { return m_LocationKnown; }
    int getLocationState() const { return m_LocationState; }
    int getErrorType() const { return m_ErrorType; }
    LocationResponse getCurrentLocationResponse() const { return m_Current; }
    QVector<LocationResponse> getLastKnownLocations() const { return m_LastKnown; }

    // Sends the address to the service; the answer comes as locationUpdated or error.
    void setDeviceLocation(const LocationInfo& info);
    void clearLocation();

    // Simulation: the service reports a state and an error (0 none).
    void applyState(int locationState, int errorType);

signals:
    void locationUpdated(const QString& tokenUri, const Zelq::RedSkyEmergencyCallApi::LocationResponse& response);
    void locationCleared(const QString& zeroTokenUri);
    void multipleAddressFound(const QVector<Zelq::RedSkyEmergencyCallApi::Address>& addresses);
    void error(Zelq::RedSkyEmergencyCallApi::ErrorType type, const QString& errorString);

private:
    bool m_LocationKnown = false;
    int m_LocationState = 0;
    int m_ErrorType = 0;
    LocationResponse m_Current;
    QVector<LocationResponse> m_LastKnown;
};

} // namespace RedSkyEmergencyCallApi
} // namespace Zelq
