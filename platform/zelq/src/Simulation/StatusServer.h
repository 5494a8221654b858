#pragma once

#include "Simulation/Part.h"

#include <Zelq/Qorx/QorxErrorInfo.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

// What the server and the computer report about the health of a signed-in session: the
// directory's authentication, the calendar integration, login token and certificate expiry,
// the services interface's call logs, the emergency-address state and offline mode.
class StatusServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        bool ldapAuthenticated = true;
        bool ldapNetworkError = false;
        bool outlookAvailable = true;
        int tokenDaysLeft = -1; // none about to expire
        int certificateDaysLeft = 3650;
        int e911LocationState = 0;
        int e911ErrorType = 0;
        // The seed's "redSky" block: registered, last known and candidate locations.
        QJsonObject e911Current;
        QJsonArray e911LastKnown;
        QJsonArray e911Candidates;
        // Scripted answers to the next address requests, first answered first.
        QVariantList e911Answers;
        bool offlineMode = false;
        int sessionState = 12; // operating
        int callLogsError = 0; // none
    };

    explicit StatusServer(QObject* parent = nullptr) : Part(parent) {}
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    void failLdapAuth(bool network);
    void expireCertificateIn(int days) { d.certificateDaysLeft = days; }
    void expireTokenIn(int days);
    void failCallLogs(int code);
    void setE911State(int locationState, int errorType);
    // Queues the answer to the next address request ("answer", "errorType", "text", "candidates").
    void scriptE911Answer(const QVariantMap& answer);
    // The next scripted answer, taken off the queue; empty when none is scripted.
    QVariantMap takeE911Answer();
    void setOfflineMode(bool offline);
    void setSessionState(int state);

signals:
    void ldapAuthFailed(bool network);
    void tokenExpiryChanged(int days);
    // Whether a login token is about to expire (days left >= 0).
    void tokenAboutToExpireChanged(bool aboutToExpire);
    void callLogsFailed(int code, const Zelq::Qorx::QorxErrorInfo& error);
    void e911StateChanged(int locationState, int errorType);
    void offlineModeChanged(bool offline);
    void sessionStateChanged(int state);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
