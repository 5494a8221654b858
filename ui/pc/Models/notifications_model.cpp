/*
 * Keeps notification objects in order of arrival, each with the time it was added, and serves them
 * as list rows. Removal does not search for an object but sweeps out the rows whose pointer has
 * become null, so it has to run once the object is gone.
 */
#include "Models/notifications_model.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Utils.h>

namespace Zelq {
namespace Models {

NotificationsModel::NotificationsModel(QObject* parent) : QAbstractListModel(parent) {}

void NotificationsModel::addNotification(QObject* notification)
{
    GUARD_RETURN(notification);
    const int row = m_Notifications.count();
    beginInsertRows(QModelIndex(), row, row);
    m_Notifications.append({notification, ::Zelq::Utils::now()});
    endInsertRows();
}

// The argument is ignored, because a destroyed object can no longer be matched.
void NotificationsModel::removeNotification(QObject*)
{
    int removed = 0;
    // Going backwards keeps the rows still to be tested from shifting when one is removed.
    for (int row = m_Notifications.count() - 1; row >= 0; --row) {
        if (m_Notifications.at(row).notification)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Notifications.removeAt(row);
        endRemoveRows();
        ++removed;
    }
    // One call is expected per lost object. A count of 0 means that no row was empty, and 2 that
    // one call cleared two; both are only logged.
    if (removed != 1)
        KWO_LOG(4) << QStringLiteral("Wrong removed notifications count = %1").arg(removed);
}

int NotificationsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Notifications.count();
}

QVariant NotificationsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    GUARD_RETURN_VALUE(row >= 0 && row < m_Notifications.count(), QVariant());
    const Entry& entry = m_Notifications.at(row);
    switch (role) {
    case CommunicationNotificationRole:
        return QVariant::fromValue<QObject*>(entry.notification.data());
    case InsertionTimeRole:
        return entry.added;
    default:
        GUARD_BREAK(false);
    }
    return QVariant();
}

QHash<int, QByteArray> NotificationsModel::roleNames() const
{
    // InsertionTimeRole has no name here, so only C++ code can ask for it by number.
    return {{CommunicationNotificationRole, "communicationNotification"}};
}

} // namespace Models
} // namespace Zelq
