/*
 * Gives tests typed methods that drive the parts of the simulated service, and one function that
 * reads their state back. A wrapper method hands its own name as a string, with its arguments, to
 * SimPart::call or SimPart::get, which fetches the part from the running service and invokes the
 * operation before returning. The wrappers hold nothing but the part's name, so all state lives in
 * the service and is shared by every handle on the same part. A service instance has to exist
 * before an operation is used, or the program ends; partState answers with an invalid QVariant
 * instead.
 */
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
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace TestSupport {

// A handle on one part, known by name alone. Its subclasses add typed methods but no data, so
// handles can be made, copied and returned by value freely. The methods are const because they
// change the part in the service, not the handle. They also put nothing back: a setting changed
// here stays until a test or a guard such as SimContactGuard undoes it.
class SimPart
{
public:
    explicit SimPart(const char* name) : m_Name(name) {}

    // Runs the operation now. An unknown part or operation, or arguments that are not exactly
    // the operation's parameters, end the test program with the reason: the test is wrong.
    template <typename... Args>
    void call(const char* op, const Args&... args) const
    {
        // The direct connection runs the operation on the calling thread, so its body has finished
        // when this returns and the pointers made by argument() are still valid while it runs. No
        // return argument is passed, so an operation that does answer is also accepted here and
        // its answer is dropped; use get() to receive it.
        QObject* part = object();
        if (!part || !QMetaObject::invokeMethod(part, op, Qt::DirectConnection, argument(args)...))
            qFatal("Simulated part \"%s\" has no operation %s taking these arguments", m_Name, op);
    }

    // The same for an operation that answers.
    template <typename R, typename... Args>
    R get(const char* op, const Args&... args) const
    {
        // Value-initialised, so a bool or int starts as false or 0 before the operation writes
        // into it. R must be default-constructible and known to the meta-type system, and its type
        // name must match the declared return type: get<int> on an operation answering a QString
        // fails the invocation, and the fatal message then blames the arguments although they may
        // be right.
        R result{};
        QObject* part = object();
        if (!part
            || !QMetaObject::invokeMethod(part, op, Qt::DirectConnection,
                                          QReturnArgument<R>(QMetaType::typeName(qMetaTypeId<R>()), result),
                                          argument(args)...))
            qFatal("Simulated part \"%s\" has no operation %s taking these arguments", m_Name, op);
        // Reached only after a successful invocation, since qFatal does not return. The answer
        // itself is not judged: a false or an empty string goes back to the caller like any other
        // value.
        return result;
    }

    // Looks the part up anew on each use instead of keeping the pointer, so a handle made before
    // the service exists, or kept while the service is replaced, finds the current part. The
    // service keeps ownership; callers must not delete the object.
    QObject* object() const
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        // Without a service the result is null, which call() and get() turn into the fatal
        // message. Code using object() directly has to check for null itself.
        return service ? service->part(QString::fromLatin1(m_Name)) : nullptr;
    }

private:
    // Packs one argument as a type name and an address, which is what the meta-object call matches
    // and reads. T is deduced from the value exactly as passed, without conversions: a QString
    // becomes "QString" and an int "int", while a bare string literal is a char array with no
    // meta-type and does not compile. That is why the wrappers below declare real parameter types.
    template <typename T>
    static QGenericArgument argument(const T& value)
    {
        // Only the address of the value is stored, so the result must not outlive the caller's
        // argument. It is used up within the same invokeMethod expression.
        return QGenericArgument(QMetaType::typeName(qMetaTypeId<T>()), &value);
    }

    // The pointer is kept, not a copy of the text. The subclasses pass string literals, which last
    // for the whole program; a name built at run time would have to outlive the handle.
    const char* m_Name;
};

// What the computer answers.
class SimHost : public SimPart
{
public:
    // This string is what object() asks the service for. A misspelt name still compiles and shows
    // up only when the first operation is run.
    SimHost() : SimPart("host") {}

