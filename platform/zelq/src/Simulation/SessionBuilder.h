#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace Zelq {
class Client;
namespace Sessions {
class OndrelSessionManager;
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Simulation {

class AccountModel;
class SessionServer;

// Builds a signed-in session from the account and the session server's features. The only
// class the core classes let set their private members.
class SessionBuilder
{
public:
    // A full session for the client's user, opened on the client (sessionOpened follows).
    static Sessions::SessionManagerBase* open(Client* client);
    // The meeting-only session's conversations belong to its meeting: its conversation
    // controller is the meeting's, made before anything follows the session.
    static void useMeetingConversations(Sessions::OndrelSessionManager* manager);
    // The meeting-only session reaches Operating with its configuration and is opened.
    static void openMeeting(Client* client, Sessions::OndrelSessionManager* manager);
    // Deletes the client's session at once, without the closing signals (reset only).
    static void discard(Client* client);
    // A sub-session made outside a session (a meeting's SIP connection): started, in the
    // state (SubSession::State; stateChanged when it differs).
    static void setSubSessionState(Sessions::SubSession* subSession, int state);

private:
    static void addSubSessions(Sessions::SessionManagerBase* session, const QString& user,
                               const SessionServer& server);
    // The host each sub-session's connection reaches, from the user's domain.
    static void setSubSessionHosts(Sessions::SessionManagerBase* session, const QString& user);
    static void addOptionalObjects(Sessions::SessionManagerBase* session,
                                   const SessionServer& server,
                                   const QMap<int, QVariant>& configuration);
    static void followServer(Sessions::SessionManagerBase* session, const SessionServer& server);
    // The session's health objects follow the status, sign-in and update servers.
    static void followStatus(Sessions::SessionManagerBase* session);
    // XMPP health, the cloud sub-session, chat-history sync and voicemail settings.
    static void addMainWindowServices(Sessions::SessionManagerBase* session, const SessionServer& server,
                                      const QMap<int, QVariant>& configuration);
    // The operations of the session server, people and host that any session follows.
    static void followSessionControls(Sessions::SessionManagerBase* session, const SessionServer& server);
    // The session's shortcut dial and desktop-phone integration follow the host.
    static void followHost(Sessions::SessionManagerBase* session);
    // The session's busy-lamp field follows the people server.
    static void followPeople(Sessions::SessionManagerBase* session);
    // Group chats, file transfers and the relay of the own room's guest-link reset.
    static void addChatAlerting(Sessions::SessionManagerBase* session);
};

} // namespace Simulation
} // namespace Zelq
