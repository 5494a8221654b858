#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QVector>

namespace Zelq {
namespace Models {

// The live toasts in the order they were added, each with the time it was added. The model
// does not own them; a destroyed toast stays as an empty row until removeNotification.
class NotificationsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        InsertionTimeRole = 291,
        CommunicationNotificationRole = 332,
    };

    explicit NotificationsModel(QObject* parent = nullptr);

    void addNotification(QObject* notification);
    // Drops the rows of destroyed toasts; the argument is not read.
    void removeNotification(QObject* notification);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry
    {
        QPointer<QObject> notification;
        QDateTime added;
    };
    QVector<Entry> m_Notifications;
};

} // namespace Models
} // namespace Zelq
