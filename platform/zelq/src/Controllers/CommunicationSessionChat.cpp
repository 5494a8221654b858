// The chat half of a conversation.
#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/PluvoConversation.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

ChatInterface* CommunicationSession::getChat() const { return m_Chat; }

bool CommunicationSession::chatActive() const { return m_ChatActive; }

void CommunicationSession::setChat(ChatInterface* chat, bool incoming)
{
    if (!chat || m_Chat == chat)
        return;
    if (m_Chat)
        closeChat();
    chat->setParent(this);
    chat->setChatActive(m_ChatActive);
    // The participants show who types.
    connect(chat, &ChatInterface::typersChanged, this, [this](const QStringList& typers) {
        for (Data::CommsSessionParticipant* participant : m_Participants.getParticipants()) {
            // A participant without a contact of its own is known by its address.
            Contacts::IContact* contact = participant->getContact();
            const QString address = contact ? contact->getJid() : participant->getName();
            participant->setTyper(!address.isEmpty() && typers.contains(address, Qt::CaseInsensitive));
        }
    });
    if (m_Pluvo && !chat->getPluvoConversation()) {
        // Named as the service shows it: the room's name, its subject, else the other party.
        QString title = !chat->getRoomName().isEmpty() ? chat->getRoomName() : chat->getSubject();
        if (title.isEmpty() && m_Contact)
            title = m_Contact->getDisplayName();
        if (title.isEmpty())
            title = m_Jid;
        chat->setPluvoConversation(new PluvoConversation(
            m_Jid, isGroup() ? PluvoConversation::Space : PluvoConversation::One2One, m_Contact, title));
    }
    m_Chat = chat;
    setState(getState() | Chat, incoming);
}

void CommunicationSession::setChatActive(bool active)
{
    if (active == m_ChatActive)
        return;
    m_ChatActive = active;
    if (m_Chat)
        m_Chat->setChatActive(active);
    emit chatActiveChanged();
}

void CommunicationSession::acceptChat()
{
    if (!m_Chat)
        return;
    Simulation::recordRequest(QStringLiteral("chat.accept"),
                              {{QStringLiteral("conversation"), m_Chat->getChatId()}});
    setChatActive(true);
}

void CommunicationSession::closeChat()
{
    ChatInterface* chat = m_Chat;
    if (!chat)
        return;
    m_Chat = nullptr;
    setChatActive(false);
    chat->close();
    setState(getState() & ~uint(Chat));
    // Receivers of closed() may still hold it during this event.
    chat->deleteLater();
}

} // namespace Controllers
} // namespace Zelq
