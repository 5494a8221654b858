#pragma once

// The parts of the running simulated service, for the core objects. Each accessor is null
// while no service runs (a core object then answers as a bare library would).

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

namespace Zelq {
class Client;
namespace Controllers {
class CommunicationSession;
}
namespace Simulation {

class AccountModel;
class Clock;
struct Timing;
class ChatServer;
class Host;
class CallServer;
class RequestLog;
class SessionServer;
class SignInServer;
class UpdateServer;
class ChatServer;
class PeopleServer;
class ShareServer;
class ServerCompletions;
class SearchBackend;
class StatusServer;
class ConversationServer;
class PortalServer;
class VerificationServer;
class MeetingServer;

Clock* clock();
// The named intervals; defaults without a service.
const Timing& timing();
AccountModel* account();
RequestLog* requestLog();
Host* host();
SignInServer* signInServer();
UpdateServer* updateServer();
SessionServer* sessionServer();
CallServer* callServer();
PeopleServer* people();
ChatServer* chatServer();
ShareServer* shareServer();
ServerCompletions* serverCompletions();
SearchBackend* searchBackend();
StatusServer* statusServer();
ConversationServer* conversationServer();
PortalServer* portal();
// The emergency-address verification service.
VerificationServer* verification();
// The meeting server of the meeting-only edition.
MeetingServer* meetingServer();

// Records a request named "object.member"; does nothing without a service.
void recordRequest(const QString& what, const QVariantMap& args = {});
// The open session's conversation with that JID; null after logging
// "Zelq: <op>: unknown conversation <jid>".
Controllers::CommunicationSession* findConversation(Client* client, const QString& jid, const char* op);
// Runs fn after ms on the clock, or queued when no service runs. Negative ms: never.
void later(int ms, QObject* receiver, std::function<void()> fn);

} // namespace Simulation
} // namespace Zelq
