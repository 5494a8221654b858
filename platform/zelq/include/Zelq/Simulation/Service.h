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
namespace ApiProvider {
class Controller;
}
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Simulation {

class AccountModel;
class Clock;
class ChatServer;
class Host;
class PeopleServer;
class RequestLog;
class ServerCompletions;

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

    // The parts of the service, for the simulation's own classes and for tests.
    AccountModel* account() const;
    RequestLog* requestLog() const;
    Host* host() const;
    PeopleServer* people() const;
    ChatServer* chatServer() const;
    ServerCompletions* serverCompletions() const;

    QJsonObject seed() const;
    // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"
    QString variant() const;
    int runModeDefault() const;
    Clock* clock() const;
    const Timing& timing() const;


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

    // Sign-in: access-code branding, a long-lived token, initLoginUi waiting for discovery.
    bool isAccessCodeBranded() const { return m_AccessCodeBranded; }
    bool hasLongLivedToken() const { return m_LongLivedToken; }
    bool isLoginUiWaiting() const { return m_LoginUiWaiting; }
    // The authenticator handed with the last requireProxyAuth().
    QAuthenticator* lastProxyAuthenticator() const { return m_ProxyAuthenticators.isEmpty() ? nullptr : m_ProxyAuthenticators.last(); }
    // Every authenticator handed out since the service was made, oldest first.
    QList<QAuthenticator*> proxyAuthenticators() const { return m_ProxyAuthenticators; }

    bool hasVCard(const QString& jid) const { return m_VCards.contains(jid.toLower()); }
    QString vCardConfChat(const QString& jid) const { return m_VCards.value(jid.toLower()); }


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

    // KJCARD_IN lists the seed's "smartCard.certificates" (or the given ones); any other
    // state takes the card out and empties the list.
    void setSmartCard(int state);
    void setSmartCard(int state, const QVariantList& certificates);
    void setAccessCodeBranded(bool branded);
    void setLongLivedToken(bool token);
    void setLoginUiWaiting(bool waiting);
    // The network-interface monitor reports the change; reset() makes the network available.
    void setNetworkAvailable(bool available);
    // The key storage reports that a key had to be made anew (KeyStorage::KeyType).
    void failKeyStorage(int keyType);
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

    // Meeting-only edition (the current client's OndrelSessionManager).
    // meetingJoin signs in with url unless a manager for it exists, then opens the session;
    // opts: "sessionName" (text), "communication" (bool, default true: a communication
    // session with a call follows at once).
    void meetingJoin(const QString& url, const QVariantMap& opts = {});
    // The own participant becomes a guest (type 2) and guestNameNeeded is emitted.
    void requireGuestName();
    // Ends the meeting: the session closes with the close code (any int).
    void meetingClose(int closeCode);
    // The meeting's errorCode (OndrelSession::ErrorCode); ondrelErrorChanged(code != 0).
    void meetingError(int errorCode);
    // A further communication session with a call, reported through sessionCreated.
    void meetingCommunication();
    // The current communication session: ringing, callOpened, earlymediaReceived.
    void meetingRing();
    void meetingConnect();
    void meetingEarlyMedia();
    void meetingCallState(int state);
    void meetingVideoState(int state);
    // The call closes (its closed() and the session's callClosed()).
    void meetingEndCall();
    // The communication session is destroyed.
    void meetingEndCommunication();
    // The native event observer's "going to sleep" flag.
    void setSleeping(bool sleeping);

    // Links and the personal room. Sub-session types are SubSession::Type (0 SIP, 1 XMPP);
    // states SubSession::State. A full session starts with both connected and enabled.
    void setSubSessionState(int type, int state);
    // Now and for sessions opened afterwards; a disabled sub-session is not connected.
    void setSubSessionEnabled(int type, bool enabled);
    // The current session's personal-room controller becomes ready (myRoomReady).
    void setMyRoomReady(bool ready);
    // The server's vCard of a JID; confChat is the field as sent (Base64 text). A JID without
    // one is never answered.
    void setVCard(const QString& jid, const QString& confChat);
    // Sessions opened afterwards have a protocol-URI scheme handler (default true).
    void setProtocolUriHandlerAvailable(bool available);

    // Session objects (see ServiceSession.cpp). enableFeature also knows "vesto", "lync",
    // "outlook" (calendar and controller), "callProtocol", "presence" (XMPP presence),
    // "otherPresence" (a presence controller that is not the XMPP one), "superPresence",
    // "location" and "media" (audio and video handlers of the call controller).
    // The session type of sessions opened afterwards (1 = full session).
    void setSessionType(int type);
    // The current session's vesto login reports the advanced-authentication switch.
    void setVestoAdvancedAuthentication(bool set, bool use);
    // The current session reports a forced sign-out (expired: the session ran out).
    void forceLogout(bool expired);
    // The current session fails with an error kind (SessionManagerBase::Error, any int).
    void failSession(int errorKind);
    // Decides the next sign-in started by the login handler's beginSignin: "success" opens a
    // session, "error" reports sessionError with errorKind and no session.
    void setSignInOutcome(const QString& outcome, int errorKind = 0);
    // Login-handler flags read by the session-error handling.
    void setPivLogin(bool piv);
    void setUsernameLogin(bool usernameLogin);
    // The location handler of the current session reports a location (keys: description,
    // address, country; "source": "soap" or "pubsub"; or "own" through the presence controller).
    void locationDetected(const QVariantMap& info);
    // Local API: Initialize's answer (default true), whether getModel(1) offers the add-in
    // list (default false), and a command from a local client ("showClientWindow",
    // "callVoicemail", "communicationAttempt", "requestGuestJoinLink", "openWebTab").
    void setApiInitializeResult(bool result);
    void setApiAddInListOffered(bool offered);
    void apiCommand(const QString& name, const QVariantList& args = {});
    // Usage analytics: enabled, posts pending, one post finished.
    void setAnalyticsEnabled(bool enabled);
    void setPendingAnalyticsPosts(int posts);
    void finishAnalyticsPost();

    // People (PeopleServer): contacts and presence live in the account model, so they
    // outlive sessions. States are Presence::PresenceState::IMPState (0-33).
    void setPresence(const QString& contact, int state, const QString& text);
    void setOwnPresence(int state);
    void setOwnPresence(int state, const QString& text);
    // "" none, "SP" or "PA".
    void setSuperStatus(const QString& source);
    // "jid", "displayName", and contact properties under their numbers ("57": the chat
    // identifier of the contact's personal room).
    void addContact(const QVariantMap& contact);
    // By JID or account id.
    void removeContact(const QString& contact);
    // A pending request to see the user's presence: a row of the contacts' model 132.
    void presenceRequest(const QString& from);

    // Chat (ChatServer). Conversations are the peer's or the room's JID.
    void incomingChat(const QString& from, const QString& text);
    // opts: "parentId" (text), "edited", "encrypted" (bools).
    void incomingMessage(const QString& conversation, const QString& from, const QString& text,
                         const QVariantMap& opts = {});
    void typing(const QString& conversation, const QString& who, bool typing);
    // The next message sent in the conversation fails.
    void failNextSend(const QString& conversation);

    // Server round trips (ServerCompletions) of server-backed objects. kind is 7 for a
    // server failure; objectKind and op name the object and operation ("set", "fetch" ...).
    void failNext(const QString& objectKind, const QString& op, int kind, int code,
                  const QString& message);
    // Manual time: completions wait for these.
    void completeNext();
    void completeAll();
    int pendingCompletions() const;

public:
    bool isUsernameLogin() const { return m_UsernameLogin; }
    // The scripted outcome of the next sign-in; errorKind is set for "error".
    bool signInSucceeds(int* errorKind) const;
    // Fills a new full session with the objects switched on.
    void attachSessionObjects(Sessions::SessionManagerBase* session);
    void resetSessionObjects();

signals:
    void requestSeen(const QString& what, const QVariantMap& args);
    // A control operation has been applied (its name).
    void eventApplied(const QString& op);

private:
    QMap<int, QVariant> sessionConfigurationValues() const;
    friend class Zelq::Client;
    void registerClient(Client* client);
    // Sub-sessions, personal room and link handler of a new full session.
    void attachLinkObjects(Sessions::SessionManagerBase* session, const QString& user);
    void resetLinks();
    void load();

    QJsonObject m_Seed;
    QString m_Variant;
    int m_RunModeDefault = 0;
    Timing m_Timing;
    Clock* m_Clock;
    AccountModel* m_Account;
    RequestLog* m_RequestLog;
    Host* m_Host;
    PeopleServer* m_People;
    ChatServer* m_ChatServer;
    ServerCompletions* m_ServerCompletions;
    QMap<QString, QString> m_BrandingColors;
    QMap<int, QVariant> m_ConfigOverrides;
    QStringList m_Features;
    bool m_CallCenterAssigned = false;
    bool m_UpdateAvailable = false;
    QVariantMap m_LastAnnouncedVersion;
    QPointer<Client> m_Client;
    bool m_AccessCodeBranded = false;
    bool m_LongLivedToken = false;
    bool m_LoginUiWaiting = false;
    QList<QAuthenticator*> m_ProxyAuthenticators;
    int m_SessionType = 1;
    bool m_UsernameLogin = true;
    QString m_SignInOutcome = QStringLiteral("success");
    int m_SignInErrorKind = 0;
    QList<int> m_DisabledSubSessions;
    QMap<QString, QString> m_VCards;
    bool m_ProtocolUriHandlerAvailable = true;
};

} // namespace Simulation
} // namespace Zelq
