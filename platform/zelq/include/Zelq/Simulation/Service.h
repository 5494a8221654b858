#pragma once

#include <Zelq/Simulation/Timing.h>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QUrl>

#include <functional>

class QAuthenticator;

namespace Zelq {
class Client;
namespace Simulation {

class AccountModel;
class Clock;
class ChatServer;
class ShareServer;
class Host;
class CallServer;
class RequestLog;
class SessionServer;
class SignInServer;
class UpdateServer;
class ChatServer;
class PeopleServer;
class SearchBackend;
class ServerCompletions;
class StatusServer;
class ConversationServer;
class PortalServer;
class VerificationServer;
class MeetingServer;

// The control object of the simulated service: the one object tests, scripts and the demo
// drive it through. Each operation is a short delegation to a part of the service (the
// Service<Part>.cpp files); the parts hold the server's state and emit their own signals,
// and the core objects follow them. Created and deleted by KwoProvider.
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
    SignInServer* signInServer() const;
    UpdateServer* updateServer() const;
    SessionServer* sessionServer() const;
    Clock* clock() const;
    const Timing& timing() const;
    CallServer* callServer() const;
    PeopleServer* people() const;
    ChatServer* chatServer() const;
    ShareServer* shareServer() const;
    ServerCompletions* serverCompletions() const;
    SearchBackend* searchBackend() const;
    StatusServer* statusServer() const;
    // A part by the name scripts, the QML harness and snapshot()["parts"] use for it
    // (partNames(): "calls", "conversations", "shares", "session" …); null for another name.
    // The part's public slots are control operations too, addressed as "part.op"
    // ("calls.failVideoStart"), so a new operation is declared once, on its part.
    Q_INVOKABLE QObject* part(const QString& name) const;
    static QStringList partNames();

    // The seed as loaded (before any change).
    QJsonObject seed() const;
    // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"
    QString variant() const;
    int runModeDefault() const;
    // The last client created, or null.
    Client* client() const;
    void registerClient(Client* client);

    // The authenticator handed with the last requireProxyAuth().
    QAuthenticator* lastProxyAuthenticator() const;
    // Every authenticator handed out since the service was made, oldest first.
    QList<QAuthenticator*> proxyAuthenticators() const;

    // Adds {what, args, time} to requests() and emits requestSeen.
    void recordRequest(const QString& what, const QVariantMap& args);

public slots:
    // Set-up. reset() closes the session through the normal path (sessionClosed is
    // emitted), restores every module-level value of the library, reloads the seed and the
    // environment and clears the requests.
    void reset();
    // Loads another seed file now (reset() goes back to ZELQ_SIM_SEED or the built-in one).
    bool loadSeed(const QString& path);
    // The account model as JSON, with each part's own state under "parts" (by part name).
    QVariantMap snapshot() const;
    QVariantList requests() const;
    void clearRequests();
    void setRunModeDefault(int mode);
    // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"; reset() reads the seed and environment again.
    void setVariant(const QString& variant);
    void setOnTheFlyBrandingEnabled(bool enabled);
    // Gives a log category its own level (5000 trace ... 50000 fatal, INT_MAX off, INT_MIN all)
    // as the log configuration would; reset() drops it.
    void setLogLevel(const QString& category, int level);

    // Time (see Clock).
    void setTimeScale(double scale);
    // Named intervals by name ("callRemoteAnswer": 500, …).
    void setTiming(const QVariantMap& intervals);
    void setManualTime(bool manual);
    void advance(int ms);
    int runPending();
    void setNow(const QDateTime& now);

    // The host part's operations (failInitialize, setNetworkAvailable, setSmartCard,
    // apiCommand, the connectors and analytics …) are its own public slots: "host.<op>".

    // The sign-in server's operations (setPivLogin, setBrandingColors, requireProxyAuth,
    // passwordExpiresIn, setLoginHandlerFlags …) are its own public slots: "signIn.<op>".

