// Guests entering and leaving a conversation, and the user's own personal room.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"
#include "SessionAbove.h"

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isOwnMyRoomSession() const
{
    if (!isMyRoomSession())
        return false;
    // A room the user owns, or the one the personal-room controller knows as the user's.
    if (isSessionOwner())
        return true;
    // The signed-in session above the conversations controller knows the own room.
    Sessions::SessionManagerBase* session = sessionAbove(this);
    return session && session->myroomController() && session->myroomController()->isMyRoomChat(d->m_Jid);
}

void CommunicationSession::reportGuest(const Contacts::ContactPtr& contact, bool isGuest)
{
    if (!contact)
        return;
    d->m_Guests.insert(contact->getDisplayName(), contact);
    emit showGuestNotification(this, contact, isGuest);
}

void CommunicationSession::reportGuestGone(const QString& name)
{
    const Contacts::ContactPtr contact = d->m_Guests.take(name);
    if (contact)
        emit hideGuestNotification(this, contact);
}

} // namespace Controllers
} // namespace Zelq
