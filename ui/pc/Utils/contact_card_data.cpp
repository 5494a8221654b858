#include "Utils/contact_card_data.h"

#include "Providers/factory.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

ContactCardData::ContactCardData(Zelq::Sessions::SessionManagerBase* sessionManager,
                                 Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                 Zelq::Contacts::IContact* contact,
                                 Zelq::Configuration::Config* config, Providers::Factory* factory,
                                 Zelq::Controllers::Search::SearchController* searchController,
                                 QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_Contacts(contacts)
    , m_Contact(contact)
    , m_Config(config)
    , m_Factory(factory)
    , m_SearchController(searchController)
{
    if (factory) {
        m_ActionsProvider = factory->createActionsProvider(this, true, config);
        m_ActionsProvider->setActionSource(contact);
    }
}

void ContactCardData::setMode(int mode)
{
    if (mode != ENone && !isEditable())
        mode = EReadOnly;
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    emit modeChanged();
}

Zelq::Contacts::ContactPtr ContactCardData::getContact() const { return m_Contact; }

void ContactCardData::setContact(const Zelq::Contacts::ContactPtr& contact)
{
    if (contact == m_Contact)
        return;
    m_Contact = contact;
    emit contactChanged();
}

void ContactCardData::showContact(const Zelq::Contacts::ContactPtr& contact, int mode)
{
    setContact(contact);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact.Ptr());
    setMode(mode);
    if (contact && m_Factory)
        m_Factory->syncContact(contact.Ptr());
}

QObject* ContactCardData::getContactObject() const { return m_Contact.Ptr(); }

QObject* ContactCardData::getActionsProviderObject() const { return m_ActionsProvider; }

// Only a stored contact of the list can be edited; the own card never.
bool ContactCardData::isEditable() const
{
    if (!m_Contact || !m_Contacts)
        return false;
    if (m_Contact == m_Contacts->ownContact())
        return false;
    if (m_Contact->isAdHoc() || m_Contact->isNotStored() || m_Contact->isOutsideList())
        return false;
    return !m_Contacts->findStoredContact(m_Contact.Ptr(), false).isNull();
}

} // namespace Utils