    // Software updates: announceVersion, noUpdate, downloadProgress, failDownload and
    // setAutomaticUpdateAllowed are the update server's public slots ("updates.<op>").
    // failPasswordChange and failPasswordChangeNetwork are the session server's public slots
    // ("session.<op>"), and so are failSession, setSessionType, setGuestFeatureActionsEnabled,
    // generateGuestInvitation, setVestoAdvancedAuthentication, setProtocolUriHandlerAvailable
    // and conferenceData.

    // The signed-in session (ServiceSession.cpp).
    // A session on the current client without signing in: sessionOpened now.
    void openTestSession();
    // The built-in configuration URL (empty: none); reset() removes it.
    void setDefaultDmUrl(const QString& url);

    // Meeting-only edition (ServiceMeeting.cpp).
    // meetingJoin signs in with url unless a manager for it exists, then opens the session;
    // opts: "sessionName" (text), "communication" (bool, default true: a communication
    // session with a call follows at once), "callProgress" (bool, default false: that call
    // rings and connects on its own like an outgoing call; else it waits for meetingRing and
    // meetingConnect), "owner" (bool, default false: the own participant moderates),
    // "participants" (display texts of the other participants).
    void meetingJoin(const QString& url, const QVariantMap& opts = {});
    // The own participant becomes a guest (type 2) and guestNameNeeded is emitted.
    void requireGuestName();
    // Ends the meeting: the session closes with the close code (any int).
    void meetingClose(int closeCode);
    // The meeting's errorCode (OndrelSession::ErrorCode); ondrelErrorChanged(code != 0).
    void meetingError(int errorCode);
    // The meeting server refuses a command of the meeting session (its commandError).
    void meetingCommandError(const QString& command, int code);
    // A further communication session with a call, reported through sessionCreated.
    void meetingCommunication();
    // The current communication session's call, on the call server: it rings (state 11,
    // ringing), is answered (5, 3, callOpened), gets early media, a forced call or video
    // state, or the remote end (6, callClosed; the conversation then goes).
    void meetingRing();
    void meetingConnect();
    void meetingEarlyMedia();
    void meetingCallState(int state);
    void meetingVideoState(int state);
    void meetingEndCall();
    // The communication session goes (aboutToBeDestroyed, sessionRemoved, deleteLater) and
    // its call ends.
    void meetingEndCommunication();

    // Scripts (ServiceSignIn.cpp): signs in on the current client as the sign-in window
    // does, with the login handler's user name and password, then beginSignin().
    void signIn(const QString& user, const QString& password);

    // Calls: incomingCall, remoteAnswer, remoteBusy, remoteDecline, remoteHangUp, remoteHold,
    // earlyMedia, setCallState, lastCallId, setAutoAnswerOutgoing, startRemoteVideo,
    // setRecordingState and setCallSessionLost are the call server's public slots ("calls.<op>").

    // People, chat, shares and server round trips: setPresence, setOwnPresence, setSuperStatus,
    // addContact, removeContact and presenceRequest are the people part's public slots
    // ("people.<op>"); incomingChat, incomingMessage, typing and failNextSend the chat part's
    // ("chat.<op>"); incomingShare and setSharedScreen the share part's ("shares.<op>");
    // failNext, completeNext, completeAll and pendingCompletions the round trips'
    // ("completions.<op>").

    // Search: setSearchResults, failSearch, setSyncResult and failSync are the search
    // part's public slots ("search.<op>").

    // Health of the signed-in session (the status server): failLdapAuth,
    // expireCertificateIn, expireTokenIn, failCallLogs, setE911State, setOfflineMode and
    // setSessionState are the status server's public slots ("status.<op>").

    // The open session's XMPP and main-window events: failXmpp, setXmppRosterReceived,
    // syncChatHistory, setPresenceRulesEnabled, setBackgroundActivation and
    // dropOnCommunication are the session server's public slots ("session.<op>").

