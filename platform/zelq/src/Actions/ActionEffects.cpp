#include "Actions/ActionEffects.h"

#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Actions {

namespace {
Contacts::IContact* contactOf(QObject* object)
{
    if (auto* contact = qobject_cast<Contacts::IContact*>(object))
        return contact;
    if (auto* entry = qobject_cast<Models::TimelineEntry*>(object))
        return entry->getContact();
    return nullptr;
}

QList<Contacts::ContactPtr> contactsOf(Source& source)
{
    QList<Contacts::ContactPtr> contacts;
    if (auto* composite = qobject_cast<SourceComposite*>(&source)) {
        for (QObject* member : composite->getSources())
            if (Contacts::IContact* contact = contactOf(member))
                contacts.append(Contacts::ContactPtr(contact));
    } else if (Contacts::IContact* contact = contactOf(&source)) {
        contacts.append(Contacts::ContactPtr(contact));
    }
    return contacts;
}
} // namespace

void runCommunicationEffect(Action::Id id, Source& source, Sessions::SessionManagerBase* session)
{
    Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    if (!comms)
        return;
    const QList<Contacts::ContactPtr> contacts = contactsOf(source);
    if (contacts.isEmpty())
        return;
    switch (id) {
    case Action::AudioCall:
    case Action::QorxCall:
        comms->createCall(contacts, Contacts::Properties::Jid, id, false, false);
        break;
    case Action::VideoCall:
        comms->createCall(contacts, Contacts::Properties::Jid, id, true, false);
        break;
    case Action::Chat:
        comms->createChat(contacts, contacts.size() > 1, QString(), QString(), QString(), true, false);
        break;
    default:
        break;
    }
}

} // namespace Actions
} // namespace Zelq
