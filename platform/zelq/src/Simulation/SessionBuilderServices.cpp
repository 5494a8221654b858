/*
 * Connects the session server's requests to a session's XMPP state, chat history, voicemail and
 * communications objects, creating the optional ones from the variant, configuration and account.
 * The XMPP and communications controllers must already exist in the session's private data, as
 * both are used unchecked. XMPP state changes and requested failures both update the session's
 * flags, and the roster flag follows the connection after a delay.
 */
#include "Simulation/SessionBuilder.h"

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Client.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Services/PresenceRulesStore.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

void SessionBuilder::addMainWindowServices(Sessions::SessionManagerBase* session, const SessionServer& server,
                                           const QMap<int, QVariant>& configuration)
{
    using Sessions::SubSession;
    Sessions::XmppSession* xmpp = session->d->m_XmppSession;
    const auto setRoster = [session](bool received) { session->setXmppRosterReceived(received); };
    // A connection that is already up sends no further stateChanged, so the starting value is
    // taken from its current state.
    session->d->m_XmppRosterReceived = xmpp->getState() == SubSession::Connected;
    // Flags first, so that whoever follows the state reads them current.
    QObject::connect(xmpp, &SubSession::stateChanged, session,
                     [session, xmpp, setRoster](const SubSession*, SubSession::State state) {
                         // Any state but Connected withdraws the roster at once, while the error
                         // and availability flags keep their values until the next connection or
                         // requested failure.
                         if (state != SubSession::Connected) {
                             setRoster(false);
                             return;
                         }
                         session->d->m_XmppError = false;
                         session->d->m_XmppAvailable = true;
                         // The roster counts as received one server round trip after connecting.
                         // The state is read again then, because the connection may have dropped
                         // during the wait.
                         later(timing().serverRoundTrip, xmpp, [xmpp, setRoster] {
                             if (xmpp->getState() == SubSession::Connected)
                                 setRoster(true);
                         });
                     });
    QObject::connect(&server, &SessionServer::xmppFailureRequested, session, [session, xmpp, setRoster] {
        // The flags change before setState, whose stateChanged runs the handler above.
        // Reconnecting does not clear the error; only reaching Connected does.
        session->d->m_XmppError = true;
        session->d->m_XmppAvailable = false;
        setRoster(false);
        xmpp->setState(SubSession::Reconnecting);
    });
    QObject::connect(&server, &SessionServer::xmppRosterRequested, session, [xmpp, setRoster](bool received) {
        // A roster cannot be received without a connection: a request for true while Reconnecting
        // sets false.
        setRoster(received && xmpp->getState() == SubSession::Connected);
    });
    QObject::connect(&server, &SessionServer::presenceRulesEnabledRequested, xmpp,
                     &Sessions::XmppSession::presenceRulesEnabled);

    if (server.data().variant == QLatin1String("pluvo")) {
        session->d->m_PluvoSession = new SubSession(SubSession::Pluvo, session);
        session->d->m_PluvoSession->setEnabled(true);
        session->d->m_PluvoSession->setState(SubSession::Connected);
        // Followed last, when the sub-session is already enabled and Connected.
        session->followSubSession(session->d->m_PluvoSession);
    }

    if (configuration.value(Configuration::KChatImSync).toBool()) {
        auto* sync = new Communications::ImSyncHandler(session);
        session->d->m_ImSyncHandler = sync;
        // Connected before the fetch below, so that a delivery during it reaches the handler.
        QObject::connect(&server, &SessionServer::chatHistorySyncRequested, sync,
                         &Communications::ImSyncHandler::historyDelivered);
        sync->fetchChatHistory();
    }

    const AccountModel* model = account();
    // Without an account the value is null, which is not an object, so no voicemail handler is
    // made.
    const QJsonValue voicemail = model ? model->section(QStringLiteral("voicemailSettings")) : QJsonValue();
    if (voicemail.isObject()) {
        auto* handler = new Services::VoicemailSettingsHandler(voicemail.toObject().toVariantMap(), session);
        session->d->m_VoicemailSettingsHandler = handler;
        QObject::connect(&server, &SessionServer::voicemailSettingChangeRequested, handler,
                         &Services::VoicemailSettingsHandler::changeSetting);
    }
    const QJsonValue presenceRules = model ? model->section(QStringLiteral("presenceRules")) : QJsonValue();
    // Unlike the voicemail handler, the store is made in every case: a missing or non-array
    // section becomes an empty list.
    new Services::PresenceRulesStore(presenceRules.toArray().toVariantList(), session);

    Controllers::CommsSessionController* comms = session->d->m_CommsSessionController;
    QObject::connect(&server, &SessionServer::backgroundActivationRequested, comms,
                     &Controllers::CommsSessionController::handleBackgroundActivationChange);
    QObject::connect(&server, &SessionServer::dropOnCommunicationRequested, comms,
                     &Controllers::CommsSessionController::droppedOnCommunication);
    if (ChatServer* chat = chatServer())
        QObject::connect(chat, &ChatServer::messageArrived, comms,
                         &Controllers::CommsSessionController::chatActivityChanged);
}

} // namespace Simulation
} // namespace Zelq
