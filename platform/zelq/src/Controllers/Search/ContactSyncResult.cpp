#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Controllers {
namespace Search {

ContactSyncResult::ContactSyncResult(Contacts::IContact* contact, QObject* parent)
    : QObject(parent), m_Contact(contact)
{
}

Contacts::IContact* ContactSyncResult::getContact() const { return m_Contact; }

void ContactSyncResult::complete(const QMap<Contacts::Properties::Key, QVariant>& properties,
                                 bool multiple)
{
    m_Properties = properties;
    m_Multiple = multiple;
    emit syncDone();
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
