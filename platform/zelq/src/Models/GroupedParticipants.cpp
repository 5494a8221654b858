/*
 * Passes the participant list through unchanged and adds a group role that splits pending guests
 * from the others. It also keeps one flag that tells whether any guest is pending, worked out anew
 * after inserts, removals, data changes and resets.
 */
#include <Zelq/Models/GroupedParticipants.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Models/CommsSessionParticipants.h>

namespace Zelq {
namespace Models {

GroupedParticipants::GroupedParticipants(CommsSessionParticipants* participants,
                                         Configuration::Config* config, QObject* parent)
    : QIdentityProxyModel(parent), m_Config(config)
{
    setSourceModel(participants);
    // These are the proxy's own signals, not the source's, so update reads rows the proxy has
    // already taken over.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &GroupedParticipants::update);
    connect(this, &QAbstractItemModel::dataChanged, this, &GroupedParticipants::update);
    connect(this, &QAbstractItemModel::modelReset, this, &GroupedParticipants::update);
    // The source was set before the connections were made, so its first rows need this direct
    // call.
    update();
}

bool GroupedParticipants::hasPendingGuest() const { return m_HasPendingGuest; }

void GroupedParticipants::update()
{
    bool pending = false;
    // Stops at the first pending guest, as one is enough for the flag.
    for (int row = 0; row < rowCount() && !pending; ++row)
        pending = index(row, 0).data(CommsSessionParticipants::GuestPendingRole).toBool();
    if (pending == m_HasPendingGuest)
        return;
    m_HasPendingGuest = pending;
    emit hasPendingGuestChanged();
}

QVariant GroupedParticipants::data(const QModelIndex& index, int role) const
{
    // The source does not provide the group; it is derived on each read from the pending role, so
    // nothing has to be kept in step.
    if (role == GroupRole && index.isValid()) {
        const bool pending = QIdentityProxyModel::data(index, CommsSessionParticipants::GuestPendingRole).toBool();
        return pending ? PendingGuests : Others;
    }
    return QIdentityProxyModel::data(index, role);
}

QHash<int, QByteArray> GroupedParticipants::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(GroupRole, "group");
    return names;
}

} // namespace Models
} // namespace Zelq
