#pragma once

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchResultBase.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace Zelq {
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
namespace Search {

// A message search hit read as the conversation it belongs to, for the program and its views.
class MessagingGroupSearchResultPtr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int chatType READ getChatType CONSTANT)
    Q_PROPERTY(QStringList participants READ getParticipants CONSTANT)
    Q_PROPERTY(QString conversationContext READ getConversationContext CONSTANT)
    Q_PROPERTY(QObject* contextContact READ getContextContactObject CONSTANT)
    Q_PROPERTY(QDateTime timeStamp READ getTimeStamp CONSTANT)
    Q_PROPERTY(QObject* senderContact READ getSenderContactObject CONSTANT)
    Q_PROPERTY(QString content READ getContent CONSTANT)
    Q_PROPERTY(QString secondaryContent READ getSecondaryContent CONSTANT)
    Q_PROPERTY(QObject* pluvoConversation READ getPluvoConversation CONSTANT)
    Q_PROPERTY(QObject* transfer READ getTransfer CONSTANT)
    Q_PROPERTY(QString participantNames READ getParticipantNames CONSTANT)
    Q_PROPERTY(QString title READ getTitle CONSTANT)
public:
    // The hit as a conversation (a MessageSearchResultPtr when it names a message), or
    // null for a hit that names no conversation. contacts resolves the context and sender.
    static MessagingGroupSearchResultPtr* create(const SearchResultBase& result, Contacts::Contacts* contacts,
                                                 QObject* parent);

    ChatType::Value getChatType() const;
    QStringList getParticipants() const;
    // The conversation's address, or the cloud conversation's identifier.
    QString getConversationContext() const;
    Utils::SharedPointer<Contacts::IContact> getContextContactPtr() const { return m_ContextContact.data(); }
    QString getOrderData() const;
    QDateTime getTimeStamp() const;
    QString getContent() const;
    QString getSecondaryContent() const;
    QString getParticipantNames() const;
    QString getTitle() const;
    // The simulation has no cloud conversation objects on hits.
    QObject* getPluvoConversation() const { return nullptr; }
    // A file hit's transfer, owned by the hit; null for a hit that names no file.
    QObject* getTransfer() const { return m_Transfer; }

protected:
    MessagingGroupSearchResultPtr(const SearchResultBase& result, Contacts::Contacts* contacts, QObject* parent);
    const SearchResultBase& result() const { return m_Result; }

private:
    QObject* getContextContactObject() const { return m_ContextContact.data(); }
    QObject* getSenderContactObject() const { return m_SenderContact.data(); }

    SearchResultBase m_Result;
    QPointer<Contacts::IContact> m_ContextContact;
    QPointer<Contacts::IContact> m_SenderContact;
    QObject* m_Transfer = nullptr;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