    // The compiler does not check the operation's name either. If the operation is renamed in the
    // library, this still builds, and a test that uses it ends with the fatal message, so the
    // string has to be changed along with the library.
    void failInitialize() const { call("failInitialize"); }
    void setUserAdmin(bool admin) const { call("setUserAdmin", admin); }
    void setRunningElevated(bool elevated) const { call("setRunningElevated", elevated); }
    void setElevatedStartResult(bool result) const { call("setElevatedStartResult", result); }
    void setWow64(bool wow64) const { call("setWow64", wow64); }
    void setWindowsSeven(bool seven) const { call("setWindowsSeven", seven); }
    // The exit code is sent whatever started is, because the operation is looked up by both
    // parameter types.
    void setUpdaterResult(bool started, int exitCode) const { call("setUpdaterResult", started, exitCode); }
    // States, kinds and error types cross as plain int throughout these wrappers. An enumerator
    // that converts to int can be passed and is then matched as int; passed straight to call(), it
    // would be matched under its own type. No range is checked here.
    void setUpdaterApplicationState(int state) const { call("setUpdaterApplicationState", state); }
    void setNetworkAvailable(bool available) const { call("setNetworkAvailable", available); }
    void setDesktopVisible(bool visible) const { call("setDesktopVisible", visible); }
    void clickNonClientArea(qint64 wid) const { call("clickNonClientArea", wid); }
    void setSleeping(bool sleeping) const { call("setSleeping", sleeping); }
    // The two overloads ask for different signatures, (int) and (int, QVariantList), and the part
    // has to offer both. Leaving the certificates out is therefore a different request from
    // passing an empty list.
    void setSmartCard(int state) const { call("setSmartCard", state); }
    void setSmartCard(int state, const QVariantList& certificates) const
    {
        call("setSmartCard", state, certificates);
    }
    void failKeyStorage(int keyType) const { call("failKeyStorage", keyType); }
    void setApiInitializeResult(bool result) const { call("setApiInitializeResult", result); }
    void setApiAddInListOffered(bool offered) const { call("setApiAddInListOffered", offered); }
    // Unlike an overload, a default value is filled in before the call, so the part receives a
    // name and a list even when the test gives only a name. The lookup is for the two-parameter
    // form in both cases.
    void apiCommand(const QString& name, const QVariantList& args = {}) const { call("apiCommand", name, args); }
    // Four strings in a row: the lookup compares types, not meanings, so swapping vendor and
    // description goes through unnoticed.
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
    void setSoundOutputAvailable(bool available) const { call("setSoundOutputAvailable", available); }
    void setDesktopOpenersAvailable(bool available) const { call("setDesktopOpenersAvailable", available); }
};

// Calls, as the call server places, rings and ends them, and the call devices.
class SimCalls : public SimPart
{
public:
    SimCalls() : SimPart("calls") {}

    // opts is sent even when empty. The returned QString is the part's own answer, passed on
    // unchanged.
    QString incomingCall(const QString& from, const QVariantMap& opts = {}) const
    {
        return get<QString>("incomingCall", from, opts);
    }
    void remoteAnswer(const QString& id) const { call("remoteAnswer", id); }
    void remoteBusy(const QString& id) const { call("remoteBusy", id); }
    void remoteDecline(const QString& id) const { call("remoteDecline", id); }
    void remoteHangUp(const QString& id) const { call("remoteHangUp", id); }
    void remoteHold(const QString& id, bool held) const { call("remoteHold", id, held); }
    void earlyMedia(const QString& id) const { call("earlyMedia", id); }
    void setCallState(const QString& id, int state) const { call("setCallState", id, state); }
    // Asks the part at the moment of the call, so the answer should be stored before another call
    // is started if the earlier one is still needed.
    QString lastCallId() const { return get<QString>("lastCallId"); }
    void setAutoAnswerOutgoing(bool autoAnswer) const { call("setAutoAnswerOutgoing", autoAnswer); }
    void startRemoteVideo(const QString& id) const { call("startRemoteVideo", id); }
    void setRecordingState(const QString& id, int state) const { call("setRecordingState", id, state); }
    void setCallSessionLost(const QString& id, bool lost) const { call("setCallSessionLost", id, lost); }
    // Without a name, a default-constructed QString still goes along, so the one-parameter
    // operation is found. PluggedCamera leaves the name out both here and when unplugging, so its
    // two calls name the same camera.
    void plugCamera(const QString& name = QString()) const { call("plugCamera", name); }
    void unplugCamera(const QString& name = QString()) const { call("unplugCamera", name); }
    // The input flag is given when plugging but not when unplugging, where the name alone has to
    // identify the device.
    void plugAudioDevice(const QString& name, bool input) const { call("plugAudioDevice", name, input); }
    void unplugAudioDevice(const QString& name) const { call("unplugAudioDevice", name); }
    void setMicrophoneLevel(int level) const { call("setMicrophoneLevel", level); }
    void setUsingHeadset(bool usingHeadset) const { call("setUsingHeadset", usingHeadset); }
    // newVoicemail(from, 30, false) reaches the part as (from, 30, false, false): the fax flag is
    // added by the default, and the four-parameter operation is the one looked up.
    QString newVoicemail(const QString& from, int seconds, bool read, bool fax = false) const
    {
        return get<QString>("newVoicemail", from, seconds, read, fax);
    }
    void setVoicemailMediaState(const QString& entry, int state) const { call("setVoicemailMediaState", entry, state); }
    QString addHistoryEntry(const QVariantMap& entry) const { return get<QString>("addHistoryEntry", entry); }
};

