/*
 * Holds the state of one participant in a conversation and tells listeners when it changes. Each
 * setter compares first and emits after storing, so a slot reads the new value and a repeated
 * value stays silent. Guest-pending and reader changes share the general changed() signal, while
 * the other flags have signals of their own.
 */
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Data {

namespace {
int nextParticipantId()
{
    static int s_Last = 0;
    // The first participant gets 1 and the next 2, so 0 is not handed out as an id.
    return ++s_Last;
}
} // namespace

CommsSessionParticipant::CommsSessionParticipant(QObject* parent)
    : Actions::Source(parent), m_Id(nextParticipantId())
{
}

Contacts::IContact* CommsSessionParticipant::getContact() const { return m_Contact; }
void CommsSessionParticipant::setContact(Contacts::IContact* contact) { m_Contact = contact; }

QString CommsSessionParticipant::getName() const
{
    // A set contact wins over m_Name, which is the fallback for participants without one.
    return m_Contact ? m_Contact->getDisplayName() : m_Name;
}

void CommsSessionParticipant::setTyper(bool typer)
{
    if (typer == m_Typer)
        return;
    m_Typer = typer;
    emit isTyperChanged();
}

void CommsSessionParticipant::setGuestPending(bool pending)
{
    if (pending == m_GuestPending)
        return;
    m_GuestPending = pending;
    emit changed();
}

void CommsSessionParticipant::setReader(bool reader)
{
    if (reader == m_Reader)
        return;
    m_Reader = reader;
    emit changed();
}

void CommsSessionParticipant::setChatAffiliation(int affiliation)
{
    if (affiliation == m_ChatAffiliation)
        return;
    m_ChatAffiliation = affiliation;
    emit chatAffiliationChanged();
}

void CommsSessionParticipant::setInCall(bool inCall)
{
    // An unchanged value ends here, so participantCallClosed follows a real change from in call to
    // not in call.
    if (inCall == m_InCall)
        return;
    m_InCall = inCall;
    emit inCallChanged();
    if (!inCall)
        emit participantCallClosed();
}

void CommsSessionParticipant::setCallMuted(bool muted)
{
    if (muted == m_Muted)
        return;
    m_Muted = muted;
    emit participantMuteChanged();
}

void CommsSessionParticipant::setCallHalfId(const QString& id)
{
    if (id == m_CallHalfId)
        return;
    m_CallHalfId = id;
    emit callHalfIdChanged();
}

void CommsSessionParticipant::setState(int state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

} // namespace Data
} // namespace Zelq
