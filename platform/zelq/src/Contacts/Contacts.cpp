#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

Contacts::Contacts(QObject* parent) : QObject(parent), m_OwnContact(new IContact(this)) {}
Contacts::~Contacts() = default;

Utils::SharedPointer<IContact> Contacts::ownContact() const { return m_OwnContact; }

} // namespace Contacts
} // namespace Zelq