// Contacts and presence.
class SimPeople : public SimPart
{
public:
    SimPeople() : SimPart("people") {}

    void setPresence(const QString& contact, int state, const QString& text) const
    {
        call("setPresence", contact, state, text);
    }
    // The form without a text sends one argument rather than an empty text, so the part can tell
    // the two apart, and it has to offer both signatures.
    void setOwnPresence(int state) const { call("setOwnPresence", state); }
    void setOwnPresence(int state, const QString& text) const { call("setOwnPresence", state, text); }
    void setSuperStatus(const QString& source) const { call("setSuperStatus", source); }
    // The contact's fields travel in a single map, so a mistyped key is not caught by the argument
    // check. SimContactGuard inserts "jid" and "displayName" last, replacing values given for them
    // in its properties.
    void addContact(const QVariantMap& contact) const { call("addContact", contact); }
    // SimContactGuard passes the jid it added the contact with, and does so in its destructor, so
    // the service must still exist when the guard goes out of scope.
    void removeContact(const QString& contact) const { call("removeContact", contact); }
    void presenceRequest(const QString& from) const { call("presenceRequest", from); }
    // The bool is the part's answer, not a sign that the operation was found; a missing operation
    // ends the program. Nothing here acts on false, so a test that depends on the result has to
    // check it.
    bool setPresences(const QStringList& contacts, int state, const QString& text) const
    {
        return get<bool>("setPresences", contacts, state, text);
    }
};

// Chat messages and rooms.
class SimChat : public SimPart
{
public:
    SimChat() : SimPart("chat") {}

    void incomingChat(const QString& from, const QString& text) const { call("incomingChat", from, text); }
    void incomingMessage(const QString& conversation, const QString& from, const QString& text,
                         const QVariantMap& opts = {}) const
    {
        call("incomingMessage", conversation, from, text, opts);
    }
    // Inside the body, typing is the bool parameter, which hides the method of the same name; the
    // operation is chosen by the string alone.
    void typing(const QString& conversation, const QString& who, bool typing) const
    {
        call("typing", conversation, who, typing);
    }
    void failNextSend(const QString& conversation) const { call("failNextSend", conversation); }
    void failNextRoomDestruction() const { call("failNextRoomDestruction"); }
    // participants and texts are two separate lists of the same type, so swapping them is not
    // noticed by the lookup.
    QString addChatHistory(const QString& conversation, int type, const QStringList& participants,
                           const QStringList& texts) const
    {
        return get<QString>("addChatHistory", conversation, type, participants, texts);
    }
};

// Screen shares.
class SimShares : public SimPart
{
public:
    SimShares() : SimPart("shares") {}

    void incomingShare(const QString& from) const { call("incomingShare", from); }
    void setSharedScreen(const QRect& screen) const { call("setSharedScreen", screen); }
    void setOwnShareOngoing(bool ongoing) const { call("setOwnShareOngoing", ongoing); }
};

// Server round trips of server-backed objects.
class SimCompletions : public SimPart
{
public:
    SimCompletions() : SimPart("completions") {}

