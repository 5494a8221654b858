#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Models {

TimelineEntry::TimelineEntry(QObject* parent) : Actions::Source(parent) {}

Contacts::IContact* TimelineEntry::getContact() const { return m_Contact; }
QObject* TimelineEntry::getPartyObject() const { return m_Contact.data(); }
void TimelineEntry::setContact(Contacts::IContact* contact) { m_Contact = contact; }

void TimelineEntry::setNewComms(bool newComms)
{
    if (m_NewComms == newComms)
        return;
    m_NewComms = newComms;
    emit newCommsChanged();
}

} // namespace Models
} // namespace Zelq
