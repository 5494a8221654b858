/*
 * A flat list model over contacts that it does not own. Its changes to the rows run between the
 * begin and end calls that keep attached views in step. Whoever takes contacts out, with remove()
 * or takeAll(), is the one to delete them.
 */
#include <Zelq/Contacts/ContactsImplModel.h>

#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

ContactsImplModel::ContactsImplModel(QObject* parent) : QAbstractListModel(parent) {}

int ContactsImplModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant ContactsImplModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    IContact* contact = m_Rows.at(index.row()).data();
    // A contact deleted while still listed keeps its row, but the row reads as empty.
    if (!contact)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return contact->getDisplayName();
    case ItemTypeRole:
        return 1;
    case ContactRole:
        return QVariant::fromValue<QObject*>(contact);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactsImplModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ItemTypeRole, "itemType"}, {ContactRole, "contact"}};
}

void ContactsImplModel::append(IContact* contact)
{
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size());
    m_Rows.append(contact);
    endInsertRows();
}

void ContactsImplModel::remove(IContact* contact)
{
    const int row = m_Rows.indexOf(contact);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Rows.remove(row);
    endRemoveRows();
}

// Empties the model and hands the living contacts to the caller; pointers to deleted ones are
// dropped.
QList<IContact*> ContactsImplModel::takeAll()
{
    QList<IContact*> taken;
    // Without rows the range below would run from 0 to -1, which beginRemoveRows() does not allow.
    if (m_Rows.isEmpty())
        return taken;
    beginRemoveRows(QModelIndex(), 0, m_Rows.size() - 1);
    for (const QPointer<IContact>& row : qAsConst(m_Rows))
        if (row)
            taken.append(row.data());
    m_Rows.clear();
    endRemoveRows();
    return taken;
}

void ContactsImplModel::touchAll()
{
    // Naming no roles means that any of them may have changed.
    if (!m_Rows.isEmpty())
        emit dataChanged(index(0), index(m_Rows.size() - 1));
}

} // namespace Contacts
} // namespace Zelq
