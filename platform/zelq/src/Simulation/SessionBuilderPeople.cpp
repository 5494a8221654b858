/*
 * Carries the people server's line-state and sync signals into the session's contacts and
 * busy-lamp controller. The signals name a person by jid, so each handler first turns that into a
 * contact of this session.
 */
#include "Simulation/SessionBuilder.h"

#include "Simulation/Parts.h"
#include "Simulation/PeopleServer.h"

#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
// Null while the session has no holder, so callers check the result before use.
Contacts::BlfController* sessionBlf(Sessions::SessionManagerBase* session)
{
    Sessions::Sip::Utils::BlfHolder* holder = session->getBlf();
    return holder ? holder->blfController() : nullptr;
}

// Null when the session has no contacts manager; callers also treat a null contact as an unknown
// jid.
Contacts::IContact* contactOf(Sessions::SessionManagerBase* session, const QString& jid)
{
    const Utils::SharedPointer<Contacts::Contacts> contacts = session->contactsManager();
    return contacts ? contacts->getContactByJid(jid).Ptr() : nullptr;
}
} // namespace

void SessionBuilder::followPeople(Sessions::SessionManagerBase* session)
{
    PeopleServer* people = Simulation::people();
    if (!people)
        return;
    // Contact and controller are looked up on each signal, so one that appears after this call is
    // still found.
    QObject::connect(people, &PeopleServer::blfStateChanged, session,
                     [session](const QString& jid, int state, const QString& remoteCaller) {
                         Contacts::IContact* contact = contactOf(session, jid);
                         if (!contact)
                             return;
                         // The caller is known before the line reports its new state.
                         if (Contacts::BlfController* blf = sessionBlf(session))
                             blf->setRemoteCaller(contact->getId(), remoteCaller);
                         // Set even without a busy-lamp controller; only the remote caller is then
                         // left out.
                         contact->setBlfState(state);
                     });
    QObject::connect(people, &PeopleServer::blfSyncRequested, session, [session](const QString& jid) {
        Contacts::BlfController* blf = sessionBlf(session);
        Contacts::IContact* contact = contactOf(session, jid);
        if (blf && contact)
            blf->requestSync(contact);
    });
}

} // namespace Simulation
} // namespace Zelq