    // op is data for the part here: the operation invoked is failNext, and op goes along as its
    // second argument. kind and code are both int and are told apart by position only.
    void failNext(const QString& objectKind, const QString& op, int kind, int code,
                  const QString& message) const
    {
        call("failNext", objectKind, op, kind, code, message);
    }
    void completeNext() const { call("completeNext"); }
    void completeAll() const { call("completeAll"); }
    // A count taken at the moment of the call. It has to be asked again after completeNext or
    // completeAll.
    int pendingCompletions() const { return get<int>("pendingCompletions"); }
};

// The servers of embedded web content and their tokens.
class SimPortal : public SimPart
{
public:
    SimPortal() : SimPart("portal") {}

    void refuseUrlReloads(bool refuse) const { call("refuseUrlReloads", refuse); }
    void setLoginTokenAnswer(const QString& token, bool error) const { call("setLoginTokenAnswer", token, error); }
    void setTokenRetrieverAvailable(bool available) const { call("setTokenRetrieverAvailable", available); }
    // inQuery and required are both bool, so a swapped pair still matches the operation.
    void setVestoToken(const QString& token, bool inQuery, bool required) const
    {
        call("setVestoToken", token, inQuery, required);
    }
};

// The signed-in session's server.
class SimSession : public SimPart
{
public:
    SimSession() : SimPart("session") {}

    void enableFeature(const QString& name, bool enabled) const { call("enableFeature", name, enabled); }
    void failPasswordChange(int code, const QString& text) const { call("failPasswordChange", code, text); }
    void failPasswordChangeNetwork() const { call("failPasswordChangeNetwork"); }
    void setSessionType(int type) const { call("setSessionType", type); }
    void setGuestFeatureActionsEnabled(bool enabled) const { call("setGuestFeatureActionsEnabled", enabled); }
    void generateGuestInvitation(const QString& room) const { call("generateGuestInvitation", room); }
    void setProtocolUriHandlerAvailable(bool available) const { call("setProtocolUriHandlerAvailable", available); }
    void conferenceData(const QVariantMap& data) const { call("conferenceData", data); }
    void failXmpp() const { call("failXmpp"); }
    void setXmppRosterReceived(bool received) const { call("setXmppRosterReceived", received); }
    void syncChatHistory() const { call("syncChatHistory"); }
    void setPresenceRulesEnabled(bool enabled) const { call("setPresenceRulesEnabled", enabled); }
    void setBackgroundActivation(bool background) const { call("setBackgroundActivation", background); }
    void dropOnCommunication() const { call("dropOnCommunication"); }
    void setVoiceMailNumber(const QString& number) const { call("setVoiceMailNumber", number); }
    void closeSession() const { call("closeSession"); }
    void forceLogout(bool expired) const { call("forceLogout", expired); }
    // The value is passed as a QVariant whatever it contains, so one signature serves every type
    // of setting. An invalid QVariant is accepted too: SimCredentialsGuard sends one to take the
    // directory setting out of the configuration again.
    void setConfigValue(int key, const QVariant& value) const { call("setConfigValue", key, value); }
    void setCallCenterServiceAssigned(bool assigned) const { call("setCallCenterServiceAssigned", assigned); }
    void locationDetected(const QVariantMap& info) const { call("locationDetected", info); }
    // Type first, then state: both are int, so the reverse order would be accepted.
    void setSubSessionState(int type, int state) const { call("setSubSessionState", type, state); }
    void setReconnecting(bool reconnecting) const { call("setReconnecting", reconnecting); }
    void setPersonalAssistantStatus(bool enabled) const { call("setPersonalAssistantStatus", enabled); }
    void failAdvancedPresence(bool isDelete) const { call("failAdvancedPresence", isDelete); }
    void assignService(int type, const QVariantMap& values) const { call("assignService", type, values); }
    void unassignService(int type) const { call("unassignService", type); }
    void changeService(int type, const QVariantMap& values) const { call("changeService", type, values); }
    void setVoicemailSetting(const QString& name, const QVariant& value) const
    {
        call("setVoicemailSetting", name, value);
    }
    void setSimultaneousRing(const QVariantMap& values) const { call("setSimultaneousRing", values); }
    void setAnywhere(const QVariantMap& values) const { call("setAnywhere", values); }
    void setVoiceMailEnabled(bool enabled) const { call("setVoiceMailEnabled", enabled); }
    void setSubSessionEnabled(int type, bool enabled) const { call("setSubSessionEnabled", type, enabled); }
    void setMyRoomReady(bool ready) const { call("setMyRoomReady", ready); }
    // The declared parameter type lets a caller write setCredentialTypes({}), as
    // SimCredentialsGuard does to leave the account without kinds. Passed straight to call(), a
    // bare {} has no type to deduce and would not compile.
    void setCredentialTypes(const QVariantList& types) const { call("setCredentialTypes", types); }
    void setLdapCredentials(const QString& user, const QString& password, bool inConfiguration) const
    {
        call("setLdapCredentials", user, password, inConfiguration);
    }
    void setVCard(const QString& jid, const QString& confChat) const { call("setVCard", jid, confChat); }
    void setSfbWindowingModel(bool enabled) const { call("setSfbWindowingModel", enabled); }
    void reloadConfiguration() const { call("reloadConfiguration"); }
    void setUpgradeAllowed(bool allowed) const { call("setUpgradeAllowed", allowed); }
    void setBlfControllerAvailable(bool available) const { call("setBlfControllerAvailable", available); }
    void setExecutives(const QStringList& contacts) const { call("setExecutives", contacts); }
};

