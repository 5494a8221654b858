/*
 * Assembles a session from the simulated account and server data, without going through a sign-in,
 * and hands it to the client. open() creates the session's objects first and then connects them to
 * the simulated servers, so later control operations reach the session as signals. Optional
 * objects stay null when neither the configuration nor a feature asks for them, and the connecting
 * code tests for that, which is why creation has to come before connection. A meeting takes a
 * shorter path: its manager is made elsewhere and gets only the configuration and the session
 * controls.
 */
#include "Simulation/SessionBuilder.h"
#include "Simulation/CallServer.h"
#include "Simulation/ConversationServer.h"

#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Communications/ProtocolUriSchemeHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Controllers/OutlookCalendar.h>
#include <Zelq/Controllers/OndrelCommsSessionController.h>
#include <Zelq/Controllers/OutlookController.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/Controllers/Search/SignalMediator.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>
#include "Simulation/SignInServer.h"
#include "Simulation/StatusServer.h"
#include "Simulation/UpdateServer.h"
#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>
#include <Zelq/Sessions/QorxSession.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Services/Xmpp/XmppPresenceController.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Services/Xmpp/SuperStatus.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Utils/Location/Handler.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Simulation/Timing.h>

#include <QJsonArray>
#include <QJsonObject>
#include <Zelq/Utils/VoiceMailNumberHelper.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QList>
#include <QPair>

