// The control object's operations behind the General preferences: each a delegation to a part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionServer.h"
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
void Service::failPasswordChange(int code, const QString& text)
{
    m_SessionServer->failPasswordChange(code, text);
}
void Service::failPasswordChangeNetwork() { m_SessionServer->failPasswordChangeNetwork(); }

} // namespace Simulation
} // namespace Zelq
