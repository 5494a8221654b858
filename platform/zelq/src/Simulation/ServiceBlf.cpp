// The control object's operations for the busy-lamp field.
#include <Zelq/Client.h>
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

namespace {
// Drives the busy-lamp field of the client's open session: it changes a contact's lamp state, asks
// for a sync or announces a shutdown. The two lamp operations resolve the given name through the
// account model to a contact of the session, then work on that contact and on the session's lamp
// controller. Missing objects along the way become null pointers, which the operations test before
// acting.
Contacts::IContact* contactNamed(Sessions::SessionManagerBase* session, const AccountModel* account,
                                 const QString& idOrJid)
{
    if (!session || !session->contactsManager())
        return nullptr;
    // An id the account knows is turned into its JID. Otherwise, or without an account, the text
    // itself is tried as a JID.
    const ContactRecord* record = account ? account->contact(idOrJid) : nullptr;
    return session->contactsManager()->getContactByJid(record ? record->jid : idOrJid).Ptr();
}

Contacts::BlfController* blfOf(Sessions::SessionManagerBase* session)
{
    Sessions::Sip::Utils::BlfHolder* holder = session ? session->getBlf() : nullptr;
    return holder ? holder->blfController() : nullptr;
}
} // namespace

// The caller is kept for state 3 only: state 3 with caller "100" stores "100", while state 1
// stores an empty string and so replaces an earlier caller.
void Service::setBlfState(const QString& contact, int state, const QString& remoteCaller)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Contacts::IContact* target = contactNamed(session, m_Account, contact);
    if (!target) {
        KWO_LOG(4) << "Zelq: setBlfState: unknown contact " << contact;
        return;
    }
    // The caller is known before the line reports its new state.
    if (Contacts::BlfController* blf = blfOf(session))
        blf->setRemoteCaller(target->getId(), state == 3 ? remoteCaller : QString());
    // Runs without a lamp controller too; then only the contact's state changes.
    target->setBlfState(state);
    applied("setBlfState");
}

void Service::requestBlfContactSync(const QString& contact)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Contacts::BlfController* blf = blfOf(session);
    Contacts::IContact* target = contactNamed(session, m_Account, contact);
    // Both are needed here, unlike in setBlfState, since the controller does the sync. Without a
    // session both are null, so this test covers that case as well.
    if (!blf || !target) {
        KWO_LOG(4) << "Zelq: requestBlfContactSync: no controller or unknown contact " << contact;
        return;
    }
    blf->requestSync(target);
}

void Service::shutDownSession()
{
    if (Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr)
        session->announceShutdown();
}

} // namespace Simulation
} // namespace Zelq