namespace Zelq {
namespace Simulation {

namespace {

} // namespace

// Creates the SIP and XMPP sub-sessions, which a session from open() always has, and connects the
// server's requests for sub-session changes. The Qorx sub-session comes later, in
// addOptionalObjects().
void SessionBuilder::addSubSessions(Sessions::SessionManagerBase* session, const QString& user,
                                    const SessionServer& server)
{
    session->d->m_SipSession = new Sessions::SipSession(session);
    session->d->m_XmppSession = new Sessions::XmppSession(user, session);
    for (Sessions::SubSession* sub : {static_cast<Sessions::SubSession*>(session->d->m_SipSession),
                                      static_cast<Sessions::SubSession*>(session->d->m_XmppSession)}) {
        // The session follows the sub-session before it is enabled and given a state, so both
        // changes happen while the session is already listening.
        session->followSubSession(sub);
        // A type listed as disabled stays at Initialized instead of Connected. With only XMPP in
        // the list, SIP starts enabled and Connected, while XMPP starts disabled and Initialized.
        const bool enabled = !server.data().disabledSubSessions.contains(sub->getType());
        sub->setEnabled(enabled);
        sub->setState(enabled ? Sessions::SubSession::Connected : Sessions::SubSession::Initialized);
    }
    // The session is the context object, so Qt drops the connection when the session is destroyed
    // and the captured pointer is not used afterwards.
    QObject::connect(&server, &SessionServer::subSessionStateRequested, session,
                     [session](int type, int state) {
                         // The sub-session is looked up when the signal arrives, not when the
                         // connection is made. The Qorx one does not exist yet at this point, and
                         // a pointer captured now would stay null.
                         Sessions::SubSession* sub = type == Sessions::SubSession::SIP
                                                         ? static_cast<Sessions::SubSession*>(session->d->m_SipSession)
                                                     : type == Sessions::SubSession::XMPP
                                                         ? static_cast<Sessions::SubSession*>(session->d->m_XmppSession)
                                                     : type == Sessions::SubSession::Qorx ? session->d->m_QorxSession
                                                     : type == Sessions::SubSession::Pluvo ? session->d->m_PluvoSession
                                                                                          : nullptr;
                         // The range test takes None as the lowest and Reconnecting as the highest
                         // state. A state added outside these two would be refused here until the
                         // test is widened.
                         if (!sub || state < Sessions::SubSession::None
                             || state > Sessions::SubSession::Reconnecting) {
                             KWO_LOG(4) << "Zelq: no sub-session " << type << " or bad state " << state;
                             return;
                         }
                         sub->setState(Sessions::SubSession::State(state));
                     });
    QObject::connect(&server, &SessionServer::subSessionEnabledChanged, session,
                     [session](int type, bool enabled) {
                         // Qorx is optional and needs the null test; SIP and XMPP were created
                         // above and do not. A request for another type is ignored without a
                         // message.
                         if (type == Sessions::SubSession::Qorx && session->d->m_QorxSession)
                             session->d->m_QorxSession->setEnabled(enabled);
                         if (type == Sessions::SubSession::SIP)
                             session->d->m_SipSession->setEnabled(enabled);
                         else if (type == Sessions::SubSession::XMPP)
                             session->d->m_XmppSession->setEnabled(enabled);
                     });
    QObject::connect(&server, &SessionServer::reconnectingRequested, session,
                     [session](bool reconnecting) { session->setReconnecting(reconnecting); });
}

void SessionBuilder::setSubSessionHosts(Sessions::SessionManagerBase* session, const QString& user)
{
    const QString domain = user.section(QLatin1Char('@'), 1);
    // The pointers are copied as they are now, and null ones are skipped below. A sub-session
    // created after this call would get no host, so open() calls it after addOptionalObjects().
    const QList<QPair<Sessions::SubSession*, const char*>> hosts{
        {session->d->m_SipSession, "sip."},
        {session->d->m_XmppSession, "xmpp."},
        {session->d->m_QorxSession, "services."},
        {session->d->m_PluvoSession, "cloud."}};
    for (const auto& host : hosts)
        if (host.first)
            host.first->setServerHost(QLatin1String(host.second) + domain);
}

// Creates the objects that depend on configuration values, features or sections of the account. It
// has to run before followServer() and followStatus(), which connect only what they find.
void SessionBuilder::addOptionalObjects(Sessions::SessionManagerBase* session,
                                        const SessionServer& server,
                                        const QMap<int, QVariant>& configuration)
{
    const auto has = [&server](Feature f) { return server.has(f); };
    session->d->m_Type = server.data().sessionType;
    // Reads m_UserLocalData, so open() sets that before calling this method.
    session->d->m_QorxCredentialsControl =
        new Qorx::QorxCredentialsControl(session->d->m_UserLocalData, session);
    // Either setting is enough to bring in the Qorx sub-session with its call history and call
    // controller. A key missing from the configuration reads as false.
    if (configuration.value(Configuration::KCallSettings).toBool()
        || configuration.value(Configuration::KOtherDeviceCalls).toBool()) {
        auto* qorx = new Sessions::QorxSession(session);
        if (ConversationServer* conversations = conversationServer()) {
            // Reads both bridge lists afresh on each call. It runs once for the lists as they are
            // now and again on each change, so the signal needs to carry no data.
            const auto bridges = [qorx, conversations] {
                qorx->setKnownBridges(conversations->data().directDialBridges, conversations->data().yrvBridges);
            };
            bridges();
            QObject::connect(conversations, &ConversationServer::knownBridgesChanged, qorx, bridges);
        }
        session->d->m_QorxSession = qorx;
        session->d->m_QorxSession->setEnabled(true);
        session->d->m_QorxSession->setState(Sessions::SubSession::Connected);
        session->followSubSession(session->d->m_QorxSession);
        session->d->m_QorxCallHistory = new Controllers::QorxCallHistory(session);
        session->d->m_QorxCallController = new Controllers::QorxCallController(session);
        // Failed calls are reported only if a call server exists; the controller is created in
        // either case.
        if (CallServer* calls = callServer())
            QObject::connect(calls, &CallServer::qorxCallFailed, session->d->m_QorxCallController,
                             &Controllers::QorxCallController::requestQorxCallErrorDialog);
    }
    if (configuration.value(Configuration::KE911Service).toBool())
        session->d->m_RedSkyManager = new RedSkyEmergencyCallApi::RedSkyE911Manager(session);
    // A controller that is already there is kept. The Media feature does not decide whether one is
    // created, only which flag it is given.
    if (!session->d->m_CallController)
        session->d->m_CallController = new MediaEngine::CallControllerBase(has(Feature::Media), session);
    // The login object is wanted for either reason: the feature itself or a web portal login in
    // the configuration.
    if (has(Feature::Vesto) || configuration.value(Configuration::KWebPortalLogin).toBool())
        session->d->m_VestoLogin = new Sessions::VestoLogin(session);
    if (has(Feature::Lync))
        session->d->m_LyncController = new Controllers::LyncController(session);
    if (has(Feature::Outlook)) {
        session->d->m_OutlookCalendar = new Controllers::OutlookCalendar(session);
        session->d->m_OutlookController = new Controllers::OutlookController(session);
    }
    if (has(Feature::CallProtocol))
        session->d->m_CallProtocolHelper = new RegisterCallProtocol::RegisterCallProtocolHelper(session);
    AccountModel* model = account();
    // The variant matters only for the presence controller below, where it has the same effect as
    // the SuperPresence feature.
    const bool ucaas = model && model->variant() == QLatin1String("ucaas");
    // The XMPP controller's flag is true for SuperPresence or a "ucaas" account. Presence alone
    // gives true on "ucaas" and false on another variant. OtherPresence counts only when neither
    // of the first two features is set.
    if (has(Feature::Presence) || has(Feature::SuperPresence))
        session->d->m_PresenceController = new Services::Xmpp::XmppPresenceController(
            has(Feature::SuperPresence) || ucaas, session);
    else if (has(Feature::OtherPresence))
        session->d->m_PresenceController = new Controllers::IPresenceController(session);
    // Depends on the choice just made: without a presence controller there is no on-demand handler
    // either.
    if (session->d->m_PresenceController)
        session->d->m_PresenceOnDemandHandler = new Presence::PresenceOnDemandHandler(session);
    if (has(Feature::Location))
        session->d->m_LocationHandler = new Utils::Location::Handler(session);
    session->d->m_ExecutiveHandler = new Controllers::ExecutiveHandler(session);
    const QJsonValue services = model ? model->section(QStringLiteral("callServices")) : QJsonValue();
    // An account without a "callServices" object gets no handler, and followServer() then makes no
    // connections for service changes.
    if (services.isObject()) {
        auto* handler = new Services::CallSettingsHandler(services.toObject().toVariantMap(), session);
        session->d->m_CallSettingsHandler = handler;
        // The handler becomes ready only after the simulated round trip, so there is a period in
        // which it exists with its data but is not ready. Code using it has to cope with both.
        later(timing().serverRoundTrip, handler, [handler] { handler->setReady(); });
    }
    // The blocks as the account now holds them: the seed's until a change was kept.
    const auto block = [model](const QString& key) {
        // A missing section, or one that is not an object, becomes an empty map. The two callers
        // below take an empty map to mean that no controller is wanted.
        const QJsonValue held = model ? model->section(key) : QJsonValue();
        return held.isObject() ? held.toObject().toVariantMap() : QVariantMap();
    };
    const QVariantMap simultaneousRing = block(QStringLiteral("simultaneousRing"));
    if (!simultaneousRing.isEmpty())
        session->d->m_SimultaneousRingController = new Controllers::SimultaneousRingController(simultaneousRing, session);
    const QVariantMap anywhere = block(QStringLiteral("anywhere"));
    if (!anywhere.isEmpty())
        session->d->m_AnywhereController = new Controllers::VarnholtAnywhereController(anywhere, session);
    // Here the feature decides, not the data: without a "callCenter" section the handler is still
    // created, with an empty map.
    if (has(Feature::CallCenter)) {
        const QJsonValue agent = model ? model->section(QStringLiteral("callCenter")) : QJsonValue();
        session->d->m_CallCenterAgentHandler = new Services::CallCenterAgentHandler(
            server.data().callCenterAssigned, agent.toObject().toVariantMap(), session);
    }
    if (has(Feature::Guest))
        session->d->m_GuestHandler = new Services::Xmpp::XmppGuestHandler(session);
    if (has(Feature::ModeratedRoom)) {
        auto* moderated = new Services::Xmpp::XmppModeratedMyRoomHandler(session);
        if (ConversationServer* conversations = conversationServer()) {
            // The current value is copied first, because the signal connected next reports only
            // later changes.
            moderated->setModeratedRoomFeatureEnabled(conversations->data().moderatedRoomEnabled);
            QObject::connect(conversations, &ConversationServer::moderatedRoomEnabledChanged, moderated,
                             &Services::Xmpp::XmppModeratedMyRoomHandler::setModeratedRoomFeatureEnabled);
            QObject::connect(conversations, &ConversationServer::moderatedRoomSettingsSent, moderated,
                             &Services::Xmpp::XmppModeratedMyRoomHandler::receiveServerSettings);
        }
        session->d->m_ModeratedMyRoomHandler = moderated;
    }
    const QJsonValue blf = model ? model->section(QStringLiteral("blf")) : QJsonValue();
    // An empty or missing "lines" array means no holder at all. The conversions yield empty values
    // for a missing section, so no separate test of the account is needed.
    if (!blf.toObject().value(QStringLiteral("lines")).toArray().isEmpty()) {
        auto* holder =
            new Sessions::Sip::Utils::BlfHolder(configuration.value(Configuration::KTeamTelephony).toBool(), session);
        session->d->m_BlfHolder = holder;
        // Readiness and availability are separate. Readiness is copied from the server data at
        // once and then follows its signal, while availability is set further down, after a delay.
        holder->setControllerReady(server.data().blfControllerReady);
        QObject::connect(&server, &SessionServer::blfControllerReadinessChanged, holder,
                         &Sessions::Sip::Utils::BlfHolder::setControllerReady);
        // The controller becomes available only after the simulated connection time, unless the
        // server requests it earlier through the signal connected next. A request to take it away
        // during that time is followed by this call.
        later(timing().subSessionConnect, holder, [holder] { holder->setControllerAvailable(true); });
        QObject::connect(&server, &SessionServer::blfControllerAvailabilityRequested, holder,
                         &Sessions::Sip::Utils::BlfHolder::setControllerAvailable);
    }
}

namespace {
Utils::Location::Info locationInfo(const QVariantMap& args)
{
    // A key missing from the arguments gives empty text, and the numeric fields become 0 in the
    // same way, so a partial report still yields a complete Info.
    const auto text = [&args](const char* key) { return args.value(QLatin1String(key)).toString(); };
    Utils::Location::Info info;
    info.kind = args.value(QStringLiteral("kind")).toInt();
    info.flags = args.value(QStringLiteral("flags")).toInt();
    info.id = text("id");
    info.timeZone = text("timeZone");
    info.manualLocation = text("manualLocation");
    info.city = text("city");
    info.country = text("country");
    info.state = text("state");
    info.addressPart = text("addressPart");
    return info;
}

} // namespace

// The open session and its objects follow the server's events.
void SessionBuilder::followServer(Sessions::SessionManagerBase* session, const SessionServer& server)
{
    // Each optional object is tested before it is connected. A signal for an object that was not
    // created therefore has no receiver here and passes without a message.
    if (Utils::VoiceMailNumberHelper* voiceMail = session->d->m_VoiceMailNumberHelper) {
        QObject::connect(&server, &SessionServer::voiceMailEnabledRequested, voiceMail,
                         &Utils::VoiceMailNumberHelper::setVoiceMailEnabled);
        QObject::connect(&server, &SessionServer::voiceMailNumberDelivered, voiceMail,
                         &Utils::VoiceMailNumberHelper::setVoiceMailNumber);
    }
    QObject::connect(&server, &SessionServer::forceLogoutRequested, session,
                     [session](bool expired) { session->logOutForced(expired); });
    // Null when the CrossLaunchRoom feature is on, since open() then creates the other room
    // handler instead of this controller.
    if (MyRoom::Controller* room = session->d->m_MyRoomController) {
        QObject::connect(&server, &SessionServer::myRoomReadyRequested, room,
                         [room](bool ready) { room->setReady(ready); });
        QObject::connect(&server, &SessionServer::conferenceDataChanged, room,
                         [room](const QVariantMap& data) { room->setConferenceData(data); });
    }
    if (Services::CallCenterAgentHandler* handler = session->d->m_CallCenterAgentHandler)
        QObject::connect(&server, &SessionServer::callCenterAssignedChanged, handler,
                         &Services::CallCenterAgentHandler::setServiceAssigned);
    if (Services::Xmpp::XmppGuestHandler* guest = session->d->m_GuestHandler) {
        QObject::connect(&server, &SessionServer::guestFeatureActionsRequested, guest,
                         &Services::Xmpp::XmppGuestHandler::setFeatureActionsEnabled);
        QObject::connect(&server, &SessionServer::guestInvitationRequested, guest,
                         &Services::Xmpp::XmppGuestHandler::generateInvitation);
    }
    if (Sessions::VestoLogin* vesto = session->d->m_VestoLogin)
        QObject::connect(&server, &SessionServer::vestoAdvancedAuthenticationRequested, vesto,
                         &Sessions::VestoLogin::setAdvancedAuthentication);
    if (Controllers::ExecutiveHandler* executive = session->d->m_ExecutiveHandler)
        QObject::connect(&server, &SessionServer::personalAssistantStatusChanged, executive,
                         &Controllers::ExecutiveHandler::receivePersonalAssistantStatus);
    // One signal carries both directions. The flag picks assigning, which uses the values, or
    // unassigning, which needs only the type and ignores them.
    if (Services::CallSettingsHandler* callSettings = session->d->m_CallSettingsHandler)
        QObject::connect(&server, &SessionServer::serviceAssignmentRequested, callSettings,
                         [callSettings](int type, const QVariantMap& values, bool assigned) {
                             if (assigned)
                                 callSettings->assignService(type, values);
                             else
                                 callSettings->unassignService(type);
                         });
    if (Services::CallSettingsHandler* callSettings = session->d->m_CallSettingsHandler)
        QObject::connect(&server, &SessionServer::serviceChangeRequested, callSettings,
                         &Services::CallSettingsHandler::changeService);
    if (Controllers::SimultaneousRingController* simultaneousRing = session->d->m_SimultaneousRingController)
        QObject::connect(&server, &SessionServer::simultaneousRingChangeRequested, simultaneousRing,
                         &Controllers::SimultaneousRingController::changeOnServer);
    if (Controllers::VarnholtAnywhereController* anywhere = session->d->m_AnywhereController)
        QObject::connect(&server, &SessionServer::anywhereChangeRequested, anywhere,
                         &Controllers::VarnholtAnywhereController::changeOnServer);
    if (Controllers::IPresenceController* presence = session->d->m_PresenceController)
        QObject::connect(&server, &SessionServer::advancedPresenceFailureRequested, presence,
                         &Controllers::IPresenceController::settingAdvancedPresenceFailed);
    // The handlers are looked up for each report, with the session as the context object. The
    // source "own" goes to the presence controller; other sources go to the location handler.
    QObject::connect(&server, &SessionServer::locationReported, session, [session](const QVariantMap& args) {
        const QString source = args.value(QStringLiteral("source")).toString();
        if (source == QLatin1String("own")) {
            // With OtherPresence the controller is not an XMPP one, and it may also be null. The
            // cast gives null in both cases, and the report is then logged and dropped.
            auto* xmpp = qobject_cast<Services::Xmpp::XmppPresenceController*>(session->d->m_PresenceController);
            if (xmpp)
                xmpp->receiveOwnLocation(locationInfo(args));
            else
                KWO_LOG(4) << "Zelq: locationDetected: no XMPP presence controller";
        } else if (session->d->m_LocationHandler) {
            // The second argument is true only for the source "pubsub"; other text, including
            // none, is delivered with false.
            session->d->m_LocationHandler->receiveLocation(locationInfo(args),
                                                        source == QLatin1String("pubsub"));
        } else {
            KWO_LOG(4) << "Zelq: locationDetected: no location handler";
        }
    });
}

// Also for the meeting edition's session.
void SessionBuilder::followSessionControls(Sessions::SessionManagerBase* session, const SessionServer& server)
{
    // A meeting rejoined opens the same session again.
    static const char* const following = "zelqFollowsControls";
    // The mark is kept on the session itself. Without it a second call would make each connection
    // again, and a single signal would then run its receiver twice.
    if (session->property(following).toBool())
        return;
    // Set before the connections are made, so one call is enough to mark the session for its whole
    // life.
    session->setProperty(following, true);
    if (Controllers::ExecutiveHandler* executive = session->d->m_ExecutiveHandler)
        QObject::connect(&server, &SessionServer::executiveModesChanged, executive,
                         [session, executive](const QString& jid, int nameMode, int numberMode) {
                             // The signal names the executive by JID, but the handler is keyed by
                             // contact id, so the contact has to be found first. A JID that is not
                             // among the contacts is dropped without a message.
                             Contacts::Contacts* contacts = session->d->m_Contacts;
                             const Utils::SharedPointer<Contacts::IContact> contact =
                                 contacts ? contacts->getContactByJid(jid) : nullptr;
                             if (contact)
                                 executive->setModes(contact->getId(),
                                                     Controllers::ExecutiveHandler::NameMode(nameMode),
                                                     Controllers::ExecutiveHandler::NumberMode(numberMode));
                         });
    if (Contacts::Contacts* contacts = session->d->m_Contacts) {
        // The separate flag tells a list that was set to empty from one that was never set. A set
        // list is applied even when empty; otherwise the contacts keep the executives they have.
        if (server.data().executivesSet)
            contacts->setExecutives(server.data().executives);
        QObject::connect(&server, &SessionServer::executivesChanged, contacts, &Contacts::Contacts::setExecutives);
    }
    QObject::connect(&server, &SessionServer::presenceOnDemandRequested, session,
                     &Sessions::SessionManagerBase::enablePresenceOnDemand);
    QObject::connect(&server, &SessionServer::shutdownRequested, session,
                     &Sessions::SessionManagerBase::announceShutdown);
    QObject::connect(&server, &SessionServer::sfbWindowingModelChanged, session,
                     [session](bool enabled) { session->d->m_SfbWindowingModel = enabled; });
    // The present value is applied directly and later ones arrive through the signal below.
    // Connecting alone would leave the session without the current setting until the next change.
    session->setUpgradeEnabledForNonAdmin(server.data().upgradeAllowed);
    QObject::connect(&server, &SessionServer::upgradeAllowedChanged, session,
                     [session](bool allowed) { session->setUpgradeEnabledForNonAdmin(allowed); });
    QObject::connect(&server, &SessionServer::configurationReloaded, session,
                     [session](const QMap<int, QVariant>& values) { session->replaceConfiguration(values); });
    session->followCalls();
    followPeople(session);
    followHost(session);
}

// Connects the session to the status, sign-in and update servers. It uses objects made in
// addOptionalObjects(), so it has to run after that method.
void SessionBuilder::followStatus(Sessions::SessionManagerBase* session)
{
    StatusServer* status = statusServer();
    // Without a status server the method ends here, so the sign-in and update connections further
    // down are not made either.
    if (!status)
        return;
    // Written straight into the session's private data, as in the signal handler below. The number
    // is cast without a range check, so the status server has to hold valid states.
    session->d->m_State = Sessions::SessionManagerBase::State(status->data().sessionState);
    QObject::connect(status, &StatusServer::sessionStateChanged, session,
                     [session](int state) { session->d->m_State = Sessions::SessionManagerBase::State(state); });
    QObject::connect(status, &StatusServer::tokenAboutToExpireChanged, session,
                     &Sessions::SessionManagerBase::longLiveTokenAboutToExpireChanged);
    QObject::connect(status, &StatusServer::ldapAuthFailed, session->initSearchErrorSignals(),
                     &Controllers::Search::SignalMediator::ldapQueryAuthenticationFailed);
    // The history exists only together with the Qorx sub-session, so failed call logs have a
    // receiver only then.
    if (Controllers::QorxCallHistory* history = session->d->m_QorxCallHistory)
        QObject::connect(status, &StatusServer::callLogsFailed, history,
                         &Controllers::QorxCallHistory::qorxCallLogsRetrievalFailed);
    // Not tested for null, because addOptionalObjects() creates it under no condition.
    Qorx::QorxCredentialsControl* credentials = session->d->m_QorxCredentialsControl;
    // Only the number of days is used; the signal's second argument is ignored.
    if (SignInServer* signIn = signInServer())
        QObject::connect(signIn, &SignInServer::passwordExpiring, credentials,
                         [credentials](int days, bool) { credentials->setDaysToPasswordExpiry(days); });
    VersionUpdateControl::VersionUpdateHandler* handler = session->d->m_VersionUpdateHandler;
    if (UpdateServer* updates = updateServer()) {
        QObject::connect(updates, &UpdateServer::downloadFailed, handler,
                         &VersionUpdateControl::VersionUpdateHandler::downloadError);
        QObject::connect(updates, &UpdateServer::downloadStarted, handler,
                         &VersionUpdateControl::VersionUpdateHandler::downloadStarted);
        QObject::connect(updates, &UpdateServer::downloadCompleted, handler,
                         &VersionUpdateControl::VersionUpdateHandler::downloadComplete);
    }
}

// Builds a complete session and opens it on the client. The result is null, with a logged reason,
// when the client, the session server or the account is missing or a session is already open.
Sessions::SessionManagerBase* SessionBuilder::open(Client* client)
{
    SessionServer* server = sessionServer();
    AccountModel* model = account();
    if (!client || !server || !model) {
        KWO_LOG(4) << "Zelq: SessionBuilder::open: no client or no simulated service";
        return nullptr;
    }
    if (client->m_Session) {
        KWO_LOG(4) << "Zelq: SessionBuilder::open: a session is already open";
        return nullptr;
    }
    // One copy of the configuration is taken and used for the Config object, the optional objects
    // and the main window services, so they all start from the same values.
    const QMap<int, QVariant> configuration = server->configuration();
    auto* session = new Sessions::SessionManagerBase(client);
    auto* config = new Configuration::Config(configuration, client);
    session->d->m_Config = config;
    const QString user = model->account().user;
    session->d->m_UserLocalData = new Databases::UserLocalData(user, session);
    addSubSessions(session, user, *server);
    // Exactly one of the two room objects is created. Code reading either pointer has to expect
    // null.
    if (server->has(Feature::CrossLaunchRoom))
        session->d->m_CrossLaunchRoomHandler = new MyRoom::CrossLaunchRoomHandler(session);
    else
        session->d->m_MyRoomController = new MyRoom::Controller(
            Services::Xmpp::XmppJidValidator::roomJid(user, Services::Xmpp::XmppJidValidator::MyRoom),
            session);
    addChatAlerting(session);
    if (server->data().protocolUriHandlerAvailable)
        session->d->m_ProtocolUriSchemeHandler = new Communications::ProtocolUriSchemeHandler(session);
    // This is the client's own handler, shared with the session and not created for it.
    session->d->m_LoginHandler = client->getLoginHandler();
    // The first number of the account is used; an account without numbers gives an empty value.
    session->d->m_VoiceMailNumberHelper = new Utils::VoiceMailNumberHelper(
        model->account().numbers.value(0), server->data().voiceMailEnabled, session);
    // Contacts and the conversation controller are used without being created or tested here, so
    // the session's constructor has to provide them.
    session->d->m_Contacts->followAccount();
    session->d->m_CommsSessionController->followChatServer();
    session->d->m_CommsSessionController->followShareServer();
    session->d->m_CommsSessionController->followConversationServer();
    session->d->m_SearchController = new Controllers::Search::SearchController(session);
    // Takes the search controller as an argument, so the two are created in this order.
    session->d->m_DirectorySynchronizer =
        new Controllers::Search::DirectorySynchronizer(session->d->m_SearchController, session);
    // Creation of the optional objects comes before the three follow methods. Called the other way
    // round, those methods would find null pointers and leave the objects unconnected.
    addOptionalObjects(session, *server, configuration);
    followServer(session, *server);
    followStatus(session);
    followSessionControls(session, *server);
    addMainWindowServices(session, *server, configuration);
    setSubSessionHosts(session, user);
    // Comes last, so that whatever reacts to the opened session finds its objects created,
    // connected and given their hosts.
    client->openSession(session, config);
    return session;
}

// Exchanges the manager's conversation controller for the meeting one. The old controller is
// deleted at once, so call this before anything keeps a pointer to it or connects to it.
void SessionBuilder::useMeetingConversations(Sessions::OndrelSessionManager* manager)
{
    if (!manager)
        return;
    delete manager->d->m_CommsSessionController;
    manager->d->m_CommsSessionController = new Controllers::OndrelCommsSessionController(manager);
}

void SessionBuilder::openMeeting(Client* client, Sessions::OndrelSessionManager* manager)
{
    SessionServer* server = sessionServer();
    // Returns without a message when something is missing, unlike open(), which logs the reason.
    if (!client || !manager || !server)
        return;
    // A fresh Config is made on each call, so a rejoined meeting reads the server's configuration
    // as it is then.
    auto* config = new Configuration::Config(server->configuration(), client);
    manager->d->m_Config = config;
    // May be called again for the same manager when a meeting is rejoined; the mark set on the
    // session keeps the connections single.
    followSessionControls(manager, *server);
    client->openSession(manager, config);
}

// Removes the open session by deleting it directly, without taking it through a sign-out. With no
// client or no session nothing happens, and the flags stay as they are.
void SessionBuilder::discard(Client* client)
{
    if (!client || !client->m_Session)
        return;
    delete client->m_Session.data();
    // Both flags are cleared with the session, so a sign-out or quit that was under way does not
    // carry over to the next session.
    client->m_SigningOut = false;
    client->m_QuitAfterSignOut = false;
}

} // namespace Simulation
} // namespace Zelq
