#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Controllers {

CommunicationSession::CommunicationSession(QObject* parent) : QObject(parent) {}

} // namespace Controllers
} // namespace Zelq
