/*
 * Keeps audio information for personal rooms by JID, and passes on two guest link events as
 * signals. JIDs are lowercased both when storing and when looking up, so their letter case does
 * not matter.
 */
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include "Simulation/Parts.h"

namespace Zelq {
namespace Sessions {

// Returns false and leaves info untouched without a contact or a stored text.
bool SessionManagerBase::getMyRoomAudioInfo(Contacts::IContact* contact, QString& info) const
{
    if (!contact)
        return false;
    const QString text = d->m_MyRoomAudioInfo.value(contact->getJid().toLower());
    if (text.isEmpty())
        return false;
    info = text;
    return true;
}

void SessionManagerBase::setMyRoomAudioInfo(const QString& jid, const QString& info)
{
    // An empty text removes the entry, so clearing it and never having set it look the same to
    // getMyRoomAudioInfo().
    if (info.isEmpty())
        d->m_MyRoomAudioInfo.remove(jid.toLower());
    else
        d->m_MyRoomAudioInfo.insert(jid.toLower(), info);
}

void SessionManagerBase::guestLinkCopied()
{
    Simulation::recordRequest(QStringLiteral("session.guestLinkCopied"));
    emit guestLinkWasCopied();
}

void SessionManagerBase::notifyGuestJoinLinkReceived(const QString& link) { emit guestJoinLinkReceived(link); }

} // namespace Sessions
} // namespace Zelq