    // Calls started from other programs (the host part, ServiceHost.cpp), on the open session.
    // The dial shortcut on highlighted text: the session's shortcut-dial controller emits
    // callToAddress; returns the receivers' accepted (false without a controller).
    bool highlightToCall(const QString& text, bool confirmationRequired = false);
    // The desktop-phone integration asks to call jid; returns canSucceed as the receivers
    // left it; false without the integration (session.enableFeature("lync")).
    bool requestLyncCall(const QString& jid);

signals:
    void requestSeen(const QString& what, const QVariantMap& args);
    // A control operation has been applied (its name).
    void eventApplied(const QString& op);

private:
    void load();
    void applied(const char* op);

    Clock* m_Clock;
    AccountModel* m_Account;
    RequestLog* m_RequestLog;
    Host* m_Host;
    SignInServer* m_SignInServer;
    UpdateServer* m_UpdateServer;
    SessionServer* m_SessionServer;
    CallServer* m_CallServer;
    PeopleServer* m_People;
    ChatServer* m_ChatServer;
    ShareServer* m_ShareServer;
    ServerCompletions* m_ServerCompletions;
    SearchBackend* m_SearchBackend;
    StatusServer* m_StatusServer;

    // What reset() puts back whole.
    struct State
    {
        QJsonObject seed;
        int runModeDefault = 0;
        Timing timing;
    };
    State m_State;
    QString m_SeedOverride;
    QPointer<Client> m_Client;

public slots:
    // What the share server says of a conversation's share and the user's part in it. Share:
    // "canStart" (default true), "otherShareOngoing", "useMss", "canShareMss" (bools),
    // "floorHolderJid"; share handler: "sessionOwner", "roomOwner", "participantShareEnabled",
    // "participantShareAvailable" (bools, default false). Keys left out take their default.
    void setShareRoles(const QString& conversation, const QVariantMap& roles);

public:
    ConversationServer* conversationServer() const;

private:
    ConversationServer* m_ConversationServer;
    PortalServer* m_PortalServer;
    VerificationServer* m_VerificationServer;
    MeetingServer* m_MeetingServer;

public:
    PortalServer* portalServer() const;
    VerificationServer* verificationServer() const;
    MeetingServer* meetingServer() const;

    // Personal-room invitations and recent numbers (ServiceMyRoomInvitations.cpp); each acts
    // on the open session and does nothing without one.
public slots:
    // The user's international prefix and country code.
    void setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode);
    // The audio-only dial-in text of the contact's (by JID) personal room; empty: none.
    void setMyRoomAudioInfo(const QString& contact, const QString& info);
    // Bringing conversations on screen (the conversations part, ServiceConversationsShow.cpp),
    // on the open session. The local API also sends "updateWebTab" (tab id text, url, name), "closeWebTab" (tab id text) and
    // "initiatingCommunication" (bool: the communications that follow are the local API's).
public slots:
    // The conversations controller asks for the conversation to be shown (showUiForSession).
    void showUiForSession(const QString& conversation, bool forceShowWindow);
    // The conversations controller asks to show or hide its web portal pane.
    void changeVestoVisibility(const QString& conversation, bool visible);
    // Conversation events (the conversations and shares parts, ServiceConversationsEvents.cpp),
    // on the open session's conversation made with that JID: the conversation asks to come to the foreground
    // (backgroundActiveChanged), a share of it is activated (handleShareActivation), or the
    // content of its share goes away (the share's stoppedForContentDestroyed).
public slots:
    void backgroundActivateConversation(const QString& conversation);
    void activateConversationShare(const QString& conversation);
    void destroySharedContent(const QString& conversation);
    // The user's own Brix share in a conversation made with "brixShare" (the shares part,
    // ServiceSharesOwn.cpp): it runs (Sharing, the Share bit, the controller's ongoing share and the first screen
    // shared), pauses (SharePaused) or stops (shareStopped, the bit and the screen dropped).
public slots:
    void startOwnShare(const QString& conversation);
    void pauseOwnShare(const QString& conversation);
    void stopOwnShare(const QString& conversation);
    // The share's room closes after that many idle seconds (roomIsClosing).
    void warnRoomClosing(const QString& conversation, uint seconds);
    // The share's room closes (roomClosed), then the share stops as the server ends it.
    void closeShareRoom(const QString& conversation);
    // The share was joined while the user was choosing what to share.
    void joinShareWhilePreparing(const QString& conversation);
    // The share's connection to the share server (SubSession::State).
    void setShareConnectionState(const QString& conversation, int state);
    // Another participant takes over showing their screen.
    void changeSharer(const QString& conversation, const QString& oldSharer, const QString& newSharer);
    // Embedded web content: refuseUrlReloads, setLoginTokenAnswer, setTokenRetrieverAvailable
    // and setVestoToken are the portal part's public slots ("portal.<op>").

