// Personal-room actions of search hits.
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MyRoom/Controller.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace MyRoom {

void Controller::syncContactMyRoomAction(Contacts::IContact* contact)
{
    Simulation::recordRequest(QStringLiteral("myroom.syncContactMyRoomAction"),
                              {{QStringLiteral("jid"), contact ? contact->getJid() : QString()}});
}

} // namespace MyRoom
} // namespace Zelq
