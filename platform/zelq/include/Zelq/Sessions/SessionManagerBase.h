#pragma once

#include <Zelq/Presence/PresenceOnDemandHandler.h>
#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/Credentials/UserCredentials.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPair>
#include <QPointer>

#include <memory>

namespace Zelq {
namespace Communications {
class ImSyncHandler;
}
namespace Services {
class VoicemailSettingsHandler;
}
} // namespace Zelq

namespace Zelq {
class Client;
namespace Communications {
class ProtocolUriSchemeHandler;
}
namespace MyRoom {
class Controller;
class CrossLaunchRoomHandler;
}
class LoginHandler;
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
class IContact;
}
namespace Databases {
class UserLocalData;
}
namespace Databases {
class Comms;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Services {
class CallCenterAgentHandler;
class CallSettingsHandler;
class ShortcutDialController;
namespace Xmpp {
class XmppGuestHandler;
class XmppModeratedMyRoomHandler;
}
} // namespace Services
namespace Controllers {
class SimultaneousRingController;
class VarnholtAnywhereController;
class FtController;
class CommsSessionController;
class ExecutiveHandler;
class IPresenceController;
class LyncController;
class OutlookCalendar;
class OutlookController;
class QorxCallHistory;
class QorxCallController;
namespace Search {
class SearchController;
class DirectorySynchronizer;
class SignalMediator;
} // namespace Search
} // namespace Controllers
namespace RedSkyEmergencyCallApi {
class RedSkyE911Manager;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Qorx {
class QorxCredentialsControl;
}
namespace RegisterCallProtocol {
class RegisterCallProtocolHelper;
}
namespace Utils {
class VoiceMailNumberHelper;
namespace Location {
class Handler;
}
} // namespace Utils
namespace Simulation {
class SessionBuilder;
}
namespace Utils {
class UrlReloadManager;
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
namespace Qorx {
class TokenRetriever;
}
namespace Share {
class ApplicationIcons;
class ShareControllerBrix;
}
namespace Presence {
class PresenceOnDemandHandler;
}
namespace VersionUpdateControl {
class VersionUpdateHandler;
}
namespace Controllers {
class FtController;
class XmppChatController;
} // namespace Controllers
namespace Setting {
enum ApplicationKey : int;
enum InstallKey : int;
} // namespace Setting
namespace Sessions {
namespace Sip {
namespace Utils {
class BlfHolder;
}
} // namespace Sip
class MessageWaitingHolder;
class SessionModel;

class QorxSession;

class VestoLogin;
class SipSession;
class XmppSession;

// The signed-in session.
class SessionManagerBase : public QObject
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        Starting = 1,
        SigningIn = 2,
        Connecting = 3,
        DiscoveringServices = 4,
        FetchingConfiguration = 5,
        Authenticating = 6,
        StartingSubSessions = 7,
        ConnectingSubSessions = 8,
        Reconnecting = 9,
        Degraded = 10,
        Synchronizing = 11,
        Operating = 12,
        Stopping = 13,
        Stopped = 14,
    };
    Q_ENUM(State)

    enum Error {
        ErrNone = 0,
        ErrConnection = 1,
        ErrAuthentication = 2,
        ErrAccountDisabled = 3,
        ErrServerUnreachable = 4,
        ErrConnectionLost = 5,
        ErrUnused6 = 6,
        ErrUserExpired = 7,
        ErrConfiguration = 8,
        ErrLicense = 9,
        ErrOther = 10,
    };
    Q_ENUM(Error)

    explicit SessionManagerBase(QObject* parent = nullptr);

    // Web cache of the application's web views, usable before any session exists.
    static QString getAppWebCachePath();
    // Web cache of the signed-in user's web views, below that user's data folder.
    QString getUserWebCachePath() const;
    static QString enumToString(State state);
    static QString enumToString(Error error);
    ~SessionManagerBase() override;

    // The screen-share controller of the session, a child of it.
    Share::ShareControllerBrix* shareControllerBrix() const;
    // Icons of shareable applications, a child of the session.
    Share::ApplicationIcons* getApplicationIcons() const;
    // Null in a session without voicemail or presence (meeting-only, bare test sessions).
    Utils::VoiceMailNumberHelper* voiceMailNumberHelper() const;
    Presence::PresenceOnDemandHandler* presenceOnDemandHandler() const;

