#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Data {

CommsSessionParticipant::CommsSessionParticipant(QObject* parent) : Actions::Source(parent) {}

Contacts::IContact* CommsSessionParticipant::getContact() const { return m_Contact; }
void CommsSessionParticipant::setContact(Contacts::IContact* contact) { m_Contact = contact; }

} // namespace Data
} // namespace Zelq
