/*
 * Offers the account's group chats as a list of ids with their participants, and a proxy that
 * narrows that list. The model copies the chats from the simulated account and rebuilds the copy
 * whenever the account reports a new chat or a reload. The filter keeps a chat if all selected
 * contacts take part in it and the filter text matches its id or a participant. It runs again when
 * the selection changes.
 */
#include <Zelq/Models/GroupMessagingsModel.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Models {

GroupMessagingsModel::GroupMessagingsModel(Databases::Comms* commsDb, Utils::SharedPointer<Contacts::Contacts> contacts,
                                           Controllers::Search::SearchController* searchController, QObject* parent)
    : QAbstractListModel(parent), m_CommsDb(commsDb)
{
    Q_UNUSED(contacts)
    Q_UNUSED(searchController)
    if (Simulation::AccountModel* account = Simulation::account()) {
        connect(account, &Simulation::AccountModel::chatAdded, this, &GroupMessagingsModel::reload);
        connect(account, &Simulation::AccountModel::reloaded, this, &GroupMessagingsModel::reload);
    }
    reload();
}

void GroupMessagingsModel::reload()
{
    const Simulation::AccountModel* account = Simulation::account();
    QVector<Conversation> conversations;
    // The database pointer is only tested for presence here; the rows themselves come from the
    // account. If either is missing, the model becomes empty.
    if (m_CommsDb && account) {
        for (const Simulation::ChatRecord& chat : account->chats())
            if (chat.type == Controllers::ChatType::EGroupChat)
                conversations.append({chat.id, chat.participants});
    }
    // The new list is complete before the reset starts, so the reset covers no more than the swap.
    beginResetModel();
    m_Conversations = conversations;
    endResetModel();
}

int GroupMessagingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Conversations.size();
}

QVariant GroupMessagingsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Conversation& conversation = m_Conversations.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return conversation.id;
    case ParticipantsRole:
        return conversation.participants;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> GroupMessagingsModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ParticipantsRole, "participants"}};
}

GroupMessagingsFilter::GroupMessagingsFilter(ContactSelectionModel* selection, QAbstractItemModel* model,
                                             QObject* parent)
    : QSortFilterProxyModel(parent), m_Selection(selection)
{
    setSourceModel(model);
    // The selection is optional; without one, only the filter text decides.
    if (selection)
        connect(selection, &ContactSelectionModel::selectedContactsChanged, this,
                &GroupMessagingsFilter::invalidateFilter);
}

bool GroupMessagingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const QStringList participants = row.data(GroupMessagingsModel::ParticipantsRole).toStringList();
    if (m_Selection) {
        // Each selected JID must be among the participants, with case ignored: choosing a@x and
        // b@x keeps a chat of A@x, b@x and c@x, but drops one of a@x and c@x. An empty selection
        // drops nothing.
        for (const QString& jid : m_Selection->getContactJids())
            if (!participants.contains(jid, Qt::CaseInsensitive))
                return false;
    }
    // An empty expression accepts the row. Otherwise a match anywhere in the id is enough, and the
    // participants are tried after it.
    const QRegExp filter = filterRegExp();
    if (filter.isEmpty() || row.data(Qt::DisplayRole).toString().contains(filter))
        return true;
    for (const QString& participant : participants)
        if (participant.contains(filter))
            return true;
    return false;
}

} // namespace Models
} // namespace Zelq
