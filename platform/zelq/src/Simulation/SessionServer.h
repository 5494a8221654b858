#pragma once

#include "Simulation/Feature.h"
#include "Simulation/Part.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The server's side of a signed-in session: which optional objects a session gets, the
// configuration overrides, and the events the server sends to an open session.
class SessionServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        QMap<int, QVariant> configOverrides;
        QSet<Feature> features;
        bool callCenterAssigned = false;
        bool personalAssistantStatus = false;
        int sessionType = 1;
        QList<int> disabledSubSessions;
        QMap<QString, QString> vCards; // JID (lower case) -> conference-chat field
        bool protocolUriHandlerAvailable = true;
        bool voiceMailEnabled = true;
        // The voicemail number last delivered to the open session; sessions start with the
        // account's.
        QString voiceMailNumber;
        // "desktop", "ucaas", "pluvo", "ondrel" or "tessaro"
        QString variant = QStringLiteral("desktop");
        // The open session's reconnection runs (setReconnecting).
        bool reconnecting = false;
        // The open session has presence of people outside the list.
        bool presenceOnDemand = false;
        // The open session uses the desktop-phone integration's windowing model.
        bool sfbWindowingModel = false;
        // A user without administrator rights may update; now and for later sessions.
        bool upgradeAllowed = true;
        // The busy-lamp-field controller of a session is ready for use; now and for later sessions.
        bool blfControllerReady = true;
        // Executive (JID, lower case) -> [name mode, number mode] an assistant sees.
        QVariantMap executiveModes;
        // The user's executives (account ids or JIDs) once the service set them; the seed's
        // before.
        QStringList executives;
        bool executivesSet = false;
        // One-off events for the open session (noteEvent by operation).
        QVariantMap events;
        // The next password change fails with this code and text.
        bool passwordChangeFails = false;
        int passwordChangeErrorCode = 0;
        QString passwordChangeErrorText;
        // The simultaneous-ring and anywhere blocks once set; the seed's before.
        QVariantMap simultaneousRing;
        QVariantMap anywhere;
        // Advanced page: the account's credential kinds (Credentials::Type) in the server's
        // order, and its directory (LDAP) credentials once set.
        QList<int> credentialTypes;
        bool ldapSet = false;
        QString ldapUser;
        QString ldapPassword;
        // The open session's call pick-up code once the server set one, the user's number
        // prefixes, and the audio dial-in texts of personal rooms by contact JID (lower case).
        bool callPickupCodeSet = false;
        QString callPickupCode;
        QStringList numberPrefixes;
        QVariantMap myRoomAudioInfo;
    };

    explicit SessionServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    // Whether the change now asked for succeeds; a failure set up is used once.
    bool answerPasswordChange(int* code, QString* text)
    {
        if (!d.passwordChangeFails)
            return true;
        d.passwordChangeFails = false;
        *code = d.passwordChangeErrorCode;
        *text = d.passwordChangeErrorText;
        return false;
    }
    QVariantMap snapshot() const override;
    bool has(Feature feature) const { return d.features.contains(feature); }
    // The seed's configuration with the overrides on top.
    QMap<int, QVariant> configuration() const;

    // false for an unknown name.
    bool switchFeature(const QString& name, bool enabled);
    // false for an unknown name.
    bool setVariant(const QString& variant);

