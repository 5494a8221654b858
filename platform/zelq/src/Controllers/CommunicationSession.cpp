#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/ChatModel.h>

namespace Zelq {
namespace Controllers {

CommunicationSession::CommunicationSession(QObject* parent) : QObject(parent) {}

CommunicationSession::~CommunicationSession()
{
    emit aboutToBeDestroyed();
}

uint CommunicationSession::getState() const { return m_State; }

MediaEngine::CallBasePtr* CommunicationSession::getCall() const { return m_Call; }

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

void CommunicationSession::setCall(MediaEngine::CallBasePtr* call)
{
    if (m_Call == call)
        return;
    if (m_Call)
        disconnect(m_Call, nullptr, this, nullptr);
    m_Call = call;
    if (!call)
        return;
    call->setParent(this);
    connect(call, &MediaEngine::CallBasePtr::callStateChanged, this,
            [this, call](int state) { emit callStateChanged(call, state); });
    connect(call, &MediaEngine::CallBasePtr::videoStateChanged, this,
            [this, call](int state) { emit videoStateChanged(call, state); });
    connect(call, &MediaEngine::CallBasePtr::closed, this, &CommunicationSession::callClosed);
}

} // namespace Controllers
} // namespace Zelq
