/*
 * Lists the controller's sessions, one row each, in the order they were added. A row comes with
 * sessionCreated and goes with sessionRemoved or with the session object itself. Changes of state
 * or chat activity are passed on as dataChanged for the session's row.
 */
#include <Zelq/Models/ActiveCommsModel.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Models {

using Controllers::CommunicationSession;

ActiveCommsModel::ActiveCommsModel(Controllers::CommsSessionController* controller, QObject* parent)
    : QAbstractListModel(parent), m_Controller(controller)
{
    if (!controller)
        return;
    // Sessions made before this model existed are taken over here, as sessionCreated reports just
    // the later ones.
    for (CommunicationSession* session : controller->getSessions())
        add(session);
    connect(controller, &Controllers::CommsSessionController::sessionCreated, this,
            [this](CommunicationSession* session, bool incoming) {
                // The row is added before the selection signal, so that receivers can already find
                // it.
                add(session);
                // One the user started comes forward; an incoming one waits for an answer.
                if (!incoming && session)
                    emit selectActiveSession();
            });
    connect(controller, &Controllers::CommsSessionController::sessionRemoved, this,
            &ActiveCommsModel::remove);
}

int ActiveCommsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Sessions.size();
}

QVariant ActiveCommsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    CommunicationSession* session = m_Sessions.at(index.row());
    // A session's pointer turns null when it is destroyed, a moment before its row is removed.
    if (!session)
        return QVariant();
    switch (role) {
    case ConversationRole:
        return QVariant::fromValue<QObject*>(session);
    case Qt::DisplayRole:
        return session->jid();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ActiveCommsModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ConversationRole, "conversation"}};
}

void ActiveCommsModel::add(CommunicationSession* session)
{
    // Adding a session twice would give it two rows and double its connections.
    if (!session || m_Sessions.contains(session))
        return;
    const int row = m_Sessions.size();
    beginInsertRows(QModelIndex(), row, row);
    m_Sessions.append(session);
    endInsertRows();
    connect(session, &CommunicationSession::sessionStateChanged, this,
            [this](CommunicationSession* s) { changed(s); });
    connect(session, &CommunicationSession::chatActiveChanged, this, [this, session] { changed(session); });
    // A session deleted without sessionRemoved must not leave a dangling row.
    connect(session, &QObject::destroyed, this, [this] {
        // The pointer is already null when destroyed arrives, so the row is found by that and not
        // by the session. Going backwards, a removal does not shift the rows still to be visited.
        for (int row = m_Sessions.size() - 1; row >= 0; --row) {
            if (!m_Sessions.at(row)) {
                beginRemoveRows(QModelIndex(), row, row);
                m_Sessions.removeAt(row);
                endRemoveRows();
                emit countChanged();
            }
        }
    });
    emit countChanged();
}

void ActiveCommsModel::remove(CommunicationSession* session)
{
    const int row = m_Sessions.indexOf(session);
    if (row < 0)
        return;
    // The session may live on after its removal. If it were added again with the old connections
    // in place, each change would be signalled twice.
    disconnect(session, nullptr, this, nullptr);
    beginRemoveRows(QModelIndex(), row, row);
    m_Sessions.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void ActiveCommsModel::changed(CommunicationSession* session)
{
    const int row = m_Sessions.indexOf(session);
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

} // namespace Models
} // namespace Zelq