    // Properties (by number) of a contact (by JID; "own" for the user) change now (modified;
    // the people part).
    bool changeContactProperties(const QString& contact, const QVariantMap& properties);

public:
    // Replaces the system opener of the core's URLs (the host part): web-button and portal
    // links, and the folders Utils::Path::showInFolder opens. Null restores it.
    void setUrlOpener(std::function<bool(const QUrl&)> opener);

    // Call alerting (the calls part, ServiceCallsEvents.cpp), on the open session's call controller and
    // media handlers; each does nothing without them.
public slots:
    // availableDevices < 0: the audio handler's own device error; 0-2: the controller's.
    void failAudioDevice(int availableDevices);
    void rejectOutputSampleRate();
    // The audio handler's headset flag, changed outside the client.
    void setUsingHeadset(bool usingHeadset);
    void mediaDebugMessage(const QString& text, bool fromVideo);
    void failVideoStart();
    void failAddingToConference(int code, const QString& user);
    // plugCamera, unplugCamera, plugAudioDevice, unplugAudioDevice and setMicrophoneLevel are
    // the call server's public slots ("calls.<op>").
    // Chat alerting and rooms (ServiceChatRooms.cpp), on the open session; each does
    // nothing without one.
public slots:
    // The contact (JID) offers a file waiting for the user's answer; returns its id.
    QString incomingFile(const QString& from, const QString& name, qint64 size);
    // The file transfer id ends in state with reason: a finished state (7, 8) reports the
    // file incomplete (reason 0: corrupted), any other refused (2: a type the receiver may
    // not take, 3: the file is in use). Nothing happens once the transfer has ended.
    void failFileTransfer(const QString& id, int state, int reason);
    // Cloud attachments: the service made a still picture and, for a moving one, an
    // animation of the transfer's file (resource or file URLs; empty for none).
    void setAttachmentPreview(const QString& id, const QString& picture, const QString& animation);
    // Cloud attachments: the user's file is uploaded to percent; 100 posts its message.
    void attachmentUpload(const QString& id, int percent);
    // An incoming chat of a conversation made as createConversation makes it (opts "kind",
    // "group", "share"...), with "reason" its opening text and "file" a file offered first.
    QString incomingChatInvitation(const QString& from, const QVariantMap& opts);
    // The contact (JID) invites the user to the room: an incoming room chat.
    QString roomInvitation(const QString& roomJid, const QString& from);
    // The room's configuration form arrives (the user asked to create or edit the room); a
    // new room's open chat waits in create mode.
    void roomConfiguration(const QString& roomJid, bool createMode);
    // Later configuration requests are refused (roomConfigurationForbidden).
    void forbidRoomConfiguration();
    // The next room removal fails: the chat part's "chat.failNextRoomDestruction".
    // Joining the room fails (ChatError::ChatRoomJoinError).
    void failRoomJoin(const QString& roomJid, int error);
    // Adding the named people to a conversation fails: they have no IM address.
    void failAddingContacts(const QStringList& names);
    // A guest named name enters or leaves the conversation.
    void guestArrives(const QString& conversation, const QString& name, bool isGuest);
    void guestLeaves(const QString& conversation, const QString& name);
    // The contact (JID) invites the user to their personal room (UCaaS variant).
    void ucaasMyRoomInvitation(const QString& from);
    // Files (the chat part, ServiceChat.cpp) and presence of search results (the session
    // part, ServiceSession.cpp), on the open session.
public slots:
    // The chat of the conversation finds no resource of the peer that takes files.
    void reportNoFileTransferResources(const QString& conversation);
    // The session gains presence of people outside the list (presenceOnDemandFeatureEnabled).
    void enablePresenceOnDemand();

