/*
 * Carries the answer to one contact lookup from the simulated search backend to whoever holds this
 * object. answerLater schedules the lookup, which ends in either fail or complete, and complete
 * stores the answer before it emits syncDone.
 */
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"
#include "Simulation/SearchBackend.h"

namespace Zelq {
namespace Controllers {
namespace Search {

ContactSyncResult::ContactSyncResult(Contacts::IContact* contact, QObject* parent)
    : QObject(parent), m_Contact(contact)
{
}

Contacts::IContact* ContactSyncResult::getContact() const { return m_Contact; }

void ContactSyncResult::complete(const QMap<Contacts::Properties::Key, QVariant>& properties,
                                 bool multiple)
{
    // Both members are set before the signal, so a slot connected directly to syncDone already
    // sees the new answer.
    m_Properties = properties;
    m_Multiple = multiple;
    emit syncDone();
}

void ContactSyncResult::answerLater(const QString& directoryKey)
{
    Simulation::later(Simulation::timing().searchFinal, this, [this, directoryKey] {
        Simulation::SearchBackend* backend = Simulation::searchBackend();
        // The answer is taken when the delay has run out, not when it was requested. Without a
        // backend a default-constructed Sync decides the outcome.
        const auto sync = backend ? backend->takeSync(directoryKey) : Simulation::SearchBackend::Data::Sync();
        if (sync.failed) {
            fail();
            return;
        }
        QMap<Contacts::Properties::Key, QVariant> properties;
        // Keys are converted by number, so "12" becomes Key(12). A key that does not read as a
        // number becomes 0.
        for (auto it = sync.properties.cbegin(); it != sync.properties.cend(); ++it)
            properties.insert(Contacts::Properties::Key(it.key().toInt()), it.value());
        complete(properties, sync.multiple);
    });
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
