/*
 * Keeps the contacts built from search hits as a flat list model. append() turns raw results into
 * IContact objects, drops duplicates by address and announces the new rows in one step. clear()
 * empties the list first and deletes the contacts later, while the destructor deletes whatever is
 * left at once.
 */
#include "Utils/Search/search_result_contacts.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSearchResultPtr.h>

namespace Utils {
namespace Search {

using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Zelq::Controllers::Search::ContactSearchResultPtr;
using Zelq::Controllers::Search::SearchResultBase;

SearchResultContacts::SearchResultContacts(QObject* parent) : QAbstractListModel(parent) {}

SearchResultContacts::~SearchResultContacts() { qDeleteAll(m_Contacts); }

int SearchResultContacts::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent reports zero rows.
    return parent.isValid() ? 0 : m_Contacts.size();
}

QVariant SearchResultContacts::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    IContact* contact = m_Contacts.at(index.row());
    if (role == ContactRole)
        return QVariant::fromValue<QObject*>(contact);
    if (role == Qt::DisplayRole)
        return contact->getDisplayName();
    return QVariant();
}

QHash<int, QByteArray> SearchResultContacts::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ContactRole, "contact"}};
}

void SearchResultContacts::append(const QList<SearchResultBase>& results)
{
    QList<IContact*> added;
    for (const SearchResultBase& result : results) {
        const ContactSearchResultPtr hit(result);
        if (hit.isNull())
            continue;
        // The jid is preferred and the uri stands in when it is empty; the result is stored as the
        // contact's Jid, which later duplicate checks compare against.
        const QString address = hit.jid().isEmpty() ? hit.uri() : hit.jid();
        auto known = [&address](const IContact* c) {
            // An empty address matches nothing, so hits without one are each added.
            return !address.isEmpty() && c->getJid().compare(address, Qt::CaseInsensitive) == 0;
        };
        // Both lists are searched because a duplicate may sit in this same batch, not yet in
        // m_Contacts.
        if (std::any_of(m_Contacts.cbegin(), m_Contacts.cend(), known)
            || std::any_of(added.cbegin(), added.cend(), known))
            continue;
        auto* contact = new IContact;
        contact->setProperty(Properties::Jid, address);
        contact->setProperty(Properties::DisplayName, hit.displayName());
        contact->setProperty(Properties::FirstName, hit.firstName());
        contact->setProperty(Properties::LastName, hit.lastName());
        if (!hit.phone().isEmpty())
            contact->setProperty(Properties::WorkPhone, hit.phone());
        contact->setOutsideList(true);
        contact->setNotStored(true);
        added.append(contact);
    }
    if (added.isEmpty())
        return;
    // The last row is inclusive: with 3 contacts listed and 2 added, rows 3 to 4 are announced. An
    // empty batch has returned above, since its range would end before it starts.
    beginInsertRows(QModelIndex(), m_Contacts.size(), m_Contacts.size() + added.size() - 1);
    m_Contacts.append(added);
    endInsertRows();
}

void SearchResultContacts::clear()
{
    if (m_Contacts.isEmpty())
        return;
    beginResetModel();
    const QList<IContact*> gone = m_Contacts;
    m_Contacts.clear();
    endResetModel();
    // Views may still hold them for this turn of the loop.
    for (IContact* contact : gone)
        contact->deleteLater();
}

} // namespace Search
} // namespace Utils
