/*
 * Keeps the checkable list of room members: a name is looked up when a JID is added, views tick
 * rows through setData, and removeChecked drops the ticked ones. Members and check states sit in
 * two parallel lists, so whatever adds or removes a row must touch both between the matching begin
 * and end calls, or a state ends up beside the wrong member.
 */
#include "Models/Chat/room_members_model.h"

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/IContact.h>

namespace Models {
namespace Chat {

RoomMembersModel::RoomMembersModel(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent)
    : QAbstractListModel(parent), m_Contacts(contacts)
{
}

void RoomMembersModel::addMembers(const QStringList& jids)
{
    // The name is a snapshot taken on adding, and a JID passed twice gets two rows.
    for (const QString& jid : jids) {
        const Zelq::Contacts::ContactPtr contact =
            m_Contacts ? m_Contacts->getContactByJid(jid) : Zelq::Contacts::ContactPtr();
        const QString name = contact ? contact->getDisplayName() : jid;
        const int row = m_Members.size();
        beginInsertRows(QModelIndex(), row, row);
        m_Members.append(qMakePair(jid, name));
        m_CheckStates.append(Qt::Unchecked);
        endInsertRows();
    }
}

QStringList RoomMembersModel::checkedJids() const
{
    QStringList jids;
    for (int row = 0; row < m_Members.size(); ++row)
        if (m_CheckStates.at(row) == Qt::Checked)
            jids << m_Members.at(row).first;
    return jids;
}

void RoomMembersModel::removeChecked()
{
    int row = 0;
    while (row < m_Members.size()) {
        // After a removal the next member slides into the same row, so row advances only past
        // members that stay: with rows 1 and 2 of three checked, row 1 is removed twice.
        if (m_CheckStates.at(row) != Qt::Checked) {
            ++row;
            continue;
        }
        beginRemoveRows(QModelIndex(), row, row);
        m_Members.removeAt(row);
        m_CheckStates.removeAt(row);
        endRemoveRows();
    }
}

int RoomMembersModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: the rows of an item are none.
    return parent.isValid() ? 0 : m_Members.size();
}

QVariant RoomMembersModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_Members.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_Members.at(row).second;
    if (role == Qt::CheckStateRole)
        return m_CheckStates.at(row);
    return QVariant();
}

Qt::ItemFlags RoomMembersModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

bool RoomMembersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (role != Qt::CheckStateRole || !index.isValid() || row < 0 || row >= m_Members.size())
        return false;
    // The integer is stored as given, but only Qt::Checked makes checkedJids and removeChecked
    // pick the row.
    m_CheckStates[row] = value.toInt();
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

} // namespace Chat
} // namespace Models
