/*
 * Keeps the remote caller's name for each contact id and passes on sync requests. BlfHolder
 * creates the controller when it is first asked for.
 */
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/BlfHolder.h>

namespace Zelq {
namespace Contacts {

BlfController::BlfController(QObject* parent) : QObject(parent) {}

QString BlfController::getBlfRemoteCallerName(int contactId) const { return m_RemoteCallers.value(contactId); }

void BlfController::setRemoteCaller(int contactId, const QString& name)
{
    // An unknown id also reads as an empty name, so clearing an absent entry and repeating a
    // stored name both end here without a signal.
    if (m_RemoteCallers.value(contactId) == name && (name.isEmpty() != m_RemoteCallers.contains(contactId)))
        return;
    if (name.isEmpty())
        m_RemoteCallers.remove(contactId);
    else
        m_RemoteCallers.insert(contactId, name);
    emit remoteCallerMapChanged();
}

void BlfController::requestSync(IContact* contact)
{
    if (contact)
        emit syncRequestedForContact(contact);
}

} // namespace Contacts

namespace Sessions {
namespace Sip {
namespace Utils {

Contacts::BlfController* BlfHolder::blfController() const
{
    // Checked on each call, so an existing controller is withheld too while unavailable.
    if (!m_Available)
        return nullptr;
    if (!m_Controller) {
        m_Controller = new Contacts::BlfController(const_cast<BlfHolder*>(this));
        m_Controller->setReady(m_Ready);
    }
    return m_Controller;
}

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Zelq
