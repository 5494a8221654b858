#include "Utils/communications_drag_drop_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QStringList>

namespace Utils {

namespace {
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

QStringList splitIds(const QString& ids) { return ids.split(QLatin1Char(','), Qt::SkipEmptyParts); }

bool isConnectedOrHeld(const CallBasePtr* call)
{
    return call->getCallState() == CallBasePtr::Connected
           || call->getCallState() == CallBasePtr::OnHold;
}

// Calls placed through the server-side services (types 2 and 5) join only each other.
bool isServerCall(const CallBasePtr* call)
{
    return call->getType() == CallBasePtr::Qorx || call->getType() == CallBasePtr::QorxConference;
}
} // namespace

CommunicationsDragDropHandler::CommunicationsDragDropHandler(
    Zelq::Sessions::SessionManagerBase* session, bool transferAvailable,
    CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : QObject(parent),
      m_Controller(session ? session->commsSessionController() : nullptr),
      m_ContactsManager(session ? session->contactsManager()
                                : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>()),
      m_UiHelper(uiHelper),
      m_TransferAvailable(transferAvailable)
{
}

QString CommunicationsDragDropHandler::mergeSelections(const QString& actives,
                                                       const QString& contacts) const
{
    if (contacts.isEmpty())
        return actives;
    if (actives.isEmpty())
        return contacts;
    return actives + QLatin1Char(',') + contacts;
}

bool CommunicationsDragDropHandler::isAnyContactOffline(const QString& ids) const
{
    if (!m_ContactsManager)
        return false;
    for (const QString& id : splitIds(ids)) {
        const auto contact = m_ContactsManager->getContact(id.toInt());
        if (!contact)
            continue;
        // Looked up, not made: a contact without presence data is not offline.
        const auto* presence = contact->findChild<Zelq::Presence::PresenceData*>(
            QString(), Qt::FindDirectChildrenOnly);
        if (presence && presence->internalPresence() == Zelq::Presence::PresenceState::Offline)
            return true;
    }
    return false;
}

CommunicationSession* CommunicationsDragDropHandler::sessionOfContact(int contactId) const
{
    if (!m_Controller)
        return nullptr;
    for (CommunicationSession* session : m_Controller->getSessions()) {
        if (session->getContact() && session->getContact()->getId() == contactId)
            return session;
    }
    return nullptr;
}

bool CommunicationsDragDropHandler::canContactsJoin(CommunicationSession* target,
                                                    const QString& ids) const
{
    if (!target->isAllowedToInvite())
        return false;
    if (!m_ContactsManager)
        return true;
    const uint state = target->getState();
    for (const QString& id : splitIds(ids)) {
        const auto contact = m_ContactsManager->getContact(id.toInt());
        if (!contact)
            continue;
        if ((state & CommunicationSession::Call) && contact->getCallNumberKind() == 0)
            return false;
        if ((state & CommunicationSession::Chat) && contact->getImAddress().isEmpty())
            return false;
    }
    return true;
}

bool CommunicationsDragDropHandler::checkDropAllowed(CommunicationSession* target,
                                                     const QString& ids, bool containsContacts) const
{
    if (!target || ids.isEmpty())
        return false;
    const bool several = ids.contains(QLatin1Char(','));

    if (!several && !containsContacts) {
        CommunicationSession* dragged = sessionOfContact(ids.toInt());
        if (!dragged || dragged == target)
            return false;
        if (target->isMyRoomSession() || dragged->isMyRoomSession())
            return false;
        const CallBasePtr* targetCall = target->getCall();
        const CallBasePtr* draggedCall = dragged->getCall();
        if (!(target->isAllowedToInvite() || !targetCall || isConnectedOrHeld(targetCall)))
            return false;
        if (draggedCall && !isConnectedOrHeld(draggedCall))
            return false;
        const bool bothChat = target->chatActive() && dragged->chatActive();
        const bool bothCallsAlike =
            targetCall && draggedCall && isServerCall(targetCall) == isServerCall(draggedCall);
        return bothChat || bothCallsAlike;
    }
    if (containsContacts && target->isMyRoomSession())
        return !isAnyContactOffline(ids);
    if (several && target->callActive())
        return false;
    return canContactsJoin(target, ids);
}

void CommunicationsDragDropHandler::handleDropOnCommunication(CommunicationSession* target,
                                                              const QString& ids,
                                                              bool containsContacts)
{
    if (!target)
        return;
    const bool several = ids.contains(QLatin1Char(','));
    if (several || (containsContacts && target->isMyRoomSession())) {
        addParticipantsToSession(target, ids, containsContacts);
        return;
    }
    // One party onto a conversation is a transfer or conference choice for the user.
    KWO_LOG(3) << "No transfer or conference question for a single drop; nothing added";
}

void CommunicationsDragDropHandler::addParticipantsToSession(CommunicationSession* target,
                                                             const QString& ids,
                                                             bool containsContacts)
{
    if (!containsContacts) {
        // Dropped conversations move into the target: their own chats end.
        for (const QString& id : splitIds(ids)) {
            CommunicationSession* session = sessionOfContact(id.toInt());
            if (session && session->chatActive())
                session->closeChat();
        }
    }
    target->addParticipants(ids, QString());
}

} // namespace Utils
