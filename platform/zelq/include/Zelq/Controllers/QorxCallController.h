#pragma once

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Qorx/QorxCallback.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace MediaEngine {
class CallBasePtr;
}
namespace Controllers {

// The calls of the user's other devices that the services interface controls (call types
// Qorx and QorxConference): they ring through the call controller without media here, or,
// announced by the services interface, wait in Idle on this controller alone.
class QorxCallController : public QObject
{
    Q_OBJECT
public:
    explicit QorxCallController(QObject* parent = nullptr) : QObject(parent) {}

    // The calls the services interface announced that have not ended, oldest first.
    QList<MediaEngine::CallBasePtr*> getCalls() const
    {
        QList<MediaEngine::CallBasePtr*> calls;
        for (const QPointer<MediaEngine::CallBasePtr>& call : m_Calls)
            if (call && call->getCallState() != MediaEngine::CallBasePtr::Disconnected)
                calls.append(call);
        return calls;
    }

    // The first announced call still waiting in Idle for the user's answer, or null.
    MediaEngine::CallBasePtr* getUnansweredIncomingCall() const
    {
        for (MediaEngine::CallBasePtr* call : getCalls())
            if (call->getCallState() == MediaEngine::CallBasePtr::Idle)
                return call;
        return nullptr;
    }
    // The first answered call that goes on, a connected one before one on hold; or null.
    MediaEngine::CallBasePtr* getActiveCall() const
    {
        MediaEngine::CallBasePtr* other = nullptr;
        for (MediaEngine::CallBasePtr* call : getCalls()) {
            if (call->getCallState() == MediaEngine::CallBasePtr::Connected)
                return call;
            if (!other && call->getCallState() != MediaEngine::CallBasePtr::Idle)
                other = call;
        }
        return other;
    }

    // Takes an announced call (it waits in Idle) and reports it; an ended call is dropped.
    void takeIncomingCall(MediaEngine::CallBasePtr* call)
    {
        call->setParent(this);
        m_Calls.append(call);
        connect(call, &MediaEngine::CallBasePtr::callStateChanged, this, [this](MediaEngine::CallBasePtr* changed) {
            if (changed->getCallState() == MediaEngine::CallBasePtr::Disconnected) {
                m_Calls.removeAll(changed);
                changed->deleteLater();
            }
            emit callStateChanged(changed);
        });
        emit incomingCall(MediaEngine::Call(call));
    }

public slots:
    // Declines the waiting call, or else ends the active one.
    void endIncomingOrActiveCall()
    {
        if (MediaEngine::CallBasePtr* waiting = getUnansweredIncomingCall())
            waiting->close();
        else if (MediaEngine::CallBasePtr* active = getActiveCall())
            active->close();
    }

signals:
    void incomingCall(Zelq::MediaEngine::Call call);
    // An announced call changed state; an ended call is no longer among getCalls().
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    // The user answers such a call while another call is active.
    void confirmIncomingCall(Zelq::MediaEngine::CallBasePtr* incoming, Zelq::MediaEngine::CallBasePtr* active);
    // A request to the services interface about a call failed.
    void requestQorxCallErrorDialog(Zelq::Qorx::QorxCallback::Error error);

private:
    QList<QPointer<MediaEngine::CallBasePtr>> m_Calls;
};

} // namespace Controllers
} // namespace Zelq
