// The control object's operations on a conversation's participants and shares.
#include <Zelq/Simulation/Service.h>

#include "Simulation/Conversations.h"

#include <BrixClient/BrixClient.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

namespace Zelq {
namespace Simulation {

using Controllers::CommunicationSession;

namespace {

// The participant for a contact JID or a guest's name, or null.
Data::CommsSessionParticipant* findParticipant(CommunicationSession* session, const QString& who)
{
    // Returns the first match, so with two guests of the same name the one listed earlier is
    // found.
    for (Data::CommsSessionParticipant* participant : session->getParticipants()->getParticipants()) {
        Contacts::IContact* contact = participant->getContact();
        // A participant with a contact is matched by JID only, ignoring case. One without a
        // contact is matched by its exact name: "Ann" finds the guest "Ann", but "ann" does not.
        if ((contact && contact->getJid().compare(who, Qt::CaseInsensitive) == 0)
            || (!contact && participant->getName() == who))
            return participant;
    }
    return nullptr;
}

// Returns null if the conversation has no share or one of another type, and logs it. A null
// session gives null with no log line here. A non-null result therefore proves that the session
// exists too.
Share::ShareBrix* brixShare(CommunicationSession* session, const char* op)
{
    auto* share = session ? qobject_cast<Share::ShareBrix*>(session->getShare()) : nullptr;
    if (session && !share)
        KWO_LOG(4) << "Zelq: " << op << ": no share in " << session->jid();
    return share;
}

} // namespace

void Service::participantJoins(const QString& conversation, const QString& contact)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "participantJoins");
    // Someone already in the conversation is not added twice, and no update is signalled for them.
    if (session && !findParticipant(session, contact)) {
        auto* participant = new Data::CommsSessionParticipant;
        Utils::SharedPointer<Contacts::Contacts> contacts = m_Client->currentSession()->contactsManager();
        // Stays null for someone the contacts do not know; the participant is still added, without
        // a contact.
        Contacts::IContact* known = contacts ? contacts->getContactByJid(contact).Ptr() : nullptr;
        participant->setContact(known);
        // The given text becomes the name even for a known contact. For an unknown one it is what
        // findParticipant matches later, so participantLeaves must be given the same spelling.
        participant->setName(contact);
        // Compares pointers, so it holds only when the lookup returns the very object that stands
        // for the account's own contact. The test for known keeps two null pointers from counting
        // as equal.
        participant->setOwnParticipant(contacts && known && known == contacts->ownContact().Ptr());
        session->getParticipants()->addParticipant(participant);
        // Emitted after the list has changed, so that receivers reading it find the new
        // participant.
        emit session->participantUpdated();
    }
    applied("participantJoins");
}

void Service::participantLeaves(const QString& conversation, const QString& contact, int reason)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "participantLeaves");
    Data::CommsSessionParticipant* participant = session ? findParticipant(session, contact) : nullptr;
    if (participant) {
        // Recorded only when the participant was found, and before the removal. The reason is kept
        // in this record alone; the participant list does not get it.
        recordRequest(QStringLiteral("participant.left"),
                      {{QStringLiteral("contact"), contact}, {QStringLiteral("reason"), reason}});
        // The pointer is not used after this call.
        session->getParticipants()->removeParticipant(participant);
        emit session->participantUpdated();
    }
    applied("participantLeaves");
}

// Adds a pending guest by name, with no contact set here. There is no check for duplicates as in
// participantJoins: two requests for the same name give two entries.
void Service::guestRequest(const QString& conversation, const QString& name)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "guestRequest")) {
        auto* guest = new Data::CommsSessionParticipant;
        guest->setName(name);
        guest->setGuestPending(true);
        session->getParticipants()->addParticipant(guest);
        emit session->participantUpdated();
    }
    applied("guestRequest");
}

void Service::setParticipantReader(const QString& conversation, const QString& contact, bool reader)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setParticipantReader");
    // Changes the flag without emitting participantUpdated, unlike the operations that change the
    // list.
    if (Data::CommsSessionParticipant* participant = session ? findParticipant(session, contact) : nullptr)
        participant->setReader(reader);
    applied("setParticipantReader");
}

// With own true the share starts as Sharing, holds the floor and is set with false as second
// argument. With own false it starts as ViewingShare, without the floor, and is set with true.
void Service::startBrixShare(const QString& conversation, bool own)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "startBrixShare")) {
        auto* share = new Share::ShareBrix;
        // State and floor are set before the conversation gets the share, so it never sees a
        // half-prepared one.
        share->setState(own ? Share::ShareBase::Sharing : Share::ShareBase::ViewingShare);
        share->setFloorHolder(own);
        // Only an own share needs a handler, and one that is already there is kept.
        // stopShareOnError depends on it.
        if (own && !session->getShareHandler())
            session->setShareHandler(new Controllers::ShareHandler);
        session->setShare(share, !own);
    }
    applied("startBrixShare");
}

void Service::stopBrixShare(const QString& conversation)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "stopBrixShare");
    if (Share::ShareBrix* share = brixShare(session, "stopBrixShare")) {
        share->stop();
        // Clears the share bit and leaves the other state bits alone. The session is valid here
        // because brixShare returned a share.
        session->setState(session->getState() & ~uint(CommunicationSession::Share));
    }
    applied("stopBrixShare");
}

void Service::setShareState(const QString& conversation, int state)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setShareState");
    // The number is handed to the share unchecked. Without a brix share, brixShare logs and
    // nothing is set.
    if (Share::ShareBrix* share = brixShare(session, "setShareState"))
        share->setState(state);
    applied("setShareState");
}

// Moves the floor on a share that already runs; startBrixShare sets its first value.
void Service::setFloorHolder(const QString& conversation, bool floorHolder)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setFloorHolder");
    if (Share::ShareBrix* share = brixShare(session, "setFloorHolder"))
        share->setFloorHolder(floorHolder);
    applied("setFloorHolder");
}

void Service::failShare(const QString& conversation, int libError, int errorType)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "failShare");
    // Both numbers are cast to library enums without a range check, so they should be values those
    // enums define.
    if (Share::ShareBrix* share = brixShare(session, "failShare"))
        share->fail(BrixClient::BrixLIBERROR(libError), BrixClient::ErrorType(errorType));
    applied("failShare");
}

void Service::stopShareOnError(const QString& conversation, int error)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "stopShareOnError");
    // Works on the share handler, not on the share itself, so it needs a conversation where a
    // handler was set, for instance by startBrixShare with own true.
    if (session && session->getShareHandler())
        session->getShareHandler()->stopOnError(Controllers::ShareHandler::Error(error));
    else if (session)
        KWO_LOG(4) << "Zelq: stopShareOnError: no share handler in " << conversation;
    applied("stopShareOnError");
}

void Service::externalShareInvite(const QString& conversation, const QString& inviter, const QString& url)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "externalShareInvite")) {
        // The external share is created on the first invitation and reused afterwards: a second
        // invitation reaches the same object with its new inviter and address.
        if (!session->getExternalShare())
            session->setExternalShare(new Share::ShareExternal);
        session->getExternalShare()->receiveInvitation(inviter, url);
    }
    applied("externalShareInvite");
}

} // namespace Simulation
} // namespace Zelq
