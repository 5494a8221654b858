#include <Zelq/Contacts/GroupImpl.h>

#include <QAbstractItemModel>

namespace Zelq {
namespace Contacts {

GroupImpl::GroupImpl(int id, const Configuration::Config* config, Contacts* contacts, QObject* parent)
    : IGroup(id, QString(), contacts)
{
    Q_UNUSED(config)
    if (parent)
        setParent(parent);
}

void GroupImpl::setModel(QAbstractItemModel* model) { m_Model = model; }

} // namespace Contacts
} // namespace Zelq
