// The control object's alerting operations: the sound output and presence bursts.
#include <Zelq/Simulation/Service.h>

#include "ModuleState.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Simulation {

// Takes test commands for sound output and contact presence and applies them to the module-wide
// state or to the account model. The sound flag is written at once. A presence burst is first
// checked as a whole and then handed to a delayed task, so the call returns before the contacts
// have changed.
void Service::setSoundOutputAvailable(bool available)
{
    Internal::moduleState().soundOutputAvailable = available;
    applied("setSoundOutputAvailable");
}

// All or nothing: one unknown contact or an invalid state drops the whole burst before anything is
// scheduled, and applied is not reached. An empty list passes the loop and is still scheduled.
void Service::setPresences(const QStringList& contacts, int state, const QString& text)
{
    AccountModel* model = m_Account;
    for (const QString& contact : contacts)
        if (!model->contact(contact)) {
            KWO_LOG(4) << "Zelq: setPresences: no contact " << contact;
            return;
        }
    if (!Presence::PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: setPresences: bad state " << state;
        return;
    }
    // The lambda holds its own copies of the list, state and text, because the caller's references
    // may be gone when it runs.
    later(timing().presenceFanOut, model,
          [model, contacts, state, text] { model->setPresences(contacts, state, text); });
    // Marks the burst as accepted, not as carried out.
    applied("setPresences");
}

} // namespace Simulation
} // namespace Zelq