public slots:
    // Optional objects of sessions opened afterwards: "callCenter", "guest", "vesto", "lync",
    // "outlook", "callProtocol", "presence", "otherPresence", "superPresence", "location",
    // "media", "moderatedRoom", "crossLaunchRoom" (no personal-room controller). An unknown
    // name is logged.
    void enableFeature(const QString& name, bool enabled);
    // The server ends the open session; it closes through the normal path (sessionClosed).
    void closeSession() { emit closeRequested(); }
    // The current session reports a forced sign-out (expired: the session ran out).
    void forceLogout(bool expired)
    {
        noteEvent(d.events, QStringLiteral("forceLogout"), {expired});
        emit forceLogoutRequested(expired);
    }
    // Overrides a configuration value of sessions opened afterwards; reset() drops overrides.
    void setConfigValue(int key, const QVariant& value) { d.configOverrides.insert(key, value); }
    // Now and for later sessions: the call-center handler's isServiceAssigned.
    void setCallCenterServiceAssigned(bool assigned);
    // The location handler of the current session reports a location (keys: kind, flags, id,
    // timeZone, manualLocation, city, country, state, addressPart; "source": "soap" or
    // "pubsub"; or "own" through the presence controller).
    void locationDetected(const QVariantMap& info) { emit locationReported(info); }
    // Sub-session types are SubSession::Type (0 SIP, 1 XMPP); states SubSession::State.
    // A full session starts with both connected and enabled.
    void setSubSessionState(int type, int state) { emit subSessionStateRequested(type, state); }
    // The current session starts (true) or ends (false) a reconnection; repeats are ignored.
    void setReconnecting(bool reconnecting)
    {
        d.reconnecting = reconnecting;
        emit reconnectingRequested(reconnecting);
    }
    // The server's personal-assistant status; an open session's executive handler hears it.
    void setPersonalAssistantStatus(bool enabled)
    {
        d.personalAssistantStatus = enabled;
        emit personalAssistantStatusChanged(enabled);
    }
    // The presence controller of the current session reports a refused advanced presence.
    void failAdvancedPresence(bool isDelete) { emit advancedPresenceFailureRequested(isDelete); }
    // The open session's call-settings handler gains (values: "active", "number", "rings")
    // or loses the call service of that type (1-12).
    void assignService(int type, const QVariantMap& values) { emit serviceAssignmentRequested(type, values, true); }
    void unassignService(int type) { emit serviceAssignmentRequested(type, {}, false); }
    // The server changes an assigned call service in place (same keys as assignService);
    // the object reports every value, with no request.
    void changeService(int type, const QVariantMap& values) { emit serviceChangeRequested(type, values); }
    // The server changes one voicemail setting of the open session (name as in the voicemail
    // settings handler's getter, "Active", "NoAnswerNumberOfRings" ...); the handler reports
    // every value, with no request.
    void setVoicemailSetting(const QString& name, const QVariant& value)
    {
        emit voicemailSettingChangeRequested(name, value);
    }
    // The server's simultaneous-ring block ("active", "doNotRing", "locations" of "number",
    // "answerConfirmation") or anywhere block ("alertAll", "locations" of "number",
    // "description", "active", "answerConfirmation", "callControl", "dontDivert"): the open
    // session's controller reports it at once (serviceStatusReady); the account keeps it for
    // the sessions opened afterwards. An empty block puts the seed's back for them.
    void setSimultaneousRing(const QVariantMap& values);
    void setAnywhere(const QVariantMap& values);
    // Now and for later sessions: the voicemail helper's isVoiceMailEnabled (default true).
    // The open session's helper reports it even when unchanged.
    void setVoiceMailEnabled(bool enabled)
    {
        d.voiceMailEnabled = enabled;
        emit voiceMailEnabledRequested(enabled);
    }
    // Now and for sessions opened afterwards; a disabled sub-session is not connected.
    void setSubSessionEnabled(int type, bool enabled);
    // The current session's personal-room controller becomes ready (myRoomReady).
    void setMyRoomReady(bool ready) { emit myRoomReadyRequested(ready); }
    // The server's vCard of a JID; confChat is the field as sent (Base64 text). A JID without
    // one is never answered.
    void setVCard(const QString& jid, const QString& confChat);
    // The current session fails with an error kind (SessionManagerBase::Error, any int).
    void failSession(int errorKind) { emit failureRequested(errorKind); }
    // The session type of sessions opened afterwards (1 = full session).
    void setSessionType(int type) { d.sessionType = type; }
    // The current session's guest handler emits enableFeatureActions / invitationGenerated.
    void setGuestFeatureActionsEnabled(bool enabled) { emit guestFeatureActionsRequested(enabled); }
    void generateGuestInvitation(const QString& room) { emit guestInvitationRequested(room); }
    // The current session's vesto login reports the advanced-authentication switch.
    void setVestoAdvancedAuthentication(bool set, bool use)
    {
        emit vestoAdvancedAuthenticationRequested(set, use);
    }
    // Sessions opened afterwards have a protocol-URI scheme handler (default true).
    void setProtocolUriHandlerAvailable(bool available) { d.protocolUriHandlerAvailable = available; }
    // The next password change of the open session fails with this code and text.
    void failPasswordChange(int code, const QString& text)
    {
        d.passwordChangeFails = true;
        d.passwordChangeErrorCode = code;
        d.passwordChangeErrorText = text;
    }
    // The network fails under a password change: the client reports pwdUpdateNetworkError.
    void failPasswordChangeNetwork()
    {
        noteEvent(d.events, QStringLiteral("failPasswordChangeNetwork"), {});
        emit passwordChangeNetworkFailed();
    }
    // The voicemail number arrives at the open session (its helper's voiceMailNumberChanged);
    // it may come after sign-in.
    void setVoiceMailNumber(const QString& number)
    {
        d.voiceMailNumber = number;
        emit voiceMailNumberDelivered(number);
    }
    // The open session gains presence of people outside the list.
    void enablePresenceOnDemand();
    // The open session's desktop-phone windowing model; false in every new session.
    void setSfbWindowingModel(bool enabled);
    // Whose name and number (ExecutiveHandler::NameMode, NumberMode) an assistant sees on
    // the calls of the executive (a contact's JID).
    void setExecutiveModes(const QString& executive, int nameMode, int numberMode);
    // The user's executives become these contacts (account ids or JIDs), in this order; for
    // the open session and later ones.
    void setExecutives(const QStringList& contacts);
    // The open session announces its shutdown.
    void shutDownSession();
    // The open session fetches the configuration again (the seed's with the overrides).
    void reloadConfiguration();
    // Whether a user without administrator rights may update; now and for later sessions.
    void setUpgradeAllowed(bool allowed);
    // The open session's busy-lamp-field holder reports its controller (un)available.
    void setBlfControllerAvailable(bool available) { emit blfControllerAvailabilityRequested(available); }
    // The busy-lamp-field controller reports itself (not) ready for use.
    void setBlfControllerReady(bool ready)
    {
        d.blfControllerReady = ready;
        emit blfControllerReadinessChanged(ready);
    }

