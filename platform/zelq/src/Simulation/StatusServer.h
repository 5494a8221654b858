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

    // The next scripted answer, taken off the queue; empty when none is scripted.
    QVariantMap takeE911Answer();

public slots:
    // The control operations of the session's health (scripts: "status.<op>").
    // The directory's authentication fails (network: it cannot be reached) until reset().
    void failLdapAuth(bool network);
    // Days left of the client certificate, read when the main window's banner starts.
    void expireCertificateIn(int days) { d.certificateDaysLeft = days; }
    // The login token has days left (negative: none about to expire); the session reports it.
    void expireTokenIn(int days);
    // The services interface's call logs could not be fetched.
    void failCallLogs(int code);
    // The emergency-address service's location state and error (ErrorType, 0 none).
    void setE911State(int locationState, int errorType);
    // The presence controller's offline mode.
    void setOfflineMode(bool offline);
    // The session's state (SessionManagerBase::State; 12 operating).
    void setSessionState(int state);
    // The answer to the next emergency-address request, queued: "VALID" or "CORRECTED" (any
    // case, the response's status as given), "MULTIPLE" (options "candidates": lists of 24
    // texts or location objects; the seed's candidates without it), "ERROR" (options
    // "errorType" and "text") or "NONE" (no answer). Unscripted requests are answered by the
    // postal code.
    void redSkyAnswer(const QString& answer, const QVariantMap& options = QVariantMap());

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
