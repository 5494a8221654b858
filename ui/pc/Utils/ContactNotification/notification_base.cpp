/*
 * Turns the row signals of the contact model into state changes per contact id. Inserted and
 * changed rows go through checkRows, which compares the watched role with m_States and hands
 * accepted changes to handleTransition. Rows that leave are handled by rowsRemoved, which also
 * forgets their state. Without contacts or a model nothing is connected and the methods do
 * nothing.
 */
#include "Utils/ContactNotification/notification_base.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QAbstractItemModel>

namespace Utils {
namespace ContactNotification {

namespace {
constexpr int kContactListKind = 1;
constexpr int kContactIdRole = 299;
} // namespace

NotificationBase::NotificationBase(const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>& contacts,
                                   int role, QObject* parent)
    : QObject(parent), m_Role(role), m_Contacts(contacts)
{
    if (!m_Contacts)
        return;
    m_Model = m_Contacts->getContactsModel(kContactListKind);
    if (!m_Model)
        return;
    connect(m_Model, &QAbstractItemModel::rowsInserted, this, &NotificationBase::rowsInserted);
    // The signal before the removal is used because rowsRemoved still has to read the contact ids
    // from the rows.
    connect(m_Model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &NotificationBase::rowsRemoved);
    connect(m_Model, &QAbstractItemModel::dataChanged, this, &NotificationBase::dataChanged);
}

void NotificationBase::rowsInserted(const QModelIndex&, int start, int end)
{
    checkRows(start, end, true);
}

void NotificationBase::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    checkRows(topLeft.row(), bottomRight.row(), true);
}

void NotificationBase::rowsRemoved(const QModelIndex&, int start, int end)
{
    if (!m_Model)
        return;
    for (int row = start; row <= end; ++row) {
        const int id = m_Model->index(row, 0).data(kContactIdRole).toInt();
        m_States.remove(id);
        // Leaving the list counts as a change to false.
        if (acceptsState(false))
            handleTransition(contact(id));
    }
}

void NotificationBase::recordAllRows()
{
    if (!m_Model)
        return;
    const int rows = m_Model->rowCount();
    m_States.reserve(m_States.size() + rows);
    // An empty model gives the range 0 to -1, for which the loop does not run.
    checkRows(0, rows - 1, false);
}

void NotificationBase::checkRows(int first, int last, bool announce)
{
    if (!m_Model)
        return;
    bool notified = false;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_Model->index(row, 0);
        const QVariant value = index.data(m_Role);
        if (!value.isValid())
            continue;
        const bool state = value.toBool();
        const int id = index.data(kContactIdRole).toInt();
        auto entry = m_States.find(id);
        // An unknown contact starts as false: first seen as true it counts as a change, first seen
        // as false it does not.
        if (entry == m_States.end())
            entry = m_States.insert(id, false);
        if (state == entry.value())
            continue;
        // Stored before the limit below applies: if rows 2 to 4 all turn true in one signal, three
        // states are recorded but at most one change is handed on.
        entry.value() = state;
        // One notification of the model gives at most one transition.
        if (announce && !notified && acceptsState(state)) {
            notified = true;
            handleTransition(contact(id));
        }
    }
}

Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> NotificationBase::contact(int id) const
{
    if (!m_Contacts)
        return {};
    return m_Contacts->getContact(id);
}

} // namespace ContactNotification
} // namespace Utils