// The directory and the contacts' synchronisation.
class SimSearch : public SimPart
{
public:
    SimSearch() : SimPart("search") {}

    // partial and final have the same type and are told apart by position. final is allowed as a
    // parameter name because C++ gives it a special meaning only in class heads and member
    // function declarations.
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

    // errorKind is sent as 0 when left out, so the part receives two arguments for every outcome.
    void setSignInOutcome(const QString& outcome, int errorKind = 0) const
    {
        call("setSignInOutcome", outcome, errorKind);
    }
    void setUsernameLogin(bool usernameLogin) const { call("setUsernameLogin", usernameLogin); }
    void setAccessCodeBranded(bool branded) const { call("setAccessCodeBranded", branded); }
    void setLongLivedToken(bool token) const { call("setLongLivedToken", token); }
    void setLoginUiWaiting(bool waiting) const { call("setLoginUiWaiting", waiting); }
    // Qt registers a QMap as a meta-type by itself when its key and value types are known, so this
    // map needs no declaration of its own. The part's parameter has to be the same QMap<QString,
    // QString>; one taking a QVariantMap would not match.
    void setBrandingColors(const QMap<QString, QString>& colors) const { call("setBrandingColors", colors); }
    void setPivLogin(bool piv) const { call("setPivLogin", piv); }
    void failBamDiscovery(bool codeIncorrect) const { call("failBamDiscovery", codeIncorrect); }
    void failLoginToken(int errorCode) const { call("failLoginToken", errorCode); }
    void requireProxyAuth(const QString& host, int port) const { call("requireProxyAuth", host, port); }
    void requireDisclaimer() const { call("requireDisclaimer"); }
    void offerConfigurationUpdate() const { call("offerConfigurationUpdate"); }
    void passwordExpiresIn(int days, bool onlyNotify) const { call("passwordExpiresIn", days, onlyNotify); }
    // Three flags of one type in a row: the call matches in whatever order they are given, so
    // check the order at the call site.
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
    // The qint64 parameters convert before the lookup: downloadProgress(50, 100) arrives as two
    // 64-bit values. Written as call("downloadProgress", 50, 100), the arguments would be deduced
    // as int and an (int, int) operation would be sought.
    void downloadProgress(qint64 done, qint64 total) const { call("downloadProgress", done, total); }
    void failDownload(bool mandatory) const { call("failDownload", mandatory); }
    void setAutomaticUpdateAllowed(bool allowed) const { call("setAutomaticUpdateAllowed", allowed); }
    void setUpdateChannels(const QVariantList& channels) const { call("setUpdateChannels", channels); }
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
    // SimConversations has an operation of the same name that also takes a conversation. They do
    // not collide, because each handle asks its own part.
    void setSessionState(int state) const { call("setSessionState", state); }
    void redSkyAnswer(const QString& answer, const QVariantMap& options = {}) const
    {
        call("redSkyAnswer", answer, options);
    }
};