    // Busy-lamp field (the people part, ServicePeople.cpp), on the open session; contacts by
    // JID or seed id.
public slots:
    // A monitored line's state; remoteCaller names who calls it while it rings (empty: no
    // name). A line that stops ringing loses its caller.
    void setBlfState(const QString& contact, int state, const QString& remoteCaller);
    // The BLF controller asks for the contact to be synchronised (syncRequestedForContact).
    void requestBlfContactSync(const QString& contact);
    // The open session announces its shutdown (aboutToShutdown; the session part).
    void shutDownSession();
    // Participants and ownership of a conversation (the conversations part,
    // ServiceConversationsParticipants.cpp), on the open session's conversation made with that JID.
public slots:
    // The user owns the conversation (or no longer does).
    void setSessionOwner(const QString& conversation, bool owner);
    // The conference refuses a command: the participants' errorReceived(type)
    // (MyRoom::MeetMeErrorType).
    void reportConferenceError(const QString& conversation, int type);
    // The conversation is a meeting of the meeting-only kind (isOndrelSession).
    void setMeetingSession(const QString& conversation, bool meeting);
    // The open session's call pick-up code; empty for none.
    void setCallPickupCode(const QString& code);
    // The server refuses to transfer the call callId (the conversation's transferFailed).
    void failTransfer(const QString& callId, int code);
    // The peer of call callId asks to add video (the conversation's addVideoRequest).
    void requestVideo(const QString& callId);
    // The call callId was transferred to the user (the controller's callTransferred).
    void transferCallIn(const QString& callId);
    // The personal room of the contact (JID) cannot be joined (errorJoiningRoom).
    void failRoomJoin(const QString& contact);
    // A group communication is refused as too large (the controller's groupCommunicationError).
    void refuseGroupCommunication(int max, bool existingSession);
    // A services-interface call request fails (Qorx::QorxCallback::Error).
    void failQorxCall(int error);
    // Executive calls (the session part, ServiceSession.cpp), on the open session.
public slots:
    // The server's choice of whose name and number (ExecutiveHandler::NameMode and
    // NumberMode) an assistant sees on the calls of the executive (a contact's JID).
    void setExecutiveModes(const QString& executive, int nameMode, int numberMode);

    // Transfer and conference targets among the open conversations
    // (ServiceConversationsTargets.cpp); each change is announced as the controller's
    // sessionModified(conv).
public slots:
    // Whether conv's call may be transferred to other (canTransferWith).
    void setTransferAllowed(const QString& conv, const QString& other, bool allowed);
    // How conv's call may be joined with other's (getConferencingOptions; 0: not at all).
    void setConferencingOptions(const QString& conv, const QString& other, int options);
    // The calls of conv and other are being merged into a conference
    // (isBeingAddedToConference, addingSessionsToConferenceChanged).
    void startConferenceMerge(const QString& conv, const QString& other);
    // No call is being merged any more.
    void endConferenceMerge();
    // The local API switches conv's call controls off (hasApiDisabledControlPanel).
    void setApiDisabledControlPanel(const QString& conv, bool disabled);
};

} // namespace Simulation
} // namespace Zelq
