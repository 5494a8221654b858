#pragma once

#include <QList>
#include <QMetaType>
#include <QVariant>

namespace Zelq {
namespace Actions {

// What a source offers of one core action; a call action carries one sub-action per
// phone number, each with the number's contact property type.
class ActionData
{
public:
    // Action::Id values; an int here so that Action.h can hold an ActionData.
    explicit ActionData(int id = 0);
    ActionData(int id, int contactPropertyType, const QVariant& propertyValue = QVariant());

    int getId() const;
    QList<ActionData> getSubActions() const;
    void setSubActions(const QList<ActionData>& subActions);
    // A Contacts::Properties::Key, 0 when the data names none.
    int getContactPropertyType() const;
    QVariant getPropertyValue() const;
    void setPropertyValue(const QVariant& value);
    // 1 while the action waits for the user's consent, 0 otherwise.
    int getConfirmState() const { return m_ConfirmState; }
    void setConfirmState(int state) { m_ConfirmState = state; }

private:
    int m_Id;
    int m_PropertyType = 0;
    QVariant m_PropertyValue;
    QList<ActionData> m_SubActions;
    int m_ConfirmState = 0;
};

} // namespace Actions
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Actions::ActionData)