// Conversations as the server makes and changes them, named by the JID they were made with.
class SimConversations : public SimPart
{
public:
    SimConversations() : SimPart("conversations") {}

    QString createConversation(const QString& jid, const QVariantMap& opts = {}) const
    {
        return get<QString>("createConversation", jid, opts);
    }
    void endConversation(const QString& conversation) const { call("endConversation", conversation); }
    void setSessionState(const QString& conversation, int state) const { call("setSessionState", conversation, state); }
    void setCallType(const QString& conversation, int type) const { call("setCallType", conversation, type); }
    void setOutgoingVideoBlocked(const QString& conversation, bool blocked) const
    {
        call("setOutgoingVideoBlocked", conversation, blocked);
    }
    void setHasAssociatedFirstCall(const QString& conversation, bool associated) const
    {
        call("setHasAssociatedFirstCall", conversation, associated);
    }
    void replaceCall(const QString& conversation) const { call("replaceCall", conversation); }
    void setConversationContact(const QString& conversation, const QString& contact) const
    {
        call("setConversationContact", conversation, contact);
    }
    void setApiDisabledActions(const QString& conversation, const QVariantList& actionIds) const
    {
        call("setApiDisabledActions", conversation, actionIds);
    }
    void setShareRestricted(const QString& conversation, bool restricted) const
    {
        call("setShareRestricted", conversation, restricted);
    }
    // name is the signal to emit and args its arguments, packed in one list, so the lookup here
    // does not check them against that signal. The part's answer is only passed on, so a test
    // should check the bool.
    bool emitSessionSignal(const QString& conversation, const QString& name, const QVariantList& args = {}) const
    {
        return get<bool>("emitSessionSignal", conversation, name, args);
    }
    void dismissOwnParticipant(const QString& conversation, const QString& by) const
    {
        call("dismissOwnParticipant", conversation, by);
    }
    void setRoomApproval(const QString& conversation, int state) const { call("setRoomApproval", conversation, state); }
    void setRoomSubject(const QString& conversation, const QString& subject) const
    {
        call("setRoomSubject", conversation, subject);
    }
    void setRoomExists(const QString& conversation, bool exists) const { call("setRoomExists", conversation, exists); }
    void setBroadcastReplyAllowed(const QString& conversation, bool allowed) const
    {
        call("setBroadcastReplyAllowed", conversation, allowed);
    }
    void changePluvoConversation(const QString& conversation, const QVariantMap& changes) const
    {
        call("changePluvoConversation", conversation, changes);
    }
    void confirmFileTransferSupport(const QString& conversation) const
    {
        call("confirmFileTransferSupport", conversation);
    }
    void setModeratedRoomFeatureEnabled(bool enabled) const { call("setModeratedRoomFeatureEnabled", enabled); }
    // Both locks are sent together, so a test that changes one has to repeat the value it wants
    // for the other.
    void setModeratedRoomLock(bool allLocked, bool guestLocked) const
    {
        call("setModeratedRoomLock", allLocked, guestLocked);
    }
    // Both lists go in one call and have the same type, so their order matters and is not checked.
    void setKnownBridges(const QStringList& directDial, const QStringList& yrv) const
    {
        call("setKnownBridges", directDial, yrv);
    }
    void setMeetingSipState(const QString& conversation, int state) const
    {
        call("setMeetingSipState", conversation, state);
    }
    void setHistoryFetchAllowed(const QString& conversation, bool allowed) const
    {
        call("setHistoryFetchAllowed", conversation, allowed);
    }
    void participantJoins(const QString& conversation, const QString& contact, const QVariantMap& opts = {}) const
    {
        call("participantJoins", conversation, contact, opts);
    }
    void setOwnAffiliation(const QString& conversation, int affiliation) const
    {
        call("setOwnAffiliation", conversation, affiliation);
    }
    // participantLeaves(conversation, contact, 1) reaches the part as (conversation, contact, 1,
    // 3). Since reason and affiliation are both int, a single number after the contact is taken as
    // the reason.
    void participantLeaves(const QString& conversation, const QString& contact, int reason, int affiliation = 3) const
    {
        call("participantLeaves", conversation, contact, reason, affiliation);
    }
    void guestRequest(const QString& conversation, const QString& name) const { call("guestRequest", conversation, name); }
    void setParticipantReader(const QString& conversation, const QString& contact, bool reader) const
    {
        call("setParticipantReader", conversation, contact, reader);
    }
    void setRecordingMode(const QString& conversation, int mode) const { call("setRecordingMode", conversation, mode); }
    void setAddingToConference(const QString& conversation, bool adding) const
    {
        call("setAddingToConference", conversation, adding);
    }
    // offered and enabled are separate flags sent together; neither is derived from the other
    // here.
    void setConversationAction(const QString& conversation, int actionId, bool offered, bool enabled) const
    {
        call("setConversationAction", conversation, actionId, offered, enabled);
    }
    void setAllowedToInvite(const QString& conversation, bool allowed) const
    {
        call("setAllowedToInvite", conversation, allowed);
    }
    void setMeetMeConference(const QString& conversation, bool started, bool locked) const
    {
        call("setMeetMeConference", conversation, started, locked);
    }
    void setOndrelConferenceStarted(const QString& conversation, bool started) const
    {
        call("setOndrelConferenceStarted", conversation, started);
    }
    void setParticipantMuted(const QString& conversation, const QString& contact, bool muted) const
    {
        call("setParticipantMuted", conversation, contact, muted);
    }
    void setConferenceControl(const QString& conversation, bool present) const
    {
        call("setConferenceControl", conversation, present);
    }
    void setRoomMeeting(const QString& conversation, bool running) const { call("setRoomMeeting", conversation, running); }
    void startBrixShare(const QString& conversation, bool own) const { call("startBrixShare", conversation, own); }
    void stopBrixShare(const QString& conversation) const { call("stopBrixShare", conversation); }
    void setShareState(const QString& conversation, int state) const { call("setShareState", conversation, state); }
    void setFloorHolder(const QString& conversation, bool floorHolder) const
    {
        call("setFloorHolder", conversation, floorHolder);
    }
    // libError comes before errorType; both are int, so the reverse order would match as well.
    void failShare(const QString& conversation, int libError, int errorType) const
    {
        call("failShare", conversation, libError, errorType);
    }
    void stopShareOnError(const QString& conversation, int error) const { call("stopShareOnError", conversation, error); }
    void externalShareInvite(const QString& conversation, const QString& inviter, const QString& url) const
    {
        call("externalShareInvite", conversation, inviter, url);
    }
};

