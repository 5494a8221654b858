// What a conversation holds besides its call and chat: its party, its share, its kind.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Controllers {

namespace {
// Lists the inactive states, so any state not named here counts as active, including one added to
// the call later.
bool isActiveState(int state)
{
    using Call = MediaEngine::CallBasePtr;
    return state != Call::Idle && state != Call::Disconnected && state != Call::WaitingForUs;
}
} // namespace

bool CommunicationSession::callActive() const
{
    MediaEngine::CallBasePtr* call = getCall();
    return call && isActiveState(call->getCallState());
}

bool CommunicationSession::qorxCallActive() const
{
    MediaEngine::CallBasePtr* call = getCall();
    // callActive() comes first because it is false for a null call, which keeps the type tests
    // from reading through a null pointer.
    return callActive()
           && (call->getType() == MediaEngine::CallBasePtr::Qorx
               || call->getType() == MediaEngine::CallBasePtr::QorxConference);
}

bool CommunicationSession::shareActive() const
{
    return d->m_Share
           && (d->m_Share->getState() == Share::ShareBase::Sharing
               || d->m_Share->getState() == Share::ShareBase::SharePaused);
}

Contacts::IContact* CommunicationSession::getContact() const
{
    // A contact set explicitly wins. Otherwise the JID is looked up afresh on each call and the
    // result is not stored, so it follows the contact list; with no JID the answer is null.
    if (d->m_Contact || d->m_Jid.isEmpty())
        return d->m_Contact;
    for (QObject* up = parent(); up; up = up->parent()) {
        if (auto* session = qobject_cast<Sessions::SessionManagerBase*>(up)) {
            Utils::SharedPointer<Contacts::Contacts> contacts = session->contactsManager();
            return contacts ? contacts->getContactByJid(d->m_Jid).Ptr() : nullptr;
        }
    }
    return nullptr;
}

void CommunicationSession::setContact(Contacts::IContact* contact)
{
    // Compares with the stored contact, not with getContact(), so setting the contact that the
    // lookup already finds still stores it and emits contactChanged.
    if (d->m_Contact == contact)
        return;
    d->m_Contact = contact;
    emit contactChanged();
}

} // namespace Controllers
} // namespace Zelq
