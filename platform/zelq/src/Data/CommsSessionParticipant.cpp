#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Data {

CommsSessionParticipant::CommsSessionParticipant(QObject* parent) : Actions::Source(parent) {}

Contacts::IContact* CommsSessionParticipant::getContact() const { return m_Contact; }
void CommsSessionParticipant::setContact(Contacts::IContact* contact) { m_Contact = contact; }

QString CommsSessionParticipant::getName() const
{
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

} // namespace Data
} // namespace Zelq
