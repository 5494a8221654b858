/*
 * Holds a participant's type, ownership and name. The first two are given at construction, while
 * setName() may change the name later and emits nameChanged only when the text really differs.
 */
#include <Zelq/Sessions/OndrelParticipant.h>

namespace Zelq {
namespace Sessions {

OndrelParticipant::OndrelParticipant(int type, bool owner, QObject* parent)
    : QObject(parent), m_Type(type), m_Owner(owner)
{
}

int OndrelParticipant::getType() const { return m_Type; }
QString OndrelParticipant::getName() const { return m_Name; }
bool OndrelParticipant::isOwner() const { return m_Owner; }

void OndrelParticipant::setName(const QString& name)
{
    if (name == m_Name)
        return;
    m_Name = name;
    emit nameChanged(name);
}

} // namespace Sessions
} // namespace Zelq
