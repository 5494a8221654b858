/*
 * Orders toasts for display: calls first, chats last and all other kinds between. Calls and other
 * kinds run from the highest source row down, so the latest added leads; chats run by time, latest
 * first. lessThan() fetches both toasts through the source model's roles. Qt applies it only once
 * sort() has named a column, which the constructor does not do.
 */
#include "Models/sorted_notifications_model.h"

#include "Models/notifications_model.h"
#include "Utils/connect_check.h"
#include "libqml/components/communication_notification.h"

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QDateTime>

namespace Zelq {
namespace Models {

namespace {
using Toast = QML::CommunicationNotification;

// An empty row gives null, since qobject_cast passes null through.
Toast* toastAt(const QModelIndex& index)
{
    return qobject_cast<Toast*>(index.data(NotificationsModel::CommunicationNotificationRole).value<QObject*>());
}

// The chat's own date-time when the conversation has one, else the time the toast came.
QDateTime chatTime(Toast* toast, const QModelIndex& index)
{
    auto* session = qobject_cast<Controllers::CommunicationSession*>(toast->getSession());
    if (Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr) {
        const QDateTime time = chat->getOrderDateTime();
        if (time.isValid())
            return time;
    }
    return index.data(NotificationsModel::InsertionTimeRole).toDateTime();
}
} // namespace

SortedNotificationsModel::SortedNotificationsModel(QObject* parent) : QSortFilterProxyModel(parent) {}

bool SortedNotificationsModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    Toast* lhsNotification = toastAt(left);
    Toast* rhsNotification = toastAt(right);
    // A missing toast goes after every present one, so the order stays a strict one.
    GUARD_RETURN_VALUE(lhsNotification && rhsNotification, lhsNotification != nullptr);

    const bool lhsCall = lhsNotification->getType() == Toast::CallNotification;
    const bool rhsCall = rhsNotification->getType() == Toast::CallNotification;
    if (lhsCall != rhsCall)
        return lhsCall;
    if (lhsCall)
        return left.row() > right.row();

    const bool lhsChat = lhsNotification->getType() == Toast::ChatNotification;
    const bool rhsChat = rhsNotification->getType() == Toast::ChatNotification;
    // Two chats with equal times count as equal, as neither is less.
    if (lhsChat && rhsChat)
        return chatTime(rhsNotification, right) < chatTime(lhsNotification, left);
    // Exactly one is a chat, and the other goes first. Source rows 0 chat, 1 call, 2 other, 3 call
    // come out as 3, 1, 2, 0.
    if (lhsChat != rhsChat)
        return rhsChat;
    return left.row() > right.row();
}

} // namespace Models
} // namespace Zelq
