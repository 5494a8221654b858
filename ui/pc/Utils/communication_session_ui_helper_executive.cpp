// The executive and assistant wording of a call title.
#include "Utils/communication_session_ui_helper.h"

#include <Kwo/Sip/Uri.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

void CommunicationSessionUiHelper::getExecutiveCallTitle(QString& name, Zelq::MediaEngine::CallBasePtr* call) const
{
    using Handler = Zelq::Controllers::ExecutiveHandler;
    Handler* handler = m_Session ? m_Session->getExecutiveHandler() : nullptr;
    // The name stays as the caller passed it on each early return, so callers can go on using it
    // without a check.
    if (!handler || !call)
        return;
    if (!call->isIncoming()) {
        // For an outgoing call "Ann" with executive "Bob" becomes "Ann on behalf of Bob". Both
        // values go into one arg() call, so a percent sign inside a name is not taken for a place
        // marker.
        if (const Zelq::Contacts::IContact* executive = handler->getExecutiveCallContact())
            name = tr("%1 on behalf of %2").arg(name, executive->getName());
        return;
    }
    const QString diversion = call->getDiversionUri();
    // The session needs no test here, since the handler was obtained through it.
    const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_Session->contactsManager();
    if (diversion.isEmpty() || !contacts)
        return;
    // The diverting address names the executive; an unknown one leaves the name unchanged.
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> executive =
        contacts->getContactByUserPart(Kwo::Sip::userPartOf(diversion));
    if (!executive)
        return;
    const Handler::NameMode nameMode = handler->getNameMode(executive->getId());
    const bool executiveNumber = handler->getNumberMode(executive->getId()) == Handler::NumberMode::Executive;
    const QString caller = call->getRemoteUserPart();
    // With caller "Ann" at 200 and executive "Bob", this mode gives "Ann (200) is calling for
    // Bob", or "Ann is calling for Bob" when the executive's number is the one shown.
    if (nameMode == Handler::NameMode::Originator) {
        const QString number = executiveNumber ? QString() : QStringLiteral(" (") + caller + QLatin1Char(')');
        name = tr("%1%2 is calling for %3").arg(name, number, executive->getName());
    } else if (!executiveNumber) {
        // Other name modes keep the name and add just the number: "Ann (200)".
        name += tr(" (%1)").arg(caller);
    }
}

} // namespace Utils
