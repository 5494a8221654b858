// The control object's operation behind the General preferences: the update channels offered.
#include <Zelq/Simulation/Service.h>

#include "Simulation/UpdateServer.h"

namespace Zelq {
namespace Simulation {

void Service::setUpdateChannels(const QVariantList& channels)
{
    QList<int> values;
    for (const QVariant& channel : channels)
        values << channel.toInt();
    m_UpdateServer->setUpdateChannels(values);
}

} // namespace Simulation
} // namespace Zelq
