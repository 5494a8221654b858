// Conversations the conversation server makes whole: rooms, personal rooms, cross-launch and
// cloud conversations, each with the parts asked for.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/MyRoomCommunicationSession.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

// Connects once. Without a server the flag stays false, so a later call can still connect; a
// repeated call after success returns early, since a second connection would deliver each request
// and event twice.
void CommsSessionController::followConversationServer()
{
    Simulation::ConversationServer* server = Simulation::conversationServer();
    if (!server || m_FollowingConversationServer)
        return;
    m_FollowingConversationServer = true;
    // The server reads the outcome from made, a reference, so the handler has to run inside the
    // emit, as a direct connection does. If made is already true, the short circuit skips
    // createConversation and nothing is built here.
    connect(server, &Simulation::ConversationServer::conversationRequested, this,
            [this](const QString& jid, const QVariantMap& opts, bool& made) {
                made = made || createConversation(jid, opts);
            });
    connect(server, &Simulation::ConversationServer::conversationEvent, this,
            [this](const QString& jid, Simulation::ConversationServer::Event event, const QVariantList& args,
                   bool& handled) {
                using Server = Simulation::ConversationServer;
                // These events change one listed session. TransferAllowed and ConferencingOptions
                // carry a second conversation's JID in args[0] and the new value in args[1];
                // ApiDisabledControlPanel carries only its flag, in args[0].
                if (event == Server::TransferAllowed || event == Server::ConferencingOptions
                    || event == Server::ApiDisabledControlPanel) {
                    const auto sessionWithJid = [this](const QString& wanted) -> CommunicationSession* {
                        for (CommunicationSession* session : getSessions())
                            if (session->jid().compare(wanted, Qt::CaseInsensitive) == 0)
                                return session;
                        return nullptr;
                    };
                    CommunicationSession* session = sessionWithJid(jid);
                    if (!session)
                        return;
                    // Set once the first session is found, so the event counts as handled even
                    // when the second one is missing and nothing changes.
                    handled = true;
                    // QList::value gives an invalid variant past the end, so short arguments lead
                    // to an empty JID and not to an out-of-range read. For ApiDisabledControlPanel
                    // args[0] is a flag, and the result of this lookup is not used.
                    CommunicationSession* other = sessionWithJid(args.value(0).toString());
                    if (event == Server::ApiDisabledControlPanel)
                        session->setApiDisabledControlPanel(args.value(0).toBool());
                    else if (!other)
                        return;
                    else if (event == Server::TransferAllowed)
                        session->setTransferAllowed(other, args.value(1).toBool());
                    else
                        session->setConferencingOptions(other, args.value(1).toInt());
                    // Reached only after one of the setters has run; a missing second session
                    // returns before it.
                    emit sessionModified(session);
                    return;
                }
                if (event != Server::End && event != Server::ShowUi && event != Server::VestoVisibility)
                    return;
                // A chat's conversation is one of the user's conversations as well.
                QList<CommunicationSession*> sessions = getSessions();
                // openChat puts a session into m_ChatSessions without calling addSession, so the
                // chats are merged in here. The contains test keeps a session that is in both
                // lists from being visited twice.
                for (CommunicationSession* chat : getChatSessions())
                    if (!sessions.contains(chat))
                        sessions << chat;
                for (CommunicationSession* session : sessions) {
                    if (session->jid().compare(jid, Qt::CaseInsensitive) != 0)
                        continue;
                    if (event == Server::End) {
                        // endSession stands on the left so that it runs for every match. With two
                        // matching sessions, where the first ends and the second returns false,
                        // handled stays true; the other way round, the short circuit would skip
                        // the second one.
                        handled = endSession(session) || handled;
                        continue;
                    }
                    handled = true;
                    if (event == Server::ShowUi)
                        emit showUiForSession(session, args.value(0).toBool());
                    else
                        emit changeVestoVisibility(session, args.value(0).toBool());
                    // One conversation asks, as the server names one.
                    return;
                }
            });
    connect(server, &Simulation::ConversationServer::addingContactsFailed, this,
            &CommsSessionController::failedToAddContacts);
}

