/*
 * Keeps the core of one conversation: its address, its state bits and its call, with the chat,
 * share and participants beside them in the private object d. Setters that announce a change
 * return early when the value is the same, store the new one and then emit. setCall takes a call
 * over as a child and forwards its signals, and onCallClosed lets it go again and clears the Call
 * bit. State bits change through setState, so that listeners get the old and the new set.
 */
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Controllers {

using MediaEngine::CallBasePtr;

CommunicationSession::CommunicationSession(QObject* parent)
    : Actions::Source(parent)
    , d(std::make_unique<Private>())
{
    followConversationServer();
    followXmppSession();
}

CommunicationSession::CommunicationSession(const QString& jid, QObject* parent)
    : Actions::Source(parent)
    , d(std::make_unique<Private>())
{
    d->m_Jid = jid;
    followConversationServer();
    followXmppSession();
}

CommunicationSession::~CommunicationSession()
{
    // Announced first, while d and the participants still exist for receivers to read.
    announceRemoval();
    // It reads m_Participants, which goes with d before the session's children do.
    delete d->m_MentionCandidates;
}

void CommunicationSession::announceRemoval()
{
    if (d->m_RemovalAnnounced)
        return;
    // Set before the signal, so that neither a receiver calling back in nor the destructor after
    // an earlier call announces the removal twice.
    d->m_RemovalAnnounced = true;
    emit aboutToBeDestroyed();
}

QString CommunicationSession::jid() const { return d->m_Jid; }

uint CommunicationSession::getState() const { return d->m_State; }

bool CommunicationSession::isGroup() const { return d->m_State & Group; }
bool CommunicationSession::isMyRoomSession() const { return d->m_MyRoom; }
bool CommunicationSession::isOndrelSession() const { return d->m_Ondrel; }
void CommunicationSession::setOndrelSession(bool ondrel) { d->m_Ondrel = ondrel; }

CallBasePtr* CommunicationSession::getCall() const { return d->m_Call; }

Models::ChatModel* CommunicationSession::getChatModel()
{
    // Created on first request; later calls return the same model.
    if (!d->m_ChatModel)
        d->m_ChatModel = new Models::ChatModel(this);
    return d->m_ChatModel;
}

Models::CommsSessionParticipants* CommunicationSession::getParticipants() { return &d->m_Participants; }

// Takes the complete set of bits, not a change. Callers add a bit to the current state or mask one
// out of it first, otherwise the other bits would be lost.
void CommunicationSession::setState(uint state, bool incoming)
{
    const uint old = d->m_State;
    if (old == state)
        return;
    d->m_State = state;
    // The last argument is false here; replaceCall emits the same signal with true, and with equal
    // old and new states, to announce a call that was handed over.
    emit sessionStateChanged(this, old, state, incoming, false);
}

QObject* CommunicationSession::callObject() const { return getCall(); }
QObject* CommunicationSession::chatObject() const { return d->m_Chat.data(); }
QObject* CommunicationSession::contactObject() const { return getContact(); }
QObject* CommunicationSession::shareObject() const { return d->m_Share.data(); }

void CommunicationSession::setMyRoomSession(bool myRoom)
{
    if (myRoom == d->m_MyRoom)
        return;
    d->m_MyRoom = myRoom;
    emit myRoomSessionChanged();
}

void CommunicationSession::setCrossLaunchSession(bool crossLaunch)
{
    if (crossLaunch == d->m_CrossLaunch)
        return;
    d->m_CrossLaunch = crossLaunch;
    emit crossLaunchSessionChanged();
}

void CommunicationSession::setCall(CallBasePtr* call)
{
    if (d->m_Call == call)
        return;
    // Cuts every connection from the old call to this session, lambdas included, since they use
    // this as their context. A later end of the old call therefore no longer reaches onCallClosed.
    // The old call is not deleted here.
    if (d->m_Call)
        disconnect(d->m_Call, nullptr, this, nullptr);
    d->m_Call = call;
    // The Call bit is not touched, neither for null nor for a new call; the state is changed
    // separately.
    if (!call) {
        emit callChanged();
        return;
    }
    call->setParent(this);
    connect(call, &CallBasePtr::callStateChanged, this, &CommunicationSession::onCallStateChanged);
    connect(call, &CallBasePtr::videoStateChanged, this,
            [this, call](int state) { emit videoStateChanged(call, state); });
    connect(call, &CallBasePtr::opened, this, &CommunicationSession::callOpened);
    connect(call, &CallBasePtr::earlymediaReceived, this, &CommunicationSession::earlymediaReceived);
    // Passes on the call it was connected for, so that onCallClosed can compare it with the
    // current one.
    connect(call, &CallBasePtr::closed, this, [this, call] { onCallClosed(call); });
    connect(call, &CallBasePtr::typeChanged, this, &CommunicationSession::onCallTypeChanged);
    connect(call, &CallBasePtr::outgoingVideoBlockedChanged, this,
            &CommunicationSession::outgoingVideoBlockedChanged);
    connect(call, &CallBasePtr::recordingStateChanged, this, &CommunicationSession::callRecordingStateChanged);
    // The party made for a picked-up call is named after the caller it took over.
    connect(call, &CallBasePtr::pickedUp, this, [this, call] {
        if (d->m_Contact && d->m_Contact->isMadeForCall())
            d->m_Contact->setDisplayNameForCall(call->getRemoteDisplayName());
    });
    emit callChanged();
}

void CommunicationSession::onCallStateChanged(CallBasePtr* call)
{
    const int state = call->getCallState();
    emit callStateChanged(call, state);
    // Remote ringing gets its own signal on top of the general one, and after it.
    if (state == CallBasePtr::RemoteRinging)
        emit ringing(call);
}

void CommunicationSession::onCallClosed(CallBasePtr* call)
{
    emit callClosed();
    // A receiver of callClosed may have put another call in place by now. That call and the Call
    // bit must then stay.
    if (d->m_Call != call)
        return;
    disconnect(call, nullptr, this, nullptr);
    d->m_Call = nullptr;
    // This runs inside the call's own closed signal, so the object has to live until control is
    // back in the event loop.
    call->deleteLater();
    emit callChanged();
    // Only the Call bit goes: a conversation with Call and Chat set keeps Chat. The call is
    // already null when listeners hear of the new state.
    setState(d->m_State & ~uint(Call));
}

} // namespace Controllers
} // namespace Zelq