    // The configuration delivered at sign-in; null for a session made without one.
    Configuration::Config* config() const;
    // The signed-in user's local store; null for a session made without a user.
    Databases::UserLocalData* userLocalData() const;
    // Null while the session has no media engine.
    MediaEngine::CallControllerBase* callController() const;
    // The client's sign-in handler that opened the session.
    LoginHandler* getLoginHandler() const;
    Utils::SharedPointer<Contacts::Contacts> contactsManager() const;
    // Null unless the account has the service (Simulation::Service::enableFeature).
    Services::Xmpp::XmppGuestHandler* guestHandler() const;
    Services::CallCenterAgentHandler* callCenterAgentHandler() const;
    // The session's software-update handler, a child of it.
    VersionUpdateControl::VersionUpdateHandler* getVersionUpdateHandler() const;
    // Whether the account lets a user without admin rights install updates.
    bool isUpgradeEnabledForNonAdmin() const;

    // Links and the personal room; null in a session without them (meeting-only).
    SipSession* sipSession() const;
    XmppSession* xmppSession() const;
    MyRoom::Controller* myroomController() const;
    Communications::ProtocolUriSchemeHandler* getProtocolUriSchemeHandler() const;

    // Optional objects: null unless the simulation switches them on
    // (Simulation::Service::enableFeature).
    VestoLogin* vestoLogin() const;
    Controllers::LyncController* lyncController() const;
    Controllers::OutlookCalendar* outlookCalendar() const;
    Controllers::OutlookController* outlookController() const;
    RegisterCallProtocol::RegisterCallProtocolHelper* callProtocolHelper() const;
    Controllers::IPresenceController* presenceController() const;
    // The conversations of the session, a child of it.
    Controllers::CommsSessionController* commsSessionController() const;
    // The session's searches, a child of it; null until the session is built.
    Controllers::Search::SearchController* searchController() const;
    // Keeps contacts in step with the company directory, a child of the session; null until
    // the session is built.
    Controllers::Search::DirectorySynchronizer* directorySynchronizer() const;
    Utils::Location::Handler* locationHandler() const;
    Controllers::ExecutiveHandler* getExecutiveHandler() const;
    // Null when the account has no server-held call services.
    Services::CallSettingsHandler* getCallSettingsHandler() const;
    // Null unless the account has the simultaneous-ring or the anywhere block.
    Controllers::SimultaneousRingController* simultaneousRingController() const;
    Controllers::VarnholtAnywhereController* anywhereController() const;
    // The personal-assistant service is switched on for the user.
    bool getPersonalAssistantEnabled() const;
    Qorx::QorxCredentialsControl* getQorxCredentialsControl() const;
    // 1 = a full session.
    int getType() const;
    // The program's shortcut-dial controller; not owned.
    void setShortcutDialController(Services::ShortcutDialController* controller);
    Services::ShortcutDialController* getShortcutDialController() const;
    // A forced sign-out or an expired session ended this session.
    bool isForcedLogoutOrSessionExpired() const;
    // Main-window helpers of the session: null unless the simulation provides them.
    Sip::Utils::BlfHolder* getBlf() const;
    MessageWaitingHolder* messageWaitingHolder() const;
    MyRoom::CrossLaunchRoomHandler* crossLaunchRoomHandler() const;
    // The desktop phone integration owns the windows: the main window stays hidden.
    bool isSfbWindowingModelEnabled() const;
    // The sub-sessions for the session debug window, a child of the session.
    SessionModel* getSessionModel() const;
    bool isShuttingDown() const;
    // False exactly while a reconnection of the session runs.
    bool isOnline() const;
    virtual State getState() const;

    // The services-interface sub-session; null unless configuration 240 or 418 is set.
    SubSession* qorxSession() const;
    // Null unless the services interface is configured (240 or 418).
    Controllers::QorxCallHistory* qorxCallHistoryController() const;
    // The calls of the user's other devices; null unless the services interface is configured.
    Controllers::QorxCallController* qorxCallController() const;
    // The directory and calendar searches' error relay, a child of the session.
    Controllers::Search::SignalMediator* initSearchErrorSignals();
    // Null unless configuration 513 (emergency-address service) is set.
    RedSkyEmergencyCallApi::RedSkyE911Manager* redSkyManager() const;

