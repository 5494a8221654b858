// Guests entering and leaving a conversation, and the user's own personal room.
#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Controllers/ChatInterface.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isOwnMyRoomSession() const
{
    const ChatInterface* chat = getChat();
    return isMyRoomSession() && chat && chat->isOwner();
}

void CommunicationSession::reportGuest(const Contacts::ContactPtr& contact, bool isGuest)
{
    if (!contact)
        return;
    m_Guests.insert(contact->getDisplayName(), contact);
    emit showGuestNotification(this, contact, isGuest);
}

void CommunicationSession::reportGuestGone(const QString& name)
{
    const Contacts::ContactPtr contact = m_Guests.take(name);
    if (contact)
        emit hideGuestNotification(this, contact);
}

} // namespace Controllers
} // namespace Zelq
