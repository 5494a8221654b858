/*
 * Looks up the contact for a chat participant through the contacts manager's getCreateContact, and
 * gives null when there is no manager.
 */
#include "Utils/Search/chat_messages_model.h"

#include <Zelq/Contacts/Contacts.h>

namespace Utils {
namespace Search {

Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ChatMessagesModel::getContact(const QString& participant)
{
    Zelq::Contacts::Contacts* contacts = m_ContactsManager.Ptr();
    return contacts ? contacts->getCreateContact(participant, true, false) : nullptr;
}

} // namespace Search
} // namespace Utils
