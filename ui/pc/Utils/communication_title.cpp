/*
 * Picks a short title straight from the conversation's chat, contact or address, without needing a
 * session manager or the user interface helper.
 */
#include "Utils/communication_title.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>

namespace Utils {

QString formCommunicationTitle(const Zelq::Controllers::CommunicationSession* session)
{
    if (!session)
        return QString();
    if (session->isGroup()) {
        const Zelq::Controllers::ChatInterface* chat = session->getChat();
        // A group never takes a contact's name; without a subject it falls to its address.
        if (chat && !chat->getSubject().isEmpty())
            return chat->getSubject();
        return session->jid();
    }
    const Zelq::Contacts::IContact* contact = session->getContact();
    if (contact && !contact->getDisplayName().isEmpty())
        return contact->getDisplayName();
    return session->jid();
}

} // namespace Utils
