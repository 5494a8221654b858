#pragma once

#include <Zelq/Qorx/QorxCallback.h>

#include <QObject>

namespace Zelq {
namespace MediaEngine {
class CallBasePtr;
}
namespace Controllers {

// The calls of the user's other devices that the services interface controls (call types
// Qorx and QorxConference): they ring through the call controller without media here.
class QorxCallController : public QObject
{
    Q_OBJECT
public:
    explicit QorxCallController(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // The user answers such a call while another call is active.
    void confirmIncomingCall(Zelq::MediaEngine::CallBasePtr* incoming, Zelq::MediaEngine::CallBasePtr* active);
    // A request to the services interface about a call failed.
    void requestQorxCallErrorDialog(Zelq::Qorx::QorxCallback::Error error);
};

} // namespace Controllers
} // namespace Zelq
