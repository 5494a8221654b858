/*
 * Holds the state of one meeting and records the commands given to it. The setters for state,
 * name, details and error code store the value first and then signal, and only when it differs, so
 * slots read the new value and repeats are silent. The commands record a request and change no
 * field here.
 */
#include <Zelq/Sessions/OndrelSession.h>

#include <Zelq/Sessions/OndrelParticipant.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Sessions {

OndrelSession::OndrelSession(QObject* parent) : QObject(parent) {}

Ondrel::CloseCode OndrelSession::getCloseCode() const { return m_CloseCode; }
OndrelSession::ErrorCode OndrelSession::getErrorCode() const { return m_ErrorCode; }
QString OndrelSession::getSessionName() const { return m_SessionName; }
int OndrelSession::getState() const { return m_State; }
OndrelParticipant* OndrelSession::getOwnParticipant() const { return m_OwnParticipant; }
QObject* OndrelSession::getOwnParticipantObject() const { return m_OwnParticipant; }

// Unlike the other setters this emits nothing, so the new code is not announced from here.
void OndrelSession::setCloseCode(Ondrel::CloseCode code) { m_CloseCode = code; }

void OndrelSession::setErrorCode(ErrorCode code)
{
    if (code == m_ErrorCode)
        return;
    m_ErrorCode = code;
    emit errorCodeChanged();
}

void OndrelSession::setSessionName(const QString& name)
{
    if (name == m_SessionName)
        return;
    m_SessionName = name;
    emit sessionNameChanged();
}

void OndrelSession::setState(int state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

void OndrelSession::setDetails(const QVariantMap& details)
{
    if (details == m_Details)
        return;
    m_Details = details;
    emit detailsChanged();
}

void OndrelSession::muteAll(bool mute)
{
    Simulation::recordRequest(QStringLiteral("meeting.muteAll"), {{QStringLiteral("mute"), mute}});
}

void OndrelSession::closeConference()
{
    Simulation::recordRequest(QStringLiteral("meeting.closeConference"));
}

void OndrelSession::muteParticipant(const QString& participant, bool mute)
{
    Simulation::recordRequest(QStringLiteral("meeting.muteParticipant"),
                              {{QStringLiteral("participant"), participant}, {QStringLiteral("mute"), mute}});
    // The request above is recorded even when refused; a missing own participant counts as not
    // being the owner.
    if (!m_OwnParticipant || !m_OwnParticipant->isOwner())
        KWO_LOG(4) << "Zelq: muteParticipant: refused for " << participant;
}

void OndrelSession::dismissParticipant(const QString& participant)
{
    Simulation::recordRequest(QStringLiteral("meeting.dismissParticipant"),
                              {{QStringLiteral("participant"), participant}});
    // The same owner rule as in muteParticipant(): a refusal shows only in the log.
    if (!m_OwnParticipant || !m_OwnParticipant->isOwner())
        KWO_LOG(4) << "Zelq: dismissParticipant: refused for " << participant;
}

// Takes ownership of the participant. The previous one is deleted here, so pointers to it must not
// be kept; null just clears it. The equality test has to come first, or setting the same object
// again would delete it.
void OndrelSession::setOwnParticipant(OndrelParticipant* participant)
{
    if (participant == m_OwnParticipant)
        return;
    delete m_OwnParticipant.data();
    m_OwnParticipant = participant;
    if (participant)
        participant->setParent(this);
    emit ownParticipantChanged();
}

} // namespace Sessions
} // namespace Zelq
