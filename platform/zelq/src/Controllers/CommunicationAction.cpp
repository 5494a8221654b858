/*
 * Extends QAction with an action id and the two conversations it applies to, so that a slot such
 * as handleCommsCustomActions can read all three back from its sender.
 */
#include <Zelq/Controllers/CommunicationAction.h>

#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Controllers {

CommunicationAction::CommunicationAction(const QString& text, Actions::Action::Id id, CommunicationSession* session,
                                         CommunicationSession* target, QObject* parent)
    : QAction(text, parent), m_Id(id), m_Session(session), m_Target(target)
{
}

CommunicationSession* CommunicationAction::getSession() const { return m_Session; }

CommunicationSession* CommunicationAction::getTarget() const { return m_Target; }

} // namespace Controllers
} // namespace Zelq
