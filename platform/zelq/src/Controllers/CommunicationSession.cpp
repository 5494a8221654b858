#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Controllers {

using MediaEngine::CallBasePtr;

CommunicationSession::CommunicationSession(QObject* parent) : Actions::Source(parent)
{
    followConversationServer();
    followXmppSession();
}

CommunicationSession::CommunicationSession(const QString& jid, QObject* parent)
    : Actions::Source(parent), m_Jid(jid)
{
    followConversationServer();
    followXmppSession();
}

CommunicationSession::~CommunicationSession()
{
    announceRemoval();
    // It reads m_Participants, which goes before the session's children do.
    delete m_MentionCandidates;
}

void CommunicationSession::announceRemoval()
{
    if (m_RemovalAnnounced)
        return;
    m_RemovalAnnounced = true;
    emit aboutToBeDestroyed();
}

QString CommunicationSession::jid() const { return m_Jid; }

uint CommunicationSession::getState() const { return m_State; }

CallBasePtr* CommunicationSession::getCall() const { return m_Call; }

Models::ChatModel* CommunicationSession::getChatModel()
{
    if (!m_ChatModel)
        m_ChatModel = new Models::ChatModel(this);
    return m_ChatModel;
}

Models::CommsSessionParticipants* CommunicationSession::getParticipants() { return &m_Participants; }

void CommunicationSession::setState(uint state, bool incoming)
{
    const uint old = m_State;
    if (old == state)
        return;
    m_State = state;
    emit sessionStateChanged(this, old, state, incoming, false);
}

QObject* CommunicationSession::callObject() const { return getCall(); }
QObject* CommunicationSession::chatObject() const { return m_Chat.data(); }
QObject* CommunicationSession::contactObject() const { return getContact(); }
QObject* CommunicationSession::shareObject() const { return m_Share.data(); }

void CommunicationSession::setMyRoomSession(bool myRoom)
{
    if (myRoom == m_MyRoom)
        return;
    m_MyRoom = myRoom;
    emit myRoomSessionChanged();
}

void CommunicationSession::setCrossLaunchSession(bool crossLaunch)
{
    if (crossLaunch == m_CrossLaunch)
        return;
    m_CrossLaunch = crossLaunch;
    emit crossLaunchSessionChanged();
}

void CommunicationSession::setCall(CallBasePtr* call)
{
    if (m_Call == call)
        return;
    if (m_Call)
        disconnect(m_Call, nullptr, this, nullptr);
    m_Call = call;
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
    connect(call, &CallBasePtr::closed, this, [this, call] { onCallClosed(call); });
    connect(call, &CallBasePtr::typeChanged, this, &CommunicationSession::onCallTypeChanged);
    connect(call, &CallBasePtr::outgoingVideoBlockedChanged, this,
            &CommunicationSession::outgoingVideoBlockedChanged);
    connect(call, &CallBasePtr::recordingStateChanged, this, &CommunicationSession::callRecordingStateChanged);
    // The party made for a picked-up call is named after the caller it took over.
    connect(call, &CallBasePtr::pickedUp, this, [this, call] {
        if (m_Contact && m_Contact->isMadeForCall())
            m_Contact->setDisplayNameForCall(call->getRemoteDisplayName());
    });
    emit callChanged();
}

void CommunicationSession::onCallStateChanged(CallBasePtr* call)
{
    const int state = call->getCallState();
    emit callStateChanged(call, state);
    if (state == CallBasePtr::RemoteRinging)
        emit ringing(call);
}

void CommunicationSession::onCallClosed(CallBasePtr* call)
{
    emit callClosed();
    if (m_Call != call)
        return;
    disconnect(call, nullptr, this, nullptr);
    m_Call = nullptr;
    call->deleteLater();
    emit callChanged();
    setState(m_State & ~uint(Call));
}

} // namespace Controllers
} // namespace Zelq