// What a part holds: its snapshot() under parts.<part>, down the path of keys.
inline QVariant partState(const QString& part, const QStringList& path)
{
    // Reading is forgiving where SimPart is strict: a missing service, an unknown part or a wrong
    // key gives an invalid QVariant rather than ending the program. A test that expects emptiness
    // can therefore pass because of a mistyped key.
    Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
    // The snapshot is taken once, and the loop then walks down inside that value, so the result
    // does not follow later changes. For example, partState("calls", {"calls", id}) reads the same
    // entry as serverCall(id), and an empty path returns everything held for the part.
    QVariant value = service ? service->snapshot().value(QStringLiteral("parts")).toMap().value(part) : QVariant();
    for (const QString& key : path)
        value = value.toMap().value(key);
    // A value that is not a map turns into an empty map at the next key, so a path cannot go
    // through a list: stop at the list and index it in the test.
    return value;
}

// These functions return a fresh handle each time, which costs no more than copying a pointer,
// since the part is looked up when an operation runs. They are inline so that several test sources
// can include this header without defining them twice.
inline SimHost simHost() { return SimHost(); }
inline SimSearch simSearch() { return SimSearch(); }
inline SimSignIn simSignIn() { return SimSignIn(); }
inline SimUpdates simUpdates() { return SimUpdates(); }
inline SimStatus simStatus() { return SimStatus(); }
inline SimCalls simCalls() { return SimCalls(); }
inline SimPeople simPeople() { return SimPeople(); }
inline SimChat simChat() { return SimChat(); }
inline SimShares simShares() { return SimShares(); }
inline SimCompletions simCompletions() { return SimCompletions(); }
inline SimPortal simPortal() { return SimPortal(); }
inline SimSession simSession() { return SimSession(); }
inline SimConversations simConversations() { return SimConversations(); }

} // namespace TestSupport
