// The chat half of the conversations controller.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

void CommsSessionController::followChatServer()
{
    Simulation::ChatServer* server = Simulation::chatServer();
    if (m_FollowingChatServer || !server)
        return;
    m_FollowingChatServer = true;
    // A one-to-one conversation that a message opens carries that message as its opening text,
    // as an invitation carries its reason.
    connect(server, &Simulation::ChatServer::messageArrived, this, [this](const QString& conversation, bool) {
        QString opening;
        const Simulation::AccountModel* account = Simulation::account();
        const Simulation::ChatRecord* record = account ? account->chat(conversation) : nullptr;
        if (record && record->type == int(ChatType::E1To1) && !record->messages.isEmpty())
            opening = record->messages.last().text;
        openChat(conversation, true, opening);
    });
    connect(server, &Simulation::ChatServer::groupChatCreated, this,
            [this](const QString& conversation, const QString& subject) {
                openGroupChat(conversation, subject, m_ActivatingGroupChats.remove(conversation.toLower()));
            });
    // The room the user has just named comes forward, its chat active.
    connect(server, &Simulation::ChatServer::roomConfigured, this, [this](const QString& room, const QString&) {
        if (!m_CreatingRooms.remove(room.toLower()))
            return;
        if (CommunicationSession* session = getChatSession(room)) {
            session->setChatActive(true);
            emit showUiForSession(session, true);
        }
    });
    connect(server, &Simulation::ChatServer::roomDestroyed, this, [this](const QString& room) {
        m_CreatingRooms.remove(room.toLower());
        QList<CommunicationSession*> sessions = getSessions();
        if (CommunicationSession* chat = getChatSession(room))
            if (!sessions.contains(chat))
                sessions << chat;
        for (CommunicationSession* session : sessions)
            if (session->jid().compare(room, Qt::CaseInsensitive) == 0)
                endSession(session);
    });
}

CommunicationSession* CommsSessionController::openGroupChat(const QString& conversation, const QString& subject,
                                                            bool active)
{
    const QString key = conversation.toLower();
    if (CommunicationSession* known = m_ChatSessions.value(key))
        return known;
    auto* session = new CommunicationSession(conversation, this);
    session->setState(session->getState() | CommunicationSession::Group, false);
    auto* chat = new XmppChat(conversation, ChatType::EGroupChat);
    chat->setSubject(subject);
    // The user owns the room she made.
    chat->setOwner(m_CreatingRooms.contains(key));
    session->setChat(chat, false);
    // Active before it is announced: the windows bring forward a room the user opened herself.
    session->setChatActive(active);
    m_ChatSessions.insert(key, session);
    // Announced with its chat and listed, so that its end goes through removeSession.
    addSession(session, false);
    return session;
}

CommunicationSession* CommsSessionController::getChatSession(const QString& conversation) const
{
    return m_ChatSessions.value(conversation.toLower());
}

QList<CommunicationSession*> CommsSessionController::getChatSessions() const
{
    QList<CommunicationSession*> sessions;
    for (const QPointer<CommunicationSession>& session : m_ChatSessions)
        if (session)
            sessions.append(session);
    return sessions;
}

CommunicationSession* CommsSessionController::openChat(const QString& conversation, bool incoming,
                                                       const QString& openingText)
{
    Simulation::AccountModel* account = Simulation::account();
    if (!account || conversation.isEmpty())
        return nullptr;
    const Simulation::ChatRecord* record = account->chat(conversation);
    if (!record) {
        account->ensureChat(conversation, ChatType::E1To1, {conversation});
        record = account->chat(conversation);
    }
    const int type = record ? record->type : int(ChatType::E1To1);

    const QString key = conversation.toLower();
    CommunicationSession* session = m_ChatSessions.value(key);
    // A conversation already open with its chat (a room the user was invited to) takes the
    // message; a second one would be a second row and a second toast.
    if (!session)
        for (CommunicationSession* listed : getSessions())
            if (listed->getChat() && listed->jid().compare(conversation, Qt::CaseInsensitive) == 0)
                return listed;
    if (!session) {
        // Named by its conversation, so that it knows its party and the server's events reach it.
        session = new CommunicationSession(conversation, this);
        m_ChatSessions.insert(key, session);
        // A room's conversation is a group, titled by the room's name.
        const Simulation::RoomRecord* room = type == int(ChatType::E1To1) ? nullptr : account->room(conversation);
        if (type != int(ChatType::E1To1))
            session->setState(session->getState() | CommunicationSession::Group, incoming);
        // Announced with its chat, so that who reads the new conversation sees the chat.
        auto* chat = new XmppChat(conversation, type);
        chat->setReasonText(openingText);
        if (room) {
            chat->setRoomName(room->name);
            chat->setSubject(room->name);
            chat->setOwner(Simulation::ChatServer::isOwnRoom(*account, conversation));
        }
        session->setChat(chat, incoming);
        emit sessionCreated(session, incoming, Utils::ContactCardModes::None);
    }
    if (!session->getChat())
        session->setChat(new XmppChat(conversation, type), incoming);
    return session;
}

void CommsSessionController::createChat(const QList<Contacts::ContactPtr>& contacts, bool group,
                                        const QString& subject, const QString&, const QString&,
                                        bool activate, bool)
{
    Simulation::recordRequest(QStringLiteral("comms.createChat"),
                              {{QStringLiteral("contacts"), contacts.size()},
                               {QStringLiteral("group"), group}});
    if (group || contacts.size() > 1) {
        requestGroupChat(contacts, subject, activate);
        return;
    }
    if (contacts.isEmpty() || !contacts.first()) {
        KWO_LOG(4) << "Zelq: createChat: no contact to chat with";
        return;
    }
    const QString jid = contacts.first()->getJid();
    if (jid.isEmpty()) {
        KWO_LOG(4) << "Zelq: createChat: the contact has no JID";
        return;
    }
    CommunicationSession* session = openChat(jid, false);
    if (session && activate)
        session->setChatActive(true);
}

// The server makes the room; its conversation opens when the server announces it.
void CommsSessionController::requestGroupChat(const QList<Contacts::ContactPtr>& contacts, const QString& subject,
                                              bool activate)
{
    Simulation::ChatServer* server = Simulation::chatServer();
    if (!server)
        return;
    QStringList members;
    for (const Contacts::ContactPtr& contact : contacts) {
        if (contact && !contact->getJid().isEmpty())
            members << contact->getJid();
        else
            KWO_LOG(4) << "Zelq: createChat: a contact without an address is left out of the group chat";
    }
    const QString conversation = server->createGroupChat(members, subject);
    if (activate && !conversation.isEmpty())
        m_ActivatingGroupChats.insert(conversation.toLower());
    if (contacts.isEmpty() && !conversation.isEmpty())
        m_CreatingRooms.insert(conversation.toLower());
}

} // namespace Controllers
} // namespace Zelq
