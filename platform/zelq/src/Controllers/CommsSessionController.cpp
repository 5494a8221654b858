/*
 * Owns the list of conversations and ties calls to them. An incoming call joins the conversation
 * that already has its number, or gets a new one that is announced once its call and state are
 * set. A conversation leaves when its call state drops to none, when the server ends its
 * communication, or on request, and all three go through removeSession. The list holds guarded
 * pointers, so readers use getSessions, which skips sessions already deleted.
 */
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include "Simulation/Parts.h"
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {

using MediaEngine::CallBasePtr;

CommsSessionController::CommsSessionController(QObject* parent) : QObject(parent)
{
    // Connected ahead of the server check, so chats are watched even without a call server.
    connect(this, &CommsSessionController::sessionCreated, this, &CommsSessionController::watchChat);
    Simulation::CallServer* server = Simulation::callServer();
    if (!server)
        return;
    connect(server, &Simulation::CallServer::communicationEnded, this, &CommsSessionController::onCommunicationEnded);
    connect(server, &Simulation::CallServer::callTransferredIn, this, [this](const QString& id) {
        // getSessions returns a copy, so a slot that removes a conversation does not disturb this
        // loop.
        for (CommunicationSession* session : getSessions()) {
            if (session->getCall() && session->getCall()->serverId() == id)
                emit callTransferred(session);
        }
    });
    connect(server, &Simulation::CallServer::groupCommunicationRefused, this,
            &CommsSessionController::groupCommunicationError);
    connect(server, &Simulation::CallServer::roomJoinFailed, this, [this](const QString& contact) {
        // The parent is looked up when the signal arrives, not at construction. If it is not a
        // session manager with contacts, the failure is not passed on.
        auto* session = qobject_cast<Sessions::SessionManagerBase*>(this->parent());
        Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
        if (contacts)
            emit errorJoiningRoom(contacts->getContactByJid(contact).Ptr());
    });
}

void CommsSessionController::createMyRoomSession(const QString& call, const QString& chat,
                                                 const QString& share)
{
    Simulation::recordRequest(QStringLiteral("comms.createMyRoomSession"),
                               {{QStringLiteral("call"), call},
                                {QStringLiteral("chat"), chat},
                                {QStringLiteral("share"), share}});
}

void CommsSessionController::updateSession(CommunicationSession* session)
{
    Simulation::recordRequest(QStringLiteral("comms.updateSession"),
                               {{QStringLiteral("state"), session ? session->getState() : 0u}});
}

QList<CommunicationSession*> CommsSessionController::getSessions() const
{
    QList<CommunicationSession*> sessions;
    for (const QPointer<CommunicationSession>& session : m_Sessions) {
        if (session)
            sessions.append(session);
    }
    return sessions;
}

CommunicationSession* CommsSessionController::getSession(CallBasePtr* call) const
{
    for (CommunicationSession* session : getSessions()) {
        // The null check matters: a conversation without a call would otherwise match a null
        // argument.
        if (call && session->getCall() == call)
            return session;
    }
    return nullptr;
}

// Finds the one-to-one conversation with an address, ignoring letter case. Groups are passed over,
// and an empty address matches nothing, so a call without a number never lands in an existing
// conversation.
CommunicationSession* CommsSessionController::getSession(const QString& jid) const
{
    for (CommunicationSession* session : getSessions()) {
        if (!jid.isEmpty() && !(session->getState() & CommunicationSession::Group)
            && session->jid().compare(jid, Qt::CaseInsensitive) == 0)
            return session;
    }
    return nullptr;
}

void CommsSessionController::setCallController(MediaEngine::CallControllerBase* calls)
{
    // Drops every connection from the old controller to this object, so its calls no longer open
    // conversations here. Null is allowed and just detaches.
    if (m_CallController)
        disconnect(m_CallController, nullptr, this, nullptr);
    m_CallController = calls;
    if (calls)
        connect(calls, &MediaEngine::CallControllerBase::incomingCall, this,
                &CommsSessionController::onIncomingCall);
}

void CommsSessionController::onIncomingCall(MediaEngine::Call call)
{
    if (call)
        addCallSession(call.get(), true);
}

CommunicationSession* CommsSessionController::addCallSession(CallBasePtr* call, bool incoming)
{
    if (!call)
        return nullptr;
    CommunicationSession* session = getSession(call->getPhoneNumber());
    // A conversation that already has a call is not reused, as setCall would replace that call. A
    // chat with 100 takes the first call from 100; a second call from 100 gets a conversation of
    // its own.
    const bool made = !session || session->getCall();
    if (made)
        session = new CommunicationSession(call->getPhoneNumber(), this);
    // Set before the state, so that whoever hears of the state change already finds the call.
    session->setCall(call);
    // A number or code dialled, as a caller's, stands for the party nobody's contacts name.
    makeContactForCall(session, call);
    // The flag is added to the state, so a chat under way keeps its chat flag.
    session->setState(session->getState() | CommunicationSession::Call, incoming);
    // A new conversation is announced with its call, so that who reads it sees the call.
    if (made)
        addSession(session, incoming);
    return session;
}

void CommsSessionController::addSession(CommunicationSession* session, bool incoming)
{
    // A session listed twice would have its signals connected twice and be announced twice.
    if (!session || m_Sessions.contains(session))
        return;
    session->setParent(this);
    m_Sessions.append(session);
    connect(session, &CommunicationSession::sessionStateChanged, this,
            [this](CommunicationSession* changed, uint oldState, uint newState) {
                // Only a session that had a call goes when its state empties. If the call ends
                // while the chat flag is still set, the new state is not None and the session
                // stays.
                if ((oldState & CommunicationSession::Call) && newState == CommunicationSession::None)
                    removeSession(changed);
            });
    connect(session, &CommunicationSession::beingAddedToConferenceChanged, this,
            &CommsSessionController::updateAddingSessionsToConference);
    // Whether it may be merged with the others changed with it.
    connect(session, &CommunicationSession::beingAddedToConferenceChanged, this,
            [this, session]() { emit sessionModified(session); });
    emit sessionCreated(session, incoming, Utils::ContactCardModes::None);
    emit sessionCountChanged();
}

bool CommsSessionController::endSession(CommunicationSession* session)
{
    return removeSession(session);
}

// Never deleted at once: the caller may be inside one of the session's signals. A chat's
// conversation goes from the chats as well, or its state and views would stay for good.
bool CommsSessionController::removeSession(CommunicationSession* session)
{
    if (!session)
        return false;
    // Taken off the list before any signal, so slots that ask for the sessions no longer see this
    // one.
    const bool listed = m_Sessions.removeAll(session) > 0;
    bool chat = false;
    // The search goes by value and runs to the end, as the same session could sit under several
    // keys; erase returns the next position, so the iterator stays valid.
    for (auto it = m_ChatSessions.begin(); it != m_ChatSessions.end();) {
        if (it.value() == session) {
            it = m_ChatSessions.erase(it);
            chat = true;
        } else {
            ++it;
        }
    }
    // Also ends a repeated call for a session already removed, which would otherwise be announced
    // again.
    if (!listed && !chat)
        return false;
    // The session speaks first, and the object stays alive through all the signals below.
    session->announceRemoval();
    emit sessionRemoved(session);
    if (listed)
        emit sessionCountChanged();
    // Runs after the removal, so the remaining conversations are judged without this one.
    updateAddingSessionsToConference();
    session->deleteLater();
    return true;
}

// The server dropped the conversation of the call; the call's end follows.
void CommsSessionController::onCommunicationEnded(const QString& callId)
{
    // Walks a copy, as removeSession changes the list, and stops at the first match.
    for (CommunicationSession* session : getSessions()) {
        if (session->getCall() && session->getCall()->serverId() == callId) {
            removeSession(session);
            return;
        }
    }
}

} // namespace Controllers
} // namespace Zelq
