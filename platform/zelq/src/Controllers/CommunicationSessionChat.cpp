// The chat half of a conversation.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/PluvoConversation.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

ChatInterface* CommunicationSession::getChat() const { return d->m_Chat; }

bool CommunicationSession::chatActive() const { return d->m_ChatActive; }

void CommunicationSession::setChat(ChatInterface* chat, bool incoming)
{
    if (!chat || d->m_Chat == chat)
        return;
    if (d->m_Chat)
        closeChat();
    chat->setParent(this);
    chat->setChatActive(d->m_ChatActive);
    // The participants show who types.
    connect(chat, &ChatInterface::typersChanged, this, [this](const QStringList& typers) {
        for (Data::CommsSessionParticipant* participant : d->m_Participants.getParticipants()) {
            // A participant without a contact of its own is known by its address.
            Contacts::IContact* contact = participant->getContact();
            const QString address = contact ? contact->getJid() : participant->getName();
            participant->setTyper(!address.isEmpty() && typers.contains(address, Qt::CaseInsensitive));
        }
    });
    if (d->m_Pluvo && !chat->getPluvoConversation()) {
        // Named as the service shows it: the room's name, its subject, else the other party.
        QString title = !chat->getRoomName().isEmpty() ? chat->getRoomName() : chat->getSubject();
        if (title.isEmpty() && d->m_Contact)
            title = d->m_Contact->getDisplayName();
        if (title.isEmpty())
            title = d->m_Jid;
        chat->setPluvoConversation(new PluvoConversation(
            d->m_Jid, isGroup() ? PluvoConversation::Space : PluvoConversation::One2One, d->m_Contact, title));
    }
    d->m_Chat = chat;
    setState(getState() | Chat, incoming);
}

void CommunicationSession::setChatActive(bool active)
{
    if (active == d->m_ChatActive)
        return;
    d->m_ChatActive = active;
    if (d->m_Chat)
        d->m_Chat->setChatActive(active);
    emit chatActiveChanged();
}

void CommunicationSession::acceptChat()
{
    if (!d->m_Chat)
        return;
    Simulation::recordRequest(QStringLiteral("chat.accept"),
                              {{QStringLiteral("conversation"), d->m_Chat->getChatId()}});
    setChatActive(true);
}

void CommunicationSession::closeChat()
{
    ChatInterface* chat = d->m_Chat;
    if (!chat)
        return;
    d->m_Chat = nullptr;
    setChatActive(false);
    chat->close();
    setState(getState() & ~uint(Chat));
    // Receivers of closed() may still hold it during this event.
    chat->deleteLater();
}

} // namespace Controllers
} // namespace Zelq