    // False while the directory's authentication fails; flag tells a network failure.
    bool isLdapAuthenticated(bool& flag) const;
    bool isOutlookAvailable() const;
    // True while the login token is about to expire (restarts its reminder).
    bool resetTokenExpiringTimer();
    int getLongLiveTokenDaysLeft() const;
    // The application setting, else the install setting, else false.
    bool checkIfFeatureEnabled(Setting::ApplicationKey application, Setting::InstallKey install) const;
    bool isAutoReconfigureAvailable() const;

    // Ends the session: sessionError when error is not ErrNone, then sessionClosed.
    Q_INVOKABLE void stop(Zelq::Sessions::SessionManagerBase::Error error);

public slots:
    void fetchPersonalAssistantQorxStatus();
    void clearManualMyRoomConfigIfYrv();
    void handleAboutToShutdown();
    void preferencesChanged();
    void updatePrimarySortField();
    void createMyRoomSession(const QString& ids);
    void onShowConfigureUpdateDialog();
    // The user's answer to the mail-integration question; recorded.
    void outlookFirstRunDialogAccepted(bool accepted, bool dontAskAgain);
    // Asks the server to change the services password; passwordChangeResult answers.
    void sendCredentials(const QString& currentPassword, const QString& newPassword);

signals:
    void passwordChangeResult(bool success, const Zelq::Qorx::QorxErrorInfo& errorInfo);
    // After the sub-session's own stateChanged.
    void subSessionStateChanged(Zelq::Sessions::SessionManagerBase* session,
                                const Zelq::Sessions::SubSession* subSession,
                                Zelq::Sessions::SubSession::State state);
    void forceLogout(bool isFromVarnholt);
    void qorxOrPluvoAuthorizationFailed();
    void callStarting(int callId, bool accepted);
    void guestJoinLinkReceived(const QString& link);
    // A reconnection of the session has ended.
    void reconnectingFinished();
    // The session is about to close: windows that belong to it go now.
    void sessionStopping();
    // A reconnection of the session starts (true) or ends (false).
    void reconnectionStateChanged(Zelq::Sessions::SessionManagerBase* session, bool reconnecting);
    void longLiveTokenAboutToExpireChanged(bool aboutToExpire);
    void autoReconfigureAvailable();
    void presenceOnDemandFeatureEnabled(Zelq::Presence::PresenceOnDemandHandler* handler);
    // The contextual web portal should load again; callers may emit it directly.
    void reloadVesto();
    // The user changed credentials of one kind; callers emit it directly.
    void credentialsChanged(const Zelq::Utils::Credentials::UserCredentials& newCredentials,
                            const Zelq::Utils::Credentials::CredentialsData& oldCredentials,
                            Zelq::Utils::Credentials::Type type);

private:
    friend class Simulation::SessionBuilder;
    // What the session does on the server's word (SessionManagerBaseFollow.cpp); the builder
    // connects the simulated service's parts to these.
    void followSubSession(SubSession* subSession);
    void setReconnecting(bool reconnecting);
    void logOutForced(bool expired);
    void setXmppRosterReceived(bool received);

    // The session's data, in src/Sessions/SessionManagerBase_p.h: changing it rebuilds only the
    // session's own files and the builder's.
    struct Private;
    std::unique_ptr<Private> d;

    // Main window: XMPP health, chat-history sync, voicemail settings, history views
public:
    // Configuration 390 is on and the XMPP sub-session is enabled.
    bool isXmppEnabled() const;
    // The XMPP connection reported an error and has not connected since.
    bool isXmppError() const;
    // False after an XMPP error until the sub-session connects again.
    bool isXmppAvailable() const;
    // The XMPP sub-session is connected and its roster has arrived.
    bool isXmppRosterReceived() const;
    // False unless the cloud-messaging variant's sub-session is connected.
    bool isPluvoConnected() const;
    // Null unless the account syncs its chat history (configuration 173).
    Communications::ImSyncHandler* getImSyncHandler() const;
    // Null unless the account has voicemail settings.
    Services::VoicemailSettingsHandler* getVoicemailSettingsHandler() const;

public slots:
    // Each is recorded ("session.<slot>") for the server's call-log bookkeeping.
    void callLogDependentOperationStarted(const QString& operation);
    void callHistoryViewActiveChanged(bool active);
    void timelineFilterFlagChanged(int filter);

