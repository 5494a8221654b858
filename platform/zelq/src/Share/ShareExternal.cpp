/*
 * Holds one invitation to an external share until join() uses it up; a newer invitation replaces
 * an unused one.
 */
#include <Zelq/Share/ShareExternal.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Share {

ShareExternal::ShareExternal(QObject* parent) : ShareBase(parent) {}

void ShareExternal::receiveInvitation(const QString& inviter, const QString& joinUrl)
{
    m_Inviter = inviter;
    m_JoinUrl = joinUrl;
    m_ReadyToJoin = true;
    emit invitationReceived();
}

void ShareExternal::join()
{
    if (!m_ReadyToJoin)
        return;
    // Cleared before any signal, so a second join() does nothing until another invitation comes.
    m_ReadyToJoin = false;
    Simulation::recordRequest(QStringLiteral("share.join"), {{QStringLiteral("inviter"), m_Inviter}});
    setState(ViewingShare);
    emit joined(m_Inviter, m_JoinUrl);
}

} // namespace Share
} // namespace Zelq
