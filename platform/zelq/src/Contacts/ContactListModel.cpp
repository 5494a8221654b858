/*
 * Shows the stored contacts, without the user, as list rows, and offers a proxy that can hide
 * those who are offline. The model fills itself once from the contact list and then follows its
 * added and removed signals. m_RowOf mirrors m_Rows, so a presence change finds its row without a
 * search. While a presence burst runs, changes are only gathered, and its end announces them as
 * one range.
 */
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Contacts {

ContactListModel::ContactListModel(Contacts* contacts) : QAbstractListModel(contacts)
{
    // The user is no contact of their own list.
    const IContact* own = contacts->ownContact().Ptr();
    const QList<Utils::SharedPointer<IContact>> stored = contacts->getContacts();
    m_Rows.reserve(stored.size());
    m_RowOf.reserve(stored.size());
    for (const Utils::SharedPointer<IContact>& contact : stored)
        if (contact.Ptr() != own)
            append(contact.Ptr());
    connect(contacts, &Contacts::contactAdded, this, [this, own](IContact* contact) {
        // A second row for the same contact would leave the first one without an entry in m_RowOf.
        if (!contact || contact == own || m_RowOf.contains(contact))
            return;
        beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size());
        append(contact);
        endInsertRows();
    });
    connect(contacts, &Contacts::contactRemoved, this, &ContactListModel::remove);
    if (Simulation::AccountModel* account = Simulation::account())
        connect(account, &Simulation::AccountModel::presenceBurst, this, &ContactListModel::presenceBurst);
}

void ContactListModel::presenceBurst(bool started)
{
    // The value -1 marks an empty range. If rows 7, 3 and 12 change during a burst, its end sends
    // one signal for rows 3 to 12, including the unchanged ones between.
    if (started) {
        m_InBurst = true;
        m_BurstFirst = m_BurstLast = -1;
        return;
    }
    m_InBurst = false;
    if (m_BurstFirst >= 0 && m_BurstLast < m_Rows.size())
        emit dataChanged(index(m_BurstFirst), index(m_BurstLast), {AvailableRole});
    m_BurstFirst = m_BurstLast = -1;
}

void ContactListModel::append(IContact* contact)
{
    // The size before the append is the row the contact is about to take.
    m_RowOf.insert(contact, m_Rows.size());
    m_Rows.append(contact);
    connect(contact->presence(), &Presence::PresenceData::internalPresenceChanged, this,
            [this, contact] { presenceChanged(contact); });
}

void ContactListModel::remove(IContact* contact)
{
    const int row = m_RowOf.value(contact, -1);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    disconnect(contact->presence(), nullptr, this, nullptr);
    m_Rows.remove(row);
    m_RowOf.remove(contact);
    // Rows behind the removed one have moved up by one: after row 2 of 5 goes, old rows 3 and 4
    // are 2 and 3. The numbers must be right before endRemoveRows() lets views and listeners act
    // on the new state.
    for (int i = row; i < m_Rows.size(); ++i)
        m_RowOf[m_Rows.at(i).data()] = i;
    endRemoveRows();
}

void ContactListModel::presenceChanged(IContact* contact)
{
    const int row = m_RowOf.value(contact, -1);
    if (row < 0)
        return;
    if (m_InBurst) {
        m_BurstFirst = m_BurstFirst < 0 ? row : qMin(m_BurstFirst, row);
        m_BurstLast = qMax(m_BurstLast, row);
        return;
    }
    emit dataChanged(index(row), index(row), {AvailableRole});
}

int ContactListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // A contact deleted elsewhere leaves a null pointer in its row, which then reads as empty.
    IContact* contact = m_Rows.at(index.row()).data();
    if (!contact)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return contact->getDisplayName();
    case IdRole:
        return contact->getId();
    case AvailableRole:
        return contact->presence()->getState() != Presence::PresenceState::Offline;
    case ContactRole:
        return QVariant::fromValue<QObject*>(contact);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactListModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {IdRole, "contactId"}, {AvailableRole, "available"}, {ContactRole, "contact"}};
}

ContactListFilter::ContactListFilter(ContactListModel* source, QObject* parent) : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
}

void ContactListFilter::setFilter(int filter)
{
    if (filter == m_Filter)
        return;
    m_Filter = filter;
    invalidateFilter();
}

// Looks at the kHideOffline bit only. The proxy asks again when the source reports changed data,
// so rows come and go with the contact's presence.
bool ContactListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!(m_Filter & kHideOffline))
        return true;
    return sourceModel()->index(sourceRow, 0, sourceParent).data(ContactListModel::AvailableRole).toBool();
}

} // namespace Contacts
} // namespace Zelq
