// Outgoing calls of the conversations controller.
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/Parts.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

namespace {
// The emergency numbers of the account's region.
const QStringList kEmergencyNumbers = {QStringLiteral("911"), QStringLiteral("933")};

// The number under key, else the contact's JID.
QString addressOf(Contacts::IContact* contact, Contacts::Properties::Key key)
{
    // The value under key wins, then the JID, then the first phone entry. With all three empty the
    // result is an empty string, which createCall takes as having no party to call.
    const QString byKey = contact->getProperty(key).toString();
    if (!byKey.isEmpty() || !contact->getJid().isEmpty())
        return byKey.isEmpty() ? contact->getJid() : byKey;
    // An ad hoc contact has only a number.
    const auto numbers = contact->getPhoneEntries();
    return numbers.isEmpty() ? QString() : numbers.first().second;
}
} // namespace

// Calls the first contact only, whatever the length of the list. The request is recorded even when
// it is then refused, and each refusal logs and returns before m_LastDialedNumber changes.
void CommsSessionController::createCall(const QList<Contacts::ContactPtr>& contacts,
                                        Contacts::Properties::Key key, Actions::Action::Id action,
                                        bool video, bool)
{
    Simulation::recordRequest(QStringLiteral("comms.createCall"),
                              {{QStringLiteral("contacts"), contacts.size()},
                               {QStringLiteral("key"), int(key)},
                               {QStringLiteral("action"), int(action)},
                               {QStringLiteral("video"), video}});
    Contacts::IContact* contact = contacts.isEmpty() ? nullptr : contacts.first().Ptr();
    const QString address = contact ? addressOf(contact, key) : QString();
    if (address.isEmpty()) {
        KWO_LOG(4) << "Zelq: createCall: no party to call";
        return;
    }
    if (!m_CallController) {
        KWO_LOG(4) << "Zelq: createCall: the session has no call controller";
        return;
    }
    // An open conversation does not stop the call by itself; only one that already has a call
    // does.
    if (CommunicationSession* existing = getSession(address); existing && existing->getCall()) {
        KWO_LOG(4) << "Zelq: createCall: the conversation with " << address << " has a call";
        return;
    }
    m_LastDialedNumber = address;
    // The match is on the whole string, so 911 raises the notification and 9115 does not. It is
    // emitted before startCall, so directly connected receivers run before the call is started.
    if (kEmergencyNumbers.contains(address))
        emit emergencyCallNotification();
    addCallSession(m_CallController->startCall(address, video), false);
}

} // namespace Controllers
} // namespace Zelq
