// The control object's search operations: each a delegation to the search part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SearchBackend.h"

namespace Zelq {
namespace Simulation {

void Service::setSearchResults(int type, const QString& text, const QVariantList& partial,
                               const QVariantList& final)
{
    m_SearchBackend->setSearchResults(type, text, partial, final);
}
void Service::failSearch(int type, int code, const QString& text) { m_SearchBackend->failSearch(type, code, text); }
void Service::setSyncResult(const QString& contact, const QVariantMap& properties, bool multiple)
{
    m_SearchBackend->setSyncResult(contact, properties, multiple);
}

} // namespace Simulation
} // namespace Zelq
