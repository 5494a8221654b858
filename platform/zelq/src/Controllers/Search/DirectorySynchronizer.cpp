#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"
#include "Simulation/SearchBackend.h"

namespace Zelq {
namespace Controllers {
namespace Search {

namespace {
// Directory answers are looked up in the simulated server directory.
const int kServerDirectory = 1;
} // namespace

DirectorySynchronizer::DirectorySynchronizer(SearchController* searchController, QObject* parent)
    : QObject(parent), m_SearchController(searchController)
{
}

bool DirectorySynchronizer::isAvailable() const
{
    return m_SearchController && m_SearchController->isAvailable(kServerDirectory);
}

ContactSyncResult* DirectorySynchronizer::startLookup(Contacts::IContact* contact,
                                                      const QList<Contacts::Properties::Key>& keys)
{
    if (!contact || !isAvailable())
        return nullptr;
    // The directory knows its entries by address or number; a contact without either
    // (a new, still empty one) cannot be looked up.
    if (contact->getJid().isEmpty() && contact->getNumber().isEmpty()
        && contact->getProperty(Contacts::Properties::Extension).toString().isEmpty())
        return nullptr;
    ContactSyncResult* result = m_SearchController->requestContactSync(false, contact, false, keys, 0, 0, 0);
    // The answer belongs to whoever asked through the synchroniser.
    if (result)
        result->setParent(this);
    return result;
}

ContactSyncResult* DirectorySynchronizer::searchByProperty(Contacts::Properties::Key key, const QString& value)
{
    if (value.isEmpty() || !isAvailable())
        return nullptr;
    Simulation::recordRequest(QStringLiteral("directory.searchByProperty"),
                              {{QStringLiteral("key"), int(key)}, {QStringLiteral("value"), value}});
    auto* result = new ContactSyncResult(nullptr, this);
    // The simulated directory knows its entries by the text the user typed.
    result->answerLater(value);
    return result;
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
