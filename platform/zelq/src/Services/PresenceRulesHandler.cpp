#include <Zelq/Services/PresenceRulesHandler.h>

namespace Zelq {
namespace Services {

PresenceRulesHandler::PresenceRulesHandler(Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session)
{
}

} // namespace Services
} // namespace Zelq
