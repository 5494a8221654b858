// Chats, spaces and room invitations started from a creation tab.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QUuid>

#include <algorithm>

namespace Zelq {
namespace Controllers {

namespace {
// Null contacts and those without a JID are dropped, so the result can be shorter than the input
// or empty.
QStringList jidsOf(const QList<Contacts::ContactPtr>& contacts)
{
    QStringList jids;
    for (const Contacts::ContactPtr& contact : contacts) {
        if (contact && !contact->getJid().isEmpty())
            jids << contact->getJid();
    }
    return jids;
}

// A random UUID makes each id new, so the same participants do not lead back to an earlier
// conversation through it; createChatInterface looks in the store for that.
QString newConversationId(const QString& domain)
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') + domain;
}
} // namespace

// The number of usable JIDs picks the path, while kind is only recorded. Three contacts of which
// one has a JID give a one-to-one chat; two or more JIDs give a group alias. Null is returned when
// there is no JID or no account.
ChatInterface* CommsSessionController::createChatInterface(const QList<Contacts::ContactPtr>& contacts, int kind,
                                                           const QString&, const QString& roomName,
                                                           const QString&, int, int)
{
    const QStringList jids = jidsOf(contacts);
    Simulation::recordRequest(QStringLiteral("comms.createChatInterface"),
                              {{QStringLiteral("contacts"), jids},
                               {QStringLiteral("kind"), kind},
                               {QStringLiteral("roomName"), roomName}});
    Simulation::AccountModel* account = Simulation::account();
    if (jids.isEmpty() || !account) {
        KWO_LOG(4) << "Zelq: createChatInterface: no contact with an address";
        return nullptr;
    }
    if (jids.size() == 1) {
        CommunicationSession* session = startChatSession(jids.first(), ChatType::E1To1, false);
        return session ? session->getChat() : nullptr;
    }
    QStringList participants = jids;
    // The user's own JID belongs to the participant set but must not appear twice, hence the
    // comparison without regard to case.
    if (!participants.contains(account->account().jid, Qt::CaseInsensitive))
        participants << account->account().jid;
    // Sorting makes the list independent of the order of picking: b, a and the user's own c are
    // looked up as a, b, c, just as a, b and c would be.
    std::sort(participants.begin(), participants.end());
    const Databases::Comms store;
    const int context = store.getContextId(participants, ChatType::EGroupAlias, false);
    QString conversation = store.conversationOf(context);
    // Only a set of participants with no stored conversation gets a new id, and the account learns
    // of it before the session opens. Otherwise the stored conversation is taken up again.
    if (conversation.isEmpty()) {
        conversation = newConversationId(QStringLiteral("alias.kestrov.invalid"));
        account->ensureChat(conversation, ChatType::EGroupAlias, participants);
    }
    CommunicationSession* session = startChatSession(conversation, ChatType::EGroupAlias, true);
    return session ? session->getChat() : nullptr;
}

// Finds or makes the session, then adds only what it lacks, so a repeated call returns the same
// session with its chat untouched. chatType matters only when a chat has to be made.
CommunicationSession* CommsSessionController::startChatSession(const QString& conversation, int chatType, bool group)
{
    const QString key = conversation.toLower();
    // The map is keyed in lower case, as in openChat and getChatSession; a key in another case
    // would miss the open session.
    CommunicationSession* session = m_ChatSessions.value(key);
    if (!session)
        session = getSession(conversation);
    if (!session) {
        session = new CommunicationSession(conversation, this);
        // Known to the chat server's path too, so a reply lands in this conversation.
        m_ChatSessions.insert(key, session);
        addSession(session, false);
    }
    // Skips setState when the bit is already there, so an existing group goes through no needless
    // state change.
    if (group && !(session->getState() & CommunicationSession::Group))
        session->setState(session->getState() | CommunicationSession::Group, false);
    if (!session->getChat())
        session->setChat(new ChatInterface(conversation, chatType), false);
    return session;
}

void CommsSessionController::createSpace(const QList<Contacts::ContactPtr>& contacts, const QString& roomName,
                                         const QString&, int options)
{
    const QStringList jids = jidsOf(contacts);
    Simulation::recordRequest(QStringLiteral("comms.createSpace"),
                              {{QStringLiteral("contacts"), jids},
                               {QStringLiteral("roomName"), roomName},
                               {QStringLiteral("options"), options}});
    // The fresh id keeps createConversation from refusing the space as a duplicate, even if the
    // room name has been used before. With no incoming option, the space counts as started by the
    // user.
    const QString conversation = newConversationId(QStringLiteral("spaces.kestrov.invalid"));
    createConversation(conversation, {{QStringLiteral("kind"), QStringLiteral("pluvo")},
                                      {QStringLiteral("group"), true},
                                      {QStringLiteral("chat"), true},
                                      {QStringLiteral("subject"), roomName}});
}

// Records the invited JIDs and changes no session.
void CommsSessionController::inviteToMyRoom(const QList<Contacts::ContactPtr>& contacts)
{
    Simulation::recordRequest(QStringLiteral("comms.inviteToMyRoom"), {{QStringLiteral("contacts"), jidsOf(contacts)}});
}

} // namespace Controllers
} // namespace Zelq
