// The control object's people operations that need the open session's contacts first: the
// busy-lamp field and contact properties.
#include <Zelq/Simulation/Service.h>

#include "Simulation/PeopleServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>

namespace Zelq {
namespace Simulation {

namespace {
// The open session's contact named by JID or account id, or null.
Contacts::IContact* contactNamed(Sessions::SessionManagerBase* session, const AccountModel* account,
                                 const QString& idOrJid)
{
    // Without an open session or its contacts manager nothing can be found, and both cases give
    // the same null as an unknown contact.
    if (!session || !session->contactsManager())
        return nullptr;
    // The account is asked first, so an account id is turned into its JID. Without an account or a
    // matching record the text itself is taken as the JID.
    const ContactRecord* record = account ? account->contact(idOrJid) : nullptr;
    return session->contactsManager()->getContactByJid(record ? record->jid : idOrJid).Ptr();
}

// Null when there is no session, no holder, or a holder that has no controller at the moment;
// callers need only one test.
Contacts::BlfController* blfOf(Sessions::SessionManagerBase* session)
{
    Sessions::Sip::Utils::BlfHolder* holder = session ? session->getBlf() : nullptr;
    return holder ? holder->blfController() : nullptr;
}
} // namespace

void Service::setBlfState(const QString& contact, int state, const QString& remoteCaller)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    // The look-up serves only as a check. The name is passed on as it was given, not as the JID
    // found for it.
    if (!contactNamed(session, m_Account, contact)) {
        KWO_LOG(4) << "Zelq: setBlfState: unknown contact " << contact;
        return;
    }
    m_People->setBlfState(contact, state, remoteCaller);
    applied("setBlfState");
}

void Service::requestBlfContactSync(const QString& contact)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    // Two conditions share one message: the controller has to exist and the contact has to be
    // known. Unlike setBlfState, this operation does not call applied().
    if (!blfOf(session) || !contactNamed(session, m_Account, contact)) {
        KWO_LOG(4) << "Zelq: requestBlfContactSync: no controller or unknown contact " << contact;
        return;
    }
    m_People->requestBlfContactSync(contact);
}

bool Service::changeContactProperties(const QString& contact, const QVariantMap& properties)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager()
                                                                : Utils::SharedPointer<Contacts::Contacts>();
    if (!contacts) {
        KWO_LOG(4) << "Zelq: changeContactProperties: no open session";
        return false;
    }
    // The word "own" selects the user's own contact. Other text goes straight to the JID look-up,
    // so an account id is not translated here as contactNamed() would do.
    Utils::SharedPointer<Contacts::IContact> target =
        contact == QLatin1String("own") ? contacts->ownContact() : contacts->getContactByJid(contact);
    if (!target) {
        KWO_LOG(4) << "Zelq: changeContactProperties: unknown contact";
        return false;
    }
    m_People->changeContactProperties(contact, properties);
    applied("changeContactProperties");
    // True means that the contact was found and the change handed on; it says nothing about
    // whether a property took a new value.
    return true;
}

} // namespace Simulation
} // namespace Zelq
