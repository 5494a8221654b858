/*
 * Carries one conversation's chat. Sending, editing, typing and closing are recorded as requests;
 * sent and edited texts go to the signed-in account's stored messages, and the chat server is told
 * of a sent one. Server signals cover all conversations, so the handlers compare names before
 * acting. Flagging, deleting and the unread test look among the messages first and then among the
 * file transfers, because attachments are kept apart. Account, server and transfers can each be
 * missing and are looked up and checked at each use.
 */
#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/PluvoConversation.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Controllers/SessionAbove.h"
#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QFileInfo>

#include <algorithm>

namespace Zelq {
namespace Controllers {

namespace {
// Conversations and JIDs compare without letter case.
bool sameConversation(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names only: the user's folders stay out of the request log.
QStringList fileNames(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names << QFileInfo(file).fileName();
    return names;
}

// The file transfers of the signed-in session the chat belongs to; null outside one.
Controllers::FtController* transfersOf(const ChatInterface* chat)
{
    Sessions::SessionManagerBase* session = sessionAbove(chat);
    return session ? session->ftController() : nullptr;
}

// The model holding the conversation's attachment with that message id (a cloud attachment's
// message id is its transfer's id); null when the conversation has none.
Models::FTModel* attachmentsHolding(const ChatInterface* chat, const QString& conversation, const QString& messageId)
{
    // Lookup goes through the session's transfers, which can belong to other chats; the remote
    // party must therefore match before the model is handed out. Without that check one chat could
    // flag or delete another's attachment.
    Controllers::FtController* transfers = transfersOf(chat);
    Data::FTAdapter* ft = transfers ? transfers->findTransfer(messageId) : nullptr;
    if (!ft || !sameConversation(ft->getRemoteParty(), conversation))
        return nullptr;
    return transfers->modelOfTransfer(messageId);
}
} // namespace

ChatInterface::ChatInterface(const QString& conversation, int type, QObject* parent)
    : QObject(parent), m_Conversation(conversation), m_Type(type),
      m_Model(new Models::ChatModel(conversation, this))
{
    if (Simulation::ChatServer* server = Simulation::chatServer()) {
        connect(server, &Simulation::ChatServer::typingChanged, this, &ChatInterface::remoteTyping);
        // Passing this as the context drops the connection when the chat is destroyed, so the
        // lambda never runs on a dead object.
        connect(server, &Simulation::ChatServer::messageFailed, this,
                [this](const QString& conversation, const QString&) {
                    if (sameConversation(conversation, m_Conversation))
                        emit messageSendingFailed();
                });
    }
}

// Any type other than the two one-to-one types counts as a room at once. For those two the account
// decides by the conversation's address, and without an account the answer is false.
bool ChatInterface::isMultiUserRoom() const
{
    if (m_Type != ChatType::E1To1 && m_Type != ChatType::E1To1Guest)
        return true;
    const Simulation::AccountModel* account = Simulation::account();
    return account && Simulation::ChatServer::isRoom(*account, m_Conversation);
}

QString ChatInterface::getRoomJid() const { return isMultiUserRoom() ? m_Conversation : QString(); }

void ChatInterface::close()
{
    Simulation::recordRequest(QStringLiteral("chat.close"),
                              {{QStringLiteral("conversation"), m_Conversation}});
    emit closed();
}

// The request carries the length only: message texts stay out of the request log.
void ChatInterface::send(const QString& message, const QStringList& files, const QString& parentId)
{
    // Recorded before the service check, so an attempt without an account or server still leaves
    // its trace. The mentions are those processMentionsAndSaveInfo saved, which must therefore run
    // before send.
    Simulation::recordRequest(QStringLiteral("chat.send"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("length"), message.size()},
                               {QStringLiteral("files"), files.size()},
                               {QStringLiteral("fileNames"), fileNames(files)},
                               {QStringLiteral("parentId"), parentId},
                               {QStringLiteral("mentions"), m_PendingMentions}});
    // Cleared even if the send then fails for want of a service; otherwise the next message would
    // carry these mentions.
    m_PendingMentions.clear();
    Simulation::AccountModel* account = Simulation::account();
    Simulation::ChatServer* server = Simulation::chatServer();
    if (!account || !server) {
        KWO_LOG(4) << "Zelq: chat send without a service";
        return;
    }
    Simulation::ChatMessageRecord sent;
    sent.from = account->account().jid;
    sent.text = message;
    sent.parentId = parentId;
    // The message is stored first because the server is told of it by the id this returns.
    const QString id = account->appendMessage(m_Conversation, sent);
    server->send(m_Conversation, id);
    // The cloud service takes a message's files as attachments of their own, uploaded first.
    Controllers::FtController* transfers = Setting::Settings::isPluvoVariant() ? transfersOf(this) : nullptr;
    // Outside the cloud variant, or without a session, the files have been recorded but no upload
    // starts.
    if (!transfers)
        return;
    // sendFile creates the transfer and returns its id, which findTransfer turns into the object
    // to start. Each file is independent: one without a transfer is skipped and the rest still
    // upload.
    for (const QString& file : files) {
        if (Data::FTAdapter* upload = transfers->findTransfer(transfers->sendFile(m_Conversation, sent.from, file)))
            upload->startUpload();
    }
}

void ChatInterface::edit(const QString& message, const QString& messageId)
{
    Simulation::recordRequest(QStringLiteral("chat.edit"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("messageId"), messageId},
                               {QStringLiteral("length"), message.size()}});
    // Only the cloud service lets a sent message be corrected.
    Simulation::AccountModel* account = Simulation::account();
    if (!Setting::Settings::isPluvoVariant() || !account)
        return;
    if (!account->editMessage(m_Conversation, messageId, message))
        KWO_LOG(4) << "Zelq: edit: no own message " << messageId << " in " << m_Conversation;
}

// Flags a message or, if the account has none with that id, an attachment of this conversation.
// Does nothing outside the cloud variant.
void ChatInterface::toggleMessageFlag(const QString& messageId)
{
    Simulation::AccountModel* account = Simulation::account();
    if (!Setting::Settings::isPluvoVariant() || !account)
        return;
    // True means a message was found and toggled, so the transfers are not searched.
    if (account->toggleMessageFlag(m_Conversation, messageId))
        return;
    // The holder can be null and its getFt can be null too; both cases end in the log line.
    Models::FTModel* holder = attachmentsHolding(this, m_Conversation, messageId);
    if (Data::FTAdapter* attachment = holder ? holder->getFt(messageId) : nullptr)
        attachment->setFlagged(!attachment->isFlagged());
    else
        KWO_LOG(4) << "Zelq: toggleMessageFlag: no message " << messageId << " in " << m_Conversation;
}

void ChatInterface::deleteMessage(const QString& messageId)
{
    Simulation::AccountModel* account = Simulation::account();
    if (!Setting::Settings::isPluvoVariant() || !account)
        return;
    if (account->removeMessage(m_Conversation, messageId))
        return;
    // Only the user's own attachments can be deleted.
    Models::FTModel* holder = attachmentsHolding(this, m_Conversation, messageId);
    Data::FTAdapter* attachment = holder ? holder->getFt(messageId) : nullptr;
    // An incoming attachment is left in place and logged like an unknown id.
    if (attachment && !attachment->isIncoming())
        holder->removeTransfer(messageId);
    else
        KWO_LOG(4) << "Zelq: deleteMessage: no message " << messageId << " in " << m_Conversation;
}

// Outgoing messages are never unread. An incoming one is unread if it is later than the read
// marker, or if there is no valid marker. With the marker at 10:00, a message of 10:00 is read and
// one of 10:01 is unread.
bool ChatInterface::isMessageUnread(const QString& messageId) const
{
    if (messageId.isEmpty())
        return false;
    const QDateTime marker = m_Model->getReadMarkerTime();
    for (const Data::Message::Data& message : m_Model->getMessages()) {
        // A matching message settles the answer, so attachments are asked about only when no
        // message has the id.
        if (message.getId() == messageId)
            return message.getDirection() == Data::Message::Data::Incoming
                   && (!marker.isValid() || message.getUtcTimestamp() > marker);
    }
    Models::FTModel* holder = attachmentsHolding(this, m_Conversation, messageId);
    return holder && holder->isFTUnread(messageId);
}

// Reports the user's own typing. Repeats of the same state are dropped, so a caller may pass every
// keystroke without flooding the request log.
void ChatInterface::setIsTyping(bool typing)
{
    if (typing == m_Typing)
        return;
    m_Typing = typing;
    Simulation::recordRequest(QStringLiteral("chat.typing"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("typing"), typing}});
    emit isTypingChanged();
}

// Keeps the list of people typing in this conversation, each listed once whatever the letter case.
void ChatInterface::remoteTyping(const QString& conversation, const QString& who, bool typing)
{
    if (!sameConversation(conversation, m_Conversation))
        return;
    const bool listed = m_Typers.contains(who, Qt::CaseInsensitive);
    // A start from somebody listed or a stop from somebody unlisted changes nothing and emits
    // nothing. After "Ann" has started, a start from "ann" is dropped, while a stop from "ann"
    // removes her.
    if (typing == listed)
        return;
    if (typing)
        m_Typers.append(who);
    else
        m_Typers.erase(std::remove_if(m_Typers.begin(), m_Typers.end(),
                                      [&who](const QString& typer) { return sameConversation(typer, who); }),
                       m_Typers.end());
    emit typersChanged(m_Typers);
}

// The first conversation given stays for the chat's lifetime; later ones are ignored and keep the
// parent they had.
void ChatInterface::setPluvoConversation(PluvoConversation* conversation)
{
    if (m_PluvoConversation || !conversation)
        return;
    // The chat becomes the Qt parent, so the conversation is deleted with it.
    conversation->setParent(this);
    m_PluvoConversation = conversation;
}

} // namespace Controllers
} // namespace Zelq
