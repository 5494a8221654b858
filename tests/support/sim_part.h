#pragma once

// The parts of the simulated service, addressed by the names scripts ("host.setSleeping") and
// the QML harness (SimService.part("host")) use: a test calls a part's operation here, on the
// part itself. Each accessor declares the operations of its part that tests call, with the
// part's own parameter types; the call goes by name through the part's meta-object, so the
// library's part classes stay private to it.

#include <Zelq/Simulation/Service.h>

#include <QByteArray>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace TestSupport {

class SimPart
{
public:
    explicit SimPart(const char* name) : m_Name(name) {}

    // Runs the operation now. An unknown part or operation, or arguments that are not exactly
    // the operation's parameters, end the test program with the reason: the test is wrong.
    template <typename... Args>
    void call(const char* op, const Args&... args) const
    {
        QObject* part = object();
        if (!part || !QMetaObject::invokeMethod(part, op, Qt::DirectConnection, argument(args)...))
            qFatal("Simulated part \"%s\" has no operation %s taking these arguments", m_Name, op);
    }

    QObject* object() const
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        return service ? service->part(QString::fromLatin1(m_Name)) : nullptr;
    }

private:
    template <typename T>
    static QGenericArgument argument(const T& value)
    {
        return QGenericArgument(QMetaType::typeName(qMetaTypeId<T>()), &value);
    }

    const char* m_Name;
};

// What the computer answers.
class SimHost : public SimPart
{
public:
    SimHost() : SimPart("host") {}

    void failInitialize() const { call("failInitialize"); }
    void setUserAdmin(bool admin) const { call("setUserAdmin", admin); }
    void setRunningElevated(bool elevated) const { call("setRunningElevated", elevated); }
    void setElevatedStartResult(bool result) const { call("setElevatedStartResult", result); }
    void setWow64(bool wow64) const { call("setWow64", wow64); }
    void setWindowsSeven(bool seven) const { call("setWindowsSeven", seven); }
    void setUpdaterResult(bool started, int exitCode) const { call("setUpdaterResult", started, exitCode); }
    void setUpdaterApplicationState(int state) const { call("setUpdaterApplicationState", state); }
    void setNetworkAvailable(bool available) const { call("setNetworkAvailable", available); }
    void setDesktopVisible(bool visible) const { call("setDesktopVisible", visible); }
    void clickNonClientArea(qint64 wid) const { call("clickNonClientArea", wid); }
    void setSleeping(bool sleeping) const { call("setSleeping", sleeping); }
    void setSmartCard(int state) const { call("setSmartCard", state); }
    void setSmartCard(int state, const QVariantList& certificates) const
    {
        call("setSmartCard", state, certificates);
    }
    void failKeyStorage(int keyType) const { call("failKeyStorage", keyType); }
    void setApiInitializeResult(bool result) const { call("setApiInitializeResult", result); }
    void setApiAddInListOffered(bool offered) const { call("setApiAddInListOffered", offered); }
    void apiCommand(const QString& name, const QVariantList& args = {}) const { call("apiCommand", name, args); }
    void addConnector(const QString& name, const QString& vendor, const QString& description,
                      const QString& version) const
    {
        call("addConnector", name, vendor, description, version);
    }
    void installConnector(const QVariantMap& connector) const { call("installConnector", connector); }
    void setConnector(const QString& id, const QVariantMap& changes) const { call("setConnector", id, changes); }
    void removeConnector(const QString& id) const { call("removeConnector", id); }
    void setAnalyticsEnabled(bool enabled) const { call("setAnalyticsEnabled", enabled); }
    void setPendingAnalyticsPosts(int posts) const { call("setPendingAnalyticsPosts", posts); }
    void finishAnalyticsPost() const { call("finishAnalyticsPost"); }
};

// The directory and the contacts' synchronisation.
class SimSearch : public SimPart
{
public:
    SimSearch() : SimPart("search") {}

    void setSearchResults(int type, const QString& text, const QVariantList& partial,
                          const QVariantList& final) const
    {
        call("setSearchResults", type, text, partial, final);
    }
    void failSearch(int type, int code, const QString& text) const { call("failSearch", type, code, text); }
    void setSyncResult(const QString& contact, const QVariantMap& properties, bool multiple) const
    {
        call("setSyncResult", contact, properties, multiple);
    }
    void failSync(const QString& contact) const { call("failSync", contact); }
};

// The sign-in server.
class SimSignIn : public SimPart
{
public:
    SimSignIn() : SimPart("signIn") {}

    void setUsernameLogin(bool usernameLogin) const { call("setUsernameLogin", usernameLogin); }
    void setAccessCodeBranded(bool branded) const { call("setAccessCodeBranded", branded); }
    void setLongLivedToken(bool token) const { call("setLongLivedToken", token); }
    void setLoginUiWaiting(bool waiting) const { call("setLoginUiWaiting", waiting); }
    void setBrandingColors(const QMap<QString, QString>& colors) const { call("setBrandingColors", colors); }
    void setPivLogin(bool piv) const { call("setPivLogin", piv); }
    void failBamDiscovery(bool codeIncorrect) const { call("failBamDiscovery", codeIncorrect); }
    void failLoginToken(int errorCode) const { call("failLoginToken", errorCode); }
    void requireProxyAuth(const QString& host, int port) const { call("requireProxyAuth", host, port); }
    void requireDisclaimer() const { call("requireDisclaimer"); }
    void offerConfigurationUpdate() const { call("offerConfigurationUpdate"); }
    void passwordExpiresIn(int days, bool onlyNotify) const { call("passwordExpiresIn", days, onlyNotify); }
    void setLoginHandlerFlags(bool authService, bool vrnk, bool ci) const
    {
        call("setLoginHandlerFlags", authService, vrnk, ci);
    }
};

// The update server.
class SimUpdates : public SimPart
{
public:
    SimUpdates() : SimPart("updates") {}

    void announceVersion(const QVariantMap& version) const { call("announceVersion", version); }
    void noUpdate() const { call("noUpdate"); }
    void downloadProgress(qint64 done, qint64 total) const { call("downloadProgress", done, total); }
    void failDownload(bool mandatory) const { call("failDownload", mandatory); }
    void setAutomaticUpdateAllowed(bool allowed) const { call("setAutomaticUpdateAllowed", allowed); }
};

// The signed-in session's health.
class SimStatus : public SimPart
{
public:
    SimStatus() : SimPart("status") {}

    void failLdapAuth(bool network) const { call("failLdapAuth", network); }
    void expireCertificateIn(int days) const { call("expireCertificateIn", days); }
    void expireTokenIn(int days) const { call("expireTokenIn", days); }
    void failCallLogs(int code) const { call("failCallLogs", code); }
    void setE911State(int locationState, int errorType) const { call("setE911State", locationState, errorType); }
    void setOfflineMode(bool offline) const { call("setOfflineMode", offline); }
    void setSessionState(int state) const { call("setSessionState", state); }
};

inline SimHost simHost() { return SimHost(); }
inline SimSearch simSearch() { return SimSearch(); }
inline SimSignIn simSignIn() { return SimSignIn(); }
inline SimUpdates simUpdates() { return SimUpdates(); }
inline SimStatus simStatus() { return SimStatus(); }

} // namespace TestSupport