signals:
    void blfControllerAvailabilityRequested(bool available);
    void blfControllerReadinessChanged(bool ready);
    void presenceOnDemandRequested();
    void sfbWindowingModelChanged(bool enabled);
    void executiveModesChanged(const QString& executive, int nameMode, int numberMode);
    void executivesChanged(const QStringList& contacts);
    void shutdownRequested();
    void configurationReloaded(const QMap<int, QVariant>& values);
    void upgradeAllowedChanged(bool allowed);
    void closeRequested();
    void failureRequested(int errorKind);
    void forceLogoutRequested(bool expired);
    void subSessionStateRequested(int type, int state);
    void subSessionEnabledChanged(int type, bool enabled);
    void reconnectingRequested(bool reconnecting);
    void myRoomReadyRequested(bool ready);
    void callCenterAssignedChanged(bool assigned);
    void guestFeatureActionsRequested(bool enabled);
    void guestInvitationRequested(const QString& room);
    void vestoAdvancedAuthenticationRequested(bool set, bool use);
    void locationReported(const QVariantMap& info);
    void personalAssistantStatusChanged(bool enabled);
    void advancedPresenceFailureRequested(bool isDelete);
    void serviceAssignmentRequested(int type, const QVariantMap& values, bool assigned);
    void serviceChangeRequested(int type, const QVariantMap& values);
    void voicemailSettingChangeRequested(const QString& name, const QVariant& value);
    void simultaneousRingChangeRequested(const QVariantMap& values);
    void anywhereChangeRequested(const QVariantMap& values);
    void voiceMailEnabledRequested(bool enabled);
    void voiceMailNumberDelivered(const QString& number);
    void passwordChangeNetworkFailed();

private:
    Data d;

    // Main window: events of the open session's XMPP connection, chat history and UI hooks.
public slots:
    // The XMPP connection fails: error set, unavailable and no roster until it connects
    // again (setSubSessionState(1, 3)); it goes to Reconnecting.
    void failXmpp() { emit xmppFailureRequested(); }
    // The roster of the connected XMPP sub-session arrives (true) or is dropped (false); it
    // also arrives on its own a round trip after each connection.
    void setXmppRosterReceived(bool received) { emit xmppRosterRequested(received); }
    // The chat server delivers the chat history now (sessions with configuration 173).
    void syncChatHistory() { emit chatHistorySyncRequested(); }
    // The server switches the presence rules on or off (XmppSession::presenceRulesEnabled).
    void setPresenceRulesEnabled(bool enabled) { emit presenceRulesEnabledRequested(enabled); }
    // The conversations controller reports handleBackgroundActivationChange / droppedOnCommunication.
    void setBackgroundActivation(bool background) { emit backgroundActivationRequested(background); }
    void dropOnCommunication() { emit dropOnCommunicationRequested(); }

signals:
    void xmppFailureRequested();
    void xmppRosterRequested(bool received);
    void chatHistorySyncRequested();
    void presenceRulesEnabledRequested(bool enabled);
    void backgroundActivationRequested(bool background);
    void dropOnCommunicationRequested();

    // Advanced page: credentials and the personal room's conference data.
public slots:
    // The account's credential kinds (0 SIP, 1 XMPP, 2 services, 3 directory), in order.
    void setCredentialTypes(const QVariantList& types);
    // The account's directory (LDAP) credentials; with inConfiguration the configuration of
    // later sessions carries them too (directory sync "automatic-ldap").
    void setLdapCredentials(const QString& user, const QString& password, bool inConfiguration);
    // The open session's personal room reports new conference data: "bridgeId",
    // "dialInNumber", "conferenceId", "moderatorCode", "securityPin".
    void conferenceData(const QVariantMap& data) { emit conferenceDataChanged(data); }

signals:
    void credentialTypesChanged(const QList<int>& types);
    void ldapCredentialsChanged(const QString& user, const QString& password);
    void conferenceDataChanged(const QVariantMap& data);

    // Values of the open session that the account gives it (SessionServerValues.cpp).
public slots:
    // Empty for none.
    void setCallPickupCode(const QString& code);
    void setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode);
    // Empty info: the room has none.
    void setMyRoomAudioInfo(const QString& contact, const QString& info);

signals:
    void callPickupCodeChanged(const QString& code);
    void numberPrefixesChanged(const QString& internationalPrefix, const QString& countryCode);
    void myRoomAudioInfoChanged(const QString& contact, const QString& info);
};

} // namespace Simulation
} // namespace Zelq
