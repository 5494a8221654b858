// The control object's people operations: each a delegation to the people part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/PeopleServer.h"

namespace Zelq {
namespace Simulation {

void Service::setPresence(const QString& contact, int state, const QString& text)
{
    m_People->setPresence(contact, state, text);
}
void Service::setOwnPresence(int state) { m_People->setOwnPresence(state, QString(), true); }
void Service::setOwnPresence(int state, const QString& text) { m_People->setOwnPresence(state, text, false); }
void Service::setSuperStatus(const QString& source) { m_People->setSuperStatus(source); }
void Service::addContact(const QVariantMap& contact) { m_People->addContact(contact); }
void Service::removeContact(const QString& contact) { m_People->removeContact(contact); }
void Service::presenceRequest(const QString& from) { m_People->presenceRequest(from); }

} // namespace Simulation
} // namespace Zelq
