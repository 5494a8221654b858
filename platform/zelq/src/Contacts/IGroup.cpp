/*
 * Holds a group's id, name and searching state, while its place among the groups belongs to the
 * Contacts object given at construction. The moves turn a position into a target index for that
 * object and do nothing without it.
 */
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IGroup.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Contacts {

IGroup::IGroup(int id, const QString& name, Contacts* contacts)
    : Actions::Source(contacts), m_Id(id), m_Name(name), m_Contacts(contacts)
{
}

// Gives -1 when there is no Contacts object to ask.
int IGroup::getPosition() const { return m_Contacts ? m_Contacts->groupPosition(m_Id) : -1; }

void IGroup::setName(const QString& name)
{
    // Recorded before the comparison, so a request for the unchanged name is logged too, though it
    // emits no signal.
    Simulation::recordRequest(QStringLiteral("group.setName"),
                              {{QStringLiteral("id"), m_Id}, {QStringLiteral("name"), name}});
    if (name == m_Name)
        return;
    m_Name = name;
    emit nameChanged();
}

void IGroup::setSearching(bool searching)
{
    if (m_Searching == searching)
        return;
    m_Searching = searching;
    emit searchingChanged(searching);
}

void IGroup::moveFirst()
{
    if (m_Contacts)
        m_Contacts->moveGroup(m_Id, 0);
}

void IGroup::moveUp()
{
    // From position 2 the target is 1; the index is passed on unclamped.
    if (m_Contacts)
        m_Contacts->moveGroup(m_Id, getPosition() - 1);
}

void IGroup::moveDown()
{
    if (m_Contacts)
        m_Contacts->moveGroup(m_Id, getPosition() + 1);
}

void IGroup::moveLast()
{
    // The last index counts the groups of getGroups(true): with four of them it is 3.
    if (m_Contacts)
        m_Contacts->moveGroup(m_Id, m_Contacts->getGroups(true).size() - 1);
}

} // namespace Contacts
} // namespace Zelq
