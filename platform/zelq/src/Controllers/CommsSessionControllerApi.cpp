// The program's and the local API's requests of the conversations controller.
#include <Zelq/Controllers/CommsSessionController.h>
#include "SessionAbove.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

namespace {
// Puts "comms." before the name, so "createShareSession" is logged as "comms.createShareSession".
void record(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QStringLiteral("comms.") + QString::fromLatin1(what), args);
}
} // namespace

void CommsSessionController::preferencesChanged() { record("preferencesChanged"); }

// Joins the personal room of the contact: the user's own room starts through the room's
// controller; another's is the chat its contact names, else the room of the owner's address.
void CommsSessionController::createMyRoomSession(Contacts::ContactPtr contact, const QString& ids)
{
    // A null contact gives an empty owner, which is recorded and then stopped by the check below;
    // past that check the contact is known to be non-null.
    const QString owner = contact ? contact->getJid() : QString();
    record("createMyRoomSession", {{QStringLiteral("ids"), ids}, {QStringLiteral("owner"), owner}});
    // The session is found through the object's parents, so this controller has to sit below a
    // session manager for a room to be joined.
    Sessions::SessionManagerBase* session = sessionAbove(this);
    if (!session || owner.isEmpty()) {
        KWO_LOG(3) << "Zelq: createMyRoomSession: no room owner";
        return;
    }
    Utils::SharedPointer<Contacts::Contacts> contacts = session->contactsManager();
    Utils::SharedPointer<Contacts::IContact> self = contacts ? contacts->ownContact() : nullptr;
    // Without a contact for the user, the owner counts as somebody else and the room is joined by
    // its address.
    if (self && owner.compare(self->getJid(), Qt::CaseInsensitive) == 0) {
        KWO_LOG(2) << "Zelq: joining the user's own room";
        if (MyRoom::Controller* room = session->myroomController())
            room->startMyRoom(ids);
        else
            KWO_LOG(3) << "Zelq: createMyRoomSession: the session has no personal room";
        // Leaves even if there is no room controller; the user's own room is never joined through
        // the server path below.
        return;
    }
    // The chat the contact names wins over the address built from the owner's Jid, which is used
    // only when that property is empty.
    QString room = contact->getProperty(Contacts::Properties::MyRoomChat).toString();
    if (room.isEmpty())
        room = Services::Xmpp::XmppJidValidator::roomJid(owner, Services::Xmpp::XmppJidValidator::MyRoom);
    if (room.isEmpty()) {
        KWO_LOG(3) << "Zelq: createMyRoomSession: " << owner << " has no room to join";
        // Reached only if both sources gave no room; listeners get the contact whose room could
        // not be joined.
        emit errorJoiningRoom(contact.Ptr());
        return;
    }
    KWO_LOG(2) << "Zelq: joining the room " << room << " of " << owner;
    // The server gets the owner along with the room, since a room named by the contact's property
    // need not reveal whose it is.
    if (Simulation::ConversationServer* server = Simulation::conversationServer())
        server->joinRoom(room, owner);
}

void CommsSessionController::createShareSession(const QStringList& participants)
{
    record("createShareSession", {{QStringLiteral("participants"), participants}});
}

void CommsSessionController::handleActivateSessionOfCall(
    Kwo::Core::Refcounting::SmartPtr<MediaEngine::CallBasePtr> call)
{
    // Records only whether a call was given, not which one.
    record("handleActivateSessionOfCall", {{QStringLiteral("call"), bool(call)}});
}

void CommsSessionController::setApiCommunicationControls(const QStringList& controls)
{
    record("setApiCommunicationControls", {{QStringLiteral("controls"), controls}});
}

void CommsSessionController::setApiInitiatingCommunication(bool initiating)
{
    // The flag is replaced on every call, so whoever sets it to true has to set it back to false.
    m_ApiInitiating = initiating;
    record("setApiInitiatingCommunication", {{QStringLiteral("initiating"), initiating}});
}

void CommsSessionController::closeLastSessionWithChatOnly()
{
    record("closeLastSessionWithChatOnly", {});
}

} // namespace Controllers
} // namespace Zelq
