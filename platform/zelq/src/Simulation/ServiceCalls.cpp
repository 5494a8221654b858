// The control object's call operations: each a delegation to the call server.
#include <Zelq/Simulation/Service.h>

#include "Simulation/CallServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <Zelq/MediaEngine/CallBasePtr.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

using MediaEngine::CallBasePtr;

QString Service::incomingCall(const QString& from, const QVariantMap& opts)
{
    return m_CallServer->incomingCall(from, opts);
}
void Service::remoteAnswer(const QString& id) { m_CallServer->remoteAnswer(id); }
void Service::remoteBusy(const QString& id) { m_CallServer->remoteEnd(id, CallBasePtr::EndBusy, "remoteBusy"); }
void Service::remoteDecline(const QString& id)
{
    m_CallServer->remoteEnd(id, CallBasePtr::EndDeclined, "remoteDecline");
}
void Service::remoteHangUp(const QString& id)
{
    m_CallServer->remoteEnd(id, CallBasePtr::EndRemoteHangUp, "remoteHangUp");
}
void Service::remoteHold(const QString& id, bool held) { m_CallServer->remoteHold(id, held); }
void Service::earlyMedia(const QString& id) { m_CallServer->earlyMedia(id); }
void Service::setRecordingState(const QString& id, int state)
{
    m_CallServer->setRecordingState(m_CallServer->callIdFor(id), state);
}
void Service::setCallSessionLost(const QString& id, bool lost)
{
    m_CallServer->setSessionLost(m_CallServer->callIdFor(id), lost);
}
// Also takes a conversation's JID for that conversation's newest call.
void Service::setCallState(const QString& id, int state)
{
    m_CallServer->setCallState(m_CallServer->callIdFor(id), state);
}
QString Service::lastCallId() const { return m_CallServer->lastCallId(); }
void Service::setAutoAnswerOutgoing(bool autoAnswer) { m_CallServer->setAutoAnswerOutgoing(autoAnswer); }
void Service::startRemoteVideo(const QString& id) { m_CallServer->setVideoState(id, 3); }

QString Service::newVoicemail(const QString& from, int seconds, bool read, bool fax)
{
    return m_Account->addVoicemail(from, seconds, read, fax);
}

void Service::setVoicemailMediaState(const QString& entry, int state)
{
    if (!m_Account->setVoicemailMediaState(entry, state))
        KWO_LOG(3) << "Zelq: setVoicemailMediaState: no voicemail " << entry;
}

QString Service::addHistoryEntry(const QVariantMap& entry) { return m_Account->addHistoryEntry(entry); }

} // namespace Simulation
} // namespace Zelq
