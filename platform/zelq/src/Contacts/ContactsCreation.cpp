// Groups made from a creation tab.
#include <Zelq/Contacts/Contacts.h>

#include "Simulation/Parts.h"

#include <QVariantList>

namespace Zelq {
namespace Contacts {

void Contacts::createGroup(const QString& name, int parentId, int flags, const QList<int>& contactIds)
{
    QVariantList ids;
    for (int id : contactIds)
        ids << id;
    Simulation::recordRequest(QStringLiteral("contacts.createGroup"),
                              {{QStringLiteral("name"), name},
                               {QStringLiteral("parentId"), parentId},
                               {QStringLiteral("flags"), flags},
                               {QStringLiteral("contactIds"), ids}});
    // The simulated list keeps group names only.
    addGroup(name);
}

} // namespace Contacts
} // namespace Zelq
