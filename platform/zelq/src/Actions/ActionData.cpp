/*
 * Stores what travels with an action: its id, a contact property with its value, and nested
 * sub-actions. Getters return copies, so a changed sub-action list takes effect only when handed
 * back through setSubActions.
 */
#include <Zelq/Actions/ActionData.h>

namespace Zelq {
namespace Actions {

ActionData::ActionData(int id) : m_Id(id) {}

ActionData::ActionData(int id, int contactPropertyType, const QVariant& propertyValue)
    : m_Id(id), m_PropertyType(contactPropertyType), m_PropertyValue(propertyValue)
{
}

int ActionData::getId() const { return m_Id; }
QList<ActionData> ActionData::getSubActions() const { return m_SubActions; }
void ActionData::setSubActions(const QList<ActionData>& subActions) { m_SubActions = subActions; }
int ActionData::getContactPropertyType() const { return m_PropertyType; }
QVariant ActionData::getPropertyValue() const { return m_PropertyValue; }
void ActionData::setPropertyValue(const QVariant& value) { m_PropertyValue = value; }

} // namespace Actions
} // namespace Zelq
