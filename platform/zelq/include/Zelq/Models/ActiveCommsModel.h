/*
 * Lists a controller's communication sessions for Qt views and QML, holding the controller and the
 * sessions through weak pointers, so it neither owns them nor keeps them alive.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
namespace Models {

// The session's conversations, oldest first.
class ActiveCommsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { ConversationRole = 347 };

    explicit ActiveCommsModel(Controllers::CommsSessionController* controller, QObject* parent = nullptr);

    // The default argument lets the count property use this as its READ function.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // A conversation the user started came forward: the views select it.
    void selectActiveSession();

private:
    void add(Controllers::CommunicationSession* session);
    void remove(Controllers::CommunicationSession* session);
    void changed(Controllers::CommunicationSession* session);

    QPointer<Controllers::CommsSessionController> m_Controller;
    // An entry turns null by itself when its session is destroyed, but its place in the list
    // stays, so check each one before use.
    QList<QPointer<Controllers::CommunicationSession>> m_Sessions;
};

} // namespace Models
} // namespace Zelq