    // Conversation state: the room moderation, the server-side services and the share.
public:
    // Null unless the session has moderated personal rooms (enableFeature("moderatedRoom")).
    Services::Xmpp::XmppModeratedMyRoomHandler* getModeratedMyRoomHandler() const;
    Services::Xmpp::XmppModeratedMyRoomHandler* myRoomHandler() const;
    // The server-side services connection; null when the account does not use them.
    QorxSession* getQorxSession() const;
    Share::ShareControllerBrix* getShareControllerBrix() const { return shareControllerBrix(); }

    // Main window: the personal room's invitation data and the user's number prefixes.
public:
    // The international prefix and the country code of the user's numbers, both empty
    // unless the account has them.
    QPair<QString, QString> getNumberPrefixes() const;
    // The audio-only dial-in text of the contact's personal room; false when it has none.
    bool getMyRoomAudioInfo(Contacts::IContact* contact, QString& info) const;
    // Simulation: the account's values.
    void setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode);
    void setMyRoomAudioInfo(const QString& jid, const QString& info);

public slots:
    // Passes a freshly generated guest link on (guestJoinLinkReceived).
    void notifyGuestJoinLinkReceived(const QString& link);
    // The user copied a guest invitation; recorded as "session.guestLinkCopied".
    void guestLinkCopied();

    // Embedded web content: when views may load, login tokens and the user's credentials.
public:
    // The session's reload manager, a child of it.
    Utils::UrlReloadManager* getUrlReloadManager() const;
    // Null unless the services interface is configured (240 or 418).
    QPointer<Qorx::TokenRetriever> getTokenRetriever() const;
    // The client's credentials; null without a client.
    Utils::Credentials::CredentialsManager* credentialsManager() const;

    // Group chats, file transfers and the own room's guest link.
public:
    Controllers::XmppChatController* xmppChatController() const;

signals:
    // The own room's guest link was replaced.
    void guestLinkReset();
    // The user copied a guest invitation (after the guestLinkCopied slot recorded it).
    void guestLinkWasCopied();

    // Files and presence of search results.
public:
    // The session's file-transfer rules, a child of the session.
    Controllers::FtController* ftController() const;
    // Simulation: presence of people outside the list becomes available; the handler is
    // made when missing and presenceOnDemandFeatureEnabled follows.
    void enablePresenceOnDemand();

    // Creation tabs: the chat store seen by conversation contexts.
public:
    // A child of the session, made on first use.
    Databases::Comms* commsDatabase() const;

    // Busy-lamp field
public:
    // Dialled before a monitored line's number to pick up its call; empty without one.
    QString getCallPickupCode() const;
    // Simulation: the session starts to shut down; aboutToShutdown follows.
    void announceShutdown();

signals:
    // The session is about to go; windows of the session close without asking.
    void aboutToShutdown();
    // Calls: the feature code that picks up a colleague's ringing call.
public:
    // Simulation: replaces the account's value.
    void setCallPickupCode(const QString& code);

    // Software updates: a new configuration, and what keeps an update back.
signals:
    // The configuration was fetched again; config() holds the new values.
    void configUpdated();
    // A call of the session is connected or held (true), or the last one ended (false).
    void activeCallsChanged(bool hasActiveCall);
    // The user's own screen share started (true) or ended (false).
    void shareStateChanged(bool isActive);

public:
    // What refreshes config(): the configuration itself; null for a session made without one.
    Configuration::Config* getConfigManager() const;

public slots:
    // The user asked for a fresh configuration (and with it the update check); recorded as
    // "session.fetchConfigTriggeredByMenu", configUpdated follows the server's answer.
    void fetchConfigTriggeredByMenu();

private:
    // config() takes the fetched values, then configUpdated (SessionManagerBaseFollow.cpp).
    void replaceConfiguration(const QMap<int, QVariant>& values);
    // isUpgradeEnabledForNonAdmin() follows the session server's upgradeAllowed.
    void setUpgradeEnabledForNonAdmin(bool enabled);
    // activeCallsChanged follows the call controller, once the builder has made it.
    void followCalls();

};

} // namespace Sessions
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Sessions::SessionManagerBase*)
