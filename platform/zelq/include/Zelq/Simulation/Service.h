#pragma once

#include <Zelq/Simulation/Timing.h>

#include <QJsonObject>
#include <QMap>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QAuthenticator;

namespace Zelq {
class Client;
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Simulation {

class Clock;

// The control object of the simulated service. Created and deleted by KwoProvider.
// Environment: ZELQ_SIM_SEED, ZELQ_SIM_VARIANT, ZELQ_SIM_TIMESCALE, and for driving a
// separate process ZELQ_SIM_FAIL_INITIALIZE=1, ZELQ_SIM_USER_ADMIN=1, ZELQ_SIM_ELEVATED_START=1.
class Service : public QObject
{
    Q_OBJECT
public:
    explicit Service(QObject* parent = nullptr);
    ~Service() override;

    static Service* instance();

    QJsonObject seed() const;
    // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"
    QString variant() const;
    int runModeDefault() const;
    Clock* clock() const;
    const Timing& timing() const;

    bool isInitializeFailing() const;
    bool isUserAdmin() const;
    bool isRunningElevated() const;
    bool elevatedStartResult() const;
    bool isWow64() const;
    bool isWindowsSeven() const;
    // Scripted answer of the updater launcher.
    bool updaterStartResult() const;
    int updaterExitCode() const;

    // The last client created, or null.
    Client* client() const;

    // Branding colours (identifier -> colour text) handed out at sign-in; seed "branding.colors".
    QMap<QString, QString> brandingColors() const;
    // At sign-in: when on-the-fly branding is on and colours are set, the current branding
    // parser emits colorsParsed with them.
    void deliverBrandingColors();

    // Software updates: whether one is announced, the last announcement, the updater's
    // application state (0 = the program relaunches after installing).
    bool isUpdateAvailable() const;
    QVariantMap lastAnnouncedVersion() const;
    int updaterApplicationState() const;

    // Sign-in: access-code branding, a long-lived token, initLoginUi waiting for discovery.
    bool isAccessCodeBranded() const { return m_AccessCodeBranded; }
    bool hasLongLivedToken() const { return m_LongLivedToken; }
    bool isLoginUiWaiting() const { return m_LoginUiWaiting; }
    // The authenticator handed with the last requireProxyAuth().
    QAuthenticator* lastProxyAuthenticator() const { return m_ProxyAuthenticators.isEmpty() ? nullptr : m_ProxyAuthenticators.last(); }
    // Every authenticator handed out since the service was made, oldest first.
    QList<QAuthenticator*> proxyAuthenticators() const { return m_ProxyAuthenticators; }

    // Adds {what, args, time} to requests() and emits requestSeen.
    void recordRequest(const QString& what, const QVariantMap& args);

public slots:
    // Deletes the current session, reloads the seed and the environment, clears requests.
    void reset();
    // Initialize() fails until reset().
    void failInitialize();
    void setRunModeDefault(int mode);
    void setUserAdmin(bool admin);
    void setRunningElevated(bool elevated);
    void setElevatedStartResult(bool result);
    void setWow64(bool wow64);
    void setWindowsSeven(bool seven);
    // The updater "starts" when started is true and then ends with exitCode.
    void setUpdaterResult(bool started, int exitCode);
    void setTimeScale(double scale);
    // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"; reset() reads the seed and environment again.
    void setVariant(const QString& variant);
    void setOnTheFlyBrandingEnabled(bool enabled);
    void setBrandingColors(const QMap<QString, QString>& colors);
    // A bare session on the current client: sessionOpened now, sessionClosed on closeSession().
    void openTestSession();
    void closeSession();
    // Overrides a configuration value of sessions opened afterwards; reset() drops overrides.
    void setConfigValue(int key, const QVariant& value);
    // "callCenter" and "guest": the session's call-center agent handler and guest handler
    // exist in sessions opened afterwards.
    void enableFeature(const QString& name, bool enabled);
    // Now and for later sessions: the call-center handler's isServiceAssigned.
    void setCallCenterServiceAssigned(bool assigned);
    // The current session's guest handler emits enableFeatureActions / invitationGenerated.
    void setGuestFeatureActionsEnabled(bool enabled);
    void generateGuestInvitation(const QString& room);
    // The current client's native event observer emits desktopVisibleChanged / windowNCAreaClicked.
    void setDesktopVisible(bool visible);
    void clickNonClientArea(qint64 wid);
    QVariantList requests() const;
    void clearRequests();
    // Gives a log category its own level (5000 trace ... 50000 fatal, INT_MAX off, INT_MIN all)
    // as the log configuration would; reset() drops it.
    void setLogLevel(const QString& category, int level);
    // Client update signals. announceVersion keys: alreadyDownloaded, mandatory, automatic,
    // byMenu, url, migration (missing flags are false).
    void announceVersion(const QVariantMap& version);
    void noUpdate();
    void downloadProgress(qint64 done, qint64 total);
    void failDownload(bool mandatory);
    void setUpdaterApplicationState(int state);

    void setAccessCodeBranded(bool branded);
    void setLongLivedToken(bool token);
    void setLoginUiWaiting(bool waiting);
    // The login handler emits bamDiscoverFailed / failedToFetchLoginToken.
    void failBamDiscovery(bool isCodeIncorrect);
    void failLoginToken(int errorCode);
    // The proxy asks for credentials: through the proxy initializer's factory when it
    // exists, else through the login handler. Returns once the request was answered.
    void requireProxyAuth(const QString& host, int port);
    // The client emits showDisclaimerDialog / showConfigureUpdateDialog.
    void requireDisclaimer();
    void offerConfigurationUpdate();
    // Stores the days to expiry with the credentials of kind 2 and emits credentialsUpdateNeeded.
    void passwordExpiresIn(int days, bool onlyNotify);

signals:
    void requestSeen(const QString& what, const QVariantMap& args);

private:
    friend class Zelq::Client;
    void registerClient(Client* client);
    void load();

    QJsonObject m_Seed;
    QString m_Variant;
    int m_RunModeDefault = 0;
    Timing m_Timing;
    Clock* m_Clock;
    bool m_FailInitialize = false;
    bool m_UserAdmin = false;
    bool m_RunningElevated = false;
    bool m_ElevatedStartResult = false;
    bool m_Wow64 = false;
    bool m_WindowsSeven = false;
    bool m_UpdaterStarts = false;
    int m_UpdaterExitCode = 0;
    QVariantList m_Requests;
    QMap<QString, QString> m_BrandingColors;
    QMap<int, QVariant> m_ConfigOverrides;
    QStringList m_Features;
    bool m_CallCenterAssigned = false;
    bool m_UpdateAvailable = false;
    QVariantMap m_LastAnnouncedVersion;
    int m_UpdaterApplicationState = 0;
    QPointer<Client> m_Client;
    bool m_AccessCodeBranded = false;
    bool m_LongLivedToken = false;
    bool m_LoginUiWaiting = false;
    QList<QAuthenticator*> m_ProxyAuthenticators;
};

} // namespace Simulation
} // namespace Zelq
