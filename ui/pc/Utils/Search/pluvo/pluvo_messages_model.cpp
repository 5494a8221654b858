/*
 * Finds the contact behind a cloud hit by its cloud identifier, giving null when there is no
 * contacts manager.
 */
#include "Utils/Search/pluvo/pluvo_messages_model.h"

#include <Zelq/Contacts/Contacts.h>

namespace Utils {
namespace Search {

Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> PluvoMessagesModel::getContact(const QString& participant)
{
    Zelq::Contacts::Contacts* contacts = m_ContactsManager.Ptr();
    return contacts ? contacts->getCreateContactByPluvoId(participant, false) : nullptr;
}

} // namespace Search
} // namespace Utils