// Returns false, with nothing built, when a listed session has the same JID in any letter case.
// Otherwise it builds the session from opts, adds it last and returns true. createSpace comes
// through here as well as the server's requests.
bool CommsSessionController::createConversation(const QString& jid, const QVariantMap& opts)
{
    for (CommunicationSession* existing : getSessions()) {
        if (existing->jid().compare(jid, Qt::CaseInsensitive) == 0)
            return false;
    }
    static const QStringList groupKinds = {QStringLiteral("group"), QStringLiteral("myRoom"),
                                           QStringLiteral("ucaasMyRoom"), QStringLiteral("crossLaunch")};
    // Without a kind the conversation is oneToOne. Only ucaasMyRoom and myRoom choose a subclass;
    // the rest, an unknown kind included, give a plain CommunicationSession that differs by the
    // flags set below.
    const QString kind = opts.value(QStringLiteral("kind"), QStringLiteral("oneToOne")).toString();
    const bool incoming = opts.value(QStringLiteral("incoming")).toBool();
    CommunicationSession* session = kind == QLatin1String("ucaasMyRoom")
                                        ? new UCaaSMyRoomCommunicationSession(jid, this)
                                        : kind == QLatin1String("myRoom") ? new MyRoomCommunicationSession(jid, this)
                                                                          : new CommunicationSession(jid, this);
    session->setMyRoomSession(kind == QLatin1String("myRoom") || kind == QLatin1String("ucaasMyRoom"));
    session->setCrossLaunchSession(kind == QLatin1String("crossLaunch"));
    session->setPluvoSession(kind == QLatin1String("pluvo"));
    session->setExternalSession(opts.value(QStringLiteral("external")).toBool());
    session->setSystemSession(kind == QLatin1String("system"));
    session->setYrvSession(opts.value(QStringLiteral("yrv")).toBool());
    // An option left out counts as true here, whereas the other flags read from opts in this
    // function are false when absent.
    session->setGroupChatEnabled(opts.value(QStringLiteral("groupChat"), true).toBool());
    session->setHasAssociatedFirstCall(opts.value(QStringLiteral("associatedFirstCall")).toBool());
    session->applyShareOptions(opts);
    // The parts: the contact, the group bit, the chat, then the call. The conversation is
    // announced with them, as the core hands one over: who reads it sees its chat and call.
    const QString contact = opts.value(QStringLiteral("contact")).toString();
    if (!contact.isEmpty())
        session->setContactByJid(contact);
    // The bit is added to the current state so that bits already set survive. The pluvo kind is
    // not in groupKinds, so such a conversation is a group only if opts says so, as createSpace
    // does.
    if (groupKinds.contains(kind) || opts.value(QStringLiteral("group")).toBool())
        session->setState(session->getState() | CommunicationSession::Group, incoming);
    if (opts.value(QStringLiteral("chat")).toBool()) {
        // The chat is filled in before setChat attaches it, so whoever reacts to its arrival finds
        // the owner, subject and type in place.
        ChatInterface* chat = session->makeChat();
        chat->setOwner(opts.value(QStringLiteral("owner")).toBool());
        chat->setSubject(opts.value(QStringLiteral("subject")).toString());
        chat->setReasonText(opts.value(QStringLiteral("reason")).toString());
        chat->setRoomName(opts.value(QStringLiteral("roomName")).toString());
        chat->setBroadcast(opts.value(QStringLiteral("broadcast")).toBool());
        chat->setBroadcastReplyAllowed(opts.value(QStringLiteral("broadcastReplies")).toBool());
        // Tested with contains because a missing value would read as 0 and overwrite the type
        // makeChat gave the chat.
        if (opts.contains(QStringLiteral("chatType")))
            chat->setChatType(opts.value(QStringLiteral("chatType")).toInt());
        session->setChat(chat, incoming);
    }
    // The key's presence decides, not its value: a call option of 0 still makes a call and passes
    // 0 to makeCall.
    if (opts.contains(QStringLiteral("call"))) {
        MediaEngine::CallBasePtr* call = session->makeCall(incoming, opts.value(QStringLiteral("call")).toInt());
        call->setExecutiveCall(opts.value(QStringLiteral("executive")).toBool());
        session->setCall(call);
        session->setState(session->getState() | CommunicationSession::Call, incoming);
    }
    // The user's leg into a room's conference, placed by the server with the room.
    if (!opts.value(QStringLiteral("roomCall")).toString().isEmpty()) {
        // Needs a non-empty string, unlike the call option above. The Call bit is set after
        // setCall, so a listener to the state change finds the call already on the session.
        session->setCall(session->makePlacedCall(opts.value(QStringLiteral("roomCall")).toString()));
        session->setState(session->getState() | CommunicationSession::Call, incoming);
    }
    addSession(session, incoming);
    return true;
}

} // namespace Controllers
} // namespace Zelq
