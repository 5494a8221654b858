/*
 * Finds the contact whose JID or SIP address has a given user part, ignoring case and settling
 * several matches by the lowest id.
 */
#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>

#include <Kwo/Sip/Uri.h>

namespace Zelq {
namespace Contacts {

Utils::SharedPointer<IContact> Contacts::getContactByUserPart(const QString& userPart) const
{
    if (userPart.isEmpty())
        return {};
    IContact* found = nullptr;
    for (const QPointer<IContact>& contact : m_ById) {
        // Makes the result independent of table order: once 7 is found, 9 is skipped but 3 is
        // still tested.
        if (!contact || (found && found->getId() < contact->getId()))
            continue;
        for (const QString& address : {contact->getJid(), contact->getProperty(Properties::SipAddress).toString()}) {
            if (!address.isEmpty() && Kwo::Sip::userPartOf(address).compare(userPart, Qt::CaseInsensitive) == 0) {
                found = contact.data();
                // Leaves only the address loop; the scan goes on, because a lower id may follow.
                break;
            }
        }
    }
    return found;
}

} // namespace Contacts
} // namespace Zelq
