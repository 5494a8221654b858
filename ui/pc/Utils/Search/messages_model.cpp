/*
 * Keeps search hits as list rows and turns the activation of a row into a request to open its
 * conversation. setData wraps each result in a hit object owned by a Message, and the view reads
 * both through data. When a Message emits openConversation, onOpenConversation picks one of three
 * signals by chat type, and the constructor has wired those to the session controller. Subclasses
 * decide how a participant string becomes a contact.
 */
#include "Utils/Search/messages_model.h"

#include "Utils/Search/search_log.h"
#include "Utils/connect_check.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/Search/MessageSearchResultPtr.h>

namespace Utils {
namespace Search {

using Zelq::Controllers::ChatType;
using Zelq::Controllers::Search::MessageSearchResultPtr;
using Zelq::Controllers::Search::MessagingGroupSearchResultPtr;

MessagesModel::MessagesModel(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                             Zelq::Controllers::CommsSessionController* commsSessionCtrl, QObject* parent)
    : QAbstractListModel(parent), m_ContactsManager(contactsManager)
{
    using Zelq::Controllers::CommsSessionController;
    // One log line for each of the three connections left out. The model still lists its hits, but
    // opening one reaches no controller.
    if (!commsSessionCtrl) {
        for (int i = 0; i < 3; ++i)
            SEARCH_LOG(4) << "(commsSessionCtrl)" << ": Signal receiver must not be NULL because it causes a crash.";
        return;
    }
    // Both sides take the same arguments in the same order, so no adapter is needed, unlike
    // createChat below.
    CHECKED_CONNECT(this, &MessagesModel::createGroupChat, commsSessionCtrl, &CommsSessionController::createGroupChat);
    // The controller's own form takes "group" where the hit passes "activate": a hit opens
    // the conversation of its contacts, one-to-one for a single contact.
    CHECKED_CONNECT(this, &MessagesModel::createChat, commsSessionCtrl,
                    [commsSessionCtrl](const QList<Zelq::Contacts::ContactPtr>& contacts, bool activate,
                                       const QString&, const QString& roomName, const QString&, bool, bool confirmed) {
                        // The group flag comes from the number of contacts: one contact gives
                        // false, two or more give true. The message context and e-mail address of
                        // the signal are not passed on. The controller is also the connection's
                        // context object, so the captured pointer is not used after it is
                        // destroyed.
                        commsSessionCtrl->createChat(contacts, contacts.size() > 1, QString(), QString(), roomName,
                                                     activate, confirmed);
                    });
    CHECKED_CONNECT(this, &MessagesModel::createPluvoChat, commsSessionCtrl, &CommsSessionController::createPluvoChat);
}

MessagesModel::~MessagesModel() = default;

int MessagesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant MessagesModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index, one from another model and a row past the end, so the at() below
    // stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QSharedPointer<Message>& message = m_Rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        auto* result = qobject_cast<MessagingGroupSearchResultPtr*>(message->getResult());
        if (!result) {
            SEARCH_LOG(4) << "result failed. break with failed assertion";
            return QVariant();
        }
        return result->getOrderData();
    }
    case ItemTypeRole:
        return MessageItemType;
    case ModelItemRole:
        // The view gets a bare pointer while the row keeps ownership, so it is good only as long
        // as the row exists.
        return QVariant::fromValue<QObject*>(message.data());
    default:
        return QVariant();
    }
}

void MessagesModel::setData(QList<Zelq::Controllers::Search::SearchResultBase> results)
{
    // Checked before clear, as creating the hits needs the manager.
    SEARCH_GUARD_RETURN(m_ContactsManager.Ptr());
    clear();
    // An empty delivery just leaves the list cleared. Going on would announce rows 0 to -1, which
    // is not a valid range; three results announce rows 0 to 2.
    if (results.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, results.size() - 1);
    for (const Zelq::Controllers::Search::SearchResultBase& result : qAsConst(results)) {
        QObject* hit = MessagingGroupSearchResultPtr::create(result, m_ContactsManager.Ptr(), nullptr);
        // The Message constructor already calls getContact on this model, so setData must not run
        // from a base class constructor, where the override is not yet in place.
        QSharedPointer<Message> message(new Message(hit, this));
        // The hit object lives as long as its row.
        if (hit)
            hit->setParent(message.data());
        CHECKED_CONNECT(message.data(), &Message::openConversation, this, &MessagesModel::onOpenConversation);
        m_Rows.append(message);
    }
    endInsertRows();
}

void MessagesModel::clear()
{
    if (m_Rows.isEmpty())
        return;
    // Views are told before the list changes, and m_Rows is already empty when endRemoveRows lets
    // them query rowCount again.
    beginRemoveRows(QModelIndex(), 0, m_Rows.size() - 1);
    // Views drop their rows first: the messages go once the removal is over.
    const QList<QSharedPointer<Message>> gone = std::exchange(m_Rows, {});
    endRemoveRows();
}

void MessagesModel::onOpenConversation()
{
    // The Message is found through sender(), so this works only as a slot of the row's signal and
    // not when called directly.
    auto* message = qobject_cast<Message*>(sender());
    SEARCH_GUARD_RETURN(message);
    auto* result = qobject_cast<MessagingGroupSearchResultPtr*>(message->getResult());
    SEARCH_GUARD_RETURN(result);
    auto* messageLevel = qobject_cast<MessageSearchResultPtr*>(result);
    // Only a message-level hit carries a context; for a conversation-level hit the string stays
    // empty.
    const QString messageContext = messageLevel ? messageLevel->getMessageContext() : QString();

    switch (result->getChatType()) {
    case ChatType::E1To1:
    case ChatType::E1To1Guest:
        // A one-to-one hit passes its single context contact, so the controller receives a group
        // flag of false.
        emit createChat({result->getContextContactPtr()}, true, messageContext, QString(), QString(), false, false);
        break;
    case ChatType::EGroupChat:
    case ChatType::EGroupAlertIncoming:
    case ChatType::EGroupAlertOutgoing:
        emit createGroupChat(result->getConversationContext(), result->getChatType(), messageContext);
        break;
    // This type is opened by its members, not by a conversation context, so each participant is
    // resolved to a contact first. Two participants lead to a group flag of true in the
    // constructor's adapter.
    case ChatType::EGroupAlias: {
        QList<Zelq::Contacts::ContactPtr> contacts;
        for (const QString& participant : result->getParticipants())
            contacts << getContact(participant);
        emit createChat(contacts, true, messageContext, QString(), QString(), false, false);
        break;
    }
    case ChatType::EPluvoChat:
        emit createPluvoChat(result->getConversationContext(), messageContext, false);
        break;
    }
}

} // namespace Search
} // namespace Utils
