#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IGroup.h>

#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

QAbstractItemModel* Contacts::getContactsModel(int kindMask)
{
    QAbstractItemModel*& model = m_Models[kindMask];
    if (!model && kindMask == 0x8000)
        model = executivesModel();
    if (!model) {
        auto* items = new QStandardItemModel(this);
        items->setItemRoleNames({{Qt::DisplayRole, "display"}});
        model = items;
    }
    return model;
}

void Contacts::addGroup(const QString& name)
{
    if (name.isEmpty() || m_Groups.contains(name))
        return;
    m_Groups.append(name);
    makeGroup(m_NextGroupId++, name);
    emit groupAdded(name);
}

void Contacts::removeGroup(const QString& name)
{
    for (int id : m_GroupOrder) {
        IGroup* group = m_GroupsById.value(id);
        if (group && group->getName() == name) {
            removeGroup(id);
            return;
        }
    }
    if (m_Groups.removeAll(name) > 0)
        emit groupRemoved(name);
}

} // namespace Contacts
} // namespace Zelq
