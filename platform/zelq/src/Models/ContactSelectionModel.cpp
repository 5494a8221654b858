/*
 * Keeps a hand-picked set of contacts as a flat list model and announces changes of the choice
 * through selectedContactsChanged. Contacts come in through appendContact, which
 * appendContactObject also ends in after a type check. They leave by row, by clear, or when their
 * object is destroyed, which leads to dropDeleted. The list getters read the same rows but treat
 * contacts without a JID differently.
 */
#include <Zelq/Models/ContactSelectionModel.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Models {

ContactSelectionModel::ContactSelectionModel(Utils::SharedPointer<Contacts::Contacts> contacts, QObject* parent)
    : QAbstractListModel(parent), m_ContactManager(contacts)
{
}

int ContactSelectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Contacts.size();
}

QVariant ContactSelectionModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Contacts::ContactPtr& contact = m_Contacts.at(index.row());
    if (!contact)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return contact->getDisplayName();
    case JidRole:
        return contact->getJid();
    case ContactIdRole:
        return contact->getId();
    case ValidRole:
        // A contact without a JID still gets a row; it is only marked as not valid, by the same
        // test hasInvalidNames uses.
        return !contact->getJid().isEmpty();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactSelectionModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {JidRole, "jid"}, {ContactIdRole, "contactId"}, {ValidRole, "valid"}};
}

void ContactSelectionModel::appendContact(const Contacts::ContactPtr& contact)
{
    // A contact has at most one row, so a second append changes nothing and sends no signal.
    if (!contact || m_Contacts.contains(contact))
        return;
    const int row = m_Contacts.size();
    beginInsertRows(QModelIndex(), row, row);
    m_Contacts.append(contact);
    endInsertRows();
    // A contact removed from the list (or a search's hit dropped) leaves the choice.
    connect(contact.Ptr(), &QObject::destroyed, this, &ContactSelectionModel::dropDeleted, Qt::UniqueConnection);
    emit selectedContactsChanged();
}

void ContactSelectionModel::dropDeleted()
{
    bool dropped = false;
    // Runs from the end so that a removal does not shift rows still to be visited: with rows 1 and
    // 2 null, 2 goes first and 1 keeps its index.
    for (int row = m_Contacts.size() - 1; row >= 0; --row) {
        if (m_Contacts.at(row))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Contacts.removeAt(row);
        endRemoveRows();
        dropped = true;
    }
    // One signal covers the whole sweep, and none is sent if the destroyed contact had already
    // been taken out.
    if (dropped)
        emit selectedContactsChanged();
}

// The result tells whether the object is a contact, not whether a row was added: a duplicate also
// gives true.
bool ContactSelectionModel::appendContactObject(QObject* contact)
{
    auto* found = qobject_cast<Contacts::IContact*>(contact);
    if (!found)
        return false;
    appendContact(Contacts::ContactPtr(found));
    return true;
}

// The destroyed connection stays in place here; the unique connection in appendContact keeps a
// later re-add from doubling it.
void ContactSelectionModel::removeContact(int row)
{
    if (row < 0 || row >= m_Contacts.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Contacts.removeAt(row);
    endRemoveRows();
    emit selectedContactsChanged();
}

void ContactSelectionModel::clear()
{
    if (m_Contacts.isEmpty())
        return;
    beginResetModel();
    m_Contacts.clear();
    endResetModel();
    emit selectedContactsChanged();
}

// Contacts without a JID are skipped, so positions in the result need not match the rows.
QStringList ContactSelectionModel::getContactJids() const
{
    QStringList jids;
    for (const Contacts::ContactPtr& contact : m_Contacts) {
        if (contact && !contact->getJid().isEmpty())
            jids << contact->getJid();
    }
    return jids;
}

// Unlike getContactJids, this includes contacts that have no JID.
QList<int> ContactSelectionModel::getContactIds() const
{
    QList<int> ids;
    for (const Contacts::ContactPtr& contact : m_Contacts) {
        if (contact)
            ids << contact->getId();
    }
    return ids;
}

// An empty selection has no invalid names and gives false.
bool ContactSelectionModel::hasInvalidNames() const
{
    for (const Contacts::ContactPtr& contact : m_Contacts) {
        if (!contact || contact->getJid().isEmpty())
            return true;
    }
    return false;
}

} // namespace Models
} // namespace Zelq
