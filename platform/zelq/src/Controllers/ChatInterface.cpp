#include <Zelq/Controllers/ChatInterface.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/PluvoConversation.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>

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
} // namespace

ChatInterface::ChatInterface(const QString& conversation, int type, QObject* parent)
    : QObject(parent), m_Conversation(conversation), m_Type(type),
      m_Model(new Models::ChatModel(conversation, this))
{
    if (Simulation::ChatServer* server = Simulation::chatServer()) {
        connect(server, &Simulation::ChatServer::typingChanged, this, &ChatInterface::remoteTyping);
        connect(server, &Simulation::ChatServer::messageFailed, this,
                [this](const QString& conversation, const QString&) {
                    if (sameConversation(conversation, m_Conversation))
                        emit messageSendingFailed();
                });
    }
}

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
    Simulation::recordRequest(QStringLiteral("chat.send"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("length"), message.size()},
                               {QStringLiteral("files"), files.size()},
                               {QStringLiteral("fileNames"), fileNames(files)},
                               {QStringLiteral("parentId"), parentId},
                               {QStringLiteral("mentions"), m_PendingMentions}});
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
    const QString id = account->appendMessage(m_Conversation, sent);
    server->send(m_Conversation, id);
}

void ChatInterface::edit(const QString& message, const QString& messageId)
{
    Simulation::recordRequest(QStringLiteral("chat.edit"),
                              {{QStringLiteral("conversation"), m_Conversation},
                               {QStringLiteral("messageId"), messageId},
                               {QStringLiteral("length"), message.size()}});
}

void ChatInterface::toggleMessageFlag(const QString& messageId)
{
    Simulation::AccountModel* account = Simulation::account();
    if (!Setting::Settings::isPluvoVariant() || !account)
        return;
    if (!account->toggleMessageFlag(m_Conversation, messageId))
        KWO_LOG(4) << "Zelq: toggleMessageFlag: no message " << messageId << " in " << m_Conversation;
}

void ChatInterface::deleteMessage(const QString& messageId)
{
    Simulation::AccountModel* account = Simulation::account();
    if (!Setting::Settings::isPluvoVariant() || !account)
        return;
    if (!account->removeMessage(m_Conversation, messageId))
        KWO_LOG(4) << "Zelq: deleteMessage: no message " << messageId << " in " << m_Conversation;
}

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

void ChatInterface::remoteTyping(const QString& conversation, const QString& who, bool typing)
{
    if (!sameConversation(conversation, m_Conversation))
        return;
    const bool listed = m_Typers.contains(who, Qt::CaseInsensitive);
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

void ChatInterface::setPluvoConversation(PluvoConversation* conversation)
{
    if (m_PluvoConversation || !conversation)
        return;
    conversation->setParent(this);
    m_PluvoConversation = conversation;
}

} // namespace Controllers
} // namespace Zelq
