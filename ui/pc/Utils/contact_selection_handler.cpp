/*
 * Turns the selected objects supplied by the selection base class into contacts. One path yields
 * an id string looked up through the contact list, the other the contact objects themselves; both
 * skip objects that are not contacts.
 */
#include "Utils/contact_selection_handler.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QStringList>

namespace Utils {

ContactSelectionHandler::ContactSelectionHandler(
    QAbstractItemModel* model, QItemSelectionModel* selectionModel,
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager, QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent), m_ContactsManager(contactsManager)
{
}

// The id comes from the stored record, not from the selected object, so a contact without a record
// is left out. Records 7 and 12 give "7,12"; without a contact list the result is empty.
QString ContactSelectionHandler::selectionAsString() const
{
    QStringList ids;
    if (!m_ContactsManager)
        return QString();
    for (QObject* object : getSelection()) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object);
        if (!contact)
            continue;
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> record =
            m_ContactsManager->findStoredContact(contact, false);
        if (record)
            ids.append(QString::number(record->getId()));
    }
    return ids.join(QLatin1Char(','));
}

bool ContactSelectionHandler::isSelectable(const QModelIndex&) const { return true; }

QList<QObject*> ContactSelectionHandler::getSelectedContacts() const
{
    QList<QObject*> contacts;
    for (QObject* object : getSelection()) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object);
        // A contact selected through several rows is returned once, at its first position.
        if (contact && !contact->isExcluded() && !contacts.contains(contact))
            contacts.append(contact);
    }
    return contacts;
}

} // namespace Utils
