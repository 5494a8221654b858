#include <Zelq/Contacts/IGroup.h>

namespace Zelq {
namespace Contacts {

IGroup::IGroup(int id, QObject* parent) : QObject(parent), m_Id(id) {}

void IGroup::setName(const QString& name)
{
    if (name == m_Name)
        return;
    m_Name = name;
    emit nameChanged();
}

} // namespace Contacts
} // namespace Zelq
